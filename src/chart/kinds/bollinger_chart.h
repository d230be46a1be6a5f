#pragma once
// The Bollinger-band chart (kind 150): the shown daily candles under the moving average of
// the closes and up to three pairs of bands one, two and three standard deviations above
// and below it, the widest pair shown setting the range.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end, and keeps
/// the lines' values at the last bar for the legend pop-up.
void bollingerchartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page; it keeps the values too.
void bollingerchartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
