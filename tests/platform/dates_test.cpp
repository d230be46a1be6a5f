/*
 * Checks date values held as one number, whole days counted from a day 0 plus the time as a
 * fraction of a day, and the clock that supplies them. The tests cover building, splitting,
 * formatting and parsing such values, rounding on both sides of day 0, and the limits of the
 * range. Fixed clocks replace the current time for the length of a scope.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/clock.h"
#include "platform/dates.h"

namespace qarn::platform {
namespace {

TEST(Dates, DayCountsStartOn30December1899)
{
    EXPECT_EQ(dateSerial(1899, 12, 30), 0);
    EXPECT_EQ(dateSerial(1900, 1, 1), 2);
    EXPECT_EQ(dateSerial(2000, 1, 1), 36526);
    EXPECT_EQ(dateSerial(2026, 12, 17), 46373);
    // A month or day outside its range carries over: month 13 is the next January, and day 0 is
    // the last day of the month before.
    EXPECT_EQ(dateSerial(2024, 13, 1), dateSerial(2025, 1, 1));
    EXPECT_EQ(dateSerial(2024, 3, 0), dateSerial(2024, 2, 29));
    EXPECT_EQ(calendarDate(46373), (CalendarDate{2026, 12, 17}));
}

TEST(Dates, WeekdaysCountFromSunday)
{
    // The day count's remainder by 7 gives the weekday, with 0 read as 7: 46373 leaves 5, a
    // Thursday.
    EXPECT_EQ(weekday(dateSerial(2026, 12, 13)), 1);  // Sunday
    EXPECT_EQ(weekday(dateSerial(2026, 12, 17)), 5);  // Thursday
    EXPECT_EQ(weekday(dateSerial(1899, 12, 30)), 7);  // Saturday
}

TEST(Dates, TextForms)
{
    DateTime value = dateSerial(2026, 1, 5) + timeSerial(9, 3, 7);
    EXPECT_EQ(formatDate(value), "2026/01/05");
    EXPECT_EQ(formatDateCompact(value), "20260105");
    EXPECT_EQ(formatTime(value), "09:03:07");
    EXPECT_EQ(formatDateTime(value), "2026/01/05 09:03:07");
    // Rounding this up would show the next midnight.
    EXPECT_EQ(formatTime(timeSerial(23, 59, 59) + 0.4 / 86400), "23:59:59");
    EXPECT_EQ(formatDate(dateSerial(1899, 12, 30)), "1899/12/30");
    EXPECT_EQ(formatDate(dateSerial(100, 2, 9)), "0100/02/09");
    EXPECT_EQ(formatDate(dateSerial(9999, 12, 31)), "9999/12/31");
    // A window shows no date for day 0 (a record that holds none), a file keeps its text.
    EXPECT_EQ(formatShownDate(value), "2026/01/05");
    EXPECT_EQ(formatShownDate(0), "");
    // Day 1 is a real date; the blank is for day 0.
    EXPECT_EQ(formatShownDate(dateSerial(1899, 12, 31)), "1899/12/31");
}

TEST(Dates, TimesOfDayRoundToTheSecondHalfAwayFromZero)
{
    struct row {
        const char* name;
        DateTime value;
        TimeOfDay expected;
    };
    // The time runs forward from the midnight at or below the value, so -0.25 is 18:00. Rounding
    // works on the signed seconds: -21600.5 goes to -21601, which is 17:59:59, while -21600.4 goes
    // to -21600.
    const row rows[] = {
        {"a half second up", (12 * 3600 + 0.5) / 86400, {12, 0, 1}},
        {"the day's first half second", 0.5 / 86400, {0, 0, 1}},
        {"the last half second into the next day", dateSerial(2026, 12, 17) + 86399.5 / 86400, {0, 0, 0}},
        {"before day 0, a half second down", -0.25 - 0.5 / 86400, {17, 59, 59}},
        {"before day 0, less than a half", -0.25 - 0.4 / 86400, {18, 0, 0}},
        {"a half second before day 0", -0.5 / 86400, {23, 59, 59}},
        {"the first date", dateSerial(100, 1, 1) + 0.25, {6, 0, 0}},
        {"the last date's last second", dateSerial(9999, 12, 31) + 86399.4 / 86400, {23, 59, 59}},
    };
    for (const row& r : rows) {
        EXPECT_EQ(timeOfDay(r.value), r.expected) << r.name;
    }
}

TEST(Dates, ParsingDatesAndTimes)
{
    EXPECT_EQ(parseDate("2026/12/17"), dateSerial(2026, 12, 17));
    EXPECT_EQ(parseDate("2026/1/5"), dateSerial(2026, 1, 5));
    EXPECT_EQ(parseDate("20261217"), dateSerial(2026, 12, 17));
    EXPECT_EQ(parseDate("2026-12-17"), dateSerial(2026, 12, 17));
    // Parsing refuses a day the month does not have, where dateSerial would carry it into March.
    EXPECT_EQ(parseDate("2025/02/29"), std::nullopt);
    EXPECT_EQ(parseDate("2026/12-17"), std::nullopt);
    EXPECT_EQ(parseDate("abc"), std::nullopt);
    EXPECT_EQ(parseTime("09:30"), timeSerial(9, 30, 0));
    // Hours may pass 23, but minutes may not pass 59.
    EXPECT_EQ(parseTime("26:15:30"), timeSerial(26, 15, 30));
    EXPECT_EQ(parseTime("9:75"), std::nullopt);
}

TEST(Clock, FixedClockOverridesNowAndToday)
{
    DateTime moment = dateSerial(2026, 12, 17) + timeSerial(10, 0, 0);
    {
        FixedClock clock(moment);
        EXPECT_EQ(now(), moment);
        EXPECT_EQ(today(), dateSerial(2026, 12, 17));
        {
            // Fixed clocks nest: the inner one hides the outer until its scope ends.
            FixedClock inner(moment + 1);
            EXPECT_EQ(now(), moment + 1);
        }
        EXPECT_EQ(now(), moment) << "the outer fixed clock holds again";
    }
    EXPECT_NE(now(), moment);
}

TEST(Dates, ValuesOutsideTheDateRangeConvertAsDayZero)
{
    // 2958466 is the day after 9999-12-31 and -657435 the day before 0100-01-01. NaN compares
    // false with everything, so a range check has to ask whether a value lies inside, not whether
    // it lies outside.
    for (double value : {std::nan(""), 1e48, -1e48, 2958466.0, -657435.0, HUGE_VAL}) {
        EXPECT_FALSE(isDateValue(value)) << value;
        EXPECT_EQ(weekday(value), 7) << value;  // 1899-12-30 was a Saturday
        EXPECT_EQ(calendarDate(value), (CalendarDate{1899, 12, 30})) << value;
        EXPECT_EQ(timeOfDay(value), (TimeOfDay{0, 0, 0})) << value;
        EXPECT_EQ(dateOnly(value), 0) << value;
    }
    // The range includes the whole last day, not just its midnight.
    EXPECT_TRUE(isDateValue(dateSerial(9999, 12, 31) + 0.5));
    EXPECT_TRUE(isDateValue(dateSerial(100, 1, 1)));
}

}  // namespace
}  // namespace qarn::platform
