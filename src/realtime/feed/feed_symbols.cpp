/*
 * Turns a numeric instrument code into the text symbol used towards the feed. rsssymbolbuild
 * answers the indices and most futures with fixed texts, takes the currency and Dow symbols from
 * fixed texts or the settings, and leaves the remaining codes to a scan of the market list. Only
 * the mini futures can depend on the clock: minifuturescontract works out the contract month and
 * year digit from the date. That branch also stores its result in two shared variables, so the
 * call is not a pure lookup.
 */
#include "realtime/feed/feed_symbols.h"

#include "common/session_time.h"
#include "common/text_split.h"
#include "minutechart/rss_market_list.h"
#include "platform/clock.h"
#include "realtime/feed/quote_rows.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

/// The code with the suffix of its first row in the market list; ".T" by default.
std::string stocksymbol(std::int32_t code)
{
    const std::string digits = std::to_string(code);
    for (const minutechart::rssmarketentry& entry : minutechart::rssmarketlist) {
        // The first row with this code decides, even when its market text is unknown; later rows
        // of the same code are not read.
        if (entry.code != code) {
            continue;
        }
        const std::string market = common::blankremove(entry.market);
        if (market == "os" || market == "OS") {
            return digits + ".OS";
        }
        if (market == "oj" || market == "OJ") {
            return digits + ".OJ";
        }
        if (market == "q" || market == "Q") {
            return digits + ".Q";
        }
        return digits + ".T";  // "t", "T" and any other text
    }
    return digits + ".T";
}

/// "16" and the year digit: the third character of the year - 1845 ("169" in 2024).
std::string yearprefix(int year) { return "16" + std::to_string(year - 1845).substr(2, 1); }

// Pads to two digits so that the month keeps its place in the symbol: 6 becomes "06", 12 stays
// "12".
std::string twodigits(int month)
{
    return (month < 10 ? "0" : "") + std::to_string(month);
}

/// Fridays from day 1 of the month to `last` (a day past the month's end counts none).
int fridaysupto(int year, int month, int last)
{
    int fridays = 0;
    const int days = platform::daysInMonth(year, month);
    for (int day = 1; day <= last && day <= days; ++day) {
        // Weekdays are numbered from Sunday as 1, which makes Friday 6.
        if (platform::weekday(platform::dateSerial(year, month, day)) == 6) {
            ++fridays;
        }
    }
    return fridays;
}

std::string terminalorspreadsheet(const std::string& terminal, const char* spreadsheet)
{
    return settings::realtimesettings.FxDdeServerMT4 == 1 ? terminal : spreadsheet;
}

}  // namespace

std::string minifuturescontract(platform::DateTime moment)
{
    const platform::CalendarDate date = platform::calendarDate(moment);
    const std::string clock = common::hourplus24upto6(platform::formatTime(moment).substr(0, 5));
    const std::string prefix = yearprefix(date.year);
    const int month = date.month;
    // Outside a contract month the next multiple of 3 is taken: April gives (4 / 3 + 1) * 3 = 6,
    // November gives 12. The year digit therefore never has to change here.
    if (month % 3 != 0) {
        return prefix + twodigits((month / 3 + 1) * 3) + "0019.OS";
    }
    const int last = clock < "15:15" ? date.day : date.day + 1;
    if (fridaysupto(date.year, month, last) <= 1) {
        return prefix + twodigits(month) + "0019.OS";
    }
    if (month + 3 <= 12) {
        return prefix + twodigits(month + 3) + "0019.OS";
    }
    // Only December gets here. The year digit moves on by one and wraps after 9: "169" becomes
    // 170, whose last digit gives "160" for March 2025, the same prefix yearprefix(2025) returns.
    const std::string nextyear = std::to_string(std::stoi(prefix) + 1).substr(2, 1);
    return "16" + nextyear + "03" + "0019.OS";
}

std::string rsssymbolbuild(std::int32_t code, std::int16_t monthly)
{
    const settings::realtimesettingsrecord& r = settings::realtimesettings;
    switch (code) {
    case 1001:
        return "N225";
    case 1002:
        return "TOPX";
    case 1004:
        return "JSD";
    case 1005:
        minifuturessymbol = monthly == 1 ? "N225M.FUT01.OS" : minifuturescontract(platform::now());
        minifuturessymbolnoted = minifuturessymbol;
        return minifuturessymbol;
    case 1006:
        return "N225.FUT01.OS";
    case 1007:
        return "TOPX.FUT01.OS";
    case 1008:
        return "TOPXM.FUT01.OS";
    case 1009:
        return "MOT.FUT01.OS";
    case 1061:
        return terminalorspreadsheet(r.TickersymbolUSDJPY, "USD/JPY.R");
    case 1062:
        return terminalorspreadsheet(r.TickersymbolEURJPY, "EUR/JPY.R");
    case 1073:
        return r.TickersymbolDOWFUTURES;
    default:
        return stocksymbol(code);
    }
}

}  // namespace qarn::realtime
