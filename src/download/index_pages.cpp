#include "download/index_pages.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "download/download_tables.h"
#include "download/history_pages.h"
#include "download/page_reading.h"
#include "download/price_file.h"
#include "download/web_pages.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::download {

const pagestock usindexstocks[4] = {{1051, "\"ダウ指数\"", "^DJI"},
                                    {1052, "\"ナスダック\"", "^IXIC"},
                                    {1053, "\"Ｓ＆Ｐ５００\"", "^GSPC"},
                                    {1054, "\"ＶＩＸ指数\"", "^VIX"}};
const pagestock fxratestocks[2] = {{1061, "\"アメリカドル\"", "usdjpy=x"}, {1062, "\"欧州ユーロ\"", "eurjpy=x"}};

namespace {

constexpr std::int32_t marketindexcode = 1001;
constexpr const char* vixcode = "1054";
// The history pages put each day's row behind this class marker.
constexpr const char* historyrowmarker = "Ta(start)";
constexpr const char* historypagefile = "usaday1.htm";
constexpr int pricetabledays = 100;
constexpr std::size_t pricetablewindow = 200;

bool fetchesthrough(std::int16_t controlchoice) { return controlchoice == 1 || controlchoice == 2; }

/// Replaces <code>Data.txt: the code and name line, the heading, then the rows (CR LF,
/// code page 932).
void datafilewrite(const std::string& code, const std::string& name, const std::string& heading,
                   const std::vector<std::string>& rows)
{
    std::string text = code + "," + name + "\r\n" + heading + "\r\n";
    for (const std::string& row : rows) {
        text += row + "\r\n";
    }
    std::string path = settings::systemfolder + code + "Data.txt";
    if (!platform::writeFileAtomically(path, platform::cp932FromUtf8(text))) {
        throw importfailure(errfileaccess, "ファイルに書き込めません。（" + path + "）");
    }
}

std::string moneytext(platform::Money value) { return platform::formatNumber(platform::moneyToDouble(value)); }

/// A history-page cell as money; nothing when it is not a number.
std::optional<platform::Money> moneyvalue(std::string_view cell)
{
    auto number = numbervalue(cell);
    return number ? platform::moneyFromDouble(*number) : std::nullopt;
}

/// The pieces of a history page: its lines cut at the row marker, or its lines themselves
/// when that gives ten pieces or fewer.
std::vector<std::string> historypieces(const std::vector<std::string>& lines)
{
    std::vector<std::string> pieces;
    for (const std::string& line : lines) {
        for (const std::string& piece : common::textsplit(line, historyrowmarker)) {
            pieces.push_back(piece);
        }
    }
    return pieces.size() > 10 ? pieces : lines;
}

/// The price row of one history piece, or nothing when the piece holds no usable row.
std::optional<std::string> historyrow(const std::string& code, const std::string& piece)
{
    auto date = celldate(rowpiece(piece, 3));
    if (!date) {
        return std::nullopt;
    }
    auto volume = numbervalue(rowpiece(piece, 27));
    if (!volume && code == vixcode) {
        volume = 0;  // the volatility index has no volume
    }
    auto open = moneyvalue(rowpiece(piece, 7));
    auto high = moneyvalue(rowpiece(piece, 11));
    auto low = moneyvalue(rowpiece(piece, 15));
    auto close = moneyvalue(rowpiece(piece, 19));
    if (!open || !high || !low || !close || !volume) {
        return std::nullopt;
    }
    platform::Money o = *open, h = *high, l = *low, c = *close;
    double shares = *volume;
    if (o == 0 || h == 0 || l == 0 || c == 0 || (shares == 0 && code != vixcode)) {
        o = h = l = c = 0;
        shares = 0;
    }
    // Low and high are brought around open and close; open and close stay as shown.
    for (platform::Money price : {o, h, c}) {
        l = std::min(l, price);
    }
    for (platform::Money price : {o, l, c}) {
        h = std::max(h, price);
    }
    return platform::formatDate(*date) + "," + moneytext(o) + "," + moneytext(h) + "," + moneytext(l) + "," +
           moneytext(c) + "," + thousandstext(shares);
}

/// The rows of a history page, newest first as the page shows them; of two rows of one
/// date the later on the page is kept.
std::vector<std::string> historyrows(const std::string& code, const std::string& page)
{
    std::vector<std::string> rows;
    for (const std::string& piece : historypieces(common::pagelines(page))) {
        std::optional<std::string> row = historyrow(code, piece);
        if (!row) {
            continue;
        }
        if (!rows.empty() && rows.back().compare(0, 10, *row, 0, 10) == 0) {
            rows.back() = *row;
        } else {
            rows.push_back(*row);
        }
    }
    return rows;
}

std::string twodigits(int value)
{
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

pageaddress pricetableaddress(const std::string& symbol, platform::DateTime start, int page)
{
    platform::CalendarDate from = platform::calendarDate(start);
    platform::CalendarDate to = platform::calendarDate(platform::today());
    return hostpage("historypage_host", settings::historypage_host,
                    "/t?c=" + std::to_string(from.year) + "&a=" + twodigits(from.month) + "&b=" + twodigits(from.day) +
                        "&f=" + std::to_string(to.year) + "&d=" + twodigits(to.month) + "&e=" + twodigits(to.day) +
                        "&g=d&s=" + symbol + "&y=" + std::to_string(page * 50) + "&z=");
}

/// The trading days of the loaded daily series (the market index), oldest first: copied
/// before the first fetch, since a timer may load another stock while a page is awaited.
std::vector<platform::DateTime> loadedtradingdays()
{
    std::vector<platform::DateTime> days;
    for (int j = 1; j <= store::newestdayindex; ++j) {
        days.push_back(store::dailybars[j].date);
    }
    return days;
}

/// The rows of one price-table page on the trading days, newest first as the table shows
/// them: "yyyy/mm/dd,open,high,low,close,0".
std::vector<std::string> pricetablerows(const historypage& page, const std::vector<platform::DateTime>& days)
{
    std::vector<std::string> rows;
    for (int i = 1; i <= page.count(); ++i) {
        auto date = celldate(rowpiece(page.row(i), 3));
        if (!date) {
            continue;
        }
        std::string row = platform::formatDate(*date);
        bool complete = true;
        for (int k = 1; k <= 4; ++k) {
            std::optional<std::string> value = numbertext(rowpiece(page.row(i + k), 3));
            complete = complete && value;
            row += "," + value.value_or("");
        }
        if (complete && std::binary_search(days.begin(), days.end(), *date)) {
            rows.push_back(row + ",0");
        }
    }
    return rows;
}

/// The fetched rows, oldest first, lined up with the last 201 trading days: a day without a
/// row between two rows repeats the prices of the row before with volume 0.
std::vector<std::string> alignedrows(const std::vector<std::string>& fetched, const std::vector<platform::DateTime>& days)
{
    std::vector<std::string> rows;
    std::string fill;
    std::size_t cursor = days.size() > pricetablewindow + 1 ? days.size() - pricetablewindow - 1 : 0;
    for (const std::string& row : fetched) {
        platform::DateTime date = *platform::parseDate(row.substr(0, 10));
        for (std::size_t j = cursor; j < days.size(); ++j) {
            platform::DateTime bar = days[j];
            if (bar == date) {
                rows.push_back(row);
                fill = row.substr(11, row.rfind(',') - 11) + ",0";
                cursor = j + 1;
                break;
            }
            if (date > bar) {
                if (!fill.empty()) {
                    rows.push_back(platform::formatDate(bar) + "," + fill);
                }
                cursor = j + 1;
            }
        }
    }
    return rows;
}

}  // namespace

void usindexupdate(std::int16_t controlchoice)
{
    int slot = store::currentstockselect(marketindexcode);
    if (slot != -999) {
        store::dailypriceload(slot, platform::today());
    }
    for (const pagestock& stock : usindexstocks) {
        std::string code = std::to_string(stock.code);
        ushistorypagedownload(code, stock.name, stock.symbol, controlchoice);
    }
}

void fxrateupdate(std::int16_t controlchoice)
{
    platform::DateTime start = platform::today();
    if (store::newestdayindex >= 1) {
        start = store::dailybars[std::max(store::newestdayindex - pricetabledays, 1)].date;
    }
    for (const pagestock& stock : fxratestocks) {
        pricetabledownload(stock.code, stock.name, stock.symbol, start, controlchoice);
    }
}

void cmefuturesupdate(std::int16_t) {}

void ushistorypagedownload(std::string& code, const std::string& name, const std::string& symbol,
                           std::int16_t controlchoice)
{
    code = common::blankremove(code);
    if (!fetchesthrough(controlchoice)) {
        return;
    }
    std::optional<std::string> page =
        pagefetchreported(
        hostpage("ushistorypage_host", settings::ushistorypage_host, "/quote/" + symbol + "/history?p=" + symbol));
    if (!page) {
        workfilesremove({historypagefile});
        return;
    }
    std::vector<std::string> rows = historyrows(code, pagesave(*page, historypagefile));
    std::reverse(rows.begin(), rows.end());
    datafilewrite(code, name, "年月日 , 始値, 高値, 安値, 終値, 出来高", rows);
}

void pricetabledownload(std::int32_t code, const std::string& name, const std::string& symbol,
                        platform::DateTime start, std::int16_t controlchoice)
{
    if (!fetchesthrough(controlchoice)) {
        return;
    }
    const std::vector<platform::DateTime> days = loadedtradingdays();
    std::vector<std::string> fetched;
    bool anypage = false;
    for (int page = 0; page <= 1; ++page) {
        fetchedpage table = historypagefetch(pricetableaddress(symbol, start, page));
        if (!table.ok) {
            failedpages.push_back(table.failure);
            continue;
        }
        anypage = true;
        std::vector<std::string> rows = pricetablerows(table.page, days);
        fetched.insert(fetched.end(), rows.begin(), rows.end());
    }
    if (!anypage) {
        return;
    }
    std::reverse(fetched.begin(), fetched.end());
    datafilewrite(std::to_string(code), name, "年月日,始値,高値,安値,終値,出来高", alignedrows(fetched, days));
}

}  // namespace qarn::download
