#pragma once
// The moving-average divergence chart (kind 60) and the index divergence chart (kind 120):
// two lines of the close's divergence from its n-day average, in percent, the second kind
// less the second stock's divergence, on a signed scale fitted to the values shown.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the moving-average divergence chart into the lower pane.
void madivergencechartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the moving-average divergence chart into the lower band of the page.
void madivergencechartprint(platform::Canvas& page, int& displayendindex);
/// Draws the index divergence chart into the lower pane.
void indexdivergencechartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the index divergence chart into the lower band of the page.
void indexdivergencechartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
