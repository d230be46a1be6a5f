#include "indicators/smoothing_steps.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace qarn::indicators {
namespace {

// The steps as they were always taken: in double, each stored as a float.
float floatsteps(float average, int n, const std::vector<float>& closes)
{
    const double weight = 2.0 / (n + 1);
    for (const float close : closes) {
        average = static_cast<float>(average + weight * (static_cast<double>(close) - average));
    }
    return average;
}

float smoothed(float average, int n, const std::vector<float>& closes)
{
    return smoothingsteps(average, n, [&closes](long long i) { return closes[static_cast<std::size_t>(i)]; }, 0,
                          static_cast<long long>(closes.size()) - 1);
}

// The unfused steps on the grid of the average's binade alone, which a processor that has
// the fused operation does not take through smoothingsteps.
struct inbinaderun {
    float average;
    long long next;
};

inbinaderun unfusedinbinade(float average, int n, const std::vector<float>& closes)
{
    const differencesteps<false> steps(startofbinade(binadebits(average)), 2.0 / (n + 1));
    const gridrun run = inbinadesteps(steps, steps.grid.shifted(average),
                                      [&closes](long long i) { return closes[static_cast<std::size_t>(i)]; }, 0,
                                      static_cast<long long>(closes.size()) - 1);
    return {steps.grid.averageof(run.shifted), run.next};
}

template <bool fuse>
float gridsteps(float average, int n, const std::vector<float>& closes)
{
    return gridsmoothingsteps<fuse>(average, n, [&closes](long long i) { return closes[static_cast<std::size_t>(i)]; }, 0,
                                    static_cast<long long>(closes.size()) - 1);
}

// The float steps' value through smoothingsteps, and through both kinds of grid steps, the
// fused ones too where the processor has no fused operation (its library then gives one).
void expectfloatsteps(float average, int n, const std::vector<float>& closes)
{
    const std::uint32_t expected = std::bit_cast<std::uint32_t>(floatsteps(average, n, closes));
    EXPECT_EQ(std::bit_cast<std::uint32_t>(smoothed(average, n, closes)), expected) << "period " << n << " from " << average;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(gridsteps<false>(average, n, closes)), expected)
        << "period " << n << " from " << average;
    EXPECT_EQ(std::bit_cast<std::uint32_t>(gridsteps<true>(average, n, closes)), expected)
        << "period " << n << " from " << average;
}

// 195: a period whose steps, taken on the grid, would part from the float steps at ties;
// 5, 9, 17, 25 and 29, whose fused steps take one operation a step (29 the nearest to a tie).
constexpr int periods[] = {1, 2, 3, 5, 9, 11, 12, 17, 23, 25, 26, 29, 75, 195};

TEST(SmoothingSteps, ClosesInTheAveragesBinadeTakeTheGridAndGiveTheFloatStepsBitForBit)
{
    std::mt19937 random(11);
    for (const double low : {0x1p-3, 1.0, 1024.0, 2048.0, 0x1p20, 0x1p23}) {
        for (const bool whole : {true, false}) {
            for (const int n : periods) {
                for (int round = 0; round < 40; ++round) {
                    const std::vector<float> seed = tests::floatsbetween(random, low, 2 * low, 1, whole && low >= 1);
                    const std::vector<float> closes = tests::floatsbetween(random, low, 2 * low, n - 1, whole && low >= 1);
                    const float expected = floatsteps(seed[0], n, closes);
                    expectfloatsteps(seed[0], n, closes);
                    // Periods one below a multiple of four step where a double sum can fall on a
                    // tie between floats: those are never taken on the grid.
                    if ((n + 1) % 4 != 0) {
                        const inbinaderun grid = unfusedinbinade(seed[0], n, closes);
                        EXPECT_EQ(grid.next, static_cast<long long>(closes.size())) << "period " << n << " from " << seed[0];
                        EXPECT_EQ(std::bit_cast<std::uint32_t>(grid.average), std::bit_cast<std::uint32_t>(expected));
                    }
                }
            }
        }
    }
}

TEST(SmoothingSteps, ClosesBeyondTheBinadeOrWithoutAPriceGiveTheFloatStepsToo)
{
    std::mt19937 random(12);
    for (const double low : {1.0, 1024.0, 0x1p20}) {
        for (const int n : {5, 12, 25}) {
            for (int round = 0; round < 40; ++round) {
                // Around the binade's edges, with the average near one of them.
                std::vector<float> closes = tests::floatsbetween(random, low / 2, 4 * low, n - 1);
                const float average = tests::floatsbetween(random, low, low * 1.01, 1)[0];
                expectfloatsteps(average, n, closes);
                closes[closes.size() / 2] = 0;  // a bar without data counts with its close 0
                expectfloatsteps(average, n, closes);
                // Whole closes on both sides of the binade's start, the average crossing it.
                const std::vector<float> whole = tests::floatsbetween(random, low * 0.95, low * 1.05, n - 1, low >= 1);
                const float near = tests::floatsbetween(random, low * 0.98, low * 1.02, 1, low >= 1)[0];
                expectfloatsteps(near, n, whole);
            }
        }
    }
    // A sum just below 2^10 that the float rounds below it, and the grid of 2^10 up to it.
    const std::vector<float> below = {1024 - 0x1p-13F};
    expectfloatsteps(1024, 5, below);
    const std::vector<float> withnan = {1500, std::numeric_limits<float>::quiet_NaN(), 1510};
    EXPECT_TRUE(std::isnan(smoothed(1500, 4, withnan)));
    EXPECT_EQ(smoothed(-1500, 3, {-1490, -1480}), floatsteps(-1500, 3, {-1490, -1480}));
    EXPECT_EQ(smoothed(0, 3, {10, 20}), floatsteps(0, 3, {10, 20}));
}

TEST(SmoothingSteps, ACloseThatEndsTheGridsStepsAtAnyPlaceOfAPassGivesTheFloatSteps)
{
    // The steps are taken eight a pass and the rest one by one; the steps on the grid of the
    // binade leave at a close below it (1000, still on the grid), those that go on with it at
    // one off its grid (1000 + 2^-14), wherever either lies.
    std::mt19937 random(13);
    for (const int n : {12, 25}) {
        const std::vector<float> closes = tests::floatsbetween(random, 1400, 1600, n - 1, true);
        for (std::size_t below = 0; below < closes.size(); ++below) {
            std::vector<float> changed = closes;
            changed[below] = 1000;
            expectfloatsteps(1500, n, changed);
            for (std::size_t offgrid = below + 1; offgrid < closes.size(); ++offgrid) {
                std::vector<float> off = changed;
                off[offgrid] = 1000 + 0x1p-14F;
                expectfloatsteps(1500, n, off);
            }
        }
    }
}

void expectfloatstepsornan(float average, int n, const std::vector<float>& closes)
{
    if (std::isnan(floatsteps(average, n, closes))) {
        EXPECT_TRUE(std::isnan(smoothed(average, n, closes))) << "period " << n << " from " << average;
        EXPECT_TRUE(std::isnan(gridsteps<false>(average, n, closes))) << "period " << n << " from " << average;
        EXPECT_TRUE(std::isnan(gridsteps<true>(average, n, closes))) << "period " << n << " from " << average;
    } else {
        expectfloatsteps(average, n, closes);
    }
}

TEST(SmoothingSteps, ACloseOnOrOffTheGridAtAnyPlaceGivesTheFloatSteps)
{
    // Closes off the grid of 2^10 (below its binade, their lowest bits set, and below zero),
    // on it below the binade, in it and above it, at its ends and beyond, without a price and
    // not finite.
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float strays[] = {256 + 0x1p-14F,  511,  512, 1000 + 0x1p-14F, -1000 - 0x1p-14F, 1500 + 0x1p-13F, 2048,
                            4096 - 0x1p-11F, 4096, 0,   -1500,           inf,
                            std::numeric_limits<float>::quiet_NaN()};
    std::mt19937 random(14);
    for (const int n : {9, 12, 25}) {
        // In one binade, whole and not, and straddling 2^11 with the average crossing it.
        const struct {
            float average;
            std::vector<float> closes;
        } windows[] = {{1500, tests::floatsbetween(random, 1400, 1600, n - 1, true)},
                       {1500, tests::floatsbetween(random, 1400, 1600, n - 1)},
                       {2040, tests::floatsbetween(random, 2000, 2100, n - 1, true)}};
        for (const auto& window : windows) {
            for (const float stray : strays) {
                for (std::size_t place = 0; place < window.closes.size(); ++place) {
                    std::vector<float> closes = window.closes;
                    closes[place] = stray;
                    expectfloatstepsornan(window.average, n, closes);
                }
            }
        }
    }
    // A close below zero on the grid of half g only, whose step from 1531 lands on a tie
    // between floats where it is taken as if on the grid.
    expectfloatsteps(1531, 9, {-1000 - 0x1p-14F});
    // The top binade, whose binade above holds only an infinity and not a number, and the
    // lowest, whose binade below holds the subnormal floats.
    const float top = 0x1.8p127F;
    for (const float stray : {0x1.9p127F, 0x1p127F, 0x1.fffffep127F, 0x1.8p126F, inf,
                              std::numeric_limits<float>::quiet_NaN()}) {
        expectfloatstepsornan(top, 25, {top, stray, 0x1.7p127F, 0x1.9p127F});
    }
    const float lowest = 0x1.8p-126F;
    for (const float stray : {0x1p-127F, 0x1p-148F, 0x1p-149F, 0x1.8p-125F, 0.0F, 0x1p-125F}) {
        expectfloatstepsornan(lowest, 25, {lowest, stray, 0x1.7p-126F, 0x1.9p-126F});
    }
}

}  // namespace
}  // namespace qarn::indicators
