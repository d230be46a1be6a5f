/*
 * Keeps the feed's shared state and answers questions about a row's symbol: which kind it is,
 * which tracked code it has and what its previous close was. The kind decides which cells the link
 * routines link, and the code leads through trackedrange to the day register that dayrangewiden
 * updates. Rows are numbered from 1 here, while board indexes start at 0. Several answers depend
 * on settings and on minifuturessymbol, so they can change while the program runs.
 */
#include "realtime/feed/quote_rows.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "settings/settings.h"
#include "store/minute_files.h"

namespace qarn::realtime {

platform::Table<quoterow> quoterows(quoterowlimit);
int quoterowcount = 0;
std::string minifuturessymbol;
std::string minifuturessymbolnoted;
std::array<dayregister, trackedcodes.size()> trackeddayrange{};
std::map<std::pair<std::int32_t, bool>, futuresoffset> futuresoffsets;
platform::Table<lanminuterow> summaryrows;
store::minutesummaryheader summarycounts;
lanquotemessage quotemessage;
lanminutemessage minutemessage;
bool linkinprogress = false;
bool autotimerswitch = false;
bool allmeigaraddeconnectswitch = false;
bool watchdogrelink = false;
std::string linkingsymbol;
bool closeonlyrelinkpending = false;
std::int16_t futuresrelinkcount = 0;
bool retrytraceswitch = false;
bool feedclosing = false;
int linktimeouttenths = 300;

rowkind quoterowkind(std::string_view symbol)
{
    const settings::realtimesettingsrecord& r = settings::realtimesettings;
    // The symbols from the settings are tested first, so a setting equal to one of the fixed
    // symbols below makes that row a terminal row.
    if (symbol == r.TickersymbolUSDJPY || symbol == r.TickersymbolEURJPY || symbol == r.TickersymbolDOWFUTURES) {
        return rowkind::terminal;
    }
    if (symbol == "N225" || symbol == "TOPX" || symbol == "JSD") {
        return rowkind::index;
    }
    if (symbol == "N225.FUT01.OS" || symbol == minifuturessymbol) {
        return rowkind::nikkeifutures;
    }
    if (symbol == "TOPX.FUT01.OS" || symbol == "TOPXM.FUT01.OS" || symbol == "MOT.FUT01.OS") {
        return rowkind::otherfutures;
    }
    if (symbol == "USD/JPY.R" || symbol == "EUR/JPY.R") {
        return rowkind::spreadsheetcurrency;
    }
    return rowkind::stock;
}

// A 0 means not yet set. Starting empty, 150 sets all three and reports three moves, 148 then
// moves only the low, and 149 moves nothing. Keep a price of 0 out, as it would become the low and
// be replaced by the next price.
dayrangemoves dayrangewiden(dayregister& range, float price)
{
    dayrangemoves moves;
    if (range.open == 0) {
        range.open = price;
        moves.open = true;
    }
    if (range.high == 0 || price > range.high) {
        range.high = price;
        moves.high = true;
    }
    if (range.low == 0 || price < range.low) {
        range.low = price;
        moves.low = true;
    }
    return moves;
}

dayregister& trackedrange(std::int32_t code)
{
    const auto found = std::find(trackedcodes.begin(), trackedcodes.end(), code);
    if (found == trackedcodes.end()) {
        throw std::out_of_range("no tracked day range for code " + std::to_string(code));
    }
    // trackeddayrange runs parallel to trackedcodes, so a code's position there is its register's
    // position here. The reference is to the shared register itself, and changes through it last.
    return trackeddayrange[static_cast<std::size_t>(found - trackedcodes.begin())];
}

std::optional<std::int32_t> trackedsymbolcode(std::string_view symbol)
{
    const settings::realtimesettingsrecord& r = settings::realtimesettings;
    const std::pair<std::string_view, std::int32_t> symbols[] = {
        {"N225.FUT01.OS", 1006}, {minifuturessymbol, 1005},    {"TOPX.FUT01.OS", 1007},
        {"TOPXM.FUT01.OS", 1008}, {"MOT.FUT01.OS", 1009},       {"USD/JPY.R", 1061},
        {r.TickersymbolUSDJPY, 1061}, {"EUR/JPY.R", 1062},      {r.TickersymbolEURJPY, 1062},
        {r.TickersymbolDOWFUTURES, 1073}};
    for (const auto& [tracked, code] : symbols) {
        // An unset symbol in the list is empty, as minifuturessymbol is after a reset; without
        // this test an empty row symbol would match it and get a code.
        if (!symbol.empty() && symbol == tracked) {
            return code;
        }
    }
    return std::nullopt;
}

// A missing row gives 0, which cannot be told from a stored close of 0; boardpreviousclose returns
// nothing in that case.
float previousclose(int row) { return summaryrows.contains(row) ? summaryrows[row].close : 0.0f; }

std::optional<float> boardpreviousclose(std::int32_t code)
{
    for (int row = 1; row <= quoterowcount; ++row) {
        if (summaryrows.contains(row) && summaryrows[row].code == code) {
            return summaryrows[row].close;
        }
    }
    return std::nullopt;
}

// Repeats the starting values of the definitions above, so a new variable or a changed default has
// to be entered in both places. Settings are not touched.
void feedstatereset()
{
    quoterows.reset(quoterowlimit);
    quoterowcount = 0;
    minifuturessymbol.clear();
    minifuturessymbolnoted.clear();
    trackeddayrange = {};
    summaryrows.clear();
    summarycounts = {};
    quotemessage = {};
    futuresoffsets.clear();
    minutemessage = {};
    linkinprogress = false;
    autotimerswitch = false;
    allmeigaraddeconnectswitch = false;
    watchdogrelink = false;
    linkingsymbol.clear();
    closeonlyrelinkpending = false;
    futuresrelinkcount = 0;
    retrytraceswitch = false;
    feedclosing = false;
    linktimeouttenths = 300;
}

}  // namespace qarn::realtime
