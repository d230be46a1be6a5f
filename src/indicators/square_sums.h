#pragma once
// The sum of the squared deviations of closes from an average that the Bollinger band
// weighs: each deviation and its square taken in double and added in order, each sum
// stored as a float.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "indicators/binade.h"
#include "store/price_tables.h"

namespace qarn::indicators {

/// Each close's squared deviation from average, the deviation and its square in double,
/// added to a float sum in order.
inline float squaresumindouble(std::span<const store::dailybar> window, float average)
{
    float squares = 0;
    for (const store::dailybar& bar : window) {
        const double deviation = static_cast<double>(bar.close) - average;
        squares = static_cast<float>(squares + deviation * deviation);
    }
    return squares;
}

/// True when every close lies in the binade whose bits (those of 2^E) are binade.
inline bool closesinbinade(std::span<const store::dailybar> window, std::uint32_t binade)
{
    std::uint32_t fractions = 0;
    for (const store::dailybar& bar : window) {
        fractions |= fractionin(bar.close, binade);
    }
    return fractions < fractionlimit;
}

/// The same sum, fused where it can be: for code built for a processor with a fused
/// multiply-add (fused), which calls it inline.
///
/// Where every close lies in the binade [2^E, 2^(E + 1)) of the average, the closes and the
/// average are multiples of 2^(E - 23) below 2^(E + 1), so each deviation is one below 2^E:
/// a float, which the float subtraction gives exactly, and its square is exact in double
/// (48 bits at most), a multiple of 2^(2E - 46) below 2^2E. Every sum stored as a float is
/// then such a multiple too (a float step coarser than it is a multiple of it, and a finer
/// one keeps the sum exact), below 2^(2E + 6) for up to 64 closes, so each sum of a stored
/// sum and a square is exact in double, and storing it rounds it once: what a fused
/// multiply-add of the float deviation with itself onto the float sum gives, one operation
/// a close where the double steps take three in a chain. A positive average from 2^-40 up to
/// below 2^60 keeps the squares and the sums normal floats.
///
/// The fused sum is taken first and shows itself most often that every close lies in the
/// binade, without a look at each close beside the chain of multiply-adds: a close outside
/// lies at least m from the average, m its distance to the nearer end of the binade (a
/// float, the difference of two floats of the binade), so its rounded deviation is at least
/// m too, and the sum, which only grows, at least m * m. A sum below that leaves no close
/// outside; any other (a close that is not a number leaves one that is not either) takes
/// the look. The deviation is taken as the average less the close, which reads the close
/// straight from its row; its square is the same.
template <bool fused>
[[gnu::always_inline]] inline float squaresum(std::span<const store::dailybar> window, float average)
{
    if constexpr (fused) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(average);
        if (window.size() <= 64 && bits >= 0x2b800000U && bits < 0x5d800000U) {  // 2^-40 .. 2^60, positive
            float squares = 0;
#pragma GCC unroll 8
            for (const store::dailybar& bar : window) {
                const float deviation = average - bar.close;
                squares = std::fma(deviation, deviation, squares);
            }
            const std::uint32_t binade = binadebits(average);
            const float low = std::bit_cast<float>(binade);
            const float nearestend = std::min(average - low, 2 * low - average);
            if (squares < nearestend * nearestend || closesinbinade(window, binade)) {
                return squares;
            }
        }
    }
    return squaresumindouble(window, average);
}

}  // namespace qarn::indicators
