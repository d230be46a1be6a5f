#pragma once
// The mouse over the upper chart pane (Picture1), which shows the daily chart. A press
// ends what is running (the automatic display, a held paging button) or chooses by its
// button and modifier keys: paging, one-bar steps, a date line that moves the chart to the
// chosen bar, the cursor readout in the status bar, Fibonacci time zones or retracement
// lines, or a trend line drawn or removed. Move and release continue the one drag the
// press started (chartstate.drag). Figures that follow the cursor are drawn with the
// exclusive-or pen, so drawing one again erases it; the release erases the last figure or
// redraws the chart.
//
// Mouse codes: button 1 left, 2 right, 4 middle (a move carries the sum of the buttons
// held); shift 1 Shift, 2 Ctrl, 4 Alt, summed; x and y in the pane's user scale.

namespace qarn::chart {

/// The first steps of a press in the upper pane: the paging moves the upper pane again,
/// the minute chart shows its standard view at its next drawing and the status bar follows
/// the daily chart. A running automatic display stops, or a paging button held on the
/// toolbar comes up and its timer stops; true when the press did that and nothing more.
bool picture1pressstops();

void picture1_MouseDown(int button, int shift, float x, float y);
void Picture1_MouseMove(int button, int shift, float x, float y);
void Picture1_MouseUp(int button, int shift, float x, float y);

}  // namespace qarn::chart
