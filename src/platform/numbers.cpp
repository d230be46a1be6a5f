#include "platform/numbers.h"

#include <locale.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <string_view>

namespace qarn::platform {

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

std::optional<float> toSingle(double value)
{
    if (std::fabs(value) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    return static_cast<float>(value);
}

double intFloor(double value) { return std::floor(value); }

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// Reads a plain decimal text with a point, whatever locale the process runs in (the
// windowing toolkit applies the user's, where the decimal mark may be a comma). Both readers
// round correctly to the nearest double; the C library's is kept for what the other leaves
// (a value beyond the range of doubles, or one that underflows).
double readDecimal(std::string_view plain)
{
    double value = 0;
    const std::from_chars_result read = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (read.ec == std::errc() && read.ptr == plain.data() + plain.size()) {
        return value;
    }
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", locale_t{});
    return ::strtod_l(std::string(plain).c_str(), nullptr, cLocale);
}
bool isDigit(char c) { return c >= '0' && c <= '9'; }

/// The digits of a decimal without an exponent, read as a whole number and a count of
/// decimals. Up to 15 digits the number lies below 2^53 and each power of ten up to 10^22
/// is a double, so one division gives the value correctly rounded, as the readers do.
struct DigitsRead {
    static constexpr int exactdigits = 15;
    std::uint64_t whole = 0;
    int count = 0;
    int decimals = 0;

    void add(char digit)
    {
        if (++count <= exactdigits) {
            whole = whole * 10 + static_cast<std::uint64_t>(digit - '0');
        }
    }
    bool exact() const { return count <= exactdigits; }
    double value() const
    {
        static constexpr std::array<double, exactdigits + 1> powers = {
            1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        return static_cast<double>(whole) / powers[static_cast<std::size_t>(decimals)];
    }
};

/// A text of at most 15 digits alone, the commonest field of the files read, as the whole
/// number it is (nothing for any other text): what the general reading gives it.
std::optional<double> plainwhole(std::string_view text)
{
    if (text.empty() || text.size() > DigitsRead::exactdigits) {
        return std::nullopt;
    }
    DigitsRead read;
    for (const char c : text) {
        if (!isDigit(c)) {
            return std::nullopt;
        }
        read.add(c);
    }
    return read.value();
}

}  // namespace

std::optional<double> parseNumber(std::string_view text)
{
    if (const std::optional<double> whole = plainwhole(text)) {
        return whole;
    }
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && isBlank(text[begin])) {
        ++begin;
    }
    while (end > begin && isBlank(text[end - 1])) {
        --end;
    }
    // The text as the reader takes it: without a plus sign and grouping commas, which are
    // copied out only where a text has them.
    std::size_t i = begin;
    std::size_t first = begin;
    const bool negative = i < end && text[i] == '-';
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        first += text[i] == '+' ? 1 : 0;
        ++i;
    }
    bool digits = false;
    bool grouped = false;
    DigitsRead read;
    // Grouping commas may stand between the digits of the whole part.
    while (i < end && (isDigit(text[i]) || (text[i] == ',' && digits))) {
        grouped = grouped || text[i] == ',';
        if (text[i] != ',') {
            digits = true;
            read.add(text[i]);
        }
        ++i;
    }
    if (i < end && text[i] == '.') {
        for (++i; i < end && isDigit(text[i]); ++i) {
            digits = true;
            read.add(text[i]);
            ++read.decimals;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    if (i == end && read.exact()) {
        const double value = read.value();
        return negative ? -value : value;
    }
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        bool exponentDigits = false;
        for (; i < end && isDigit(text[i]); ++i) {
            exponentDigits = true;
        }
        if (!exponentDigits) {
            return std::nullopt;
        }
    }
    if (i != end) {
        return std::nullopt;
    }
    std::string_view plain = text.substr(first, end - first);
    std::string ungrouped;
    if (grouped) {
        std::ranges::copy_if(plain, std::back_inserter(ungrouped), [](char c) { return c != ','; });
        plain = ungrouped;
    }
    const double value = readDecimal(plain);
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

bool isNumeric(std::string_view text) { return parseNumber(text).has_value(); }


Money roundupwhole(Money value)
{
    // Whole units of the magnitude, one more for any fraction; the magnitude is taken
    // without negating, so that the lowest value cannot overflow.
    const Money units = value / moneyScale;
    const Money fraction = value % moneyScale;
    return (units + (fraction > 0 ? 1 : fraction < 0 ? -1 : 0)) * moneyScale;
}

namespace {

// "%.*G" text of the value with the given significant digits, in any locale.
std::string formatG(double value, int digits)
{
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits).ptr;
    std::string text(buffer, end);
    auto exponent = text.find('e');
    if (exponent != std::string::npos) {
        text[exponent] = 'E';
    }
    return text;
}

double readBack(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Significant digits of the shortest text that reads back as the value ("1.25e+20" has 3).
int shortestdigits(double value, bool single)
{
    char buffer[64];
    auto end = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value)).ptr
                      : std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::string_view mantissa = text.substr(0, text.find('e'));
    int digits = 0;
    int trailingzeros = 0;
    for (char c : mantissa) {
        if (c < '0' || c > '9' || (c == '0' && digits == 0)) {
            continue;
        }
        ++digits;
        trailingzeros = c == '0' ? trailingzeros + 1 : 0;
    }
    return std::max(1, digits - trailingzeros);
}

// Shortest "%.*G" text (up to maxDigits significant digits) that reads back as the value,
// written the way the program writes numbers: "1.25E+20", no trailing zeros.
std::string formatSignificant(double value, int maxDigits, bool single)
{
    if (value == 0) {
        return "0";
    }
    // Whole numbers within the window of maxDigits are their own shortest text.
    double window = 1;
    for (int digit = 0; digit < maxDigits; ++digit) {
        window *= 10;
    }
    if (std::fabs(value) < window && value == std::trunc(value)) {
        return std::to_string(static_cast<std::int64_t>(value));
    }
    // Below 2^24 (2^53 for doubles) no text of at most maxDigits digits lies halfway between
    // the value and a neighbour, so none shorter than the shortest round trip reads back as
    // the value and the search starts there. Above, a round number halfway between two can
    // (the tie goes to the even one), and the search starts at one digit.
    const double exactbelow = single ? 0x1p24 : 0x1p53;
    const int fewest = std::fabs(value) < exactbelow ? std::min(shortestdigits(value, single), maxDigits) : 1;
    std::string text;
    for (int digits = fewest; digits <= maxDigits; ++digits) {
        text = formatG(value, digits);
        double back = readBack(text);
        bool same = single ? static_cast<float>(back) == static_cast<float>(value) : back == value;
        if (same) {
            break;
        }
    }
    // The shortest digits, written in fixed notation unless the exponent lies outside the
    // window of maxDigits: "30", not "3E+01". Exponents keep two digits at least.
    return formatG(readBack(text), maxDigits);
}

}  // namespace

std::string formatNumber(double value) { return formatSignificant(value, 15, false); }

std::string formatSingle(float value) { return formatSignificant(value, 7, true); }

std::optional<float> singleTextValue(float value)
{
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    if (value == 0) {
        return 0.0f;
    }
    const float magnitude = std::fabs(value);
    if (magnitude < 1e7f && value == std::trunc(value)) {
        return value;  // written with all its digits
    }
    // The text is the shortest of at most seven digits that reads back as the value, when
    // there is one: from 0.01 up, a seven-digit decimal reads through the double it parses to
    // as it would straight to a float (never landing on a tie between floats that it is not
    // on), and below 2^53 a whole one is a double. A power of two, whose neighbour below
    // lies nearer than the one above, and every other value take the text itself.
    int exponent = 0;
    const bool poweroftwo = std::frexp(magnitude, &exponent) == 0.5f;
    if (magnitude >= 0.01f && magnitude < 0x1p53f && !poweroftwo && shortestdigits(value, true) <= 7) {
        return value;
    }
    const std::optional<double> back = parseNumber(formatSingle(value));
    return back ? std::optional<float>(static_cast<float>(*back)) : std::nullopt;
}

std::string formatPattern(double value, std::string_view pattern)
{
    std::size_t at = 0;
    int minimumdigits = 0;
    bool grouped = false;
    for (; at < pattern.size() && (pattern[at] == '#' || pattern[at] == '0' || pattern[at] == ','); ++at) {
        minimumdigits += pattern[at] == '0' ? 1 : 0;
        grouped = grouped || pattern[at] == ',';
    }
    int decimals = 0;
    if (at < pattern.size() && pattern[at] == '.') {
        for (++at; at < pattern.size() && pattern[at] == '0'; ++at) {
            ++decimals;
        }
    }
    const std::string_view suffix = pattern.substr(at);
    if (!std::isfinite(value)) {
        value = 0;
    }

    // The exact decimal expansion of the magnitude: a double has at most 1074 fraction
    // digits, so this precision loses nothing and the digit after the last shown one
    // decides the rounding on its own.
    static constexpr int exactdigits = 1080;
    std::string exact(2048, '\0');
    const auto written = std::to_chars(exact.data(), exact.data() + exact.size(), std::fabs(value),
                                       std::chars_format::fixed, exactdigits);
    exact.resize(static_cast<std::size_t>(written.ptr - exact.data()));
    const std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, static_cast<std::size_t>(decimals));
    if (exact[point + 1 + static_cast<std::size_t>(decimals)] >= '5') {
        std::size_t k = digits.size();
        while (k > 0 && digits[k - 1] == '9') {
            digits[--k] = '0';
        }
        if (k == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[k - 1];
        }
    }
    std::string whole = digits.substr(0, digits.size() - static_cast<std::size_t>(decimals));
    const std::string fraction = digits.substr(whole.size());
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size()));
    if (static_cast<int>(whole.size()) < minimumdigits) {
        whole.insert(0, static_cast<std::size_t>(minimumdigits) - whole.size(), '0');
    }
    if (grouped) {
        for (auto k = static_cast<std::ptrdiff_t>(whole.size()) - 3; k > 0; k -= 3) {
            whole.insert(static_cast<std::size_t>(k), 1, ',');
        }
    }
    std::string text = value < 0 && !zero ? "-" : "";
    text += whole;
    if (decimals > 0) {
        text += "." + fraction;
    }
    text += suffix;
    return text;
}

}  // namespace qarn::platform
