#pragma once
// The mouse on the chart panes: what a press in the upper pane (Picture1) changes in the
// window's state before anything is drawn with the mouse.

namespace qarn::chart {

/// A mouse button pressed in the upper pane: the paging moves the upper pane again, the
/// minute chart shows its standard view at its next drawing and the status bar follows the
/// daily chart. A running automatic display stops; otherwise a paging button held on the
/// toolbar comes up and its timer stops.
void picture1_MouseDown();

}  // namespace qarn::chart
