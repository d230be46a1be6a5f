#pragma once
// The real-time windows' place in the chart window: the hooks behind its リアル株価 items.

namespace qarn::app {

/// Installs the quote window's hook in the chart window's acquisition items.
void realtimehooksinstall();
/// Closes the open real-time windows through their closing steps (the program ends).
void realtimewindowsclose();

}  // namespace qarn::app
