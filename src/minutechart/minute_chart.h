#pragma once
// The minute chart with volume (chart kind 35, variant 1): one minute day of the chart
// stock in candles of the bar length with two moving averages, the previous trading day's
// close, the volume band, price and volume grids, hour lines, the marks of the real-time
// analysis results, the minute trend lines and M-point figures, the captions and the day
// readout in the status bar.
//
// The real-time view is the same drawing with one predicate: only the slots up to the
// trade time (chartstate.replaytime) count, and the steps that view leaves out (marks,
// trend lines, M-point figures, the pre-opening readout) are switched off; the status bar
// then reads out the trade slot.

#include "chart/chart_kinds.h"
#include "platform/canvas.h"
#include "platform/dates.h"

namespace qarn::minutechart {

/// Which view of the day a drawing shows.
struct minuteview {
    bool realtime = false;
    platform::DateTime cutoff = 0;  ///< the trade time of the real-time view
    int cutoffslot = 0;             ///< its slot within the day (1 to the slots of a day)
};

/// The chart window's entry: the standard view once when chartstate.minutestandardonce is
/// set (which it clears), else the multi-day view while chartstate.minutemultiday is set,
/// the real-time view while chartstate.replayview is set, else the standard view, of day
/// file dayfile in the lower pane.
void minutechartdraw(const chart::chartpanes& panes, int& dayfile);

/// Draws the view of day file dayfile onto the pane.
void minutechartview(platform::Canvas& pane, int dayfile, const minuteview& view);

/// Prints the minute chart of day file dayfile below the daily chart: the standard view,
/// or the multi-day view while chartstate.minutemultiday is set, in colour as
/// chartstate.printincolour says. What the screen's readouts and legends read is given
/// back afterwards.
void minutechartprint(platform::Canvas& page, int& dayfile);

}  // namespace qarn::minutechart
