/*
 * Gathers small helpers for prices, input messages and text files. Price rounding picks its
 * decimals from the size of the value and works in doubles between two Money conversions. The file
 * helpers read a whole file as raw bytes, cut it with linesendingat and copy or count the lines;
 * the message helpers only join texts.
 */
#include "common/number_helpers.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

#include "platform/file_texts.h"

namespace qarn::common {

using platform::Money;
using platform::moneyScale;

namespace {

// The digit count is one more than the decimals kept, so 6 means five decimals. The bounds are
// inclusive and symmetric: 10 and -10 both give 6, anything just beyond gives 5.
std::int16_t digitsForMagnitude(Money value)
{
    auto within = [value](Money bound) { return value >= -bound * moneyScale && value <= bound * moneyScale; };
    if (within(10)) return 6;
    if (within(100)) return 5;
    if (within(1000)) return 4;
    return 3;
}

// Rounds a non-negative value to digits - 1 decimals, halves up, in 64-bit floats:
// the sums and products are the ones whose results the shown prices depend on.
double roundUpHalves(double value, int digits)
{
    // Adds 5 at the first dropped decimal, then cuts that decimal off. Example: 12.347 with digits
    // 3 gives 12347 + 5 = 12352, times 0.1 is 1235.2, cut to 1235, and so 12.35.
    return platform::fix((value * power10(digits) + 5) * 0.1) * power10(1 - digits);
}

bool namesAFile(const std::filesystem::path& path)
{
    // With the error code overload a path that cannot be examined counts as no file instead of
    // throwing.
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}


// The lines of bytes cut at a carriage return, and at a line feed too where feedsend, a
// carriage return taking a line feed after it along. Neither byte occurs inside a code page
// 932 double-byte character.
std::vector<std::string_view> linesendingat(std::string_view bytes, bool feedsend)
{
    // The views point into bytes. Empty lines are kept, but a final line end opens no further
    // line: "a\r\n\r\nb\r\n" gives "a", "" and "b". Without feedsend, "a\nb\r\nc" gives "a\nb" and
    // "c".
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = start;
        while (end < bytes.size() && bytes[end] != '\r' && (!feedsend || bytes[end] != '\n')) {
            ++end;
        }
        lines.push_back(bytes.substr(start, end - start));
        start = end + 1;
        if (end < bytes.size() && bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') {
            ++start;
        }
    }
    return lines;
}

bool isStockCode(std::string_view field)
{
    // A number is all ASCII, so four bytes are four characters here.
    return field.size() == 4 && platform::isNumeric(field);
}

}  // namespace

Money priceround(Money value, std::int16_t& digits)
{
    // The chosen count is left in the caller's variable, so later values rounded with the same
    // variable get the decimals of the first.
    if (digits == 0) {
        digits = digitsForMagnitude(value);
    }
    double x = platform::moneyToDouble(value);
    // The sign is taken off and put back because the helper expects a non-negative value; halves
    // therefore round away from zero on both sides.
    double rounded = x < 0 ? -roundUpHalves(-x, digits) : roundUpHalves(x, digits);
    auto result = platform::moneyFromDouble(rounded);
    if (!result) {
        throw std::overflow_error("rounded price outside the money range");
    }
    return *result;
}

Money priceround(Money value, int digits)
{
    // The std::int16_t variable selects the reference overload above; passing the int on would
    // call this function again.
    auto count = static_cast<std::int16_t>(digits);
    return priceround(value, count);
}

std::int32_t minimumlong(std::int32_t a, std::int32_t b) { return b < a ? b : a; }
std::int32_t maximumlong(std::int32_t a, std::int32_t b) { return b > a ? b : a; }
// Comparisons with NaN are false, so if either argument is NaN this returns a, while maximumdouble
// returns b.
double minimumdouble(double a, double b) { return a > b ? b : a; }
double maximumdouble(double a, double b) { return a >= b ? a : b; }

std::string numericordefault(std::string_view text, std::string_view fallback)
{
    return std::string(platform::isNumeric(text) ? text : fallback);
}

std::string widedigits(int number)
{
    static const char* const digits[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::string wide;
    // A minus sign stays ASCII: -12 gives "-１２".
    for (char c : std::to_string(number)) {
        wide += c >= '0' && c <= '9' ? digits[c - '0'] : std::string(1, c);
    }
    return wide;
}

std::string numberrefused(std::string_view field) { return std::string(field) + "は数字で指定してください。"; }

std::string numberrefused(std::string_view field, int low, int high)
{
    return std::string(field) + "は" + widedigits(low) + "から" + widedigits(high) + "までの数字で指定してください。";
}

std::string valuerefused(std::string_view field, std::string_view text)
{
    return std::string(field) + "に" + std::string(text) + "は指定できません。";
}

std::string textfilebytes(const std::filesystem::path& path)
{
    // Binary mode keeps every carriage return and line feed, which the line cutting depends on.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::system_error(errno, std::generic_category(), platform::unreadtext(path, {}));
    }
    std::string bytes;
    std::array<char, 65536> block;
    // The last, partly filled block makes read fail, so gcount decides whether it still holds
    // data: 70,000 bytes arrive as 65,536 and then 4,464.
    while (file.read(block.data(), block.size()) || file.gcount() > 0) {
        bytes.append(block.data(), static_cast<std::size_t>(file.gcount()));
    }
    if (file.bad()) {
        throw std::system_error(errno, std::generic_category(), platform::unreadtext(path, {}));
    }
    return bytes;
}

std::vector<std::string> textfilelines(const std::filesystem::path& path)
{
    return textlines(textfilebytes(path));
}

std::vector<std::string> textlines(std::string_view bytes)
{
    const std::vector<std::string_view> views = textlineviews(bytes);
    // Copies each line, so the result does not depend on bytes; textfilelines needs this because
    // its bytes are a temporary.
    return {views.begin(), views.end()};
}

// The caller must keep bytes alive and unchanged while it uses the views.
std::vector<std::string_view> textlineviews(std::string_view bytes) { return linesendingat(bytes, true); }

std::vector<std::string> pagelines(std::string_view bytes)
{
    const std::vector<std::string_view> views = linesendingat(bytes, false);
    return {views.begin(), views.end()};
}

int filelinecount(const std::filesystem::path& path, int fallback)
{
    // Tested first because textfilebytes throws for a file it cannot open; a missing file and an
    // empty one both give the fallback.
    if (!namesAFile(path)) {
        return fallback;
    }
    auto count = static_cast<int>(textfilelines(path).size());
    return count == 0 ? fallback : count;
}

int codelinecount(const std::filesystem::path& path)
{
    if (!namesAFile(path)) {
        return 0;
    }
    int count = 0;
    for (const std::string& line : textfilelines(path)) {
        // A comma never occurs inside a code page 932 double-byte character.
        std::string_view firstField = std::string_view(line).substr(0, line.find(','));
        // Without a comma, find returns npos and the whole line is the field. "1234,abc" and
        // "1234" count, "12345,abc" does not.
        count += isStockCode(firstField) ? 1 : 0;
    }
    return count;
}

}  // namespace qarn::common
