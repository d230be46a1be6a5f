#pragma once
// One simulated moment of live screening in a run over recorded data: the clock labels at
// the simulated time, the new bar's reset of the run's marks by the scheduler's rule, the
// run's pass, the middle item data and the item values of the hits. The tick-file run
// steps at the tick in hand, the quick analysis at its bar in hand; nothing else sets the
// two steps apart.
//
// The cursor setters move the count of a packed minute series back to the walked slot, so
// that the quick analysis's formulas see the day only as far as its bar in hand.

#include <cstdint>

#include "store/minute_tables.h"

namespace qarn::realtime {

/// The step at the tick-file run's tick in hand (replayticktable[currenttickrow]).
void tickpassstep();
/// The step at the quick analysis's bar in hand.
void quickbarstep();

/// At the start of each stock-day of a run: the titles' result counts and the close-entry
/// flags cleared, and the run's marks when a step's new bar asked for it (simmarksreset).
void simulatedstockdaystart();

/// The packed count of the base, Ｘ or Ｙ series becomes the newest packed bar not later than
/// the slot, searched from fullcount down over one day of bars of the series; it stays as
/// it was when none of the packed bars that exist there qualifies.
void barcursorset(const store::minutebar& slot, std::int32_t fullcount);
void barcursorsetx(const store::minutebar& slot, std::int32_t fullcount);
void barcursorsety(const store::minutebar& slot, std::int32_t fullcount);

}  // namespace qarn::realtime
