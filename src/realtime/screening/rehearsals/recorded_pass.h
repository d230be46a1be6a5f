#pragma once
// The passes of the runs over recorded data: the tick-file run calls screeningpasssim for
// each replayed tick, the quick analysis screeningpassquick for each bar of each stock.
// Each evaluates the window's titles for the run's stock at the simulated moment, as the
// automatic trading would, and hands its new, cancel, exit and reverse orders on as
// records of a run over recorded data, each followed by a wait of five seconds.
//
// The run has made the stock the chart stock with its daily bars up to the simulated day
// and set the day file in hand (settings::minutefilecount). The stock's own trading state
// is registered stock 1's, or simtradestate while no stock is registered; the exits of
// every listed position use it too.

#include <optional>

#include "platform/dates.h"
#include "realtime/screening/screening_state.h"

namespace qarn::realtime {

/// The pass at the replay tick in hand (replayticktable[currenttickrow]).
void screeningpasssim();
/// The pass at the quick analysis's bar in hand of stock simstockindex.
void screeningpassquick();

/// The moment of the tick in hand and of the quick analysis's bar in hand; nothing when
/// the run has none in hand.
std::optional<platform::DateTime> tickmomentinhand();
std::optional<platform::DateTime> barmomentinhand();

/// The trading state of the run's stock: registered stock 1's, or simtradestate while no
/// stock is registered.
autotradestate& simulatedtradestate();

}  // namespace qarn::realtime
