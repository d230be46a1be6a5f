#pragma once
// The point-and-figure chart (kind 170): the shown closes as columns of X boxes while they
// rise and O boxes while they fall on a grid of box-size price lines, a new column at each
// turn of the reversal count, the first box beyond the previous column of its kind marked
// as a signal; columns side by side from the left, with no time axis.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end, and keeps
/// the number of boxes for the legend pop-up.
void pointfigurechartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page.
void pointfigurechartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
