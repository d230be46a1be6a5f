/*
 * Checks how a minute day is cut to the slots a view shows, and which daily bar counts as the one
 * before it. Both are table-driven: a case sets the global settings, store and chart state, then
 * calls `minutedayof` or `previoustradingday` and compares the result. Days run from 09:00 to
 * 09:00, so an hour window late in the day lies on the next calendar date, which matters to both
 * functions.
 */
#include <gtest/gtest.h>

#include "minute_chart_fixture.h"
#include "minutechart/minute_day.h"

namespace qarn::minutechart::testing {
namespace {

struct WindowCase {
    const char* name;
    std::int32_t code;
    int mode;
    int hour;
    int minutes;
    int startcut;
    int endcut;
    int endslot;  // the last shown slot within the day
};

class MinuteDayWindow : public MinuteChartTest, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(MinuteDayWindow, CutsTheDayAsTheEveningViewShowsIt)
{
    const WindowCase& c = GetParam();
    settings::minutesperbar = static_cast<std::int16_t>(c.minutes);
    // The number of bars has to follow the bar length, since the two settings are stored
    // separately.
    settings::barsperday = 1440 / c.minutes;
    store::currentstockcode = c.code;
    chart::chartstate.eveningviewmode = c.mode;
    chart::chartstate.minutewindowhour = c.hour;
    chart::chartstate.minutemultiday = true;  // a single-day view shows one day whatever the flag
    chart::chartstate.minutemultidaydays = 3;
    const minuteday day = minutedayof(2);
    EXPECT_EQ(day.window.days, 1);
    EXPECT_EQ(day.window.startcut, c.startcut);
    EXPECT_EQ(day.window.endcut, c.endcut);
    EXPECT_EQ(day.endslot(), c.endslot);
    EXPECT_EQ(day.shown(), c.endslot - c.startcut);
    // Slots are numbered through the whole series from 1. Day 2 at 5 minutes follows 288 slots, so
    // with a start cut of 90 its first shown slot is 288 + 90 + 1 = 379.
    EXPECT_EQ(day.slotof(1), 1440 / c.minutes + c.startcut + 1);
    if (c.code != 1301 && (c.mode == 5 || c.mode == 6)) {
        // The window limits are kept in minutes after 09:00 and are checked just for the two modes
        // with an hour window.
        EXPECT_EQ(common::eveningwindowstart, c.hour * 60);
        EXPECT_EQ(common::eveningwindowend, c.hour * 60 + (c.mode == 5 ? 180 : 360));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, MinuteDayWindow,
    ::testing::Values(WindowCase{"OrdinaryInAnyMode", 1301, 1, 0, 5, 0, 198, 90},
                      WindowCase{"OrdinaryInHourWindow", 1301, 5, 21, 5, 0, 198, 90},
                      WindowCase{"EveningWholeDay", 1005, 1, 0, 5, 0, 0, 288},
                      WindowCase{"EveningDayData", 1006, 2, 0, 5, 0, 198, 90},
                      WindowCase{"EveningOnly", 1073, 3, 0, 5, 90, 0, 288},
                      WindowCase{"EveningDataOff", 1061, 4, 0, 5, 0, 198, 90},
                      WindowCase{"ThreeHoursLastWindow", 1005, 5, 21, 5, 252, 0, 288},
                      WindowCase{"SixHoursFromNoon", 1005, 6, 3, 5, 36, 180, 108},
                      WindowCase{"OtherMode", 1005, 7, 0, 5, 0, 0, 288},
                      WindowCase{"OneMinuteBars", 1301, 1, 0, 1, 0, 990, 450},
                      WindowCase{"FourMinuteBarsRoundHalvesToEven", 1005, 2, 0, 4, 0, 248, 112},
                      WindowCase{"FourMinuteEveningOnly", 1005, 3, 0, 4, 112, 0, 360}),
    [](const auto& info) { return std::string(info.param.name); });

struct PreviousCase {
    const char* name;
    int dailyupto;   // daily bars up to the day before this minute day (4: all of them)
    int dayfile;
    bool found;
    float close;
};

class PreviousDay : public MinuteChartTest, public ::testing::WithParamInterface<PreviousCase> {};

TEST_P(PreviousDay, IsTheDailyBarBeforeTheTradingDate)
{
    const PreviousCase& c = GetParam();
    if (c.dailyupto > 0) {
        dailyupto(c.dailyupto);
    }
    // The result is optional, so the test asserts that it is present before the close is read
    // through it.
    const auto before = previoustradingday(c.dayfile);
    ASSERT_EQ(before.has_value(), c.found);
    if (c.found) {
        EXPECT_EQ(before->close, c.close);
    }
}

// The daily bars run from 2026-12-07 (close 990) a calendar day each, up to the newest; minute day d is
// 2026-12-13 + d.
INSTANTIATE_TEST_SUITE_P(
    Days, PreviousDay,
    ::testing::Values(PreviousCase{"NewerThanTheDailySeriesTakesTheNewestBar", 3, 3, true, 998},
                      PreviousCase{"DayWithItsOwnBarTakesTheBarBefore", 4, 2, true, 997},
                      PreviousCase{"NoDailySeries", 0, 3, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviousDay, NoneBeforeTheFirstDailyBar)
{
    store::dailybars.clear();
    store::dailybars.push_back({series.day(2), 990, 995, 985, 990, 5000});
    store::dailybars.push_back({series.day(3), 991, 996, 986, 991, 5000});
    // The index of the newest bar counts from 1, so with two bars it is 2.
    store::newestdayindex = 2;
    EXPECT_FALSE(previoustradingday(1).has_value()) << "before the first bar";
    EXPECT_FALSE(previoustradingday(2).has_value()) << "the first bar itself";
    EXPECT_EQ(previoustradingday(3)->close, 990);
}

TEST_F(PreviousDay, AnEveningWindowPastMidnightOfAPastDayKeepsItsTradingDate)
{
    dailyupto(4);
    store::currentstockcode = 1005;
    chart::chartstate.eveningviewmode = 5;
    chart::chartstate.minutewindowhour = 21;  // 06:00 to 09:00 of the next calendar day
    // A lookup by the calendar date of the window, 12-16, would find the bar of 12-15 and give
    // 998.
    EXPECT_EQ(previoustradingday(2)->close, 997) << "the bar of 2026-12-14, not the shown day's own";
}

}  // namespace
}  // namespace qarn::minutechart::testing
