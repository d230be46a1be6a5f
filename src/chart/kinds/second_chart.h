#pragma once
// The second stock's daily chart (kind 910): its candles over exactly the days the upper
// pane shows (its bars lie on the chart stock's day axis), with the daily chart's averages
// and envelope, the comparison-date line, its split marks, its trend lines and its
// least-squares line. A row of the period-chart renderer without a sub-chart; it leaves
// the price scale of the second stock's series and the legend's latest values.

#include "chart/chart_kinds.h"
#include "chart/period_chart.h"
#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart ending at the day lastbar into the lower pane. A failure ends the
/// drawing where it stands; the user's bar count comes back in any case.
void secondstockchartdraw(const chartpanes& panes, const periodchartinputs& inputs, int lastbar);
/// Prints the chart into the lower band of the page, its trend lines on its own scale.
void secondstockchartprint(platform::Canvas& page, const periodchartinputs& inputs, int lastbar);

}  // namespace qarn::chart
