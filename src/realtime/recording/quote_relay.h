#pragma once
// The quotes of the LAN relay: every other computer passes each quote update of its board
// rows on to computer No.1, which reads the waiting messages after each of its own updates
// and on each tick of the quote window's clock.

#include "realtime/recording/tick_writer.h"

namespace qarn::realtime {

/// Sends the update of the stock with the data slot to computer No.1 while relaying: all
/// fourteen texts when they are numbers, else in the 8 o'clock hour the quotes alone as a
/// pre-opening quote of the 09:00 minute. A write that fails is tried again, three writes
/// in all; a quote that cannot be sent is dropped.
void quoterelaysend(int dataslot, const tickupdate& update);

/// On computer No.1, handles up to `most` waiting messages: summary rows into the sender's
/// block of today's summary file; quotes into today's minute files and today's bar, the
/// chart reloaded and redrawn when it shows the stock. A message whose store fails is
/// noted in the retry trace and the next one is handled.
void quoterelayreceive(int most);

}  // namespace qarn::realtime
