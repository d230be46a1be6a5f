#include "maintenance/margin_reget.h"

#include <fstream>
#include <functional>
#include <set>

#include "download/history_pages.h"
#include "download/margin_import.h"
#include "download/web_history.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

constexpr std::int32_t referencestock = 6501;
constexpr int firstyear = 1999;

/// How a walk of margin pages ends besides a repeated date and a failed page: a stock also
/// ends when it has no row after a page, or when page 1 added none.
enum class walkrule { reference, stock };

/// Walks the code's margin pages from 1999 to today, newest rows first, handing each row of
/// a date not seen before to take. The failure of the page the walk stopped at, or empty.
std::string marginwalk(std::int32_t code, walkrule rule, const std::function<void(const download::historyrow&)>& take)
{
    const std::string today = platform::formatDateCompact(platform::today());
    const download::historyrangetexts range{std::to_string(firstyear), "01", "01", today.substr(0, 4), today.substr(4, 2),
                                            today.substr(6, 2)};
    const int lastpage = std::stoi(range.endyear) - firstyear + 5;
    std::set<platform::DateTime> seen;
    for (int p = 0; p <= lastpage; ++p) {
        const download::fetchedpage fetched = download::historypagefetch(
            download::historytableaddress(download::historytable::margins, std::to_string(code), p, range));
        if (!fetched.ok) {
            return fetched.failure;
        }
        const std::size_t before = seen.size();
        for (const download::historyrow& row : download::historymarginrows(fetched.page)) {
            if (!seen.insert(row.date).second) {
                return {};
            }
            take(row);
        }
        if (rule == walkrule::stock && (seen.empty() || (p == 1 && seen.size() == before))) {
            return {};
        }
    }
    return {};
}

/// Appends a line to a week file; the file is a work file the run starts anew, so a plain
/// append serves (the store is written from it only after the walk).
bool weeklineappend(const std::string& path, const std::string& line)
{
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << platform::cp932FromUtf8Replacing(line) << "\r\n";
    return static_cast<bool>(out);
}

/// The reference stock's weeks, newest first, each with its week file started.
std::vector<platform::DateTime> margindatesdownload(std::string& failure)
{
    std::vector<platform::DateTime> weeks;
    failure = marginwalk(referencestock, walkrule::reference, [&](const download::historyrow& row) {
        const std::string path = download::marginfilepath(row.date);
        const platform::WriteResult written =
            platform::writeFileAtomically(path, platform::formatDateCompact(row.date) + "\r\n");
        if (written) {
            weeks.push_back(row.date);
        } else if (failure.empty()) {
            failure = written.reason();
        }
    });
    return weeks;
}

/// Spreads the stock's rows over the week files; false when it gave no row or a page or
/// a week file failed.
bool marginhistorydownload(std::int32_t code, const std::string& name)
{
    bool written = true;
    int rows = 0;
    const std::string failure = marginwalk(code, walkrule::stock, [&](const download::historyrow& row) {
        written = weeklineappend(download::marginfilepath(row.date),
                                 std::to_string(code) + "," + name + "," + row.values[0] + "," + row.values[1]) &&
                  written;
        ++rows;
    });
    return failure.empty() && written && rows > 0;
}

/// Moves the week files of the dates, oldest first, to credit/data/<prefix><yyyymmdd>.txt and
/// removes the page work files; the first failure, or empty.
std::string marginfilesarchive(const std::vector<platform::DateTime>& dates, const std::string& prefix)
{
    std::string failure;
    for (auto week = dates.rbegin(); week != dates.rend(); ++week) {
        if (const download::historyoutcome moved = download::marginfilemove(*week, prefix); !moved.ok && failure.empty()) {
            failure = moved.failure;
        }
    }
    download::workfilesremove({"yahoodayx.txt", "yahooday.txt"});
    return failure;
}

bool ismarginstock(const store::stockmasterrecord& stock)
{
    return (stock.listingtype == 4 || stock.listingtype == 5) && !download::isindexcode(stock.code);
}

}  // namespace

marginregetoutcome marginreget(const toolprogress& stocks, const toolprogress& weeks)
{
    marginregetoutcome outcome;
    std::string failure;
    const std::vector<platform::DateTime> dates = margindatesdownload(failure);
    if (dates.empty()) {
        outcome.failure = "基準銘柄（" + std::to_string(referencestock) + "）の信用残の週がありません。" +
                          (failure.empty() ? std::string() : "\r\n" + failure);
    }
    for (int i = 2; !dates.empty() && i <= store::stockcount; ++i) {
        const store::stockmasterrecord& stock = store::stockmaster[i];
        stocks(std::to_string(stock.code), 100.0 * i / store::stockcount);
        if (ismarginstock(stock) && !marginhistorydownload(stock.code, store::shortname(stock.companyname))) {
            outcome.unfilled.push_back(std::to_string(stock.code));
        }
    }
    for (auto week = dates.rbegin(); week != dates.rend(); ++week) {
        weeks(platform::formatDate(*week), 0);
        download::marginfileimport(download::marginfilepath(*week), 7);
    }
    if (const std::string archived = marginfilesarchive(dates, "X"); outcome.failure.empty()) {
        outcome.failure = archived;
    }
    return outcome;
}

}  // namespace qarn::maintenance
