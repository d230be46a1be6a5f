#pragma once
// A trend line drawn with the mouse over a chart with dates and prices: the press anchors
// its start at the date and price under the cursor, each move draws it to the cursor as a
// rubber band with the exclusive-or pen, and the release adds it to the area's table of
// lines when both ends still map onto the chart, then redraws the window. The upper pane's
// daily chart and the lower pane's weekly, monthly, second-stock and minute charts draw
// them alike; what differs is the area, chartstate.drag holds the line.

#include "chart/trendline_edit.h"
#include "platform/canvas.h"

namespace qarn::chart {

/// Where a trend line is drawn: the pane, the series its dates and prices map onto, the
/// width given to the date mapping, the price area's bottom and height in the pane, where
/// the pane's draw mode is kept during the drag, and the table the line is added to.
struct trendlinearea {
    platform::Canvas& pane;
    int series;
    int width;
    double bottom;
    int height;
    platform::DrawMode& keptmode;
    trendlinetable table = trendlinetable::daily;
};

/// Anchors the start when a date and a price lie under the cursor; nothing otherwise.
void trendlinepress(const trendlinearea& area, double x, double y);
/// Erases the band last drawn and draws it to the cursor when a date and a price lie
/// there; elsewhere the line has no end.
void trendlinemove(const trendlinearea& area, double x, double y);
/// Puts the draw mode back, adds the line when it has an end and both ends map onto the
/// chart, and redraws the window in every case. True when the line was added.
bool trendlinerelease(const trendlinearea& area);

}  // namespace qarn::chart
