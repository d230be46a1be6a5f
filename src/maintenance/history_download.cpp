#include "maintenance/history_download.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "download/history_pages.h"
#include "download/web_history.h"
#include "maintenance/text_files.h"
#include "settings/settings.h"
#include "store/stock_lists.h"
#include "store/system_tables.h"

namespace qarn::maintenance {

namespace {

constexpr std::int32_t referencestock = 6501;
const download::historyrangetexts historyspan{"1983", "01", "01", "2010", "02", "10"};
// Six pages a year of the span and two more: 165 pages, whatever each holds.
constexpr int lastpage = (2010 - 1983) * 6 + 2;

std::string beforefolder() { return settings::appfolder + "before/"; }

/// The code's rows of every page, oldest first, each date once (a page the source repeats
/// adds nothing); nothing with the failure when a page failed all its tries.
std::optional<std::vector<download::historyrow>> historyrows(std::int32_t code, std::string& failure)
{
    std::vector<download::historyrow> rows;
    std::set<platform::DateTime> seen;
    const std::string symbol = download::historysymbol(code);
    for (int p = 0; p <= lastpage; ++p) {
        const download::fetchedpage fetched =
            download::historypagefetch(download::historytableaddress(download::historytable::prices, symbol, p, historyspan));
        if (!fetched.ok) {
            failure = fetched.failure;
            return std::nullopt;
        }
        for (download::historyrow& row : download::historypricerows(fetched.page, code, download::indexvolumerule::zero)) {
            if (seen.insert(row.date).second) {
                rows.push_back(std::move(row));
            }
        }
    }
    std::reverse(rows.begin(), rows.end());
    return rows;
}

std::string rowline(const download::historyrow& row)
{
    std::string line = platform::formatDate(row.date);
    for (const std::string& value : row.values) {
        line += "," + value;
    }
    return line;
}

/// The first trading day of each week: a Monday, or a day at least 7 days after the last
/// listed one.
std::vector<std::string> weekdates(const std::vector<platform::DateTime>& tradingdates)
{
    std::vector<std::string> weeks;
    platform::DateTime last = platform::dateSerial(1982, 12, 1);
    for (platform::DateTime day : tradingdates) {
        if (platform::weekday(day) == 2 || day - last >= 7) {
            weeks.push_back(platform::formatDate(day));
            last = day;
        }
    }
    return weeks;
}

/// One line per trading day from the first row that falls on one: the row itself on its day,
/// on a day without a row the last row's prices with volume 0. Rows on days that are no
/// trading days are dropped.
std::vector<std::string> alignedlines(const std::vector<download::historyrow>& rows,
                                      const std::vector<platform::DateTime>& tradingdates)
{
    std::vector<std::string> lines;
    std::size_t j = 0;
    std::string carried;
    auto carry = [&] {
        if (!carried.empty()) {
            lines.push_back(platform::formatDate(tradingdates[j]) + "," + carried);
        }
        ++j;
    };
    for (const download::historyrow& row : rows) {
        while (j < tradingdates.size() && tradingdates[j] < row.date) {
            carry();
        }
        if (j < tradingdates.size() && tradingdates[j] == row.date) {
            lines.push_back(rowline(row));
            carried = row.values[0] + "," + row.values[1] + "," + row.values[2] + "," + row.values[3] + ",0";
            ++j;
        }
    }
    while (j < tradingdates.size()) {
        carry();
    }
    return lines;
}

}  // namespace

std::string dailyhistorydownload(std::int32_t code, std::vector<platform::DateTime>& tradingdates)
{
    std::string failure;
    const std::optional<std::vector<download::historyrow>> rows = historyrows(code, failure);
    if (!rows) {
        return failure;
    }
    if (rows->empty()) {
        return {};
    }
    std::error_code error;
    std::filesystem::create_directories(beforefolder(), error);
    const std::string path = beforefolder() + std::to_string(code) + ".csv";
    if (code != referencestock) {
        return writelines(path, alignedlines(*rows, tradingdates)).value_or("");
    }
    std::vector<std::string> lines;
    std::vector<platform::DateTime> days;
    for (const download::historyrow& row : *rows) {
        lines.push_back(rowline(row));
        days.push_back(row.date);
    }
    failure = writelines(path, lines).value_or("");
    if (failure.empty()) {
        failure = writelines(beforefolder() + weekdatelistname, weekdates(days)).value_or("");
    }
    if (failure.empty()) {
        tradingdates = std::move(days);
    }
    return failure;
}

dailyhistoryoutcome dailyhistoryrun(const toolprogress& progress)
{
    dailyhistoryoutcome outcome;
    std::vector<platform::DateTime> tradingdates;
    outcome.failure = dailyhistorydownload(referencestock, tradingdates);
    if (outcome.failure.empty() && tradingdates.empty()) {
        outcome.failure = "銘柄コード：" + std::to_string(referencestock) + "の時系列データがありません。";
    }
    if (!outcome.failure.empty()) {
        outcome.failure = "基準銘柄（" + std::to_string(referencestock) + "）の時系列を取得できませんでした。\r\n" + outcome.failure;
        return outcome;
    }
    for (int i = 2; i <= store::stockcount; ++i) {
        const std::int32_t code = store::stockmaster[i].code;
        progress(std::to_string(code), 100.0 * i / store::stockcount);
        if (code == referencestock || store::deletedcodecheck(code) == -1) {
            continue;
        }
        if (const std::string failure = dailyhistorydownload(code, tradingdates); !failure.empty()) {
            outcome.failed.push_back(std::to_string(code) + "：" + failure);
        }
    }
    return outcome;
}

}  // namespace qarn::maintenance
