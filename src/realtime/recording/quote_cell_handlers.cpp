/*
 * Reacts to a changed text in a quote board cell: the number is tidied, its cell blinks, the day
 * range widens, and at certain times or for certain kinds of row a tick goes to
 * tickupdatedispatch. The installed callbacks lead to quotecellchange, which picks the handler by
 * column. A board row is numbered from 0, while its state lies at quoterows[index + 1], so both
 * must be addressed together. The price and quantity handlers do nothing while runcommandenabled
 * is false.
 */
#include "realtime/recording/quote_cell_handlers.h"

#include <optional>
#include <string>

#include "common/number_helpers.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "realtime/feed/cell_blink.h"
#include "realtime/feed/futures_fx_rows.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/quote_window_state.h"
#include "realtime/recording/live_batch.h"
#include "realtime/recording/tick_dispatch.h"
#include "realtime/recording/tick_state.h"
#include "realtime/recording/tick_writer.h"
#include "settings/settings.h"

namespace qarn::realtime {
namespace {

bool futureskind(rowkind kind) { return kind == rowkind::nikkeifutures || kind == rowkind::otherfutures; }

/// The part after the decimal point of a number text, nothing without one.
std::optional<std::string> fraction(const std::string& text)
{
    // The parts count from 1, so "1250.00" gives "1250" as parts[1] and "00" as parts[2].
    const common::TextParts parts = common::textsplit(text, ".");
    return parts.size() >= 2 ? std::optional<std::string>(parts[2]) : std::nullopt;
}

/// The rates' and the Dow's day range follows their last price.
void ratedayrange(boardrow& cells, const std::string& symbol, double last)
{
    const std::optional<std::int32_t> code = trackedsymbolcode(symbol);
    // Symbols that aren't tracked, and the futures, keep the range cells they have.
    if (!code || isfuturescode(*code)) {
        return;
    }
    dayregister& range = trackedrange(*code);
    // The range goes in by reference and is widened before the call's body runs, so the cells
    // receive the new values, and only those that moved.
    rangecellsset(cells, range, dayrangewiden(range, static_cast<float>(last)));
}

// The kinds of row whose last price alone makes a tick; for the others owarine_label_Change
// dispatches nothing.
bool ticksfromlastprice(rowkind kind)
{
    return kind == rowkind::index || kind == rowkind::spreadsheetcurrency || kind == rowkind::terminal;
}

/// Open, high, low and change: a number is tidied and its cell blinks.
void pricecellchange(int index, boardcell cell, std::optional<rowblinkcell> blink)
{
    if (!runcommandenabled) {
        return;
    }
    quotecell& changed = quoteboard.row(index)[cell];
    const std::optional<double> value = platform::parseNumber(changed.text());
    if (!value || linkinprogress) {
        // A text that is no number, or a change while linkinprogress is set, leaves the cell as it
        // stands, without a blink.
        return;
    }
    tidynumber(changed);
    if (blink) {
        quoterows[index + 1].rowblink[*blink] = blinksteps();
    }
    // The day's change also takes a colour by its sign: 12 gets the up colour, -3 the down colour
    // and 0 the neutral one.
    if (cell == cellchange) {
        const std::int32_t colour = *value > 0   ? settings::chartup_color
                                    : *value < 0 ? settings::chartdown_color
                                                 : settings::chartchar_color;
        blinkmark(changed, {colour, settings::chartbase_color});
    }
}

/// The futures' day values put back into their cells when the evening opens with some of
/// them blank.
void eveningcellsrepair(boardrow& cells, const std::string& symbol)
{
    // One blank cell of the four is enough to have all four rewritten from the tracked range. The
    // symbol must have a tracked code.
    const bool blank = !platform::isNumeric(cells[cellopen].text()) || !platform::isNumeric(cells[cellhigh].text()) ||
                       !platform::isNumeric(cells[celllow].text()) || !platform::isNumeric(cells[celllast].text());
    if (!blank) {
        return;
    }
    liveupdateswrite();  // the day range is read back from the minute files
    futuresfxrestore();
    const dayregister& range = trackedrange(*trackedsymbolcode(symbol));
    cells[cellopen].settext(platform::formatSingle(range.open));
    cells[cellhigh].settext(platform::formatSingle(range.high));
    cells[celllow].settext(platform::formatSingle(range.low));
    cells[celllast].settext(platform::formatSingle(range.last));
}

/// Best quantity 1 of either side: the ticks before the openings, the evening repair of
/// the futures cells and, in quantity mode, the futures' high or low cell.
void firstquantitychange(int index, boardcell quantity, boardcell shownin)
{
    if (!runcommandenabled) {
        return;
    }
    quoterow& row = quoterows[index + 1];
    boardrow& cells = quoteboard.row(index);
    const bool futures = futureskind(quoterowkind(row.rowsymbol));
    const platform::TimeOfDay time = platform::timeOfDay(platform::now());
    // True from 16:00 to 16:29; at 16:30 the quantities stop making ticks.
    const bool eveningopening = time.hour == 16 && time.minute < 30;
    if (eveningopening || time.hour == 8) {
        if (eveningopening && futures) {
            eveningcellsrepair(cells, row.rowsymbol);
        }
        // Futures stop at 8:45, other rows go on to 8:59: at 8:50 a stock's quantity makes a tick
        // and a future's doesn't. Between 16:00 and 16:29 both do, the futures after their blank
        // cells are filled.
        if (!futures || (time.hour == 8 && time.minute < 45) || time.hour == 16) {
            tickupdatedispatch(index);
        }
    }
    if (tickstate.highlowquantities && futures) {
        cells[shownin].settext(cells[quantity].text());
    }
    row.lastupdatetime = platform::now();
}

// Quantities 2 to 5 make ticks only from 8:00 to 8:29, whatever the row's kind; at other times
// they just stamp the row's update time.
void deeperquantitychange(int index)
{
    if (!runcommandenabled) {
        return;
    }
    const platform::TimeOfDay time = platform::timeOfDay(platform::now());
    if (time.hour == 8 && time.minute < 30) {
        tickupdatedispatch(index);
    }
    quoterows[index + 1].lastupdatetime = platform::now();
}

}  // namespace

// Writes only the cells whose value moved; the others keep their text.
void rangecellsset(boardrow& cells, const dayregister& range, dayrangemoves moves)
{
    if (moves.open) {
        cells[cellopen].settext(platform::formatSingle(range.open));
    }
    if (moves.high) {
        cells[cellhigh].settext(platform::formatSingle(range.high));
    }
    if (moves.low) {
        cells[celllow].settext(platform::formatSingle(range.low));
    }
}

void owarine_label_Change(int index)
{
    if (!runcommandenabled) {
        return;
    }
    quoterow& row = quoterows[index + 1];
    boardrow& cells = quoteboard.row(index);
    // Without a number, or while linkinprogress is set, only the two times at the end are stamped.
    if (platform::isNumeric(cells[celllast].text()) && !linkinprogress) {
        const rowkind kind = quoterowkind(row.rowsymbol);
        if (kind == rowkind::stock || kind == rowkind::nikkeifutures) {
            const std::optional<std::string> decimals = fraction(cells[celllast].text());
            tidynumber(cells[celllast]);
            if (decimals == "00") {
                row.pricecount -= 1;  // the tidied text counted the update already
            }
        }
        row.rowblink[blinklast] = blinksteps();
        row.pricecount += 1;
        // Read again after the tidying, so the change cell and the day range work from the text
        // now shown.
        const double last = platform::parseNumber(cells[celllast].text()).value_or(0);
        changecellset(index, last);
        if (pricegiven(last)) {
            // The single price of such a row serves as both its best bid and its best ask.
            if (kind == rowkind::spreadsheetcurrency) {
                const std::string text = cells[celllast].text();
                cells[cellbidprice].settext(text);
                cells[cellaskprice].settext(text);
            }
            ratedayrange(cells, row.rowsymbol, last);
        }
        // Dispatched last, once the change, bid, ask and range cells are up to date.
        if (ticksfromlastprice(kind)) {
            tickupdatedispatch(index);
        }
    }
    row.lastupdatetime = row.lastpricetime = platform::now();
}

void hajimene_label_Change(int index) { pricecellchange(index, cellopen, blinkopen); }

void takane_label_Change(int index)
{
    // In quantity mode this cell can hold a future's best ask quantity, so it doesn't blink as a
    // price; the blink is off for every row then.
    pricecellchange(index, cellhigh, tickstate.highlowquantities ? std::nullopt : std::optional(blinkhigh));
}

void yasune_label_Change(int index)
{
    pricecellchange(index, celllow, tickstate.highlowquantities ? std::nullopt : std::optional(blinklow));
}

void zenjitsuhi_label_Change(int index) { pricecellchange(index, cellchange, blinkchange); }

void kaisuryou_label_Change(int level, int index)
{
    // Level 1 is the best bid, whose quantity may be shown in the low cell; the ask side uses the
    // high cell.
    if (level == 1) {
        firstquantitychange(index, cellbidquantity1, celllow);
    } else {
        deeperquantitychange(index);
    }
}

void urisuryou_label_Change(int level, int index)
{
    if (level == 1) {
        firstquantitychange(index, cellaskquantity1, cellhigh);
    } else {
        deeperquantitychange(index);
    }
}

void quotecellchange(int index, boardcell cell)
{
    switch (cell) {
    case cellvolume: dekidaka_label_Change(index); break;
    case celllast: owarine_label_Change(index); break;
    case cellopen: hajimene_label_Change(index); break;
    case cellhigh: takane_label_Change(index); break;
    case celllow: yasune_label_Change(index); break;
    case cellchange: zenjitsuhi_label_Change(index); break;
    case cellbidquantity1:
    case cellbidquantity2:
    case cellbidquantity3:
    case cellbidquantity4:
    // The level comes from the column's distance to the first: the third bid column gives 2 + 1 =
    // 3. The five columns of a side must therefore stay consecutive in boardcell.
    case cellbidquantity5: kaisuryou_label_Change(cell - cellbidquantity1 + 1, index); break;
    case cellaskquantity1:
    case cellaskquantity2:
    case cellaskquantity3:
    case cellaskquantity4:
    case cellaskquantity5: urisuryou_label_Change(cell - cellaskquantity1 + 1, index); break;
    default: break;  // the code, the name and the best prices record nothing
    }
}

void quotecellhandlersinstall()
{
    for (int index = 0; index < quoterowlimit; ++index) {
        boardrow& cells = quoteboard.row(index);
        for (int cell = 0; cell < boardcellcount; ++cell) {
            // Row and column are captured by value, as the callback outlives the loop variables.
            cells.cells[static_cast<std::size_t>(cell)].onchange = [index, cell] {
                quotecellchange(index, static_cast<boardcell>(cell));
            };
        }
    }
}

}  // namespace qarn::realtime
