#include "indicators/square_sums.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace qarn::indicators {
namespace {

// The sum as it was always taken: each deviation and its square in double, each sum stored
// as a float.
float doublesteps(const std::vector<store::dailybar>& bars, float average)
{
    float squares = 0;
    for (const store::dailybar& bar : bars) {
        const double deviation = static_cast<double>(bar.close) - average;
        squares = static_cast<float>(squares + deviation * deviation);
    }
    return squares;
}

// True when every close is a whole number from zero up, as the band's mean tells the sum.
bool wholefromzero(const std::vector<float>& closes)
{
    return std::all_of(closes.begin(), closes.end(), [](float close) { return close >= 0 && close == std::floor(close); });
}

void expectdoublesteps(const std::vector<float>& closes, float average)
{
    const std::vector<store::dailybar> bars = tests::closebars(closes);
    const bool whole = wholefromzero(closes);
    // The fused sum called here, outside code built for the operation, takes the library's
    // fused multiply-add, which rounds as the processor's does.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(squaresum<true>(bars, average, whole)),
              std::bit_cast<std::uint32_t>(doublesteps(bars, average)))
        << closes.size() << " closes about " << average << (whole ? ", whole" : "");
    EXPECT_EQ(std::bit_cast<std::uint32_t>(squaresum<false>(bars, average, whole)),
              std::bit_cast<std::uint32_t>(doublesteps(bars, average)));
}

TEST(SquareSums, ClosesInTheAveragesBinadeGiveTheDoubleStepsSumBitForBit)
{
    std::mt19937 random(15);
    for (const double low : {0x1p-40, 0x1p-3, 1.0, 1024.0, 0x1p20, 0x1p23, 0x1p59}) {
        for (const bool whole : {true, false}) {
            // Every count of closes short of a multiple of four, before groups of four or none.
            for (const int n : {1, 2, 3, 4, 5, 6, 7, 20, 25, 63, 64}) {
                for (int round = 0; round < 40; ++round) {
                    const float average = tests::floatsbetween(random, low, 2 * low, 1)[0];
                    expectdoublesteps(tests::floatsbetween(random, low, 2 * low, n, whole && low >= 1), average);
                }
            }
        }
    }
    // Every count up to 64, each of which enters the fused steps at its own first bar.
    for (int n = 1; n <= 64; ++n) {
        for (int round = 0; round < 8; ++round) {
            const float average = tests::floatsbetween(random, 1024, 2048, 1)[0];
            expectdoublesteps(tests::floatsbetween(random, 1024, 2048, n), average);
        }
    }
}

TEST(SquareSums, ClosesBeyondTheBinadeOrWithoutAPriceOrOver64GiveTheDoubleStepsSumToo)
{
    std::mt19937 random(16);
    for (const double low : {1.0, 1024.0, 0x1p20}) {
        for (int round = 0; round < 40; ++round) {
            const float average = tests::floatsbetween(random, low, low * 1.01, 1)[0];
            std::vector<float> closes = tests::floatsbetween(random, low / 2, 4 * low, 25);
            expectdoublesteps(closes, average);
            closes[12] = 0;  // a bar without data counts with its close 0
            expectdoublesteps(closes, average);
            expectdoublesteps(tests::floatsbetween(random, low, 2 * low, 65), average);
            expectdoublesteps(tests::floatsbetween(random, low, 2 * low, 100), average);
        }
    }
    // Closes on both sides of the average's binade, within half its start of the average or
    // not: whole ones, and ones off the grid of the binade below.
    for (const double start : {1024.0, 0x1p20}) {
        for (int round = 0; round < 40; ++round) {
            for (const bool whole : {true, false}) {
                const float above = tests::floatsbetween(random, start, start * 1.05, 1, whole)[0];
                const float below = tests::floatsbetween(random, start * 0.95, start, 1, whole)[0];
                for (const float average : {above, below}) {
                    expectdoublesteps(tests::floatsbetween(random, start * 0.9, start * 1.1, 25, whole), average);
                    expectdoublesteps(tests::floatsbetween(random, average - start / 2, average + start / 2, 25, whole), average);
                }
            }
        }
    }
    // A close 600 below an average of 1030, off the grid of 2^10 and its binade's 2^-14: its
    // deviation, 600 - 2^-15, is no float, so its square's sum takes the double steps.
    expectdoublesteps({1030, 430 + 0x1p-15F, 1030}, 1030);
    // Averages outside the range whose squares stay normal floats, or below zero.
    for (const float average : {0x1.8p-41F, 0x1.8p60F, -1500.0F}) {
        expectdoublesteps(tests::floatsbetween(random, std::abs(average), 1.01 * std::abs(average), 25), average);
    }
    const std::vector<store::dailybar> withnan = tests::closebars({1500, NAN, 1510});
    EXPECT_TRUE(std::isnan(squaresum<true>(withnan, 1505, false)));
}

TEST(SquareSums, WholeClosesWithinTwiceTheBinadesStartOfTheAverageGiveTheDoubleStepsSumOnBothSidesOfIt)
{
    // An average of 1024 + 2^-13, an odd multiple of its binade's grid, and closes from 0 to
    // 2047 above it, where the fused sum holds for whole closes; a deviation of 2048 - 2^-13
    // is the largest below 2^24 grid steps. A deviation of 2049 - 2^-13 is no float, and the
    // sum of its square, 2^22 and more, takes the double steps: the fused one is 2^-20 more.
    const float average = 1024.0F + 0x1p-13F;
    for (const float far : {0.0F, 1.0F, 511.0F, 1537.0F, 2047.0F, 3071.0F, 3072.0F, 3073.0F, 5000.0F}) {
        expectdoublesteps({1024, 1025, far, 1030}, average);
    }
    std::mt19937 random(17);
    for (const double start : {1.0, 16.0, 1024.0, 0x1p20}) {
        for (int round = 0; round < 40; ++round) {
            const float above = tests::floatsbetween(random, start, start * 1.5, 1)[0];
            const float below = tests::floatsbetween(random, start * 0.6, start, 1)[0];
            for (const float average : {above, below}) {
                const double reach = 2 * std::bit_cast<float>(std::bit_cast<std::uint32_t>(average) & 0x7f800000U);
                expectdoublesteps(tests::floatsbetween(random, std::max(0.0, average - reach), average + reach, 25, true), average);
            }
        }
    }
    // Whole closes beside an average from 2^24 up lie off its grid: 2^24 + 2^23 less 1 is an
    // odd deviation from 2^24 on, no float.
    expectdoublesteps({1, 0x1.8p24F, 0x1.8p24F, 0x1.8p24F}, 0x1.8p24F);
}

}  // namespace
}  // namespace qarn::indicators
