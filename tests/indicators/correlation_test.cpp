#include "indicators/correlation.h"

#include "indicators/indicator_tables.h"
#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qarn::indicators {
namespace {

/// Closes whose 2-bar divergences, oldest first, are the given percentages:
/// (c - p) / (c + p) * 100 = d; one bar more leads them, as the samples need n + m bars.
std::vector<float> closesfordivergences(const std::vector<double>& divergences)
{
    std::vector<float> closes{1000, 1000};
    for (double d : divergences) {
        closes.push_back(static_cast<float>(closes.back() * (100 + d) / (100 - d)));
    }
    return closes;
}

class Correlation : public ::testing::Test {
protected:
    /// Samples x (second stock) and y (chart stock), the pair at offset 0 first.
    void load(std::vector<double> x, std::vector<double> y)
    {
        std::reverse(x.begin(), x.end());
        std::reverse(y.begin(), y.end());
        tests::loaddaily(tests::closebars(closesfordivergences(y)));
        tests::loadsecond(tests::closebars(closesfordivergences(x)));
    }
};

TEST_F(Correlation, PairsOnALine)
{
    load({1, 2, 3}, {3, 5, 7});
    EXPECT_NEAR(correlationalphadaily(2, 3, 0, -999), 1.0f, 1e-4);
    EXPECT_NEAR(correlationbetadaily(2, 3, 0, -999), 2.0f, 1e-4);
    EXPECT_NEAR(correlationgammadaily(2, 3, 0, -999), 1.0f, 1e-6);
    ASSERT_EQ(correlationsamplex.size(), 3u);
    EXPECT_EQ(correlationsamplex[1], 1.0f);
    EXPECT_EQ(correlationsampley[3], 7.0f);
    load({1, 2, 3}, {-1, -2, -3});
    EXPECT_NEAR(correlationgammadaily(2, 3, 0, -999), -1.0f, 1e-6);
}

TEST_F(Correlation, TooFewBarsOrAMissingSampleGiveTheDefault)
{
    load({1, 2, 3}, {3, 5, 7});
    EXPECT_EQ(correlationalphadaily(2, 3, -1, -999), -999.0f);  // L + k = n + m - 1
    // The second stock has no data on the first bar of the second sample's window.
    store::secondbars[3] = tests::emptybar();
    EXPECT_EQ(correlationbetadaily(2, 3, 0, -999), -999.0f);
    ASSERT_EQ(correlationsamplex.size(), 3u);
    EXPECT_EQ(correlationsamplex[1], 1.0f);
    EXPECT_EQ(correlationsamplex[2], -999.0f);
    EXPECT_EQ(correlationsampley[2], 5.0f);
    EXPECT_EQ(correlationsamplex[3], 0.0f);
    EXPECT_EQ(correlationsampley[3], 0.0f);
}

TEST_F(Correlation, EqualSamplesDefineNoLine)
{
    load({2, 2, 2}, {1, 5, 3});
    EXPECT_EQ(correlationbetadaily(2, 3, 0, -999), -999.0f);
    EXPECT_EQ(correlationgammadaily(2, 3, 0, -999), -999.0f);
    // 100 equal values that 32-bit sums do not cancel exactly.
    std::vector<double> y;
    for (int i = 0; i < 100; ++i) {
        y.push_back(i % 7 - 3);
    }
    load(std::vector<double>(100, 0.3), y);
    EXPECT_EQ(correlationalphadaily(2, 100, 0, -999), -999.0f);
    ASSERT_EQ(correlationsamplex[100], 0.3f);
    EXPECT_EQ(correlationbetadaily(2, 100, 0, -999), -999.0f);
    EXPECT_EQ(correlationgammadaily(2, 100, 0, -999), -999.0f);
}

TEST_F(Correlation, WeeklyAndMonthlyMembersReadTheirBars)
{
    tests::loaddaily(tests::closebars({1, 2}));
    tests::loadweekly(tests::closebars(closesfordivergences({7, 5, 3})));
    tests::loadsecondweekly(tests::closebars(closesfordivergences({3, 2, 1})));
    EXPECT_NEAR(correlationbetaweekly(2, 3, 0, -999), 2.0f, 1e-4);
    tests::loadmonthly(tests::closebars(closesfordivergences({7, 5, 3})));
    tests::loadsecondmonthly(tests::closebars(closesfordivergences({3, 2, 1})));
    EXPECT_NEAR(correlationalphamonthly(2, 3, 0, -999), 1.0f, 1e-4);
    EXPECT_EQ(correlationgammamonthly(2, 4, 0, -999), -999.0f);
}

}  // namespace
}  // namespace qarn::indicators
