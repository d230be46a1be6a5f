#include <gtest/gtest.h>

#include "formula/channel_mode.h"
#include "store/price_tables.h"
#include "support/indicator_series.h"

namespace qarn::formula {
namespace {

using tests::closebars;

class ChannelModeDailyTest : public ::testing::Test {
protected:
    void TearDown() override { tests::loaddaily({}); }
    static DailyChannelMode daily(std::int16_t n, std::int32_t offset)
    {
        return *channelmodedaily(n, offset, -999);
    }
};

TEST_F(ChannelModeDailyTest, ModesAndRunsOverTheHistory)
{
    // One-day channels: day 2 down, 3 up, 4 up, 5 down, 6 up.
    tests::loaddaily(closebars({10, 8, 9, 12, 11, 13}));
    struct Case {
        std::int32_t offset;
        float mode;
        float run;
    } cases[] = {
        {0, 1, 1},        // the down breakout of day 5 ends the run
        {-1, -1, 1},      // day 5 back to the up breakout of day 4
        {-2, 1, 2},       // days 4 and 3, back to day 2's down breakout
        {-4, -1, -999},   // nothing the other way before day 2: the run is not known
        {-5, -999, -999}, // day 1 is never a candidate
    };
    for (const Case& c : cases) {
        const DailyChannelMode found = daily(1, c.offset);
        EXPECT_EQ(found.mode, c.mode) << c.offset;
        EXPECT_EQ(found.run, c.run) << c.offset;
    }
    // Day 2's channel is day 1 alone, whatever the period.
    EXPECT_EQ(daily(20, -4).mode, -1.0f);
    EXPECT_FALSE(channelmodedaily(1, 1, -999));  // a candidate after the newest day
}

TEST_F(ChannelModeDailyTest, TouchingNeverCountsAndADayWithoutTradeStops)
{
    tests::loaddaily(closebars({10, 12, 12}));
    EXPECT_EQ(daily(1, 0).mode, 1.0f);  // day 3 equals its channel: day 2 decides
    std::vector<store::dailybar> bars = closebars({10, 12, 12, 12});
    bars[2] = tests::emptybar();
    bars[2].date = bars[1].date + 1;
    tests::loaddaily(bars);
    EXPECT_EQ(daily(1, 0).mode, -999.0f);
}

TEST_F(ChannelModeDailyTest, RunsLongerThanAThousandDaysAreCounted)
{
    std::vector<float> closes{100, 50};
    for (int k = 0; k < 1498; ++k) {
        closes.push_back(51.0f + k);
    }
    tests::loaddaily(closebars(closes));
    const DailyChannelMode found = daily(1, 0);
    EXPECT_EQ(found.mode, 1.0f);
    EXPECT_EQ(found.run, 1498.0f);
}

TEST_F(ChannelModeDailyTest, SecondStockAndMonthlyBars)
{
    tests::loaddaily(closebars({10, 11, 12, 13}));
    tests::loadsecond(closebars({10, 9, 8, 10}));
    const DailyChannelMode second = *channelmodesecond(2, 0, -999);
    EXPECT_EQ(second.mode, 1.0f);
    EXPECT_EQ(second.run, 1.0f);
    EXPECT_EQ(daily(2, 0).run, -999.0f);
    tests::loadmonthly(closebars({10, 12, 11, 11}));
    EXPECT_EQ(channelmodemonthly(1, 0, -999), -1.0f);
    EXPECT_EQ(channelmodemonthly(3, 0, -999), 1.0f);  // only month 2 leaves its channel
    EXPECT_EQ(channelmodemonthly(1, -2, -999), 1.0f);
    EXPECT_EQ(channelmodemonthly(1, -3, -999), -999.0f);
}

}  // namespace
}  // namespace qarn::formula
