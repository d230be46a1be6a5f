#include "indicators/square_sums.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>

#include "indicators/binade.h"
#include "indicators/fused_multiply_add.h"

namespace qarn::indicators {

namespace {

float squaresumindouble(std::span<const store::dailybar> window, float average)
{
    float squares = 0;
    for (const store::dailybar& bar : window) {
        const double deviation = static_cast<double>(bar.close) - average;
        squares = static_cast<float>(squares + deviation * deviation);
    }
    return squares;
}

// Where every close lies in the binade [2^E, 2^(E + 1)) of the average, the closes and the
// average are multiples of 2^(E - 23) below 2^(E + 1), so each deviation is one below 2^E:
// a float, which the float subtraction gives exactly, and its square is exact in double
// (48 bits at most), a multiple of 2^(2E - 46) below 2^2E. Every sum stored as a float is
// then such a multiple too (a float step coarser than it is a multiple of it, and a finer
// one keeps the sum exact), below 2^(2E + 6) for up to 64 closes, so each sum of a stored
// sum and a square is exact in double, and storing it rounds it once: what a fused
// multiply-add of the float deviation with itself onto the float sum gives, one operation
// a close where the double steps take three in a chain. A positive average from 2^-40 up to
// below 2^60 keeps the squares and the sums normal floats. nullopt elsewhere.
[[gnu::target("fma")]] std::optional<float> squaresumfused(std::span<const store::dailybar> window, float average)
{
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(average);
    if (!(window.size() <= 64 && bits >= 0x2b800000U && bits < 0x5d800000U)) {  // 2^-40 .. 2^60, positive
        return std::nullopt;
    }
    const std::uint32_t binade = binadebits(average);
    std::uint32_t fractions = 0;
    float squares = 0;
    for (const store::dailybar& bar : window) {
        fractions |= fractionin(bar.close, binade);
        const float deviation = bar.close - average;
        squares = std::fma(deviation, deviation, squares);
    }
    if (fractions >= fractionlimit) {
        return std::nullopt;
    }
    return squares;
}

}  // namespace

float squaresum(std::span<const store::dailybar> window, float average)
{
    if (fusedmultiplyadd) {
        if (const std::optional<float> fused = squaresumfused(window, average)) {
            return *fused;
        }
    }
    return squaresumindouble(window, average);
}

}  // namespace qarn::indicators
