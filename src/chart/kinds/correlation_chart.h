#pragma once
// The rate-of-change correlation chart (kind 180): the chart stock's moving-average
// divergence plotted against the second stock's over daily, weekly, monthly or minute
// bars, as crosses over a grid on both axes, with the least-squares line through them and
// its intercept α and slope β.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane for the display end.
void correlationchartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page.
void correlationchartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
