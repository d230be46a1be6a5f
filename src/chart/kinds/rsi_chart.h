#pragma once
// The RSI chart (kind 70): two relative-strength lines of their own periods over the
// shown daily bars, on the scale 0 to 100 with levels every 25.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end.
void rsichartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page.
void rsichartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
