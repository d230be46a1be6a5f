#pragma once
// The reverse-watch chart (kind 140): one point per shown bar, the moving average of the
// closes up against the moving average of the volumes across, joined oldest to newest
// with a "×" at the last, over a price grid and a volume grid.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end, and keeps
/// both averages at the last bar for the captions and the legend pop-up.
void reversewatchchartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page; it keeps the averages too.
void reversewatchchartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
