// The volume cell's change: a trade of the row. The futures rows also keep their session
// open, high and low from the trades, in the register of their code, which the board's
// open, high and low cells follow.

#include <optional>
#include <string>

#include "common/session_time.h"
#include "common/text_split.h"
#include "platform/clock.h"
#include "platform/numbers.h"
#include "realtime/feed/futures_fx_rows.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/quote_window_state.h"
#include "realtime/recording/quote_cell_handlers.h"
#include "realtime/recording/tick_dispatch.h"
#include "realtime/recording/tick_state.h"

namespace qarn::realtime {
namespace {

/// Trades count for the session range from 08:45:05 through the night to 06:59:59, and
/// only at a last price that rounds to something.
bool sessiontrade(double last)
{
    const std::string time = platform::formatTime(platform::now());
    const bool open = common::hourplus24upto6(time.substr(0, 2)) >= "09" || common::hourplus24upto6(time) >= "08:45:05";
    return open && platform::roundHalfEven(last) != 0;
}

/// The futures code's register takes the trade, the first of the day only once the volume
/// passed the previous evening's (else `nodispatch` is set: no trade yet), and the open,
/// high and low cells show the register; in quantity mode they show the best ask price
/// and the first quantities instead.
void futurestrade(int index, std::int32_t code, float last, bool& nodispatch)
{
    quoterow& row = quoterows[index + 1];
    boardrow& cells = quoteboard.row(index);
    dayregister& range = trackedrange(code);
    if (range.open == 0) {
        const std::optional<platform::Money> volume =
            platform::moneyFromDouble(platform::parseNumber(cells[cellvolume].text()).value_or(0));
        const std::optional<platform::Money> evening =
            platform::moneyFromDouble(static_cast<double>(preveveningvolume(row.rowslot)) * 1000);
        nodispatch = !volume || !evening || *volume - *evening <= 0;
    }
    if (!nodispatch) {
        rangecellsset(cells, range, dayrangewiden(range, last));
    }
    if (tickstate.highlowquantities) {
        cells[cellopen].settext(cells[cellaskprice].text());
        cells[cellhigh].settext(cells[cellaskquantity1].text());
        cells[celllow].settext(cells[cellbidquantity1].text());
        return;
    }
    const std::pair<boardcell, float> shown[] = {{cellopen, range.open}, {cellhigh, range.high}, {celllow, range.low}};
    for (const auto& [cell, value] : shown) {
        const std::optional<double> text = platform::parseNumber(cells[cell].text());
        if (text && static_cast<float>(*text) != value) {
            cells[cell].settext(platform::formatSingle(value));
        }
    }
}

bool volumeless(rowkind kind)
{
    return kind == rowkind::index || kind == rowkind::spreadsheetcurrency || kind == rowkind::terminal;
}

}  // namespace

void dekidaka_label_Change(int index)
{
    if (!runcommandenabled) {
        return;
    }
    quoterow& row = quoterows[index + 1];
    boardrow& cells = quoteboard.row(index);
    const std::optional<double> last = platform::parseNumber(cells[celllast].text());
    if (last && platform::isNumeric(cells[cellvolume].text()) && !linkinprogress) {
        bool nodispatch = false;
        const common::TextParts parts = common::textsplit(cells[cellvolume].text(), ".");
        if (parts.size() >= 2) {
            tidynumber(cells[cellvolume]);
            if (parts[2] == "00") {
                row.tickcount -= 1;  // the tidied text counted and dispatched the trade
                nodispatch = true;
            }
        }
        row.rowblink[blinkvolume] = blinksteps();
        row.tickcount += 1;
        const rowkind kind = quoterowkind(row.rowsymbol);
        const std::optional<std::int32_t> code = trackedsymbolcode(row.rowsymbol);
        if (sessiontrade(*last) && code && isfuturescode(*code)) {
            futurestrade(index, *code, static_cast<float>(*last), nodispatch);
        }
        if (volumeless(kind)) {
            row.tickcount = 0;
        } else if (!nodispatch) {
            tickupdatedispatch(index);
        }
    }
    row.volumechangetime = platform::now();
}

}  // namespace qarn::realtime
