#include "download/page_reading.h"

#include <array>
#include <cctype>
#include <set>
#include <vector>

#include "download/download_tables.h"
#include "download/web_pages.h"
#include "platform/notifier.h"

namespace qarn::download {

namespace {

constexpr int fetchtries = 3;

std::optional<platform::DateTime> calendardate(int year, int month, int day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d/%02d/%02d", year, month, day);
    return platform::parseDate(text);
}

/// 1 to 12 for an English month name or its first three letters or more ("Sept"), else 0.
int englishmonth(std::string name)
{
    static const std::array<std::string_view, 12> months = {"january", "february", "march",     "april",
                                                             "may",     "june",     "july",      "august",
                                                             "september", "october", "november", "december"};
    for (char& c : name) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (std::size_t m = 0; m < months.size(); ++m) {
        if (name.size() >= 3 && months[m].substr(0, name.size()) == name) {
            return static_cast<int>(m) + 1;
        }
    }
    return 0;
}

}  // namespace

std::optional<std::string> pagefetchreported(const pageaddress& page)
{
    std::string failure;
    std::optional<std::string> body = pagerequest(page, fetchtries, failure);
    if (!body) {
        failedpages.push_back(failure);
    }
    return body;
}

void failedpagesshow()
{
    if (failedpages.empty()) {
        return;
    }
    std::string text = "次のページを取得できませんでした。";
    std::set<std::string> shown;  // a host not set fails every page of a run alike
    for (const std::string& failure : failedpages) {
        if (shown.insert(failure).second) {
            text += "\r\n" + failure;
        }
    }
    failedpages.clear();
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

namespace {

bool isblank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && isblank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isblank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

/// Takes a run of min to max ASCII digits from the front of the text.
std::optional<int> takedigits(std::string_view& text, std::size_t min, std::size_t max)
{
    std::size_t n = 0;
    int value = 0;
    while (n < text.size() && n < max && text[n] >= '0' && text[n] <= '9') {
        value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (n < min || (n < text.size() && text[n] >= '0' && text[n] <= '9')) {
        return std::nullopt;
    }
    text.remove_prefix(n);
    return value;
}

bool takeword(std::string_view& text, std::string_view word)
{
    if (text.substr(0, word.size()) != word) {
        return false;
    }
    text.remove_prefix(word.size());
    return true;
}

/// "2024年6月3日".
std::optional<platform::DateTime> japanesedate(std::string_view text)
{
    auto year = takedigits(text, 4, 4);
    if (!year || !takeword(text, "年")) {
        return std::nullopt;
    }
    auto month = takedigits(text, 1, 2);
    if (!month || !takeword(text, "月")) {
        return std::nullopt;
    }
    auto day = takedigits(text, 1, 2);
    if (!day || !takeword(text, "日") || !text.empty()) {
        return std::nullopt;
    }
    return calendardate(*year, *month, *day);
}

/// "June 3, 2024" or "Jun. 3, 2024".
std::optional<platform::DateTime> englishdate(std::string_view text)
{
    std::size_t letters = 0;
    while (letters < text.size() && std::isalpha(static_cast<unsigned char>(text[letters])) != 0) {
        ++letters;
    }
    if (letters < 3 || letters > 9) {
        return std::nullopt;
    }
    int month = englishmonth(std::string(text.substr(0, letters)));
    text.remove_prefix(letters);
    takeword(text, ".");
    if (month == 0 || !takeword(text, " ")) {
        return std::nullopt;
    }
    auto day = takedigits(text, 1, 2);
    if (!day || !takeword(text, ", ")) {
        return std::nullopt;
    }
    auto year = takedigits(text, 4, 4);
    if (!year || !text.empty()) {
        return std::nullopt;
    }
    return calendardate(*year, month, *day);
}

}  // namespace

std::optional<platform::DateTime> pagedate(std::string_view text)
{
    if (auto date = platform::parseDate(text)) {
        return date;
    }
    // Read by hand, not by a regular expression: a page's cell can be of any length.
    std::string_view cell = trimmed(text);
    if (auto date = japanesedate(cell)) {
        return date;
    }
    return englishdate(cell);
}

std::optional<platform::DateTime> dashmonthdate(std::string_view text)
{
    int month = 0;
    std::vector<int> numbers;
    std::size_t parts = 0;
    for (std::string_view rest = text;; ++parts) {
        const std::size_t dash = rest.find('-');
        const std::string_view part = rest.substr(0, dash);
        std::string_view digits = part;
        if (auto number = takedigits(digits, 1, 4); number && digits.empty()) {
            numbers.push_back(*number);
        } else if (month == 0 && part.size() <= 9) {
            month = englishmonth(std::string(part));
        }
        if (dash == std::string_view::npos) {
            break;
        }
        rest.remove_prefix(dash + 1);
    }
    if (parts != 2 || month == 0 || numbers.size() != 2) {
        return std::nullopt;
    }
    const int year = numbers[0] >= 100 ? numbers[0] : numbers[0] + (numbers[0] < 30 ? 2000 : 1900);
    return calendardate(year, month, numbers[1]);
}

}  // namespace qarn::download
