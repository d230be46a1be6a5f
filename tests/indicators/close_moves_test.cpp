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
            const std::optional<CloseMoves> moves = closemovesnearfirst(bars);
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
    // Whole closes on both sides of 2^10 take the float moves.
    for (int round = 0; round < 200; ++round) {
        const std::vector<store::dailybar> bars = tests::closebars(tests::floatsbetween(random, 1000, 1050, 15, true));
        const std::optional<CloseMoves> moves = closemovesnearfirst(bars);
        ASSERT_TRUE(moves.has_value());
        expectsamebits(*moves, closemovesindouble(bars));
    }
    // A move of 2^10 or more between closes four binades apart, which the float subtraction
    // rounds (3584 - 2^-14 to 3584), onto rises of 3 x 2^-13: a sum the double moves round
    // to 3584 + 2^-12 and the float moves to 3584 + 2^-11.
    const std::vector<store::dailybar> farapart = tests::closebars({1024, 1024 + 0x3p-13F, 512 + 0x1p-14F, 4096});
    expectsamebits(closemoves(farapart), closemovesindouble(farapart));
    const std::vector<store::dailybar> withnan = tests::closebars({1500, NAN, 1510});
    EXPECT_TRUE(std::isnan(closemoves(withnan).down));
}

}  // namespace
}  // namespace qarn::indicators
