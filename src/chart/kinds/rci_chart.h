#pragma once
// The RCI chart (kind 50): two rank-correlation lines of the closes against their days,
// on the scale -100 to 100 with levels every 25; its screen grid labels every level.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end.
void rcichartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page.
void rcichartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
