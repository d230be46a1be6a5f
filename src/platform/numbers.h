#pragma once
// The number rules of the program: how texts become numbers and how fractions become
// whole numbers. Nothing else in the program rounds on its own.

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qarn::platform {

/// Rounds to the nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
inline double roundHalfEven(double value)
{
    // The default rounding mode, which nothing in the program changes, rounds halves to
    // even; rint uses it without branching on the fraction.
    return std::rint(value);
}
/// Rounds to the nearest whole number, halves away from zero (2.5 -> 3, -2.5 -> -3).
double roundHalfAway(double value);

/// Whole-number conversions with halves to even; nothing when the result does not fit.
std::optional<std::int16_t> toInt16(double value);
std::optional<std::int32_t> toInt32(double value);
// Inline, as money conversions run for every minute a load reads.
inline std::optional<std::int64_t> toInt64(double value)
{
    // 2^63 is not representable as int64; compare against it exactly.
    constexpr double limit = 9223372036854775808.0;
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    const double rounded = roundHalfEven(value);
    if (rounded < -limit || rounded >= limit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(rounded);
}
std::optional<std::uint8_t> toUint8(double value);
/// The value as a 32-bit float; nothing when it lies outside the float's range.
std::optional<float> toSingle(double value);

/// Drops the fraction (toward zero): fix(-2.5) = -2.
inline double fix(double value) { return std::trunc(value); }
/// Largest whole number not above the value: intFloor(-2.5) = -3.
double intFloor(double value);

/// Reads a whole text as a number: surrounding blanks, a sign, grouping commas, a decimal
/// point and an exponent are allowed; an empty or partly numeric text is not a number.
std::optional<double> parseNumber(std::string_view text);
/// True when parseNumber accepts the text.
bool isNumeric(std::string_view text);

/// Money is kept as a 64-bit integer scaled by 10,000 (four decimals, exact).
using Money = std::int64_t;
constexpr Money moneyScale = 10000;
/// Money from a value, rounding to four decimals with halves to even; nothing on overflow.
inline std::optional<Money> moneyFromDouble(double value) { return toInt64(value * static_cast<double>(moneyScale)); }
inline double moneyToDouble(Money money) { return static_cast<double>(money) / moneyScale; }
/// A fixed-point value rounded away from zero to a whole number, the sign kept: 2.3 gives
/// 3, -2.3 gives -3, 2 stays 2, 0.0001 gives 1 (so that part of a bar counts as a bar).
Money roundupwhole(Money value);

/// Decimal text of a number as the program writes it: whole numbers without a point,
/// others with up to 15 significant digits ("0.5", "-12", "1.25E+20").
std::string formatNumber(double value);
/// Decimal text of a 32-bit float with at most seven significant digits ("0.1", "25").
std::string formatSingle(float value);
/// The float that formatSingle's text of the value reads back as (parseNumber, then to a
/// float): the value itself whenever seven digits hold it, else its seven-digit rounding;
/// 0 for -0; nothing for an infinity or NaN, whose text is no number.
std::optional<float> singleTextValue(float value);

/// Text of a number by a display pattern: integer placeholders "#" and "0" (as many
/// digits as the value needs, at least as many as there are "0"), "," among them for
/// thousands separators, then optionally "." and the decimals as "0"s, then literal text:
/// "#,0" 1,235; "#,0.00" 1,234.50; "0.0"; "0.00"; "#月" 3月 (0 gives only "月"). The value
/// is rounded at the last shown digit from its exact decimal expansion, halves away from
/// zero (0.125 with "0.00" gives 0.13, -2.5 with "#,0" gives -3); a negative value carries
/// a leading "-" unless it rounds to zero. A value that is not finite reads as 0.
std::string formatPattern(double value, std::string_view pattern);

}  // namespace qarn::platform
