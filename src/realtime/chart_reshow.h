#pragma once
// The chart window's redisplay after new quotes of the chart stock: its minute and daily
// series (and the second stock's) read again from the files, then both panes redrawn.

namespace qarn::realtime {

/// Reloads and redraws the chart of the stock with the data slot, which is the chart
/// stock; nothing while no chart window is open.
void chartstockreshow(int dataslot);

}  // namespace qarn::realtime
