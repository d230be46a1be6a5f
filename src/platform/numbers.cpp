#include "platform/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace qarn::platform {

double roundHalfEven(double value)
{
    // The default rounding mode, which nothing in the program changes, rounds halves to
    // even; rint uses it without branching on the fraction.
    return std::rint(value);
}

double roundHalfAway(double value)
{
    return std::round(value);
}

namespace {

template <typename Integer>
std::optional<Integer> toInteger(double value)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    double rounded = roundHalfEven(value);
    if (rounded < static_cast<double>(std::numeric_limits<Integer>::min()) ||
        rounded > static_cast<double>(std::numeric_limits<Integer>::max())) {
        return std::nullopt;
    }
    return static_cast<Integer>(rounded);
}

}  // namespace

std::optional<std::int16_t> toInt16(double value) { return toInteger<std::int16_t>(value); }
std::optional<std::int32_t> toInt32(double value) { return toInteger<std::int32_t>(value); }
std::optional<std::uint8_t> toUint8(double value) { return toInteger<std::uint8_t>(value); }

std::optional<std::int64_t> toInt64(double value)
{
    // 2^63 is not representable as int64; compare against it exactly.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    double rounded = roundHalfEven(value);
    if (rounded < -limit || rounded >= limit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(rounded);
}

double fix(double value) { return std::trunc(value); }
double intFloor(double value) { return std::floor(value); }

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<double> parseNumber(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    std::string plain;
    std::size_t i = begin;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        plain += text[i++];
    }
    bool digits = false;
    // Grouping commas may stand between the digits of the whole part.
    while (i < end && (isDigit(text[i]) || (text[i] == ',' && digits))) {
        if (text[i] != ',') {
            plain += text[i];
            digits = true;
        }
        ++i;
    }
    if (i < end && text[i] == '.') {
        plain += text[i++];
        while (i < end && isDigit(text[i])) {
            plain += text[i++];
            digits = true;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        plain += text[i++];
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            plain += text[i++];
        }
        bool exponentDigits = false;
        while (i < end && isDigit(text[i])) {
            plain += text[i++];
            exponentDigits = true;
        }
        if (!exponentDigits) {
            return std::nullopt;
        }
    }
    if (i != end) {
        return std::nullopt;
    }
    double value = std::strtod(plain.c_str(), nullptr);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool isNumeric(std::string_view text) { return parseNumber(text).has_value(); }

std::optional<Money> moneyFromDouble(double value)
{
    return toInt64(value * static_cast<double>(moneyScale));
}

double moneyToDouble(Money money) { return static_cast<double>(money) / moneyScale; }

Money roundupwhole(Money value)
{
    // Whole units of the magnitude, one more for any fraction; the magnitude is taken
    // without negating, so that the lowest value cannot overflow.
    const Money units = value / moneyScale;
    const Money fraction = value % moneyScale;
    return (units + (fraction > 0 ? 1 : fraction < 0 ? -1 : 0)) * moneyScale;
}

namespace {

// Shortest "%.*G" text (up to maxDigits significant digits) that reads back as the value,
// written the way the program writes numbers: "1.25E+20", no trailing zeros.
std::string formatSignificant(double value, int maxDigits, bool single)
{
    if (value == 0) {
        return "0";
    }
    char buffer[64];
    for (int digits = 1; digits <= maxDigits; ++digits) {
        std::snprintf(buffer, sizeof buffer, "%.*G", digits, value);
        double back = std::strtod(buffer, nullptr);
        bool same = single ? static_cast<float>(back) == static_cast<float>(value) : back == value;
        if (same) {
            break;
        }
    }
    // The shortest digits, written in fixed notation unless the exponent lies outside the
    // window of maxDigits: "30", not "3E+01".
    std::snprintf(buffer, sizeof buffer, "%.*G", maxDigits, std::strtod(buffer, nullptr));
    std::string text = buffer;
    auto exponent = text.find('E');
    if (exponent != std::string::npos) {
        // "1.25E+020" style padding is not used: keep two exponent digits at least.
        std::string mantissa = text.substr(0, exponent);
        std::string power = text.substr(exponent + 1);
        char sign = power[0];
        power = power.substr(1);
        while (power.size() > 2 && power[0] == '0') {
            power.erase(0, 1);
        }
        text = mantissa + "E" + sign + power;
    }
    return text;
}

}  // namespace

std::string formatNumber(double value) { return formatSignificant(value, 15, false); }

std::string formatSingle(float value) { return formatSignificant(value, 7, true); }

}  // namespace qarn::platform
