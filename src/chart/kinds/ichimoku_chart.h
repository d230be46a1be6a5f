#pragma once
// The Ichimoku chart (kind 110): the shown daily candles under the base and conversion
// lines, the two leading spans with the cloud between them hatched by one vertical line
// per slot border, and the lagging span; and its view ahead, the same chart with the
// window moved past the newest bar by the span shift so that the spans of the days to
// come show.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end, and keeps
/// the lines' values at the last bar for the legend pop-up.
void ichimokuchartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page.
void ichimokuchartprint(platform::Canvas& page, int& displayendindex);
/// Draws the chart ending at the newest bar (the display end) followed by as many empty
/// slots as the spans are shifted. The display end stays where it is: the slots ahead
/// belong to this drawing alone.
void ichimokuchartaheaddraw(platform::Canvas& pane, int& displayendindex);

}  // namespace qarn::chart
