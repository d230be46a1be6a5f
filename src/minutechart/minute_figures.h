#pragma once
// What the minute drawings draw over a day's slots: the candle of a slot (a traded slot,
// or the opening quote of the morning, afternoon or evening session held without volume),
// and in the XOR pen the stored minute trend lines and the figures of the M-point
// patterns, each fitted into the shown window through the minute mappings (plain lines
// on paper).

#include "formula/context.h"
#include "minutechart/minute_pane.h"
#include "store/minute_tables.h"

namespace qarn::minutechart {

/// Whether the slot is drawn as a candle: a traded slot, or an untraded one holding a close
/// at 09:00 or 12:30, or at 16:30 while the evening data counts.
bool minutecandleshown(const store::minutebar& bar, bool eveningdataoff);

/// The candle of the slot at position p (1 = leftmost) of slots barwidth wide, its body
/// gap short of the slot's edges, in the table's rising and falling colours.
void minutecandle(const minutepane& pane, const store::minutebar& bar, int p, double barwidth, double gap = 0,
                  const chart::printcolourtable& colours = {});

/// The chart stock's minute trend lines over the shown window, in the table's trend-line
/// colour; with ownslots a line whose end lies on no shown slot is left out.
void minutetrendlinesdraw(const minutepane& pane, const chart::printcolourtable& colours = {},
                          bool ownslots = false);

/// The M-point patterns of the 480 bars ending at the end of the day file, bottoms then
/// tops in the table's figure colours: segments A-B, B-C and C-D at B's price. The
/// searches run in the context given, whose M-point records they leave.
void minutempointdraw(const minutepane& pane, formula::EvaluationContext& context, int dayfile,
                      const chart::printcolourtable& colours = {});

}  // namespace qarn::minutechart
