#include "indicators/averages.h"
#include "indicators/rounding.h"
#include "indicators/series.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "common/number_helpers.h"
#include "support/indicator_series.h"

namespace qarn::indicators {
namespace {

// A long random walk; about one bar in forty without data. Whole-yen closes, or closes
// divided by a split ratio (fractions whose float sums are not exact).
std::vector<store::dailybar> randombars(int count, bool whole, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<float> closes;
    double price = 1500;
    for (int i = 0; i < count; ++i) {
        price = std::max(1.0, price + std::normal_distribution<double>(0, 20)(random));
        const bool empty = random() % 40 == 0;
        closes.push_back(empty ? tests::nodata : whole ? static_cast<float>(std::round(price)) : static_cast<float>(price / 3));
    }
    return tests::closebars(closes);
}

TEST(AverageSeries, EveryBarEqualsThePerBarAverageBitForBit)
{
    for (const bool whole : {true, false}) {
        tests::loaddaily(randombars(3000, whole, whole ? 7 : 11));
        for (const int n : {1, 5, 25, 75, 200, 2999, 3000, 3001}) {
            SCOPED_TRACE(std::string(whole ? "whole" : "fractional") + " n " + std::to_string(n));
            const std::vector<float> series = movingaveragedailyseries(n, -999);
            ASSERT_EQ(series.size(), 3000U);
            for (int bar = 1; bar <= 3000; ++bar) {
                const float expected = movingaveragedaily(n, bar - 3000, -999);
                ASSERT_EQ(std::bit_cast<std::uint32_t>(series[bar - 1]), std::bit_cast<std::uint32_t>(expected))
                    << "bar " << bar;
            }
        }
    }
}

// The price grid of a mean as the money helpers give it: fixed point, priceround, back.
float averagethroughmoney(float mean)
{
    const auto money = platform::moneyFromDouble(mean);
    if (!money) {
        return mean;
    }
    return static_cast<float>(platform::moneyToDouble(common::priceround(*money, mean >= 1000 ? 3 : 4)));
}

TEST(AverageSeries, AverageroundGivesThePriceGridOfTheMoneyHelpers)
{
    std::mt19937 random(3);
    // With the edges of averageround's shortcut: a tiny negative, 1000 and 10^6.
    std::vector<float> means = {0.0F,      -0.0F,      0.00005F, -0.00004F, 999.9995F, 999.99994F, 1000.0F, 1234.565F,
                                -23.4565F, 999999.94F, 1e6F,     9.2e14F,   1e20F,     std::numeric_limits<float>::infinity()};
    for (int i = 0; i < 200000; ++i) {
        const float whole = static_cast<float>(random() % 20000);
        means.push_back(whole + static_cast<float>(random() % 100000) / 100000.0F);  // halves and near-halves
        means.push_back(-whole / 7);
    }
    for (const float mean : means) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(averageround(mean)), std::bit_cast<std::uint32_t>(averagethroughmoney(mean)))
            << mean;
    }
}

}  // namespace
}  // namespace qarn::indicators
