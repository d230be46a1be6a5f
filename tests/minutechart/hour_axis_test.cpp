/*
 * Checks at which slot boundaries the minute chart's multi-day time axis draws a line, and with
 * what text. The axis constants each describe one view, on screen or in print; the table pairs
 * them with a slot time and the expected mark, which HourAxis compares with multidayhourmark. The
 * last test covers the label of the first slot and the count of hour boundaries that a window's
 * axis is given.
 */
#include <gtest/gtest.h>

#include <string>

#include "minutechart/hour_axis.h"
#include "platform/dates.h"

namespace qarn::minutechart::testing {
namespace {

using platform::timeSerial;

constexpr platform::DateTime day = 46371;  // 2026-12-15

struct MarkCase {
    const char* name;
    multidayaxis axis;
    int hour;  // of the slot after the boundary; 24 and above: after midnight
    int minute;
    bool line;
    // Empty when no text is due; the line may be drawn all the same, as at 12:30.
    const char* label;
};

class HourAxis : public ::testing::TestWithParam<MarkCase> {};

TEST_P(HourAxis, MarksTheBoundaryBeforeTheSlot)
{
    const MarkCase& c = GetParam();
    // Hours from 24 up carry into the next date: 32 becomes 08:00 on 12/16, which the label shows
    // as plain 08:00.
    const hourmark mark = multidayhourmark(c.axis, day + timeSerial(c.hour, c.minute, 0));
    EXPECT_EQ(mark.line, c.line);
    EXPECT_EQ(mark.label, c.label);
}

// In the whole-day views the fourth value is 24 for each day, so 48 here and 144 for six days.
constexpr multidayaxis twodays{2, 0, 0, 48, false};
constexpr multidayaxis threedays{3, 0, 0, 72, false};
constexpr multidayaxis fivedays{5, 0, 0, 120, false};
constexpr multidayaxis sixdays{6, 0, 0, 144, false};
constexpr multidayaxis window{2, 1, 1770, 18, false};     // 16:30 of the day before to 10:55
constexpr multidayaxis wholewindow{2, 1, 0, 48, false};   // the window's times cut nothing
// The days held drawn with the multi-day view off, two-day option 1 stored: whole days.
constexpr multidayaxis viewoffoption1{2, multidayaxisoption(false, 1), 0, 48, false};
// These two differ from twodays and window in the last value alone, so a different mark comes from
// printing and nothing else.
constexpr multidayaxis printtwodays{2, 0, 0, 48, true};
constexpr multidayaxis printwindow{2, 1, 1770, 18, true};

// Labels thin out as more days share the axis: 16:30 is written for two days but not for three,
// midnight for three but not for five, and six days keep the date without the time. With option 1
// in force, plain hours get a line too, but 17:00 has text only in the 18-hour window, not in the
// 48-hour one. Paper drops the midnight mark of whole days, yet keeps it in the window, where
// midnight counts as an hour like others.
INSTANTIATE_TEST_SUITE_P(
    Marks, HourAxis,
    ::testing::Values(MarkCase{"DayStart", twodays, 9, 0, true, "12/15 9:00"},
                      MarkCase{"NoonWithoutTheWindow", twodays, 12, 0, false, ""},
                      MarkCase{"AfternoonOpen", twodays, 12, 30, true, ""},
                      MarkCase{"EveningOpen", twodays, 16, 30, true, "16:30"},
                      MarkCase{"Midnight", twodays, 24, 0, true, "00:00"},
                      MarkCase{"OtherHour", twodays, 10, 0, false, ""},
                      MarkCase{"EveningOfThreeDays", threedays, 16, 30, true, ""},
                      MarkCase{"MidnightOfThreeDays", threedays, 24, 0, true, "00:00"},
                      MarkCase{"MidnightOfFiveDays", fivedays, 24, 0, true, ""},
                      MarkCase{"DayStartOfSixDays", sixdays, 9, 0, true, "12/15 "},
                      MarkCase{"WindowDayStartAfterHalfADay", window, 9, 0, true, "12/15 "},
                      MarkCase{"WindowNoon", window, 12, 0, true, "12:00"},
                      MarkCase{"WindowOtherHour", window, 17, 0, true, "17:00"},
                      MarkCase{"WindowQuietHourWhileAWholeDayShows", wholewindow, 17, 0, true, ""},
                      MarkCase{"WindowMidnight", window, 24, 0, true, "00:00"},
                      MarkCase{"ViewOffWithOptionOneKeepsTheWholeDaysHours", viewoffoption1, 17, 0, false, ""},
                      MarkCase{"ViewOffWithOptionOneHasNoNoonLine", viewoffoption1, 12, 0, false, ""},
                      MarkCase{"PrintHasNoMidnightMark", printtwodays, 24, 0, false, ""},
                      MarkCase{"PrintWindowMidnightIsAnHour", printwindow, 24, 0, true, "00:00"},
                      MarkCase{"PrintWindowEarlyMorning", printwindow, 32, 0, true, "08:00"},
                      MarkCase{"PrintEveningOpen", printtwodays, 16, 30, true, "16:30"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HourAxisFirst, TheWindowsFirstSlotIsLabelledByItsForm)
{
    const platform::DateTime start = day + timeSerial(16, 30, 0);
    EXPECT_EQ(multidayfirstlabel(twodays, start), "12/15 16:30");
    EXPECT_EQ(multidayfirstlabel(window, start), "16:30");
    EXPECT_EQ(multidayfirstlabel(sixdays, start), "12/15 ");
    EXPECT_EQ(multidayhourmark(twodays, 0).label, "00:00") << "a slot never filled reads as midnight";
    // From 16:30 to 10:55 the full hours 17 to 24 are 8 boundaries and 1 to 10 are 10 more, which
    // gives the 18 held in window.
    EXPECT_EQ(hourboundaries(day + timeSerial(16, 30, 0), day + 1 + timeSerial(10, 55, 0)), 18);
}

}  // namespace
}  // namespace qarn::minutechart::testing
