#include "indicators/bar_steps.h"

#include <gtest/gtest.h>

#include <vector>

namespace qarn::indicators {
namespace {

TEST(BarSteps, TiedClosesShareTheirMeanRank)
{
    const std::vector<float> descending{14, 12, 12, 12, 10};
    EXPECT_EQ(tiedrank(descending, 14), 1.0f);
    EXPECT_EQ(tiedrank(descending, 12), 3.0f);
    EXPECT_EQ(tiedrank(descending, 10), 5.0f);
    EXPECT_EQ(tiedrank(std::vector<float>{5, 5}, 5), 1.5f);
}

TEST(BarSteps, SarFactorStopsAtItsCapAndAReversalStartsAgain)
{
    const SarAcceleration acceleration{0.02f, 0.01f, 0.05f};
    // Short from 110 with the extreme point 100; every bar a new low.
    SarRun run{110, 0.02f, 100, 100, 101, false};
    float low = 100;
    for (int k = 0; k < 6; ++k) {
        low -= 1;
        sarstep(run, low + 0.5f, low, acceleration);
    }
    EXPECT_EQ(run.factor, 0.05f);
    EXPECT_FALSE(run.longside);
    // A bar whose high crosses the value reverses to the lowest low of the short side.
    sarstep(run, 200, low, acceleration);
    EXPECT_TRUE(run.longside);
    EXPECT_EQ(run.sar, low);
    EXPECT_EQ(run.extreme, 200.0f);  // the highest high since the last reversal, this bar's
    EXPECT_EQ(run.factor, 0.02f);
}

}  // namespace
}  // namespace qarn::indicators
