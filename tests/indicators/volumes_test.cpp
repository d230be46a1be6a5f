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
    EXPECT_EQ(volumesummaxdaily(2, 2, 0, -999), -999.0f);
    EXPECT_EQ(volumesummaxdaily(2, 3, 0, -999), 400.0f);
}

}  // namespace
}  // namespace qarn::indicators
