#pragma once
// The kagi chart (kind 100): the kagi line of the shown daily closes, a staircase that
// holds the level of the last turning point and moves to the next once the close has
// turned against it by the reversal percentage, over the price range of the shown bars.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end, and keeps
/// the number of turns for the legend pop-up.
void kagichartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page.
void kagichartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
