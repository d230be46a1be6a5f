#include <gtest/gtest.h>

#include "common/session_time.h"

namespace qarn::common {
namespace {

using platform::dateSerial;
using platform::timeSerial;

TEST(HourShift, RaisesEarlyHoursBy24)
{
    struct Case { const char* time; const char* upto8; const char* upto6; const char* upto2; };
    for (Case c : {Case{"03:15", "27:15", "27:15", "03:15"},
                   {"08:59", "32:59", "08:59", "08:59"},
                   {"09:00", "09:00", "09:00", "09:00"},
                   {"06:10", "30:10", "30:10", "06:10"},
                   {"07:00", "31:00", "07:00", "07:00"},
                   {"02:30", "26:30", "26:30", "26:30"},
                   {"3:15:20", "27:15:20", "27:15:20", "3:15:20"},
                   {"00:00", "24:00", "24:00", "24:00"},
                   {"2.6:05", "27:05", "27:05", "2.6:05"},  // the hour rounds to 3
                   {"15", "15", "15", "15"},
                   {"05", "29", "29", "05"},
                   {"01:", "25:", "25:", "25:"},
                   {"07:00:00 x", "31:00:00 x", "07:00:00 x", "07:00:00 x"},
                   {"abc", "abc", "abc", "abc"},
                   {"", "", "", ""},
                   {"1:2:3:4:5:6:7:8:9:10:11:12", "25:2:3:4:5:6:7:8:9:10:11:12",
                    "25:2:3:4:5:6:7:8:9:10:11:12", "25:2:3:4:5:6:7:8:9:10:11:12"}}) {
        EXPECT_EQ(hourplus24upto8(c.time), c.upto8) << c.time;
        EXPECT_EQ(hourplus24upto6(c.time), c.upto6) << c.time;
        EXPECT_EQ(hourplus24upto2(c.time), c.upto2) << c.time;
    }
}

TEST(HourShift, LowersShiftedHoursWithoutLeadingZeros)
{
    EXPECT_EQ(hourminus24from24("27:15"), "3:15");
    EXPECT_EQ(hourminus24from24("24:00"), "0:00");
    EXPECT_EQ(hourminus24from24("23:59"), "23:59");
    EXPECT_EQ(hourminus24from24("32:59:01"), "8:59:01");
    EXPECT_EQ(hourminus24from24("x:00"), "x:00");
}

TEST(HourShift, HoursBeyond16BitsAreNoError)
{
    EXPECT_EQ(hourplus24upto8("99999:00"), "99999:00");
    EXPECT_EQ(hourminus24from24("99999:00"), "99975:00");
}

TEST(SessionDate, EarlyHoursBelongToThePreviousDay)
{
    const platform::DateTime day = dateSerial(2026, 12, 17);
    EXPECT_EQ(sessiondatebefore9(day + timeSerial(8, 59, 0)), day - 1);
    EXPECT_EQ(sessiondatebefore9(day + timeSerial(9, 0, 0)), day);
    EXPECT_EQ(sessiondatebefore9(day + timeSerial(23, 30, 0)), day);
    for (auto session : {sessiondatebefore6, sessiondatebefore0600}) {
        EXPECT_EQ(session(day + timeSerial(5, 59, 0)), day - 1);
        EXPECT_EQ(session(day + timeSerial(6, 0, 0)), day);
        EXPECT_EQ(session(day + timeSerial(0, 0, 0)), day - 1);
        EXPECT_EQ(session(0), 0);
    }
    EXPECT_EQ(sessiondatebefore9(0), 0);
    // New Year's night belongs to the last day of the year.
    EXPECT_EQ(sessiondatebefore9(dateSerial(2027, 1, 1) + timeSerial(2, 0, 0)), dateSerial(2026, 12, 31));
}

TEST(SessionDate, NightTimesSortAfterTheEvening)
{
    const platform::DateTime day = dateSerial(2026, 12, 17);
    EXPECT_NEAR(timeofdayplus1before6(day + timeSerial(23, 0, 0)), 23.0 / 24, 1e-9);
    EXPECT_NEAR(timeofdayplus1before6(day + 1 + timeSerial(1, 0, 0)), 1 + 1.0 / 24, 1e-9);
    EXPECT_NEAR(timeofdayplus1before6(day + timeSerial(6, 0, 0)), 0.25, 1e-9);
    EXPECT_EQ(timeofdayplus1before6(0), 0);
}

TEST(SessionDate, SecondsCountHoursUpTo6On)
{
    const double day = dateSerial(2024, 1, 10);
    EXPECT_EQ(secondsplus24upto6(day + timeSerial(1, 2, 3)), 90123);
    EXPECT_EQ(secondsplus24upto6(day + timeSerial(6, 30, 0)), 109800);  // 06:30 adds no day above
    EXPECT_EQ(secondsplus24upto6(day + timeSerial(7, 0, 0)), 25200);
    EXPECT_EQ(secondsplus24upto6(0), 86400);  // midnight
}

TEST(DayIndexToBlock, FindsTheBlockFileAndSlot)
{
    struct Case { int index; int first; BlockSlot expected; };
    for (Case c : {Case{1, 1, {1, 1}}, {100, 1, {1, 100}}, {101, 1, {2, 1}}, {250, 5, {7, 50}},
                   {200, 330, {331, 100}}}) {  // beyond 32,767 days since the first file
        BlockSlot place = dayindextoblock(c.index, c.first);
        EXPECT_EQ(place, c.expected) << c.index << " from " << c.first << ": " << place.blockfile << "/" << place.slot;
    }
}

}  // namespace
}  // namespace qarn::common
