#pragma once
// One quote row's update handed to everything that records it: the row's cells become
// the update's fourteen texts at the minute slot of the clock, and by the slot's trading
// window the evening writers, the tick and minute files, today's daily bar, the LAN relay
// and the chart of the shown stock take it in turn. Stock and index rows trade in the day
// window (09:00 to 15:15 and the minutes before the opening), the rates also between the
// sessions and, with the futures, through the evening and the night.

#include "realtime/recording/tick_writer.h"

namespace qarn::realtime {

/// The update of board row `index` (0-based) as its cells show it now; the slot empty
/// while an automatic restart runs or in the 7 o'clock hour (except the rates).
tickupdate tickupdatebuild(int index);

/// Builds the update of board row `index` and hands it to the writers of its window.
/// A writer that fails abandons the rest of the update, noted once in the retry trace.
void tickupdatedispatch(int index);

}  // namespace qarn::realtime
