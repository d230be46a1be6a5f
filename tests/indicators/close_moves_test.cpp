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
            // Within an eighth of the binade's start of it, 14 moves sum below twice that start.
            const std::vector<store::dailybar> bars =
                tests::closebars(tests::floatsbetween(random, low, 1.125 * low, 15));
            const std::optional<CloseMoves> moves = closemovesinfloat(bars);
            ASSERT_TRUE(moves.has_value());
            expectsamebits(*moves, closemovesindouble(bars));
            // Across the whole binade the rises or the falls may reach twice its start.
            const std::vector<store::dailybar> wide = tests::closebars(tests::floatsbetween(random, low, 2 * low, 15));
            expectsamebits(closemoves(wide), closemovesindouble(wide));
        }
    }
}

TEST(CloseMoves, TheFloatMovesHoldWhileTheRisesAndTheFallsStayBelowTwiceTheLowestClosesBinade)
{
    constexpr float ulp = 0x1p-23F;  // the grid of the closes in [1, 2)
    struct Case {
        const char* name;
        std::vector<float> closes;
        bool infloat;
    };
    const Case cases[] = {
        {"one close", {1500}, true},
        {"moves of zero", {1500, 1500, 1500}, true},
        {"all rises", {1000, 1010, 1030, 1060}, true},
        {"all falls", {1060, 1030, 1010, 1000}, true},
        {"lowest at the power of two", {1500, 1024, 2047, 1024, 2047 - 0x1p-13F}, true},
        {"rises at twice the lowest's binade", {1024, 2047, 1024, 2049}, false},
        {"lowest just below the power of two", {1500, 1024 - 0x1p-14F, 1500}, true},
        {"falls at twice the lowest's binade", {1512, 1000, 1512, 1000}, false},
        {"falls just below it", {1512, 1000, 1511, 1000}, true},
        // Rises of 2 + 2^-23, which the float adds round to 2: falls taken from them would
        // be 2 - 3 x 2^-23 where they are 2 - 2^-22.
        {"rises rounded to the limit", {1, 2 - ulp, 1, 2 - ulp, 1, 1 + 3 * ulp}, false},
        {"rises just below the limit", {1, 2 - ulp, 1, 2 - ulp, 1, 1 + ulp}, true},
        // A fall of 2^24 + 1, from 2^24 + 2 to 1, which the float subtraction rounds.
        {"a fall far beyond the lowest's binade", {0x1p24F + 2, 1}, false},
        {"a bar without data", {1500, 1510, tests::nodata, 1520}, false},
        {"a negative close", {1500, -1510, 1520}, false},
        {"an infinite close", {1500, INFINITY, 1520}, false},
        {"the least normal close", {0x1p-126F, 0x1.8p-126F, 0x1p-126F}, true},
        {"a subnormal close", {0x1p-126F, 0x1p-127F, 0x1p-126F}, false},
        {"closes near the largest binade", {0x1.fffffep126F, 0x1.8p126F, 0x1.fffffep126F}, true},
        {"closes in the largest binade", {0x1p127F, 0x1.8p127F}, false},
    };
    for (const Case& c : cases) {
        const std::vector<store::dailybar> bars = tests::closebars(c.closes);
        EXPECT_EQ(closemovesinfloat(bars).has_value(), c.infloat) << c.name;
        expectsamebits(closemoves(bars), closemovesindouble(bars));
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
        const std::optional<CloseMoves> moves = closemovesinfloat(bars);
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
