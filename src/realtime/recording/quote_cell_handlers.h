#pragma once
// What a change of a quote board cell means to the tick recording. The volume cell's
// change is a trade of a stock or futures row; the last price drives the ticks of the
// index, rate and Dow rows, keeps the change cell and the rates' day range; the best
// quantities drive the ticks before the openings. The handlers keep the row counters,
// the blink counters and the update times, and tidy numbers with a decimal point into
// their shortest form. That tidying sets the cell's text again, which runs the handler
// once more nested inside it; a text equal to the cell's raises nothing, so it ends
// there. Nothing is recorded while the start button is disabled or the cells are being
// linked.

#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"

namespace qarn::realtime {

/// The change of one cell of board row `index` (0-based): runs the cell's handler.
void quotecellchange(int index, boardcell cell);
/// Makes every cell of the board run quotecellchange on a change of its text.
void quotecellhandlersinstall();

void dekidaka_label_Change(int index);   // volume
void owarine_label_Change(int index);    // last price
void hajimene_label_Change(int index);   // open
void takane_label_Change(int index);     // high
void yasune_label_Change(int index);     // low
void zenjitsuhi_label_Change(int index); // change from the previous close
/// The best bid or ask quantity `level` (1 to 5).
void kaisuryou_label_Change(int level, int index);
void urisuryou_label_Change(int level, int index);

/// Writes the register's values that a price moved into the row's open, high and low
/// cells, each write running that cell's handler.
void rangecellsset(boardrow& cells, const dayregister& range, dayrangemoves moves);

}  // namespace qarn::realtime
