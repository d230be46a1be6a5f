/*
 * Writes the closing day files of the tracked codes by joining three sources: the board's
 * captions, the tracked range kept in memory and the bar in the daily block file. A code is first
 * matched to a board row by its feed symbol, and that row gives both the captions and the data
 * slot for the bar. The day session uses the stored bar alone; the evening also settles a range
 * from captions or tracked values and widens it by the last price.
 */
#include "realtime/recording/today_data.h"

#include <optional>
#include <vector>

#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/tick_state.h"
#include "realtime/recording/today_bar.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

/// The feed symbols a code's row may have.
std::vector<std::string> membersymbols(std::int32_t code)
{
    const settings::realtimesettingsrecord& r = settings::realtimesettings;
    switch (code) {
    case 1005: return {minifuturessymbol};
    case 1006: return {"N225.FUT01.OS"};
    case 1007: return {"TOPX.FUT01.OS"};
    case 1008: return {"TOPXM.FUT01.OS"};
    case 1009: return {"MOT.FUT01.OS"};
    case 1061: return {"USD/JPY.R", r.TickersymbolUSDJPY};
    case 1062: return {"EUR/JPY.R", r.TickersymbolEURJPY};
    case 1073: return {r.TickersymbolDOWFUTURES};
    default: return {};
    }
}

/// The first board row whose symbol is one of the code's; 0 when none.
int memberrow(std::int32_t code)
{
    // Board order decides, not the order of the symbols: with two symbols for a code, the lowest
    // row carrying either one is taken. Rows count from 1 here, which leaves 0 free to mean none.
    const std::vector<std::string> symbols = membersymbols(code);
    for (int n = 1; n <= quoterowcount; ++n) {
        for (const std::string& symbol : symbols) {
            // A symbol taken from the settings may be blank, and would otherwise match a row
            // without a symbol.
            if (!symbol.empty() && quoterows[n].rowsymbol == symbol) {
                return n;
            }
        }
    }
    return 0;
}

/// The session date of the shown clock, else of now.
std::string sessiondate(const std::string& shownclock)
{
    const std::size_t blank = shownclock.find(' ');
    std::optional<platform::DateTime> date;
    std::optional<platform::DateTime> time;
    if (blank != std::string::npos) {
        date = platform::parseDate(shownclock.substr(0, blank));
        time = platform::parseTime(shownclock.substr(blank + 1));
    }
    // Date and time must both parse; a clock with only one of them readable is dropped whole
    // rather than mixed with the current time.
    const platform::DateTime moment = date && time ? *date + *time : platform::now();
    return platform::formatDate(common::sessiondatebefore9(moment));
}

void writeline(std::int32_t code, const char* suffix, const std::vector<std::string>& fields)
{
    std::string line;
    for (const std::string& field : fields) {
        // The comma depends on the line so far, so the first field must not be empty; callers put
        // the date there. A later empty field keeps its place, as in "date,,5".
        line += (line.empty() ? "" : ",") + field;
    }
    const std::string path = settings::systemfolder + std::to_string(code) + suffix;
    const platform::WriteResult result =
        platform::writeFileAtomically(path, platform::cp932FromUtf8Replacing(line) + "\r\n");
    // A failed write is noted and not thrown, so the files after it are still tried.
    if (!result) {
        notetickfailure(result.reason());
    }
}

// Takes a row counted from 1, as memberrow returns it; the board counts from 0.
std::string caption(int row, boardcell cell) { return quoteboard.row(row - 1)[cell].text(); }

/// A cell's caption when it is a number, else the stored value.
std::string numericor(const std::string& text, float stored)
{
    return platform::isNumeric(text) ? text : platform::formatSingle(stored);
}

}  // namespace

void todaydatawrite(std::int32_t code, int session, const std::string& shownclock)
{
    const int row = memberrow(code);
    if (row == 0) {
        return;
    }
    const std::string date = sessiondate(shownclock);
    const int dataslot = quoterows[row].rowslot;
    if (session == 0) {
        const std::array<std::string, 5> bar = todaybarread(dataslot);
        writeline(code, "TodayData.txt", {date, bar[0], bar[1], bar[2], bar[3], bar[4]});
        return;
    }
    const dayregister& stored = trackedrange(code);
    const bool quantities = tickstate.highlowquantities;
    // With highlowquantities set, the captions of these three cells are not used as prices and the
    // tracked range stands in for them.
    std::string open = quantities ? platform::formatSingle(stored.open) : numericor(caption(row, cellopen), stored.open);
    std::string high = quantities ? platform::formatSingle(stored.high) : numericor(caption(row, cellhigh), stored.high);
    std::string low = quantities ? platform::formatSingle(stored.low) : numericor(caption(row, celllow), stored.low);
    const bool futures = isindexfutures(code);
    // Only the futures fall back to the tracked last price; for the other codes the caption goes
    // out as shown, even when it is no number.
    const std::string last =
        futures ? numericor(common::blankremove(caption(row, celllast)), stored.last) : caption(row, celllast);
    // The last price may lie outside the range: with a high of 38000 and a last of 38050, the high
    // becomes 38050. A last that is no number leaves both ends alone.
    if (const std::optional<double> price = platform::parseNumber(last)) {
        const float p = static_cast<float>(*price);
        const std::optional<double> h = platform::parseNumber(high);
        const std::optional<double> l = platform::parseNumber(low);
        if (h && p > static_cast<float>(*h)) {
            high = last;
        }
        // A last price of 0 must not become the day's low.
        if (l && p < static_cast<float>(*l) && p != 0) {
            low = last;
        }
    }
    writeline(code, "TodayEveningData.txt", {date, open, high, low, last, caption(row, cellvolume)});
    const std::array<std::string, 5> bar = todaybarread(dataslot);
    // For the futures the day's line keeps the stored bar's open and volume but takes high, low
    // and close from the evening values; the other codes keep the stored bar whole.
    if (futures) {
        writeline(code, "TodayData.txt", {date, bar[0], high, low, last, bar[4]});
    } else {
        writeline(code, "TodayData.txt", {date, bar[0], bar[1], bar[2], bar[3], bar[4]});
    }
}

void todaydatawriteall(int session, const std::string& shownclock)
{
    for (std::int32_t code : trackedcodes) {
        todaydatawrite(code, session, shownclock);
    }
}

}  // namespace qarn::realtime
