#include "indicators/rounding.h"

#include "platform/numbers.h"

#include <cmath>

namespace qarn::indicators {

namespace {

double power10(int exponent) { return std::pow(10.0, exponent); }

/// Half away from zero to digits - 1 decimals of a four-decimal fixed-point value, the
/// price-grid rounding of the program, computed in double like the stored prices.
platform::Money roundpricegrid(platform::Money value, int digits)
{
    double x = platform::moneyToDouble(value);
    double magnitude = std::fabs(x);
    double rounded = platform::fix((magnitude * power10(digits) + 5) * power10(-1)) * power10(1 - digits);
    double sign = x < 0 ? -1.0 : 1.0;
    return static_cast<platform::Money>(platform::roundHalfEven(sign * rounded * platform::moneyScale));
}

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
    auto money = static_cast<platform::Money>(platform::roundHalfEven(static_cast<double>(mean) * platform::moneyScale));
    int digits = mean >= 1000 ? 3 : 4;
    return static_cast<float>(platform::moneyToDouble(roundpricegrid(money, digits)));
}

}  // namespace qarn::indicators
