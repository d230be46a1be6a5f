#pragma once
// The parabolic chart (kind 160): the shown daily candles with the stop-and-reverse line,
// drawn in the rising colour where it runs below the bars (the buy side) and in the
// falling colour where it runs above them (the sell side), with a gap at each reversal.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last bar at the display end, and keeps
/// the end values of the newest segment of each side for the captions and the print.
void parabolicchartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page, its captions with the values of the
/// last screen drawing.
void parabolicchartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
