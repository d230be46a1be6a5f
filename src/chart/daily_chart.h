#pragma once
// The daily chart of the chart window's upper pane: one candle per trading day for the
// bars ending at a given day, with up to three moving averages and the deviation bands
// of the first, the entry-date, list-date, split and simulation-trade lines, the user's
// trend lines and a least-squares line, the price-band panel, the captions and the data
// panel of the last bar. One renderer draws its four layouts (screen and print, upright
// and flipped); what differs between them is data of the layout, not a copy of the code.

#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace qarn::chart {

/// One trend line of the chart stock: its two anchors.
struct dailytrendline {
    platform::DateTime startdate = 0;
    platform::Money startprice = 0;
    platform::DateTime enddate = 0;
    platform::Money endprice = 0;
};

/// A least-squares fit of the closes of the n daily bars ending offset bars before the
/// newest (offset 0 or negative): the line's value at x = 0 or its slope (x = 1 .. n);
/// dflt when a bar of the window has no data or the series is too short.
using dailyfitfunction = std::function<double(int n, int offset, int dflt)>;

/// What the daily chart reads of the price store's trend lines and of the formula
/// library's least-squares fit, handed in by the chart window. Without fit functions no
/// least-squares line is made.
struct dailychartinputs {
    std::vector<dailytrendline> trendlines;
    dailyfitfunction regressionintercept;
    dailyfitfunction regressionslope;
};

/// The picture panes a screen drawing uses: the upper pane (Picture1) and the price-band
/// panel laid over its left part (Picture3).
struct dailychartpanes {
    platform::Canvas& chart;
    platform::Canvas& bandpanel;
};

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
