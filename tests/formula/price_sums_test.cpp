#include <gtest/gtest.h>

#include "formula/price_sums.h"
#include "minute_test_series.h"
#include "support/indicator_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;

class DailyPriceSumTest : public ::testing::TestWithParam<PriceSumSeries> {
protected:
    void SetUp() override
    {
        std::vector<store::dailybar> bars;
        for (int i = 1; i <= 32; ++i) {
            bars.push_back(tests::pricebar(static_cast<float>(i), 1, 1, 1000, 1));
        }
        bars[9] = tests::emptybar();                          // day 10: no data,
        bars[9].high = 10;                                     // a stale high left in it
        bars[19] = tests::pricebar(20, 1, 1, 0, 1);            // day 20: traded nothing
        bars[24].high = 0;                                     // day 25: no high
        bars = tests::dated(bars);
        // 30 days in use, two more loaded after them.
        tests::loaddaily(bars);
        tests::loadsecond(bars);
        tests::loadmonthly(bars);
        store::newestdayindex = store::monthlycount = 30;
    }
    void TearDown() override { store::resetpricetables(); }

    float highsum(std::int32_t n, std::int32_t offset)
    {
        return pricesum(GetParam(), &store::dailybar::high, n, offset, -999);
    }
};

TEST_P(DailyPriceSumTest, WindowsOfTheSeries)
{
    // 1 + ... + 30 without days 10 and 25; day 20 still adds its high.
    EXPECT_EQ(highsum(30, 0), 465.0f - 10 - 25);
    EXPECT_EQ(highsum(31, 0), -999.0f);
    EXPECT_EQ(highsum(30, -1), -999.0f);
    EXPECT_EQ(highsum(3, -1), 27.0f + 28 + 29);
    // A bar passed over (no data, or a zero high) still counts as one of the n.
    EXPECT_EQ(highsum(3, -4), 24.0f + 26);
    EXPECT_EQ(highsum(3, -19), 9.0f + 11);
    EXPECT_EQ(highsum(0, 0), 0.0f);
    EXPECT_EQ(highsum(-3, 0), 0.0f);
    // Past the newest day: the loaded days 31 and 32, then nothing.
    EXPECT_EQ(highsum(2, 2), 31.0f + 32);
    EXPECT_EQ(highsum(2, 3), -999.0f);
    EXPECT_EQ(pricesum(GetParam(), &store::dailybar::open, 30, 0, -999), 29.0f);
}

INSTANTIATE_TEST_SUITE_P(EverySeries, DailyPriceSumTest,
                         ::testing::Values(PriceSumSeries::daily, PriceSumSeries::monthly,
                                           PriceSumSeries::second));

class MinuteFieldSumTest : public testing::MinuteSeriesTest {};

TEST_P(MinuteFieldSumTest, SumsTheBarsEndingAtTheOffset)
{
    // Twelve bars in the morning, lows 1 .. 12, then the afternoon's first bar.
    minutes.session(series(), 3, 9, 0, 9, 55, [](int k) { return k + 1; }, 10);
    minutes.closes(series(), 3, 12, 30, {50}, 10);
    build();
    const std::int32_t atbar12 = minutes.offset(3, 12, 0);  // in the midday break
    EXPECT_EQ(minutefieldsum(context, series(), &store::minutebar::low, 12, atbar12, -999), 78.0f);
    EXPECT_EQ(minutefieldsum(context, series(), &store::minutebar::low, 13, atbar12, -999), -999.0f);
    EXPECT_EQ(minutefieldsum(context, series(), &store::minutebar::low, 2, 0, -999), 62.0f);
    EXPECT_EQ(minutefieldsum(context, series(), &store::minutebar::volume, 13, 0, -999), 130.0f);
    EXPECT_EQ(minutefieldsum(context, series(), &store::minutebar::high, 0, 0, -999), 0.0f);
    EXPECT_EQ(minutefieldsum(context, series(), &store::minutebar::high, 1, minutes.offset(2, 14, 0), -999),
              -999.0f);
    EXPECT_FALSE(minutefieldsum(context, series(), &store::minutebar::high, 1, 1, -999));
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MinuteFieldSumTest,
                         ::testing::ValuesIn(testing::MinuteSeriesFixture::allseries),
                         testing::seriesname);

}  // namespace
}  // namespace qarn::formula
