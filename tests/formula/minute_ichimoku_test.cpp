#include <gtest/gtest.h>

#include "formula/minute/minute_ichimoku.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;

class MinuteIchimokuTest : public testing::MinuteSeriesTest {
protected:
    /// Bars 1 .. 40 from 09:00 of day 3, bar k with high 100 + 2k, low 100 + k, close
    /// 100 + k.
    void SetUp() override
    {
        for (int k = 1; k <= 40; ++k) {
            store::minutebar& b = minutes.bar(series(), 3, 9, 0);
            (&b)[k - 1].high = static_cast<float>(100 + 2 * k);
            (&b)[k - 1].low = (&b)[k - 1].close = (&b)[k - 1].open = static_cast<float>(100 + k);
            (&b)[k - 1].volume = 100;
        }
        build();
    }
    std::int32_t at(int k) const { return minutes.offset(3, 9, 0) + k - 1; }
    /// The midpoint of the n bars ending at bar t of the fixture.
    static float midpoint(int n, int t) { return ((100 + 2 * t) + (100 + t - n + 1)) / 2.0f; }
};

TEST_P(MinuteIchimokuTest, MidpointsAndLeadingSpans)
{
    EXPECT_EQ(ichimokulineminute(context, series(), 26, at(30), -999), midpoint(26, 30));
    EXPECT_EQ(ichimokulineminute(context, series(), 9, at(30), -999), midpoint(9, 30));
    // k = 1 takes bar t itself, k = 3 the bar two before.
    EXPECT_EQ(leadingspan1minute(context, series(), 26, 9, 1, at(30), -999),
              (midpoint(26, 30) + midpoint(9, 30)) / 2);
    EXPECT_EQ(leadingspan1minute(context, series(), 26, 9, 3, at(30), -999),
              (midpoint(26, 28) + midpoint(9, 28)) / 2);
    EXPECT_EQ(leadingspan2minute(context, series(), 20, 6, 0, -999), midpoint(20, 35));
    EXPECT_EQ(context.barindex.loopshift, 0);
}

TEST_P(MinuteIchimokuTest, SpansAtTheEndsOfTheSeries)
{
    EXPECT_EQ(ichimokulineminute(context, series(), 26, at(25), -7), -7.0f);
    // The 26-bar midpoint of bar 28 - 3 is missing: the 9-bar one does not stand in.
    EXPECT_EQ(leadingspan1minute(context, series(), 26, 9, 4, at(28), -7), -7.0f);
    EXPECT_EQ(leadingspan2minute(context, series(), 26, 4, at(28), -7), -7.0f);
    // Lagging: the close 25 bars after bar 10; none after the end slot, and the newest bar
    // counts as not there.
    EXPECT_EQ(laggingspanminute(context, series(), 26, at(10), -7), 135.0f);
    EXPECT_EQ(laggingspanminute(context, series(), 26, 0, -7), -7.0f);
    EXPECT_EQ(laggingspanminute(context, series(), 26, at(15), -7), -7.0f);
    EXPECT_EQ(laggingspanminute(context, series(), 26, at(14), -7), 139.0f);
    EXPECT_EQ(context.barindex.loopshift, 0);
}

INSTANTIATE_TEST_SUITE_P(BaseXAndY, MinuteIchimokuTest,
                         ::testing::Values(MinuteSeries::base, MinuteSeries::x, MinuteSeries::y),
                         testing::seriesname);

}  // namespace
}  // namespace qarn::formula
