#pragma once
// The weekly (kind 20) and monthly (kind 30) candle charts of the lower pane, with their
// averages, envelope, split marks, trend lines, regression line and the volume
// (sub-kind 1) or margin-balance sub-chart: rows of the period-chart renderer.

#include "chart/chart_kinds.h"
#include "chart/period_chart.h"
#include "platform/canvas.h"

namespace qarn::chart {

/// The averages and envelope of the weekly and monthly charts.
periodlines weeklylines();
periodlines monthlylines();

/// Draws the chart ending at the weekly (monthly) bar lastbar into the lower pane. A
/// failure ends the drawing where it stands; the user's bar count comes back in any case.
void weeklychartdraw(const chartpanes& panes, const periodchartinputs& inputs, int lastbar);
void monthlychartdraw(const chartpanes& panes, const periodchartinputs& inputs, int lastbar);
/// Prints the chart into the lower band of the page; a failure goes to the print command.
void weeklychartprint(platform::Canvas& page, const periodchartinputs& inputs, int lastbar);
void monthlychartprint(platform::Canvas& page, const periodchartinputs& inputs, int lastbar);

}  // namespace qarn::chart
