#pragma once
// The volume chart (kind 40), the lower pane's default: the shown days' volumes as bars
// and two volume averages as lines, on a scale fitted to them whose levels are money
// amounts, with finer steps for small ranges and the bottom at 0 on request.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end.
void volumechartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page.
void volumechartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
