#pragma once
// The live updates of one delivery of the quote link, recorded as one batch: each traded
// update is folded at once into its stock's records held in memory, which stay locked, its
// tick lines and today's bar are kept beside them, and the whole batch is written under one
// intent when the delivery ends (a file's lines in one append, each stock's minute in one
// write per file, qarn.rtw in one write), so that a kill or a failure leaves every file of
// it as before or as after the batch.

#include <functional>
#include <optional>
#include <span>

#include "realtime/recording/stock_minute_files.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/today_bar.h"

namespace qarn::realtime {

/// Runs the delivery of values the quote link received together (`run`) with the live
/// updates it makes recorded as one batch. Every other store, a chart reload, the tick
/// files' sync and a line appended on its own write the batch first; so does a live update
/// whose minute lies beyond what its stock's records held were read for. A batch that
/// cannot be written, or one of whose updates cannot be taken, is noted in the retry trace
/// and leaves its stocks as before it.
void liveupdatesbatched(const std::function<void()>& run);
/// Writes the pending batch of live updates, if any; a failure is noted, never thrown.
void liveupdateswrite();

/// True while the updates of a delivery are taken into a batch.
bool livebatchopen();
/// True once an update of the open delivery could not be taken into its batch (its files
/// could not be opened or read): the batch was let go, its stocks as before it, and the
/// delivery's later updates are left out with it, their bars too.
bool livebatchfailed();
/// The stock's records held by the batch, read at its first update there; the batch is
/// written first when the tick's minute lies beyond what was read. Throws
/// platform::FileError when they cannot be opened or read, the batch failed then
/// (livebatchfailed).
stockminutefiles& livebatchfiles(int filenumber, int dataslot, int slot);
/// An update's tick lines, after the batch's earlier lines of their files, and today's bar
/// of its stock when given, in place of the stock's bar an earlier update gave.
void livebatchadd(std::span<const tickfileline> lines, const std::optional<todaybarentry>& bar);

}  // namespace qarn::realtime
