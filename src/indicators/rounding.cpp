#include "indicators/rounding.h"

#include "common/number_helpers.h"
#include "platform/numbers.h"

#include <cmath>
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
}  // namespace

// The steps of common::priceround on the mean's four-decimal fixed-point value, in the
// same double operations, without the round trips through 64-bit integers.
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

}  // namespace qarn::indicators
