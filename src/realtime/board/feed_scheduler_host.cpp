/*
 * Carries out the scheduler's requests through the feed's free functions and shared state. Rows
 * arrive counted from 1 and are shifted to the board's count from 0 here, so callers must not
 * shift them first. Calls for the chart window do nothing while none is installed. The
 * second-stock calls go by slot, which the stock master gives for a code, and stop when it has
 * none.
 */
#include "realtime/board/feed_scheduler_host.h"

#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "formula/minute/minute_pairing.h"
#include "realtime/board/board_blink.h"
#include "realtime/board/feed_watch.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/chart_reshow.h"
#include "realtime/recording/quote_relay.h"
#include "realtime/relay/relay_summary.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

void feedschedulercorehost::showcountdown(const std::string& text)
{
    if (chart::chartwindowinstalled()) {
        chart::chartwindow().label10show(text);
    }
}

void feedschedulercorehost::chartredraw(bool keepcache)
{
    if (!chart::chartwindowinstalled()) {
        return;
    }
    // The flag is shared by all chart drawing, so it is tied to this scope: it returns to false
    // even when the redraw throws, and a later redraw cannot reuse old line values by accident.
    struct keep {
        explicit keep(bool on) { chart::chartstate.keeplinecache = on; }
        ~keep() { chart::chartstate.keeplinecache = false; }
    } scope(keepcache);
    chart::chartredraw();
}

void feedschedulercorehost::boardblink() { quoteboardblink(); }

void feedschedulercorehost::relayreceive(int most) { quoterelayreceive(most); }

void feedschedulercorehost::retrytrace(const std::string& reason) { rssretrytrace(reason); }

std::string feedschedulercorehost::windowcaption() { return quoteboard.caption(); }

int feedschedulercorehost::admstockcount() { return summarycounts.rowcount; }

void feedschedulercorehost::feedwatch() { realtime::feedwatch(); }

void feedschedulercorehost::closeonlyrelink() { realtime::closeonlyrelink(); }

bool feedschedulercorehost::closeonlyrelinkpending() { return realtime::closeonlyrelinkpending; }

void feedschedulercorehost::lastpricechange(int row)
{
    // Runs the cell's own change handler without changing its text; a cell with no handler is
    // skipped.
    quotecell& cell = quoteboard.row(row - 1)[celllast];
    if (cell.onchange) {
        cell.onchange();
    }
}

void feedschedulercorehost::clearopenhighlow(int row)
{
    boardrow& board = quoteboard.row(row - 1);
    for (boardcell cell : {cellopen, cellhigh, celllow}) {
        board[cell].settext("");
    }
}

int feedschedulercorehost::minutefileshown() { return store::minutedisplayday; }

void feedschedulercorehost::chartstockreload(platform::DateTime asof) { realtime::chartstockreload(asof); }

secondcorrelationresult feedschedulercorehost::secondcorrelation(std::int32_t code)
{
    const int slot = store::stocklookup(code);
    // An unknown code gives no value at all, while a correlation that cannot be computed gives
    // -999 below, so the caller can tell the two apart.
    if (slot == -999) {
        return std::nullopt;
    }
    store::minutebarloadsecond(slot);
    return formula::correlationgammaminute(context_, 0, 50, 0, 1, -999).value_or(-999);
}

void feedschedulercorehost::secondstockmake(std::int32_t code, platform::DateTime moment)
{
    const int slot = store::secondstockselect(code);
    // An unknown code returns before either load, so no prices are read for it.
    if (slot == -999) {
        return;
    }
    store::dailypriceloadsecond(slot, moment);
    // The code is selected again between the two loads; both loads use the slot found by the first
    // call.
    store::secondstockselect(code);
    store::minutebarloadsecond(slot);
}

}  // namespace qarn::realtime
