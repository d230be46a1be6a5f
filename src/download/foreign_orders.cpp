#include "download/foreign_orders.h"

#include <cstdlib>
#include <limits>

#include "common/number_helpers.h"
#include "download/history_pages.h"
#include "download/page_reading.h"
#include "download/price_file.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace qarn::download {

namespace {

constexpr const char* pastmonthpath = "/domestic_stocks/domestic_market/foreign_funding/foreign_funding_bn.asp?BN=";
constexpr const char* orderpagefile = "gurikai.txt";
constexpr const char* currentpath = "/domestic_stocks/domestic_market/foreign_funding/foreign_funding.asp";
// The table's rows start this many page lines below its heading row; a row takes nine.
constexpr std::size_t firstrowoffset = 8;
constexpr std::size_t rowlines = 9;

std::string yearmonthof(int year, int month)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d", year, month);
    return text;
}

/// "yyyymm" of the chart stock's newest daily bar (the clock's month when none is loaded).
std::string newesttradingmonth()
{
    platform::DateTime newest =
        store::newestdayindex >= 1 ? store::dailybars[store::newestdayindex].date : platform::today();
    platform::CalendarDate date = platform::calendarDate(newest);
    return yearmonthof(date.year, date.month);
}

std::string previousmonth(const std::string& yearmonth)
{
    int year = std::stoi(yearmonth.substr(0, 4));
    int month = std::stoi(yearmonth.substr(4, 2));
    return month == 1 ? yearmonthof(year - 1, 12) : yearmonthof(year, month - 1);
}

/// The first "<"-piece of the third ">"-piece of line n (0-based); empty beyond the last.
std::string cellvalue(const std::vector<std::string>& lines, std::size_t n)
{
    return n < lines.size() ? rowpiece(lines[n], 3) : "";
}

/// A day number a month can hold: a larger figure is no row of the table.
bool dayofmonth(double day)
{
    return day >= 1 && day <= 31;
}

std::string daytext(double day)
{
    long long whole = static_cast<long long>(platform::roundHalfAway(day));
    char text[32];
    std::snprintf(text, sizeof text, "%s%02lld", whole < 0 ? "-" : "", std::llabs(whole));
    return text;
}

std::string figuretext(const std::string& cell)
{
    return platform::formatSingle(static_cast<float>(*platform::parseNumber(cell)));
}

/// The rows below every heading row of the table, to the end of the page: a page with a
/// second heading row gives the rows after it once more.
std::vector<std::string> orderlines(const std::vector<std::string>& lines, const std::string& yearmonth)
{
    std::string month = yearmonth.substr(0, 4) + "/" + yearmonth.substr(4, 2) + "/";
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (textpart(lines[i], ">", 4).rfind("日付", 0) != 0) {
            continue;
        }
        std::size_t v = i + firstrowoffset;
        while (v < lines.size()) {
            std::string day = cellvalue(lines, v);
            std::string a = cellvalue(lines, v + 1);
            std::string b = cellvalue(lines, v + 2);
            std::string c = cellvalue(lines, v + 3);
            if (platform::isNumeric(day) && dayofmonth(*platform::parseNumber(day)) && platform::isNumeric(a) &&
                platform::isNumeric(b) && platform::isNumeric(c)) {
                rows.push_back(month + daytext(*platform::parseNumber(day)) + "," + figuretext(b) + "," +
                               figuretext(c));
                v += rowlines;
            } else {
                v += 1;
            }
        }
    }
    return rows;
}

}  // namespace

std::optional<std::vector<std::string>> importforeignfundingpage(std::int16_t controlchoice,
                                                                 pageaddress page,
                                                                 std::string& yearmonth)
{
    if (controlchoice == 0) {
        return std::nullopt;
    }
    page.path += yearmonth;
    std::optional<std::string> body = pagefetchreported(page);
    if (yearmonth.empty()) {
        yearmonth = newesttradingmonth();
    }
    if (!body) {
        workfilesremove({orderpagefile});
        return std::nullopt;
    }
    return orderlines(listpagelines(pagesave(*body, orderpagefile), std::numeric_limits<std::size_t>::max()),
                      yearmonth);
}

void foreignorderdownload(std::int16_t controlchoice)
{
    auto page = [](const char* path) {
        return hostpage("foreignorderpage_host", settings::foreignorderpage_host, path);
    };
    std::string pastmonth = previousmonth(newesttradingmonth());
    std::string current;
    auto past = importforeignfundingpage(controlchoice, page(pastmonthpath), pastmonth);
    auto now = importforeignfundingpage(controlchoice, page(currentpath), current);
    if (!past && !now) {
        return;
    }
    std::string text;
    for (const auto& lines : {past, now}) {
        for (const std::string& line : lines.value_or(std::vector<std::string>{})) {
            text += line + "\r\n";
        }
    }
    std::string path = settings::systemfolder + "ForeignCapitalOrder.txt";
    if (!platform::writeFileAtomically(path, text)) {
        throw importfailure(errfileaccess, "ファイルに書き込めません。（" + path + "）");
    }
}

}  // namespace qarn::download
