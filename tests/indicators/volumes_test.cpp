/*
 * Checks volume totals, a bar's percentage share of its window's total, sums of such shares, and
 * the extremes of both over several positions. Each test loads short series into state the
 * functions read, so the load must come before the calls that rely on it. The last argument, -999,
 * is the default returned where there is no result, distinct from a true 0.
 */
#include "indicators/volumes.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

namespace qarn::indicators {
namespace {

/// Bars with these volumes (-1 = no data), closes 100.
std::vector<store::dailybar> volumebars(const std::vector<float>& volumes)
{
    std::vector<store::dailybar> bars;
    for (float volume : volumes) {
        // A volume of 0 stays a priced bar, which the functions treat differently from an empty
        // one.
        bars.push_back(volume == -1 ? tests::emptybar() : tests::pricebar(100, 100, 100, volume));
    }
    return tests::dated(bars);
}

TEST(VolumeSum, LeavesOutBarsWithoutDataOrVolume)
{
    tests::loaddaily(volumebars({100, 200, -1, 0, 300}));
    EXPECT_EQ(volumesumdaily(5, 0, -999), 600.0f);
    EXPECT_EQ(volumesumdaily(6, 0, -999), -999.0f);
    EXPECT_EQ(volumesumdaily(0, 0, -999), 0.0f);
    EXPECT_EQ(volumesumdaily(2, -1, -999), 0.0f);
}

TEST(VolumeShare, OffsetBarOverTheWindowTotal)
{
    tests::loaddaily(volumebars({100, 200, 200}));
    tests::loadmonthly(volumebars({-1, 0}));
    EXPECT_EQ(volumesharedaily(3, 0, -999), 40.0f);
    EXPECT_EQ(volumesharemonthly(2, 0, -999), 0.0f);
    tests::loadsecond(volumebars({-1, 0}));
    // The same bars as the monthly ones above, but a window without volume gives the default here,
    // not 0.
    EXPECT_EQ(volumesharesecond(2, 0, -999), -999.0f);
    // The offset bar without data: -1 / 500 becomes -0.19 under fixround.
    tests::loaddaily(volumebars({200, 300, -1}));
    EXPECT_EQ(volumesharedaily(3, 0, -999), -0.19f);
}

TEST(VolumeShare, SumOfSharesNeedsTheBarBeforeTheEarliestWindow)
{
    tests::loaddaily(volumebars({100, 100, 200, 200}));
    EXPECT_EQ(volumesharesumdaily(2, 1, 0, -999), volumesharedaily(2, 0, -999));
    // Shares 50 and 66.67.
    EXPECT_EQ(volumesharesumdaily(2, 2, 0, -999), 116.67f);
    EXPECT_EQ(volumesharesumdaily(3, 2, 0, -999), -999.0f);
    // Bar 1 precedes the earliest window, bars 2 and 3. Empty, it voids the daily sum, but not the
    // monthly one below.
    tests::loaddaily(volumebars({-1, 100, 200, 200}));
    EXPECT_EQ(volumesharesumdaily(2, 2, 0, -999), -999.0f);
    tests::loadmonthly(volumebars({-1, 0, 0, 0}));
    EXPECT_EQ(volumesharesummonthly(2, 2, 0, -999), 0.0f);
    EXPECT_EQ(volumesharesummonthly(2, 3, 0, -999), -999.0f);
}

TEST(VolumeSumExtremes, LargestAndSmallestTotalOverPositions)
{
    tests::loaddaily(volumebars({100, 300, 200, 50}));
    EXPECT_EQ(volumesummaxdaily(2, 3, 0, -999), 500.0f);
    EXPECT_EQ(volumesummindaily(2, 3, 0, -999), 250.0f);
    // Only the newest position has a full window of 4 bars.
    EXPECT_EQ(volumesummaxdaily(4, 3, 0, -999), 650.0f);
    EXPECT_EQ(volumesummaxdaily(5, 3, 0, -999), -999.0f);
    EXPECT_EQ(volumesummaxdaily(2, 9, 0, -999), 500.0f);  // positions cut at bar 1
    tests::loaddaily(volumebars({100, 300, -1, -1}));
    // Both windows end on an empty bar and are left out, though bars 2 and 3 hold 300; a third
    // position, ending at bar 2, gives 100 + 300 = 400.
    EXPECT_EQ(volumesummaxdaily(2, 2, 0, -999), -999.0f);
    EXPECT_EQ(volumesummaxdaily(2, 3, 0, -999), 400.0f);
}

TEST(VolumeShareSumExtremes, LargestAndSmallestOfKSums)
{
    tests::loaddaily(volumebars({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000}));
    // The 2-day shares of the newest three days: 1000 / 1900, 900 / 1700, 800 / 1500.
    EXPECT_EQ(volumesharesummaxdaily(2, 1, 3, 0, -999), 53.33f);
    EXPECT_EQ(volumesharesummindaily(2, 1, 3, 0, -999), 52.63f);
    EXPECT_EQ(volumesharesummaxdaily(2, 1, 0, 0, -999), -999.0f) << "k = 0";
    EXPECT_EQ(volumesharesummaxdaily(2, 1, 8, 0, -999), -999.0f) << "the windows reach before day 1";
    EXPECT_EQ(volumesharesummaxdaily(2, 1, 2, 1, -999), -999.0f) << "past the newest day";

    tests::loaddaily(volumebars({100, 200, 300, -1, 500, 600}));
    // The empty bar 4 lies two before the one-bar window at bar 6: the extremes reach one bar
    // further back than a single sum does.
    EXPECT_EQ(volumesharesummaxdaily(1, 1, 1, 0, -999), -999.0f) << "the bar before the earliest window is empty";
    EXPECT_EQ(volumesharesummaxdaily(1, 1, 1, -2, -999), -999.0f) << "every sum is missing";
    EXPECT_EQ(volumesharesummaxdaily(1, 1, 2, -2, -999), 100.0f) << "a missing sum is left out";
}

}  // namespace
}  // namespace qarn::indicators
