#include "indicators/rounding.h"

#include "common/number_helpers.h"
#include "platform/numbers.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace qarn::indicators {

using common::power10;

float fixroundsigned(double x, int digits)
{
    if (x >= 0) {
        return fixround(x, digits);
    }
    double scaled = (x * power10(digits + 1) - 5) * power10(-1);
    return static_cast<float>(platform::fix(scaled) * power10(-digits));
}

namespace {

constexpr double moneyscale = platform::moneyScale;

// The steps of common::priceround on the mean's four-decimal fixed-point value, in the
// same double operations, without the round trips through 64-bit integers: right for
// every mean.
float averageroundindoubles(float mean)
{
    constexpr double moneylimit = 9223372036854775808.0;  // 2^63
    const double money = std::rint(static_cast<double>(mean) * moneyscale);
    if (!(money >= -moneylimit && money < moneylimit)) {
        return mean;  // beyond the fixed-point range no price grid applies
    }
    const double x = money / moneyscale;
    // 10^digits and 10^(1 - digits) of the two grids (3 digits from 1000 up, 4 below), as
    // literals: the nearest doubles, which power10 gives too, without its calls per value.
    const bool large = mean >= 1000;
    const double up = large ? 1e3 : 1e4;
    const double down = large ? 1e-2 : 1e-3;
    const double magnitude = platform::fix((std::abs(x) * up + 5) * 0.1) * down;
    return static_cast<float>(std::rint((x < 0 ? -magnitude : magnitude) * moneyscale) / moneyscale);
}

// The fixed-point value of the mean (mean * 10^4 rounded half to even, as rint does) for
// |mean| below 10^11: added to 1.5 * 2^52, whose unit in the last place is 1, it is
// rounded to a whole number that the low bits of the sum hold.
std::int64_t moneyof(float mean)
{
    constexpr double bias = 0x1.8p52;
    return std::bit_cast<std::int64_t>(static_cast<double>(mean) * moneyscale + bias) - std::bit_cast<std::int64_t>(bias);
}

}  // namespace

float averageround(float mean)
{
    // Below a million the double steps above round the fixed-point value m half up to a
    // step of s units (100 from 1000 up, 10 below) with errors far below a unit, so they
    // equal the integer (|m| + s / 2) / s except where that is a whole number (a half,
    // decided by the errors): those, and larger means, take the double steps. The
    // result, steps * 10^-digits, lies well away from the midpoints between floats below
    // 2^21, so the one multiplication rounds to the float that the division gives.
    if (!(std::abs(mean) < 1e6F)) {
        return averageroundindoubles(mean);
    }
    const std::int64_t money = moneyof(mean);
    const std::uint64_t units = static_cast<std::uint64_t>(std::abs(money));
    double magnitude = 0;
    if (mean >= 1000) {
        if ((units + 50) % 100 == 0) {
            return averageroundindoubles(mean);
        }
        magnitude = static_cast<double>((units + 50) / 100) * 1e-2;
    } else {
        if ((units + 5) % 10 == 0) {
            return averageroundindoubles(mean);
        }
        magnitude = static_cast<double>((units + 5) / 10) * 1e-3;
    }
    return static_cast<float>(money < 0 ? -magnitude : magnitude);
}

}  // namespace qarn::indicators
