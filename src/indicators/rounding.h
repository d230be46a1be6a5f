#pragma once
// The rounding rules of the indicator values. All work in double precision on the value
// given and return the rounded value as a 32-bit float.
//
// Arithmetic convention of the library: a quantity kept as a float is rounded to float
// where it is stored; "computed in double" steps take their operands as doubles and round
// once when stored; float sums add float to float.

#include <bit>
#include <cmath>
#include <cstdint>

#include "common/number_helpers.h"
#include "platform/numbers.h"

namespace qarn::indicators {

/// Fix((x * 10^(d+1) + 5) * 10^-1) * 10^-d: half up for x >= 0; for x < 0 it is
/// Fix(x * 10^d + 0.5) / 10^d, so at d = 1 -12.34 gives -12.2. Inline, so that an
/// indicator's rounding at a constant d costs its three multiplications and no call.
inline float fixround(double x, int digits)
{
    const double scaled = (x * common::power10(digits + 1) + 5) * common::power10(-1);
    return static_cast<float>(platform::fix(scaled) * common::power10(-digits));
}

/// Half away from zero: fixround for x >= 0, Fix((x * 10^(d+1) - 5) * 10^-1) * 10^-d below.
/// At d = 1: -12.35 gives -12.4, -12.34 gives -12.3.
float fixroundsigned(double x, int digits);

/// averageround's steps in the double operations of the price grid's rule, right for
/// every mean; averageround takes them where its shortcut cannot.
float averageroundindoubles(float mean);

/// Rounds a mean to the price grid: through four-decimal fixed point (halves to even),
/// then half away from zero to 2 decimals from 1000 up and to 3 decimals below.
/// 234.5678 gives 234.568; 999.9995 gives 1000.
///
/// Inline, since it lies on the critical path of every average: the mean times the
/// steps per unit (100, or 1000 below 1000) is exact in double, and the nearest whole
/// number of steps is the rule's result except within a fixed-point half unit of a half
/// step (0.005 or 0.05 steps), where the fixed point's own rounding and the double steps'
/// errors decide. Those, with a margin, take the double steps, and so do means from 10^6
/// up (beyond the shortcut's range) and negative ones and -0 (whose zero results keep the
/// rule's sign only through them). averageroundelse hands the means the shortcut leaves
/// to elsewhere(mean) in place of the double steps, and gives what it gives.
template <typename Elsewhere>
inline float averageroundelse(float mean, Elsewhere elsewhere)
{
    constexpr double wholebias = 0x1.8p52;  // its unit in the last place is 1
    // A float's bits as a signed integer order the floats from +0 up, and put the
    // negative ones (and -0) below them: the ranges are tested on the integer side.
    const auto bits = std::bit_cast<std::int32_t>(mean);
    const bool large = bits >= std::bit_cast<std::int32_t>(1000.0F);
    const bool inrange = large ? bits < std::bit_cast<std::int32_t>(1e6F) : bits >= 0;
    const double steps = static_cast<double>(mean) * (large ? 100 : 1000);
    const double nearest = (steps + wholebias) - wholebias;
    if (!inrange || !(std::abs(steps - nearest) <= (large ? 0.49 : 0.44))) {
        return elsewhere(mean);
    }
    return static_cast<float>(nearest * (large ? 1e-2 : 1e-3));
}

inline float averageround(float mean) { return averageroundelse(mean, averageroundindoubles); }

}  // namespace qarn::indicators
