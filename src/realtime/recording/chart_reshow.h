#pragma once
// The chart window's redisplay after new quotes of the chart stock: its minute and daily
// series (and the second stock's) read again from the files, then both panes redrawn.

#include <array>
#include <cstdint>

#include "platform/dates.h"

namespace qarn::realtime {

/// The chart redisplay intervals of the 20 entries of the redisplay list, in seconds.
inline constexpr std::array<std::int32_t, 20> reshowseconds = {0,  1,  2,  3,  4,  5,   6,   7,    8,   9,
                                                               10, 20, 30, 40, 50, 60, 300, 600, 1800, 3600};
/// The stored redisplay entry as the list takes it: outside 1 .. 19 it is the first.
std::int16_t reshowentry(std::int16_t stored);
/// The interval of the redisplay entry in use.
std::int32_t reshowinterval();

/// Reloads and redraws the chart of the stock with the data slot, which is the chart
/// stock: its base minute series (with `everyminuteseries` the X and Y series too), its
/// daily series, the second stock's when one is chosen. Nothing while no chart window
/// is open.
void chartstockreshow(int dataslot, bool everyminuteseries);

/// The chart stock's base minutes and daily prices as of the date, and the second
/// stock's daily prices and minutes when one is set.
void chartstockreload(platform::DateTime asof);

/// The data slot of the chart stock; 0 when there is none.
int chartstockslot();

}  // namespace qarn::realtime
