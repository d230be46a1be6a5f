#pragma once
// The day summary of the board rows in today's summary file (.adm): each computer keeps
// its rows (the stock and its newest stored day) in its own block of 300 records and
// sends them to computer No.1 in messages of five, which computer No.1 stores in the
// sender's block of its own file.

#include "realtime/feed/lan_messages.h"
#include "store/minute_files.h"

namespace qarn::realtime {

/// Fills summaryrows from the board rows' newest stored days, writes them and the row
/// counts into this computer's block of today's summary file and, while relaying, sends
/// them in blocks of five. A failed send clears relayenabled; the later blocks still go.
/// Throws platform::FileError when the file cannot be written (summaryrows already set).
void admrelaysend();

/// Stores a received block of summary rows into the sender's block; block 1 restarts the
/// sender's row count. The message is one the relay's checks let through.
void relaysummarystore(const lanminutemessage& message);

}  // namespace qarn::realtime
