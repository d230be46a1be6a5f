#pragma once
// The chart window's redisplay after new quotes of the chart stock: its minute and daily
// series (and the second stock's) read again from the files, then both panes redrawn.

namespace qarn::realtime {

/// Reloads and redraws the chart of the stock with the data slot, which is the chart
/// stock: its base minute series (with `everyminuteseries` the X and Y series too), its
/// daily series, the second stock's when one is chosen. Nothing while no chart window
/// is open.
void chartstockreshow(int dataslot, bool everyminuteseries);

/// The data slot of the chart stock; 0 when there is none.
int chartstockslot();

}  // namespace qarn::realtime
