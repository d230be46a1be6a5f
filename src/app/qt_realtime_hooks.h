#pragma once
// The real-time windows' place in the chart window: the hooks behind its リアル株価 items,
// and the order window that a press on their stock rows with Ctrl or Alt opens.

namespace qarn::app {

/// Installs the quote, screening and ranking windows' hooks in the chart window's acquisition
/// items, and the order window behind the rows' presses.
void realtimehooksinstall();
/// Closes the open real-time windows through their closing steps (the program ends).
void realtimewindowsclose();

}  // namespace qarn::app
