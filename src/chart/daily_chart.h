#pragma once
// The daily chart of the chart window's upper pane: one candle per trading day for the
// bars ending at a given day, with up to three moving averages and the deviation bands
// of the first, the entry-date, list-date, split and simulation-trade lines, the user's
// trend lines and a least-squares line, the price-band panel, the captions and the data
// panel of the last bar. It is the upper-pane row of the period-chart renderer, which
// draws its four layouts (screen and print, upright and flipped).

#include "chart/period_chart.h"
#include "platform/canvas.h"

namespace qarn::chart {

/// The daily chart's trend lines, fits and inputs are those of every period chart.
using dailytrendline = periodtrendline;
using dailyfitfunction = periodfitfunction;
using dailychartinputs = periodchartinputs;

/// The picture panes a screen drawing uses: the upper pane (Picture1) and the price-band
/// panel laid over its left part (Picture3).
struct dailychartpanes {
    platform::Canvas& chart;
    platform::Canvas& bandpanel;
};

/// The averages and envelope of the daily chart (the second stock's daily chart too).
periodlines dailylines();

/// Draws the daily chart ending at lastbar in the layout chosen by
/// chartstate.dailychartflipped; nothing while the upper pane is hidden (mainchartshare 0).
/// A failure ends the drawing where it stands and is not passed on.
void dailychartdraw(const dailychartpanes& panes, const dailychartinputs& inputs, int lastbar);
/// The upright layout: the high of the price scale at the top.
void dailychartuprightdraw(const dailychartpanes& panes, const dailychartinputs& inputs, int lastbar);
/// The flipped layout: the high of the price scale at the bottom.
void dailychartflippeddraw(const dailychartpanes& panes, const dailychartinputs& inputs, int lastbar);

/// Prints the daily chart onto the current page, above the lower pane's print, in the
/// layout chosen by chartstate.dailychartflipped; nothing while mainchartshare is 0.
void dailychartprint(platform::Canvas& page, const dailychartinputs& inputs, int lastbar);
void dailychartuprightprint(platform::Canvas& page, const dailychartinputs& inputs, int lastbar);
void dailychartflippedprint(platform::Canvas& page, const dailychartinputs& inputs, int lastbar);

}  // namespace qarn::chart
