/*
 * Checks counts, price sums and volume sums of rising and falling bars over short series, with the
 * bar before the window as the first reference. Loading puts the bars in the shared store that the
 * functions read, so each load replaces the data for the checks below it. Daily and monthly
 * functions treat a bar without data differently, and two tests pin that difference.
 */
#include "indicators/risefall.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

namespace qarn::indicators {
namespace {

using tests::closebars;
using tests::nodata;

TEST(RiseFall, UnchangedBarsAreCarriedIntoTheNextMove)
{
    tests::loaddaily(closebars({100, 100, 100, 90}));
    // Two unchanged bars wait for the fall to 90 and count with it, bringing their volume of 1000
    // each to make 3000.
    EXPECT_EQ(downbarcountdaily(3, 0, 0, -999), 3.0f);
    EXPECT_EQ(upbarcountdaily(3, 0, 0, -999), 0.0f);
    EXPECT_EQ(downbarvolumesumdaily(3, 0, -999), 3000.0f);
    tests::loaddaily(closebars({100, 100, 110, 105}));
    EXPECT_EQ(upbarcountdaily(3, 0, 0, -999), 2.0f);
    EXPECT_EQ(downbarcountdaily(3, 0, 0, -999), 1.0f);
    EXPECT_EQ(upbarrisesumdaily(3, 0, 0, -999), 10.0f);
    EXPECT_EQ(downbarfallsumdaily(3, 0, 0, -999), 5.0f);
    tests::loaddaily(closebars({100, 100, 100}));
    // No move follows the unchanged bars, so they go to neither side.
    EXPECT_EQ(upbarcountdaily(2, 0, 0, -999), 0.0f);
    EXPECT_EQ(downbarvolumesumdaily(2, 0, -999), 0.0f);
}

TEST(RiseFall, WindowNeedsTheBarBeforeItInBothModes)
{
    tests::loaddaily(closebars({100, 101, 102}));
    EXPECT_EQ(upbarcountdaily(3, 0, 0, -999), -999.0f);
    EXPECT_EQ(upbarcountdaily(3, 0, 1, -999), -999.0f);
    EXPECT_EQ(upbarcountdaily(2, 0, 0, -999), 2.0f);
    EXPECT_EQ(upbarcountdaily(0, 0, 0, -999), 0.0f);
}

TEST(RiseFall, DailyBarWithoutDataFallsToZeroAndTheNextRisesByItsClose)
{
    tests::loaddaily(closebars({100, nodata, 95}));
    EXPECT_EQ(downbarcountdaily(2, 0, 0, -999), 1.0f);
    EXPECT_EQ(downbarfallsumdaily(2, 0, 0, -999), 100.0f);
    EXPECT_EQ(upbarrisesumdaily(2, 0, 0, -999), 95.0f);
    EXPECT_EQ(upbarvolumesumdaily(2, 0, -999), 1000.0f);
}

TEST(RiseFall, MonthWithoutDataIsUnchangedInCountsAndPassedOverInSums)
{
    tests::loaddaily(closebars({1, 2}));
    tests::loadmonthly(closebars({100, nodata, 95}));
    // The empty month joins the rise that follows, giving 2, where the daily functions see a fall
    // to 0. Its volume does not join, so that sum is 1000.
    EXPECT_EQ(upbarcountmonthly(2, 0, 0, -999), 2.0f);
    EXPECT_EQ(downbarcountmonthly(2, 0, 0, -999), 0.0f);
    EXPECT_EQ(upbarrisesummonthly(2, 0, 0, -999), 95.0f);
    EXPECT_EQ(downbarfallsummonthly(2, 0, 0, -999), 0.0f);
    EXPECT_EQ(upbarvolumesummonthly(2, 0, -999), 1000.0f);
}

TEST(RiseFall, OpenModeComparesWithTheBarsOwnOpen)
{
    tests::loaddaily(tests::dated({tests::pricebar(1, 1, 50), tests::pricebar(110, 90, 105, 1000, 100),
                                   tests::pricebar(110, 90, 100, 1000, 100), tests::pricebar(110, 90, 95, 1000, 98)}));
    // The three bars move by +5, 0 and -3 from their opens; the bar closing at 50 is not compared
    // but has to be there.
    EXPECT_EQ(upbarcountdaily(3, 0, 1, -999), 1.0f);
    EXPECT_EQ(downbarcountdaily(3, 0, 1, -999), 2.0f);  // the unchanged bar is carried
    EXPECT_EQ(upbarrisesumdaily(3, 0, 1, -999), 5.0f);
    EXPECT_EQ(downbarfallsumdaily(3, 0, 1, -999), 3.0f);
    tests::loadsecond(store::dailybars.rows());
    EXPECT_EQ(upbarrisesumsecond(3, 0, -999), 55.0f);  // the second stock compares closes only
    EXPECT_EQ(upbarcountsecond(3, 0, 1, -999), 1.0f);
}

}  // namespace
}  // namespace qarn::indicators
