#pragma once
// The mouse and the arrow keys over the lower chart pane (Picture2). Every press, move and
// release goes first by the chart kind: kind 35 and the kinds from 810 up to the formula
// readouts, the kinds 60 to 809 to the indicator readouts, and the price table, weekly,
// monthly, volume and RCI charts (10 to 50) are handled here. Over these, Alt alone reads
// out the bar under the cursor, Ctrl and Alt draw (left button) or remove (right button)
// trend lines on the weekly and monthly charts, and any other press pages the lower
// chart's own series. The arrow keys page as the left and right buttons do, with Shift
// the charts of every running copy. A press while a drag is under way is ignored.
//
// Mouse codes as the upper pane's: button 1 left, 2 right, 4 middle (a move carries the
// buttons held), shift the sum of 1 Shift, 2 Ctrl, 4 Alt; x and y in the pane's scale.

#include <vector>

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

/// The rows of the press, the move and the release over the kinds 10 to 50.
const std::vector<dispatchrow>& lowerpressrows();
const std::vector<dispatchrow>& lowermoverows();
const std::vector<dispatchrow>& lowerreleaserows();

void picture2_MouseDown(int button, int shift, float x, float y);
void Picture2_MouseMove(int button, int shift, float x, float y);
void Picture2_MouseUp(int button, int shift, float x, float y);
/// Key codes 37 (left arrow) and 39 (right arrow); other keys do nothing.
void Picture2_KeyDown(int keycode, int shift);

}  // namespace qarn::chart
