#include "indicators/rounding.h"

#include "common/number_helpers.h"
#include "platform/numbers.h"

#include <cmath>

namespace qarn::indicators {

namespace {

double power10(int exponent) { return std::pow(10.0, exponent); }

}  // namespace

float fixround(double x, int digits)
{
    double scaled = (x * power10(digits + 1) + 5) * power10(-1);
    return static_cast<float>(platform::fix(scaled) * power10(-digits));
}

float fixroundsigned(double x, int digits)
{
    if (x >= 0) {
        return fixround(x, digits);
    }
    double scaled = (x * power10(digits + 1) - 5) * power10(-1);
    return static_cast<float>(platform::fix(scaled) * power10(-digits));
}

float averageround(float mean)
{
    auto money = platform::moneyFromDouble(mean);
    if (!money) {
        return mean;  // beyond the fixed-point range no price grid applies
    }
    int digits = mean >= 1000 ? 3 : 4;
    return static_cast<float>(platform::moneyToDouble(common::priceround(*money, digits)));
}

}  // namespace qarn::indicators
