#include "indicators/directional.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

namespace qarn::indicators {
namespace {

using tests::dated;
using tests::pricebar;

TEST(Directional, MovesOverTrueRangesInPercent)
{
    tests::loaddaily(dated({pricebar(10, 8, 9), pricebar(12, 9, 11)}));
    float plus = 2.0f / 3.0f * 100.0f;
    EXPECT_EQ(pdidaily(1, 0, -999), plus);
    EXPECT_EQ(mdidaily(1, 0, -999), 0.0f);
    EXPECT_EQ(adxdaily(1, 1, 0, -999), 100.0f);
    EXPECT_EQ(pdidaily(2, 0, -999), -999.0f);  // needs the bar before the window
    EXPECT_EQ(pdidaily(0, 0, -999), -999.0f);
}

TEST(Directional, InsideBarsAndEqualMovesAddOnlyTrueRange)
{
    // Inside bars: no move either way, so ADX has no direction to average.
    tests::loaddaily(dated({pricebar(20, 10, 15), pricebar(19, 11, 15), pricebar(18, 12, 15)}));
    EXPECT_EQ(pdidaily(2, 0, -999), 0.0f);
    EXPECT_EQ(mdidaily(2, 0, -999), 0.0f);
    EXPECT_EQ(adxdaily(1, 2, 0, -999), -999.0f);
    // The high rises by as much as the low falls.
    tests::loaddaily(dated({pricebar(20, 10, 15), pricebar(22, 8, 15)}));
    EXPECT_EQ(pdidaily(1, 0, -999), 0.0f);
    EXPECT_EQ(mdidaily(1, 0, -999), 0.0f);
    // A flat series has no true range.
    tests::loaddaily(dated({pricebar(5, 5, 5), pricebar(5, 5, 5)}));
    EXPECT_EQ(pdidaily(1, 0, -999), -999.0f);
}

TEST(Directional, BarWithoutDataInsideTheWindowTakesPartWithZeroPrices)
{
    tests::loaddaily(dated({pricebar(10, 8, 9), tests::emptybar(), pricebar(12, 9, 11)}));
    // Bar 2: true range 9 against the close before it; bar 3: up move 12, true range 12.
    EXPECT_EQ(pdidaily(2, 0, -999), 12.0f / 21.0f * 100.0f);
    EXPECT_EQ(mdidaily(2, 0, -999), 8.0f / 21.0f * 100.0f);
    tests::loadsecond(dated({tests::emptybar(), pricebar(12, 9, 11), pricebar(13, 9, 12)}));
    EXPECT_EQ(pdisecond(2, 0, -999), -999.0f);
}

TEST(Directional, AdxNeedsDataOnItsEarliestWindowsLastBar)
{
    tests::loaddaily(dated({pricebar(10, 8, 9), pricebar(12, 9, 11), pricebar(11, 7, 8), pricebar(13, 8, 12)}));
    // n = 2: the up and down moves balance at both offsets; n = 1: each bar moves one way.
    EXPECT_EQ(pdidaily(2, 0, -999), mdidaily(2, 0, -999));
    EXPECT_EQ(adxdaily(2, 2, 0, -999), 0.0f);
    EXPECT_EQ(adxdaily(2, 1, 0, -999), 100.0f);
    EXPECT_EQ(adxdaily(2, 3, 0, -999), -999.0f);  // the +DI two bars back has no bar before it
    EXPECT_EQ(adxdaily(5, 1, 0, -999), -999.0f);
}

}  // namespace
}  // namespace qarn::indicators
