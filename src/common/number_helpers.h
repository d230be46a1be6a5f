#pragma once
// Rounding of shown prices, small minimum/maximum helpers, the "keep the old value unless
// a number was typed" rule, and the line counters that size tables read from text files.

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/numbers.h"

namespace qarn::common {

/// Rounds to digits - 1 decimals, halves away from zero (98.765 with 3 gives 98.77).
/// digits 0 is replaced, in the caller's variable, by a count chosen from the magnitude:
/// |value| <= 10 gives 6, <= 100 gives 5, <= 1000 gives 4, above that 3; so values up
/// to 100 stay as they are, up to 1000 get three decimals, above that two.
/// Throws std::overflow_error when the result is outside the money range.
platform::Money priceround(platform::Money value, std::int16_t& digits);
/// The same with a digit count passed by value (a choice made for 0 is not returned).
platform::Money priceround(platform::Money value, int digits);

namespace detail {
// 10^0 .. 10^22 are whole doubles, so products of tens give them exactly, and 1 / 10^e the
// nearest double to 10^-e: what std::pow gives, without its call, and with a constant
// exponent folded to the constant.
constexpr int power10table = 22;
constexpr std::array<double, 2 * power10table + 1> power10s = [] {
    std::array<double, 2 * power10table + 1> table{};
    double power = 1;
    for (int e = 0; e <= power10table; ++e) {
        table[power10table + e] = power;
        table[power10table - e] = 1 / power;
        power *= 10;
    }
    return table;
}();
}  // namespace detail

/// 10^e exactly as std::pow(10.0, e) gives it, from a table for the usual exponents.
inline double power10(int exponent)
{
    return exponent >= -detail::power10table && exponent <= detail::power10table
               ? detail::power10s[static_cast<std::size_t>(exponent + detail::power10table)]
               : std::pow(10.0, exponent);
}

/// The smaller; a when equal.
std::int32_t minimumlong(std::int32_t a, std::int32_t b);
/// The larger; a when equal.
std::int32_t maximumlong(std::int32_t a, std::int32_t b);
/// b when a > b, else a.
double minimumdouble(double a, double b);
/// a when a >= b, else b.
double maximumdouble(double a, double b);

/// The text itself when it reads as a number (platform::isNumeric), else the fallback.
std::string numericordefault(std::string_view text, std::string_view fallback);

/// A number in full-width digits: 10 gives "１０".
std::string widedigits(int number);

/// The one message of a number box that refuses what was typed, naming the box:
/// "<field>は数字で指定してください。", or with the box's whole-number range
/// "<field>は５から５００までの数字で指定してください。".
std::string numberrefused(std::string_view field);
std::string numberrefused(std::string_view field, int low, int high);
/// The same for a number the box's own range refuses where the range is no pair of
/// bounds: "<field>に<text>は指定できません。".
std::string valuerefused(std::string_view field, std::string_view text);

/// The lines of a text file as raw bytes (code page 932). A line ends at a carriage
/// return with line feed, a carriage return or a line feed alone, so that files made on
/// any system read alike; a final line break adds no empty line.
/// Throws std::system_error when the file cannot be read.
std::vector<std::string> textfilelines(const std::filesystem::path& path);
/// The bytes of a text file whole. Throws std::system_error when it cannot be read, its text
/// the user's naming the file.
std::string textfilebytes(const std::filesystem::path& path);
/// The same lines cut from bytes held in memory.
std::vector<std::string> textlines(std::string_view bytes);
/// The same lines as views into the bytes.
std::vector<std::string_view> textlineviews(std::string_view bytes);
/// The lines of a fetched page as its readers cut it: at a carriage return, with or
/// without a line feed after it; a line feed alone stays inside the line, where the page
/// readers cut it into pieces of their own.
std::vector<std::string> pagelines(std::string_view bytes);

/// Number of lines of the text file; the fallback when the path is empty, names no file,
/// or the file is empty (callers pass 1 so that a table sized by it has a row).
/// Throws std::system_error when the file exists but cannot be read.
int filelinecount(const std::filesystem::path& path, int fallback);

/// Number of lines whose first comma-separated field is a four-character number (a
/// stock code); 0 when the path is empty or names no file.
/// Throws std::system_error when the file exists but cannot be read.
int codelinecount(const std::filesystem::path& path);

}  // namespace qarn::common
