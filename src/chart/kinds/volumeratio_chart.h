#pragma once
// The volume-ratio chart (kind 90): the share of the volume that fell on rising days
// over two periods of days with volume, on the scale 0 to 100 with levels every 25.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end.
void volumeratiochartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page.
void volumeratiochartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
