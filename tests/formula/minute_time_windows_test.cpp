// The clock-time windows over three loaded days of 5-minute slots: the last day trades
// from 09:00 to 09:30 (09:20 untraded, 09:15 with a volume of 0) and again at 10:35, after
// the window 09:00 to 10:30.

#include "formula/minute/minute_time_windows.h"

#include "support/minute_series.h"

#include <gtest/gtest.h>

#include <functional>

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;

// The formulas tested here take no context: they read the bars, the previous closes and the shown
// day from globals set up in this constructor.
class MinuteTimeWindowsTest : public ::testing::Test {
protected:
    MinuteTimeWindowsTest()
    {
        // Each row is open, high, low, close and volume. The untraded 09:20 row carries a high of
        // 200 and a low of 50, so a window that failed to skip volume -1 would show at once.
        fixture.bars(MinuteSeries::base, 3, 9, 0,
                     {
                         {100, 105, 99, 104, 100},  // 09:00
                         {104, 108, 98, 107, 300},  // 09:05: the highest high, the low 98
                         {107, 108, 100, 101, 300}, // 09:10: the same high and volume
                         {101, 102, 95, 96, 0},     // 09:15: the lowest low, no volume
                         {96, 200, 50, 97, -1},     // 09:20: not traded
                         {96, 97, 96, 97, 50},      // 09:25
                         {97, 99, 96, 98, 80},      // 09:30
                     });
        // Minute 95 is one slot past the end 90: a window reading one slot too many would return
        // 120, 90 or 500.
        fixture.bars(MinuteSeries::base, 3, 10, 35, {{98, 120, 90, 110, 500}});
        // The close of 0 tells two paths apart: day offset -1 returns it as 0, while the shown-day
        // flag, which reaches the same day, yields the default -999.
        fixture.bars(MinuteSeries::base, 2, 9, 0, {{10, 12, 9, 11, 10}, {11, 13, 10, 0, 10}});
        fixture.bars(MinuteSeries::second, 3, 9, 0, {{48, 50, 47, 49, 10}});
        // 110 lies above both the window's high of 108 and its low of 95, so with the start marker
        // 999 it becomes the high and leaves the low alone.
        store::previousdayclose = 110;
        store::previousdayclosesecond = 60;
        store::minutedisplayday = 2;
    }

    testing::MinuteSeriesFixture fixture;
};

TEST_F(MinuteTimeWindowsTest, ExtremesFirstAndLastPrices)
{
    // In this table an empty optional means that the window reaches slots outside the loaded days,
    // and -999 that it holds nothing to report.
    struct Case {
        const char* name;
        std::function<MinuteValue()> value;
        MinuteValue expected;
    };
    const MinuteSeries base = MinuteSeries::base;
    // Window ends are minutes after 09:00, rounded to the nearest slot: 29 / 5 = 5.8 and 32 / 5 =
    // 6.4 both give slot 6, the 09:30 bar with its high of 99. A day has slots 0 to 287, so 1445 /
    // 5 = 289 runs into the next day, or past the table on the last one. A start after the end
    // gives -999 even for day offset -9, where an ordered window has no value.
    const Case cases[] = {
        {"high", [&] { return timehighminute(base, 0, 90, 0, 0, -999); }, 108},
        {"highFromThePreviousClose", [&] { return timehighminute(base, 999, 90, 0, 0, -999); }, 110},
        {"lowCountsVolumeZero", [&] { return timelowminute(base, 0, 90, 0, 0, -999); }, 95},
        {"lowFromThePreviousClose", [&] { return timelowminute(base, 999, 90, 0, 0, -999); }, 95},
        {"minute29", [&] { return timehighminute(base, 29, 29, 0, 0, -999); }, 99},
        {"minute32", [&] { return timehighminute(base, 32, 32, 0, 0, -999); }, 99},
        {"startAfterEnd", [&] { return timehighminute(base, 60, 30, 0, 0, -999); }, -999},
        {"emptyMarkedWindowIsThePreviousClose", [&] { return timehighminute(base, 999, -30, 0, 0, -999); }, 110},
        {"untradedWindow", [&] { return timehighminute(base, 40, 90, 0, 0, -999); }, -999},
        {"open", [&] { return timeopenminute(base, 0, 90, 0, -999); }, 100},
        {"openAtTheMarker", [&] { return timeopenminute(base, 999, 90, 0, -999); }, 100},
        {"close", [&] { return timecloseminute(base, 0, 90, 0, 0, -999); }, 98},
        {"closeOfTheShownDay", [&] { return timecloseminute(base, 0, 90, 0, 1, -999); }, -999},
        {"highOfTheShownDay", [&] { return timehighminute(base, 0, 90, 0, 1, -999); }, 13},
        {"dayBefore", [&] { return timecloseminute(base, 0, 90, -1, 0, -999); }, 0},
        {"range30", [] { return rangehighminute(30, 0, -999); }, 108},
        {"range30Low", [] { return rangelowminute(30, 0, -999); }, 95},
        {"range1", [] { return rangehighminute(1, 0, -999); }, 105},
        {"range0", [] { return rangehighminute(0, 0, -999); }, 105},
        {"rangeNegative", [] { return rangehighminute(-5, 0, -999); }, -999},
        {"lowAtHighLowestOfTies", [] { return timelowathighminute(0, 90, 0, 0, -999); }, 98},
        {"lowAtHighLatestOfTies", [] { return timelowathighminute(0, 90, 0, 1, -999); }, 100},
        {"lowAtHighMarker", [] { return timelowathighminute(999, 90, 0, 0, -999); }, 110},
        {"highAtLow", [] { return timehighatlowminute(0, 90, 0, 0, -999); }, 102},
        {"maxVolume", [] { return timemaxvolumeminute(0, 90, 0, -999); }, 300},
        {"minVolume", [] { return timeminvolumeminute(0, 90, 0, -999); }, 0},
        {"closeAtMaxVolumeTakesTheEarlier", [] { return timeatmaxvolumeminute(&store::minutebar::close, 0, 90, 0, -999); }, 107},
        // 999 is 01:39 at night here, not 09:00.
        {"volumeMarkerIsAMinute", [] { return timemaxvolumeminute(999, 1000, 0, -999); }, -999},
        // From the day before's last slots on into the last day's first three.
        {"intoTheNextDay", [&] { return timehighminute(base, 1430, 1445, -1, 0, -999); }, 108},
        {"pastTheLastSlot", [&] { return timehighminute(base, 1430, 1445, 0, 0, -999); }, std::nullopt},
        {"beforeTheFirstDay", [&] { return timehighminute(base, 0, 90, -9, 0, -999); }, std::nullopt},
        {"emptyWindowOfNoDay", [&] { return timehighminute(base, 90, 0, -9, 0, -999); }, -999},
        {"second", [] { return timehighminute(MinuteSeries::second, 0, 90, 0, 0, -999); }, 50},
        {"secondFromItsOwnPreviousClose", [] { return timehighminute(MinuteSeries::second, 999, 90, 0, 0, -999); }, 60},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value(), c.expected) << c.name;
    }
}

TEST_F(MinuteTimeWindowsTest, RowsOfADayNotLoadedHoldNoBar)
{
    // A day's slots run from 09:00 to 08:55 the next morning, so this clears the whole of day 1,
    // which day offset -2 reaches.
    for (std::int32_t s = fixture.slot(1, 9, 0); s <= fixture.slot(1, 8, 55); ++s) {
        store::minutebars[s] = {};  // date-time 0, volume 0
    }
    EXPECT_EQ(timehighminute(MinuteSeries::base, 0, 90, -2, 0, -999), -999);
    // A volume of 0 counts as traded in a dated row, so a check of the volume alone would return 0
    // here.
    EXPECT_EQ(timeminvolumeminute(0, 90, -2, -999), -999);
}

TEST_F(MinuteTimeWindowsTest, HalfSlotsRoundTheSumToEven)
{
    testing::MinuteSeriesFixture tens(3, 10);
    tens.bars(MinuteSeries::base, 3, 9, 0, {{1, 1, 1, 1}, {2, 2, 2, 2}});
    // The first slot is odd (289): 289 + 0.5 rounds to 290, the 09:10 slot.
    EXPECT_EQ(timeopenminute(MinuteSeries::base, 5, 5, 0, -999), 2);
    // Without a bar length, minutes cannot be turned into slots, and the answer is the empty
    // optional instead of the default.
    settings::minutesperbar = 0;
    EXPECT_EQ(timeopenminute(MinuteSeries::base, 5, 5, 0, -999), std::nullopt);
    EXPECT_EQ(rangehighminute(30, 0, -999), std::nullopt);
}

}  // namespace
}  // namespace qarn::formula
