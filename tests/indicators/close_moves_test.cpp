#include "indicators/close_moves.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace qarn::indicators {
namespace {

void expectsamebits(const CloseMoves& moves, const CloseMoves& expected)
{
    EXPECT_EQ(std::bit_cast<std::uint32_t>(moves.up), std::bit_cast<std::uint32_t>(expected.up));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(moves.down), std::bit_cast<std::uint32_t>(expected.down));
}

TEST(CloseMoves, ClosesInOneBinadeAddAsFloatsWhatTheDoubleMovesAddBitForBit)
{
    std::mt19937 random(13);
    for (const double low : {0x1p-5, 1.0, 1024.0, 0x1p23}) {
        for (int round = 0; round < 200; ++round) {
            const std::vector<store::dailybar> bars = tests::closebars(tests::floatsbetween(random, low, 2 * low, 15));
            const std::optional<CloseMoves> moves = closemovesinonebinade(bars);
            ASSERT_TRUE(moves.has_value());
            expectsamebits(*moves, closemovesindouble(bars));
        }
    }
}

TEST(CloseMoves, ClosesAcrossBinadesOrWithoutAPriceAddTheDoubleMoves)
{
    // Across binades a float subtraction can round: those closes take the double moves.
    std::mt19937 random(14);
    for (const double low : {1.0, 1024.0}) {
        for (int round = 0; round < 200; ++round) {
            std::vector<float> closes = tests::floatsbetween(random, low / 4, 4 * low, 15);
            expectsamebits(closemoves(tests::closebars(closes)), closemovesindouble(tests::closebars(closes)));
            closes[7] = 0;  // a bar without data counts with its close 0
            expectsamebits(closemoves(tests::closebars(closes)), closemovesindouble(tests::closebars(closes)));
        }
    }
    const std::vector<store::dailybar> withnan = tests::closebars({1500, NAN, 1510});
    EXPECT_TRUE(std::isnan(closemoves(withnan).down));
}

}  // namespace
}  // namespace qarn::indicators
