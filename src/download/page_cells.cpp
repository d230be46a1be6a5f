#include "download/page_cells.h"

#include <cstdio>
#include <optional>

#include "common/text_split.h"
#include "download/page_reading.h"
#include "platform/numbers.h"

namespace qarn::download {

namespace {

// No page writes a number of more digits; the bound keeps a hostile cell of a megabyte of
// zeros from costing time that grows with the square of its length.
constexpr std::size_t longestnumber = 400;

bool isdigit(char c) { return c >= '0' && c <= '9'; }

/// A run of 1 to maxdigits ASCII digits taken from the front of the text.
std::optional<int> takenumber(std::string_view& text, std::size_t maxdigits)
{
    std::size_t n = 0;
    int value = 0;
    while (n < text.size() && n < maxdigits && isdigit(text[n])) {
        value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (n == 0) {
        return std::nullopt;
    }
    text.remove_prefix(n);
    return value;
}

/// "yyyy/m", "yyyy-m" or "yyyy年m月": the year and month of a period without its day.
std::optional<std::pair<int, int>> yearmonth(std::string_view text)
{
    std::optional<int> year = takenumber(text, 4);
    if (!year || *year < 100) {
        return std::nullopt;
    }
    bool japanese = text.substr(0, 3) == "年";
    if (!japanese && (text.empty() || (text.front() != '/' && text.front() != '-'))) {
        return std::nullopt;
    }
    text.remove_prefix(japanese ? 3 : 1);
    std::optional<int> month = takenumber(text, 2);
    if (!month || *month < 1 || *month > 12) {
        return std::nullopt;
    }
    if (japanese && text.substr(0, 3) == "月") {
        text.remove_prefix(3);
    }
    if (!text.empty()) {
        return std::nullopt;
    }
    return std::pair{*year, *month};
}

}  // namespace

std::string cellnumber(std::string_view text, std::string_view fallback)
{
    std::string plain = common::charremove(common::blankremove(text), ",");
    std::size_t start = 0;
    while (start < plain.size() && !isdigit(plain[start])) {
        ++start;
    }
    if (start == plain.size()) {
        return std::string(fallback);
    }
    std::size_t length = 1;
    if (start > 0 && plain[start - 1] == '-') {
        --start;
        length = 2;
    }
    while (start + length < plain.size() && length < longestnumber &&
           platform::isNumeric(std::string_view(plain).substr(start, length + 1))) {
        ++length;
    }
    return plain.substr(start, length);
}

std::string cellperiod(std::string_view text, std::string_view fallback)
{
    std::string plain = common::charremove(common::blankremove(text), "期");
    std::optional<std::pair<int, int>> period = yearmonth(plain);
    if (!period) {
        if (std::optional<platform::DateTime> date = pagedate(plain)) {
            platform::CalendarDate day = platform::calendarDate(*date);
            period = std::pair{day.year, day.month};
        }
    }
    if (!period) {
        return std::string(fallback);
    }
    char formatted[16];
    std::snprintf(formatted, sizeof formatted, "%04d/%02d", period->first, period->second);
    return formatted;
}

}  // namespace qarn::download
