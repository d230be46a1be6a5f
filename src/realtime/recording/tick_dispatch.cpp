/*
 * Turns one row of the quote board into a tick update and hands it on as its time slot and row
 * kind require. The update is built first, as texts, from the board cells and the matching
 * quoterows entry; its slot then chooses between day handling, the gap between the sessions and
 * evening handling. In the evening the evening line is made from the volume as built, and only
 * afterwards is a futures volume shifted by its offset. Updates that are recorded end in one
 * shared sequence of tick write, relay and chart.
 */
#include "realtime/recording/tick_dispatch.h"

#include <algorithm>
#include <optional>

#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/feed/futures_offsets.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/quote_window_state.h"
#include "realtime/recording/chart_reshow.h"
#include "realtime/recording/evening_ticks.h"
#include "realtime/recording/minute_slot.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/quote_relay.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/tick_state.h"
#include "store/system_tables.h"

namespace qarn::realtime {
namespace {

bool futuresrow(rowkind kind) { return kind == rowkind::nikkeifutures || kind == rowkind::otherfutures; }
bool raterow(rowkind kind) { return kind == rowkind::spreadsheetcurrency || kind == rowkind::terminal; }

std::string clocktime() { return platform::formatTime(platform::now()); }

std::optional<double> numbervalue(const std::string& text) { return platform::parseNumber(text); }

/// The slot of the update: the rates and the futures from 08:45:05 count the hours to 08
/// as the night before's, every other row the hours to 06.
std::string updateslot(rowkind kind)
{
    const std::string shown = shownclocktime.empty() ? clocktime() : shownclocktime;
    // The futures test asks the running clock even when shownclocktime supplies the time for the
    // slot. Times are compared as text, which needs two-digit hours: at 08:50:00 the test passes
    // and that hour is counted as 32, at 08:30:00 it fails and the hour stays 08.
    const bool nightcounted =
        raterow(kind) || (futuresrow(kind) && common::hourplus24upto6(clocktime()) >= "08:45:05");
    const std::string time = nightcounted ? common::hourplus24upto8(shown) : common::hourplus24upto6(shown);
    return timetominuteslot(time, autotimerswitch ? std::int16_t(-1) : std::int16_t(0));
}

/// A futures row shows order-book values in its open, high and low cells, or the clock
/// is in the minutes after 06:00 when the cells are cleared: the day range comes from the
/// row's register then.
bool rangefromregister(rowkind kind)
{
    if (!futuresrow(kind)) {
        return false;
    }
    if (tickstate.highlowquantities) {
        return true;
    }
    const std::string time = clocktime();
    return time >= "06:00:00" && time <= "06:05:00";
}

/// Quantity in trading units: the value divided by the unit, to two decimals.
std::string unitsof(double quantity, std::int16_t unit)
{
    // A unit of 0 or less counts as 1, so nothing is divided by zero: 1500 in units of 1000 gives
    // 1.5, with unit 0 it stays 1500.
    return ticknumber(quantity / std::max<std::int16_t>(unit, 1), 3);
}

/// The best quantity of a side and its total over the levels counted, in units.
void quotequantities(const boardrow& cells, boardcell first, int levels, std::int16_t unit, std::string& best,
                     std::string& total)
{
    double sum = 0;
    best = "0";
    for (int level = 0; level < levels; ++level) {
        // The cell is reached by adding the level to the first one, so a side's levels must be
        // consecutive boardcell values.
        const std::optional<double> quantity = numbervalue(cells[static_cast<boardcell>(first + level)].text());
        // A cell without a number is passed over, not an end of the levels: blank, 300 and 200
        // with unit 100 leave best at "0" and make the total 5.
        if (!quantity) {
            continue;
        }
        if (level == 0) {
            best = unitsof(*quantity, unit);
        }
        sum += *quantity;
    }
    total = unitsof(sum, unit);
}

std::string textorzero(const std::string& text) { return text.empty() ? std::string("0") : text; }

/// The day's open, high and low texts, widened to the last price.
void dayrange(tickupdate& u, rowkind kind, const std::string& symbol, const boardrow& cells)
{
    if (rangefromregister(kind)) {
        const dayregister& range = trackedrange(*trackedsymbolcode(symbol));
        u.open = platform::formatSingle(range.open);
        u.high = platform::formatSingle(range.high);
        u.low = platform::formatSingle(range.low);
    } else {
        u.open = cells[cellopen].text();
        u.high = cells[cellhigh].text();
        u.low = cells[celllow].text();
    }
    u.last = common::blankremove(cells[celllast].text());
    const std::optional<double> last = numbervalue(u.last);
    // Without a numeric last price the three texts stay as taken, blanks included.
    if (!last) {
        return;
    }
    // Blank cells are filled only once trading hours have begun. Hours after midnight still
    // qualify, since 02 is compared as 26.
    const bool traded = *last != 0 && (common::hourplus24upto6(clocktime().substr(0, 2)) >= "09" ||
                                       (common::hourplus24upto6(clocktime()) >= "08:45:05" && futuresrow(kind)));
    if (traded) {
        for (std::string* text : {&u.open, &u.high, &u.low}) {
            if (!platform::isNumeric(*text)) {
                *text = u.last;
            }
        }
    }
    // Read after the filling, so a blank just replaced by the last price counts too. With high
    // 105, low 101 and last 100, the low becomes 100 and the high stays.
    const std::optional<double> high = numbervalue(u.high);
    const std::optional<double> low = numbervalue(u.low);
    if (high && low) {
        const float price = static_cast<float>(*last);
        if (price > static_cast<float>(*high)) {
            u.high = u.last;
        }
        // A last price of 0 must not become the day's low.
        if (price < static_cast<float>(*low) && price != 0) {
            u.low = u.last;
        }
    }
}

/// The futures volume moved by the offset of its code, when the volume is a number.
void offsetvolume(tickupdate& u, std::int32_t code, int dataslot, bool evening)
{
    const std::optional<double> volume = numbervalue(u.volume);
    if (!volume) {
        return;
    }
    // The evening offset is added unconditionally; the day offset is subtracted only if the result
    // is not negative. With a day offset of 500, 1200 becomes 700 but 300 stays 300.
    if (evening) {
        u.volume = platform::formatNumber(*volume + eveningvolumeoffset(code, dataslot));
    } else if (const double offset = dayvolumeoffset(code, dataslot); *volume - offset >= 0) {
        u.volume = platform::formatNumber(*volume - offset);
    }
}

/// The evening line of the update; the row's evening volume is the update's from here on.
std::optional<tickfileline> eveningupdate(int index, quoterow& row, const tickupdate& u)
{
    std::optional<tickfileline> line = eveningtick(index, u.last, u.volume, u.askquantity, u.asktotal, u.bidquantity,
                                                   u.bidtotal, u.askprice, u.bidprice);
    // Set after the eveningtick call, which therefore runs while the row still holds the previous
    // evening volume. A volume that is not a number is kept as 0.
    row.eveningvolume = static_cast<float>(numbervalue(u.volume).value_or(0));
    return line;
}

void chartrefresh(const quoterow& row)
{
    const std::optional<double> code = numbervalue(row.rowcode);
    const bool chartstock = code && static_cast<std::int32_t>(*code) == store::currentstockcode;
    if (chartstock && reshowinterval() == 0 && (!reshowonchangeonly() || tickstate.tickpricechanged)) {
        chartstockreshow(row.rowslot, false);
    }
}

void recordupdate(int index, const quoterow& row, const tickupdate& u)
{
    // The same update goes to the tick write and the relay, so any volume offset must be applied
    // before this point.
    tickcsvwrite(index, row.rowslot, u, true);  // today's bar in the same update
    quoterelaysend(row.rowslot, u);
    quoterelayreceive(5);
    chartrefresh(row);
}

void dispatchupdate(int index)
{
    quoterow& row = quoterows[index + 1];
    const rowkind kind = quoterowkind(row.rowsymbol);
    tickupdate u = tickupdatebuild(index);
    const std::optional<double> slotnumber = numbervalue(u.slot);
    if (!slotnumber) {
        return;
    }
    const int slot = static_cast<int>(*slotnumber);
    // 0 stands both for a row that is not a future and for a future without a tracked code;
    // neither gets a volume offset.
    const std::int32_t futurescode = futuresrow(kind) ? trackedsymbolcode(row.rowsymbol).value_or(0) : 0;
    // The slots from slot3245 to slot3259 also satisfy the evening test below, so this branch must
    // come first: futures take the day offset there. Slots that fit no branch are dropped.
    if ((slot >= 1 && slot <= slot1515) || (slot >= slot3245 && slot <= slot3259)) {
        if (futurescode != 0) {
            offsetvolume(u, futurescode, row.rowslot, false);
        }
        recordupdate(index, row, u);
    } else if (slot > slot1515 && slot < slot1625) {
        // Between the sessions only rate rows are recorded.
        if (raterow(kind)) {
            if (const std::optional<tickfileline> line = eveningupdate(index, row, u)) {
                (void)tickfileappend(*line);  // a failure is noted
            }
            recordupdate(index, row, u);
        }
    } else if (slot >= slot1625 && slot <= slot3259 && (raterow(kind) || futurescode != 0)) {
        // The argument is evaluated first, so the row's evening volume is already the new one,
        // without the offset, when the save runs.
        eveningvolumesave(index + 1, eveningupdate(index, row, u));
        if (futurescode != 0) {
            offsetvolume(u, futurescode, row.rowslot, true);
        }
        recordupdate(index, row, u);
    }
}

}  // namespace

tickupdate tickupdatebuild(int index)
{
    // The index counts board rows from 0, while the same row's quoterows entry lies one higher.
    const quoterow& row = quoterows[index + 1];
    const boardrow& cells = quoteboard.row(index);
    const rowkind kind = quoterowkind(row.rowsymbol);
    tickupdate u;
    u.slot = updateslot(kind);
    dayrange(u, kind, row.rowsymbol, cells);
    u.volume = cells[cellvolume].text();
    u.pricecount = platform::formatSingle(row.pricecount);
    u.tickcount = platform::formatSingle(row.tickcount);
    const int levels = kind == rowkind::nikkeifutures ? 5 : 3;
    quotequantities(cells, cellaskquantity1, levels, row.rowunit, u.askquantity, u.asktotal);
    quotequantities(cells, cellbidquantity1, levels, row.rowunit, u.bidquantity, u.bidtotal);
    u.askprice = textorzero(cells[cellaskprice].text());
    u.bidprice = textorzero(cells[cellbidprice].text());
    if (kind == rowkind::index || raterow(kind)) {
        u.volume = "0";
    }
    return u;
}

void tickupdatedispatch(int index)
{
    runtraced(tickfailuretext, [index] { dispatchupdate(index); });
}

}  // namespace qarn::realtime
