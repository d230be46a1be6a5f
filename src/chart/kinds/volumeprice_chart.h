#pragma once
// The volume-price chart (kind 130): each shown day a box from its low to its high whose
// width follows its volume (a day of the window's mean volume as wide as a bar), days
// without data taking no room, with month lines at the boxes' edges.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end, and keeps
/// the box widths for the cursor readout and the last bar's volume share for the legend.
void volumepricechartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page.
void volumepricechartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
