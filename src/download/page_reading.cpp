#include "download/page_reading.h"

#include <array>
#include <cctype>
#include <regex>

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

std::optional<std::string> pagefetchreported(const std::string& address)
{
    std::string failure;
    std::optional<std::string> page = pagerequest(address, fetchtries, failure);
    if (!page) {
        failedpages.push_back(failure);
    }
    return page;
}

void failedpagesshow()
{
    if (failedpages.empty()) {
        return;
    }
    std::string text = "次のページを取得できませんでした。";
    for (const std::string& failure : failedpages) {
        text += "\r\n" + failure;
    }
    failedpages.clear();
    platform::notifier().message(platform::programtitle, text, platform::MessageIcon::Warning);
}

std::optional<platform::DateTime> pagedate(std::string_view text)
{
    if (auto date = platform::parseDate(text)) {
        return date;
    }
    static const std::regex japanese(R"(^\s*(\d{4})年(\d{1,2})月(\d{1,2})日\s*$)");
    static const std::regex english(R"(^\s*([A-Za-z]{3,9})\.? (\d{1,2}), (\d{4})\s*$)");
    std::string whole(text);
    std::smatch found;
    if (std::regex_match(whole, found, japanese)) {
        return calendardate(std::stoi(found[1]), std::stoi(found[2]), std::stoi(found[3]));
    }
    if (std::regex_match(whole, found, english)) {
        int month = englishmonth(found[1]);
        if (month != 0) {
            return calendardate(std::stoi(found[3]), month, std::stoi(found[2]));
        }
    }
    return std::nullopt;
}

}  // namespace qarn::download
