#pragma once
// The stochastics chart (kind 80): %K and %D of the shown daily bars on the scale 0
// to 100 with levels every 25; one setting switches both lines.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end.
void stochasticschartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page.
void stochasticschartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
