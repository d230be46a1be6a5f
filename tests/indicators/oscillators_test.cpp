#include "indicators/oscillators.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

namespace qarn::indicators {
namespace {

using tests::closebars;
using tests::dated;
using tests::emptybar;
using tests::loaddaily;
using tests::nodata;
using tests::pricebar;

/// A case of a table: the closes of a series and the indicator's value at its newest bar.
struct closescase {
    const char* name;
    std::vector<float> closes;
    float expected;
};

TEST(Rsi, RisesOverAllMovesNeedingTheBarBeforeTheWindow)
{
    loaddaily(closebars({100, 110, 105, 115}));
    // Rises 10 + 10, falls 5.
    EXPECT_EQ(rsidaily(3, 0, -999), 80.0f);
    EXPECT_EQ(rsidaily(4, 0, -999), -999.0f);  // the window would begin at bar 1
    loaddaily(closebars({1, 2, 3, 4}));
    EXPECT_EQ(rsidaily(3, 0, -999), 100.0f);
    loaddaily(closebars({4, 3, 2, 1}));
    EXPECT_EQ(rsidaily(3, 0, -999), 0.0f);
}

TEST(Rsi, FlatWindowGivesTheDefaultOnEverySeries)
{
    loaddaily(closebars({5, 5, 5}));
    tests::loadsecond(closebars({5, 5, 5}));
    tests::loadmonthly(closebars({5, 5, 5}));
    EXPECT_EQ(rsidaily(2, 0, -999), -999.0f);
    EXPECT_EQ(rsisecond(2, 0, -999), -999.0f);
    EXPECT_EQ(rsimonthly(2, 0, -999), -999.0f);
    loaddaily(closebars({5, nodata, 5}));
    EXPECT_EQ(rsidaily(2, 0, -999), -999.0f);  // first bar of the window without data
}

TEST(Rsi, TheNewestBarGivesTheRisesShareOnEitherSideOfAPowerOfTwo)
{
    const closescase cases[] = {
        // Rises 512 + 1023 over all moves 2047: 74.99 (float moves).
        {"lowest close at the power of two", {1024, 1536, 1024, 2047}, 75.0f},
        // Rises 513 + 1023 reach twice the lowest's binade start 512 (double moves).
        {"lowest close just below it", {1023, 1536, 1023, 2046}, 75.0f},
        {"closes across it", {1020, 1030, 1000, 1050}, 66.7f},  // 60 of 90
        {"moves of zero beside a rise", {1024, 1024, 1024, 1025}, 100.0f},
        {"all falls to the power of two", {1030, 1027, 1025, 1024}, 0.0f},
        // Its close counts as 0: rises 10 + 1020 of 2040.
        {"a bar without data inside the window", {1000, 1010, nodata, 1020}, 50.5f},
    };
    for (const closescase& c : cases) {
        loaddaily(closebars(c.closes));
        EXPECT_EQ(rsidaily(3, 0, -999), c.expected) << c.name;
    }
}

TEST(Rci, RankCorrelationOfClosesAndDates)
{
    const closescase cases[] = {
        {"example", {10, 12, 11}, 50.0f},
        {"rising", {1, 2, 3, 4, 5}, 100.0f},
        {"falling", {5, 4, 3, 2, 1}, -100.0f},
        {"all equal", {7, 7, 7, 7}, 50.0f},
        // Ties at sorted positions 2 and 3 share rank 2.5: S = 0.5.
        {"tie in the middle", {10, 12, 12, 15}, 95.0f},
    };
    for (const auto& c : cases) {
        loaddaily(closebars(c.closes));
        EXPECT_EQ(rcidaily(static_cast<int>(c.closes.size()), 0, -999), c.expected) << c.name;
    }
    EXPECT_EQ(rcidaily(1, 0, -999), -999.0f);
    EXPECT_EQ(rcidaily(6, 0, -999), -999.0f);
}

TEST(Stochastics, KPlacesTheCloseInTheRangeDNeedsOneBarMore)
{
    loaddaily(dated({pricebar(12, 8, 10), pricebar(14, 9, 13), pricebar(13, 10, 14), pricebar(15, 10, 10)}));
    // Close 10 in the range 9 .. 15.
    EXPECT_EQ(stochastickdaily(3, 0, -999), 16.7f);
    EXPECT_EQ(stochastickdaily(2, -1, -999), 100.0f);
    EXPECT_EQ(stochastickdaily(1, 0, -999), 0.0f);
    EXPECT_EQ(stochastickdaily(5, 0, -999), -999.0f);
    // %D over bars 3 and 4 with n = 2: (14 - 9) + (10 - 10) over (14 - 9) + (15 - 10).
    EXPECT_EQ(stochasticddaily(2, 2, 0, -999), 50.0f);
    EXPECT_EQ(stochasticddaily(2, 2, -1, -999), -999.0f);  // n + m bars, not n + m - 1
    loaddaily(dated({pricebar(10, 10, 10), pricebar(10, 10, 10)}));
    EXPECT_EQ(stochastickdaily(2, 0, -999), -999.0f);
}

// A window holding a bar without data skips as many bars at its start (here the high of 20)
// and takes the empty bar's zero low: close 12 in the range 0 .. 15, in %K and in each of
// %D's windows.
TEST(Stochastics, AnEmptyBarSkipsTheWindowsFirstBarsAndLowersItsLow)
{
    loaddaily(dated({pricebar(20, 9, 13), emptybar(), pricebar(15, 10, 12)}));
    EXPECT_EQ(stochastickdaily(3, 0, -999), 80.0f);
    loaddaily(dated({pricebar(20, 9, 13), pricebar(20, 9, 13), pricebar(20, 9, 13), emptybar(), pricebar(15, 10, 12)}));
    // Bars 3 .. 4 and 4 .. 5 after the skip: (0 - 0) + (12 - 0) over (20 - 0) + (15 - 0).
    EXPECT_EQ(stochasticddaily(3, 2, 0, -999), 34.3f);
}

TEST(VolumeRatio, ReachesBackUntilNBarsWithVolume)
{
    loaddaily(dated({pricebar(1, 1, 100, 50), pricebar(1, 1, 101, 100), pricebar(1, 1, 99, 0),
                     pricebar(1, 1, 102, 200), pricebar(1, 1, 90, 0), pricebar(1, 1, 95, 300)}));
    // Volumes 100 (up), 200 (up), 300 (up): the bars of volume 0 are passed over.
    EXPECT_EQ(volumeratiodaily(3, 0, -999), 100.0f);
    loaddaily(dated({pricebar(1, 1, 100), pricebar(1, 1, 100, 100), pricebar(1, 1, 90, 300),
                     pricebar(1, 1, 90, 100)}));
    // Unchanged 100 (half counts), down 300, unchanged 100.
    EXPECT_EQ(volumeratiodaily(3, 0, -999), 20.0f);
    loaddaily(dated({pricebar(1, 1, 100), pricebar(1, 1, 100), pricebar(1, 1, 100)}));
    EXPECT_EQ(volumeratiodaily(2, 0, -999), 50.0f);
    loaddaily(dated({pricebar(1, 1, 100), pricebar(1, 1, 100), tests::emptybar(), pricebar(1, 1, 100)}));
    EXPECT_EQ(volumeratiodaily(2, 0, -999), -999.0f);
    EXPECT_EQ(volumeratiodaily(4, 0, -999), -999.0f);
}

TEST(VolumeRatio, TheSecondStocksRatioRunsTheSameKernel)
{
    const std::vector<store::dailybar> bars = {pricebar(1, 1, 100), pricebar(1, 1, 100, 100), pricebar(1, 1, 90, 300),
                                               pricebar(1, 1, 90, 100)};
    loaddaily(dated(std::vector<store::dailybar>(4, pricebar(1, 1, 7))));
    tests::loadsecond(dated(bars));
    EXPECT_EQ(volumeratiosecond(3, 0, -999), 20.0f);
    // Only 3 days with volume back to the last gap: no ratio over 5.
    loaddaily(dated(std::vector<store::dailybar>(5, pricebar(1, 1, 7))));
    tests::loadsecond(dated({pricebar(1, 1, 100), tests::emptybar(), pricebar(1, 1, 100), pricebar(1, 1, 101),
                             pricebar(1, 1, 102)}));
    EXPECT_EQ(volumeratiosecond(2, 0, -999), 100.0f);
    EXPECT_EQ(volumeratiosecond(5, 0, -999), -999.0f);
    EXPECT_EQ(volumeratiosecond(0, 0, -999), -999.0f) << "an empty window";
}

}  // namespace
}  // namespace qarn::indicators
