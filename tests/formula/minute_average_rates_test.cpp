#include <gtest/gtest.h>

#include "formula/minute/minute_average_rates.h"
#include "formula/minute/minute_bollinger.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;

class MinuteAverageRateTest : public testing::MinuteSeriesTest {
protected:
    /// Five bars; against the 2-bar average: bar 3 touches it with its low and is UP by
    /// close, low and high; bar 4 touches it with its high, UP by high only; bar 5 touches
    /// it, UP by close and high.
    void fivebars(int lastday = 3)
    {
        minutes.bars(series(), 2, 14, 35, {{100, 100, 100, 100}, {100, 100, 100, 100},
                                           {102, 103, 101, 102}, {98, 100, 97, 98}});
        minutes.bars(series(), lastday, lastday == 3 ? 9 : 14, lastday == 3 ? 0 : 55,
                     {{100, 100, 98.5f, 100}});
        build();
    }
};

TEST_P(MinuteAverageRateTest, TouchAndUpRatesOfPriceCodes)
{
    fivebars();
    EXPECT_EQ(movingaveragetouchrateminute(context, series(), 2, 3, 0, -1, -9), 100.0f);
    struct Case {
        std::int16_t code;
        float rate;
    } cases[] = {{3, 66.67f}, {1003, 33.33f}, {2003, 100.0f}, {1, 100.0f}, {0, -9}, {1000, -9}};
    for (const Case& c : cases) {
        EXPECT_EQ(movingaverageuprateminute(context, series(), 2, c.code, 0, -1, -9), c.rate)
            << c.code;
    }
    // n + m bars must end at the offset.
    EXPECT_EQ(movingaveragetouchrateminute(context, series(), 3, 3, 0, -1, -9), -9.0f);
    EXPECT_EQ(movingaverageuprateminute(context, series(), 3, 2003, 0, -1, -9), -9.0f);
    EXPECT_FALSE(movingaveragetouchrateminute(context, series(), 32767, 1, 0, -1, -9));
}

TEST_P(MinuteAverageRateTest, DayFlagTestsOnlyTheNewestTradingDay)
{
    fivebars();
    EXPECT_EQ(movingaveragetouchrateminute(context, series(), 2, 3, 0, 0, -9), 100.0f);
    EXPECT_EQ(movingaverageuprateminute(context, series(), 2, 1003, 0, 0, -9), 0.0f);
    EXPECT_EQ(movingaverageuprateminute(context, series(), 2, 3, 0, 0, -9), 100.0f);
}

TEST_P(MinuteAverageRateTest, BandsOfTheFamily)
{
    minutes.closes(series(), 3, 9, 0, {100, 102});
    build();
    struct Case {
        std::int16_t k;
        float band;
    } cases[] = {{2, 103}, {0, 101}, {-2, 99}};
    for (const Case& c : cases) {
        EXPECT_EQ(bollingerbandminute(context, series(), 2, c.k, 0, -9), c.band) << c.k;
    }
    EXPECT_EQ(bollingerbandminute(context, series(), 3, 1, 0, -9), -9.0f);
    EXPECT_FALSE(bollingerbandminute(context, series(), 0, 1, 0, -9));

    minutes.closes(series(), 3, 9, 0, {1, 2, 4});
    minutes.closes(series(), 3, 9, 15, {1500, 1503});
    build();
    const std::int32_t at0910 = minutes.offset(3, 9, 10);
    // MA 2.333, SD 1.24722: 3.580219 to three decimals below 1000, two from 1000.
    EXPECT_EQ(bollingerbandminute(context, series(), 3, 1, at0910, -9), 3.58f);
    EXPECT_EQ(bollingerbandminute(context, series(), 2, 1, 0, -9), 1503.0f);
    EXPECT_EQ(bollingerbandminute(context, series(), 2, 0, 0, -9), 1501.5f);
}

TEST_P(MinuteAverageRateTest, EachTestedBarMeetsItsOwnBandAcrossTheMiddayBreak)
{
    minutes.bars(series(), 3, 11, 10, {{100, 100, 100, 100}, {100, 100, 100, 100},
                                       {100, 100, 90, 90}, {100, 100, 100, 100}});
    minutes.bars(series(), 3, 12, 30, {{100, 110, 100, 110}});
    build();
    // Against the 2-bar average (k = 0): 12:30 (bullish) and 11:25 above, 11:20 (bearish)
    // below.
    EXPECT_EQ(bollingeruprateminute(context, series(), 2, 0, 3, 0, -9), 66.67f);
    EXPECT_EQ(context.barindex.loopshift, 0);
    struct Case {
        std::int16_t code;
        float count;
    } cases[] = {{3, 0}, {-3, 1}, {1003, 1}, {-1003, 0}, {0, -9}};
    for (const Case& c : cases) {
        EXPECT_EQ(bollingercandlecountminute(context, series(), 2, 0, c.code, 0, -9), c.count)
            << c.code;
        EXPECT_EQ(context.barindex.loopshift, 0);
    }
    EXPECT_EQ(bollingeruprateminute(context, series(), 2, 0, 4, 0, -9), -9.0f);
    EXPECT_EQ(bollingercandlecountminute(context, series(), 2, 0, -32768, 0, -9), std::nullopt);
    // The word's own offset shift: one bar back from the newest, across the break.
    context.barindex.argshift = -1;
    EXPECT_EQ(bollingeruprateminute(context, series(), 2, 0, 2, -1, -9), 50.0f);
    EXPECT_EQ(context.barindex.loopshift, 0);
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MinuteAverageRateTest,
                         ::testing::ValuesIn(testing::MinuteSeriesFixture::allseries),
                         testing::seriesname);

}  // namespace
}  // namespace qarn::formula
