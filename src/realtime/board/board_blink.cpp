/*
 * Goes over the quote board's rows in use and hands each price cell, with its blink counter and a
 * colour pair, to the blink step. The open, high, low, last and volume cells take their mark
 * colour from a table, while the change cell's depends on its text at that moment and so is worked
 * out for each row. The chart's base colour is the second of each pair.
 */
#include "realtime/board/board_blink.h"

#include <array>
#include <optional>

#include "platform/numbers.h"
#include "realtime/feed/cell_blink.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "settings/settings.h"

namespace qarn::realtime {

namespace {

/// The colour of a change cell's text: up, down, or the plain text colour for 0 and for
/// a text that is no number.
std::int32_t changecolour(const std::string& text)
{
    const std::optional<double> value = platform::parseNumber(text);
    if (value && *value > 0) {
        return settings::chartup_color;
    }
    if (value && *value < 0) {
        return settings::chartdown_color;
    }
    return settings::chartchar_color;
}

}  // namespace

void quoteboardblink()
{
    struct pricecell {
        boardcell cell;
        rowblinkcell counter;
        const std::int32_t* mark;
    };
    const std::array<pricecell, 5> cells = {{{cellopen, blinkopen, &settings::chartchar_color},
                                             {cellhigh, blinkhigh, &settings::chartchar_color},
                                             {celllow, blinklow, &settings::chartchar_color},
                                             {celllast, blinklast, &settings::mnunk225_color},
                                             {cellvolume, blinkvolume, &settings::dekidakachart_color}}};
    const std::int32_t ground = settings::chartbase_color;
    for (int row = 1; row <= quoterowcount; ++row) {
        // The board counts its rows from 0 and quoterows from 1: row 1 paints board row 0 with the
        // counters of quoterows[1].
        boardrow& board = quoteboard.row(row - 1);
        auto& counters = quoterows[row].rowblink;
        for (const pricecell& c : cells) {
            blinkstepanytext(board[c.cell], counters[c.counter], {*c.mark, ground});
        }
        quotecell& change = board[cellchange];
        blinkstep(change, counters[blinkchange], {changecolour(change.text()), ground});
    }
}

}  // namespace qarn::realtime
