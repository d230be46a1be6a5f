/*
 * Checks the minute volume formulas: a bar's share of a window's volume, sums of such shares, the
 * largest and smallest window sums, and the volume of rising or falling bars. Each test loads a
 * few bars through bars(), whose volumes grow by 10, so each expected value can be added up by
 * hand. A window that does not fit gives the default -9 when it is the newest and is left out when
 * it is an older one.
 */
#include <gtest/gtest.h>

#include "formula/minute/minute_volumes.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;
using testing::MinuteSeriesFixture;


class MinuteVolumeTest : public ::testing::Test {
protected:
    /// Bars of 09:00, 09:05 … with these closes and volumes 10, 20, 30 ….
    void bars(std::initializer_list<float> closes)
    {
        minutes.closes(MinuteSeries::base, 3, 9, 0, closes);
        int k = 0;
        for (std::size_t i = 0; i < closes.size(); ++i) {
            // Replaces the volume that closes() gave the bar; build() follows once all volumes are
            // in place.
            minutes.bar(MinuteSeries::base, 3, 9, 5 * k).volume = static_cast<float>(10 * (k + 1));
            ++k;
        }
        minutes.build();
    }

    MinuteSeriesFixture minutes;
    EvaluationContext context;
};

TEST_F(MinuteVolumeTest, SharesOfOneBarAndTheirSums)
{
    bars({100, 100, 100, 100, 100});
    EXPECT_EQ(volumeshareminute(context, 2, 0, -9), 55.56f);  // 50 / 90
    EXPECT_EQ(volumeshareminute(context, 6, 0, -9), -9.0f);
    // A window of no bars gives 0, not the default.
    EXPECT_EQ(volumeshareminute(context, 0, 0, -9), 0.0f);
    // Each share at its own bar: 50 / 90 + 40 / 70 + 30 / 50.
    EXPECT_EQ(volumesharesumminute(context, 2, 3, 0, -9), 55.56f + 57.14f + 60.0f);
    // The sum moves the context from bar to bar; a shift left behind would make the next formula
    // read older bars.
    EXPECT_EQ(context.barindex.loopshift, 0);
    // The share of bar 1 has no window: it is left out.
    EXPECT_EQ(volumesharesumminute(context, 2, 5, 0, -9), 55.56f + 57.14f + 60.0f + 66.67f);
    EXPECT_EQ(volumesharesumminute(context, 2, 0, 0, -9), 0.0f);
    EXPECT_EQ(volumesharesumminute(context, 6, 1, 0, -9), -9.0f);

    minutes.bar(MinuteSeries::base, 3, 9, 15).volume = 0;
    minutes.bar(MinuteSeries::base, 3, 9, 20).volume = 0;
    minutes.build();
    // Both volumes in the window are 0, so there is no total to divide by and the share is 0.
    EXPECT_EQ(volumeshareminute(context, 2, 0, -9), 0.0f);
}

TEST_F(MinuteVolumeTest, LargestAndSmallestVolumeSums)
{
    bars({100, 100, 100, 100, 100});
    // The three windows of two bars hold 50 + 40, 40 + 30 and 30 + 20.
    EXPECT_EQ(volumesumextrememinute(context, true, 2, 3, 0, -9), 90.0f);
    EXPECT_EQ(volumesumextrememinute(context, false, 2, 3, 0, -9), 50.0f);
    // The oldest window does not fit: it is left out.
    EXPECT_EQ(volumesumextrememinute(context, false, 4, 3, 0, -9), 100.0f);
    EXPECT_EQ(context.barindex.loopshift, 0);
    EXPECT_EQ(volumesumextrememinute(context, true, 2, 0, 0, -9), -9.0f);
    EXPECT_EQ(volumesumextrememinute(context, true, 2, 6, 0, -9), -9.0f);
    EXPECT_EQ(volumeextrememinute(context, true, 3, 0, -9), 50.0f);
    EXPECT_EQ(volumeextrememinute(context, false, 3, 0, -9), 30.0f);
    // With no bar to compare, the starting bound of the search comes back instead of the default.
    EXPECT_EQ(volumeextrememinute(context, true, 0, 0, -9), -1e9f);
    EXPECT_EQ(volumeextrememinute(context, false, -1, 0, -9), 1e9f);
}

TEST_F(MinuteVolumeTest, RisingAndFallingBarVolumes)
{
    bars({100, 101, 101, 100, 100, 99});
    // An unchanged close keeps the direction of the last move: the second 100 counts as falling
    // with its 50, and the second 101 as rising with its 30.
    EXPECT_EQ(movedbarvolumesumminute(context, false, 5, 0, -9), 40.0f + 50 + 60);
    EXPECT_EQ(movedbarvolumesumminute(context, true, 5, 0, -9), 20.0f + 30);
    // Six bars give only five comparisons with a previous close.
    EXPECT_EQ(movedbarvolumesumminute(context, true, 6, 0, -9), -9.0f);
    EXPECT_EQ(movedbarvolumesumminute(context, true, 0, 0, -9), 0.0f);
}

}  // namespace
}  // namespace qarn::formula
