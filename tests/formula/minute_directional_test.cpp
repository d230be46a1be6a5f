#include <gtest/gtest.h>

#include "formula/minute/minute_directional.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using indicators::DirectionalSide;
using testing::BarPrices;
using MinuteSeries = store::MinuteSeries;

class MinuteDirectionalTest : public ::testing::Test {
protected:
    void bars(std::initializer_list<BarPrices> prices, int hour = 9)
    {
        minutes.bars(MinuteSeries::base, 3, hour, 0, prices);
        minutes.build();
    }
    MinuteValue pdi(std::int16_t n, std::int32_t offset = 0)
    {
        return directionalminute(context, DirectionalSide::plus, n, offset, -999);
    }
    MinuteValue mdi(std::int16_t n, std::int32_t offset = 0)
    {
        return directionalminute(context, DirectionalSide::minus, n, offset, -999);
    }

    testing::MinuteSeriesFixture minutes;
    EvaluationContext context;
};

TEST_F(MinuteDirectionalTest, OneBarAgainstTheBarBefore)
{
    struct Case {
        const char* name;
        BarPrices bar;  // after a bar of high 110, low 100, close 105
        float plus;
        float minus;
    } cases[] = {
        {"higher high beats a smaller lower low", {0, 115, 98, 100}, 5.0f / 17 * 100, 0},
        {"lower low beats a smaller higher high", {0, 111, 95, 100}, 0, 5.0f / 16 * 100},
        {"equal moves add nothing, the range counts", {0, 113, 97, 100}, 0, 0},
        {"inside bar", {0, 108, 101, 104}, 0, 0},
        // High 105, low 103 after a close of 100: the gap makes the true range 5.
        {"gap widens the true range", {0, 112, 103, 104}, 2.0f / 9 * 100, 0},
    };
    for (const Case& c : cases) {
        bars({{0, 110, 100, 105}, c.bar});
        EXPECT_EQ(pdi(1), c.plus) << c.name;
        EXPECT_EQ(mdi(1), c.minus) << c.name;
    }
}

TEST_F(MinuteDirectionalTest, WindowsNeedTheBarBefore)
{
    minutes.session(MinuteSeries::base, 3, 9, 0, 10, 5, [](int k) { return 100 + k % 3; });
    minutes.build();  // 14 bars
    EXPECT_EQ(pdi(14), -999.0f);
    EXPECT_NE(pdi(13), -999.0f);
    EXPECT_EQ(pdi(0), -999.0f);  // no bar visited: the ranges sum to 0
    EXPECT_FALSE(pdi(32767));
    // ADX over 3 bars of 11-bar windows needs 14 bars; of 12-bar windows, 15.
    EXPECT_NE(adxminute(context, 3, 11, 0, -999), -999.0f);
    EXPECT_EQ(adxminute(context, 3, 12, 0, -999), -999.0f);
    EXPECT_EQ(context.barindex.loopshift, 0);
}

TEST_F(MinuteDirectionalTest, AdxMeansTheNormalisedDistance)
{
    // Bar 2 moves only up, bar 3 only down: each step's distance is whole.
    bars({{0, 110, 100, 105}, {0, 112, 102, 110}, {0, 110, 96, 97}});
    ASSERT_EQ(pdi(1, minutes.offset(3, 9, 5)), 20.0f);
    ASSERT_EQ(mdi(1, minutes.offset(3, 9, 5)), 0.0f);
    ASSERT_EQ(pdi(1), 0.0f);
    ASSERT_EQ(mdi(1), 6.0f / 14 * 100);
    EXPECT_EQ(adxminute(context, 2, 1, 0, -999), 100.0f);
    EXPECT_EQ(adxminute(context, 3, 1, 0, -999), -999.0f);  // bar 1 has no bar before it
    EXPECT_FALSE(adxminute(context, 0, 1, 0, -999));
    EXPECT_EQ(adxminute(context, -1, 1, 0, -999), 0.0f);
}

TEST_F(MinuteDirectionalTest, AdxOfAFlatStepIsTheDefault)
{
    bars({{0, 110, 100, 105}, {0, 113, 97, 100}, {0, 115, 99, 110}});
    EXPECT_EQ(adxminute(context, 2, 1, 0, -999), -999.0f);  // PDI = MDI = 0 at bar 2
    EXPECT_EQ(adxminute(context, 1, 1, 0, -999), 100.0f);
    EXPECT_EQ(context.barindex.loopshift, 0);
}

}  // namespace
}  // namespace qarn::formula
