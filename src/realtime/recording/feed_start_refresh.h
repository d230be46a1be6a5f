#pragma once
// The recording state brought up to date from the files as acquisition starts, before
// the quote cells are linked again: the day counters from today's minute files, the
// evening volumes from the evening volume file, the day ranges of the futures and rate
// rows, the futures volume offsets summed afresh, and this computer's block of today's
// summary file written and relayed.

namespace qarn::realtime {

/// Refreshes the state and relinks the cells: every row after a start by the user or an
/// automatic restart that relinks every row, else the first row alone. A step whose file
/// cannot be read or written is noted once in the retry trace and the next one runs; the
/// cell handlers take updates again whatever happens.
void feedstartrefresh();

}  // namespace qarn::realtime
