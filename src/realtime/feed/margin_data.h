#pragma once
// The margin and lending figures of every stock eligible for standardized margin lending,
// collected from the quote feed in batches of one board and written to the day's CSV
// "N<yyyymmdd>.csv" in the system folder.

#include <string>

namespace qarn::realtime {

/// The CSV of today in the system folder.
std::string margincsvpath();
/// The batch list the board is loaded from, in the system folder.
std::string marginbatchpath();

/// Walks the kana index in code order, loads each batch of up to quoterowlimit taken
/// stocks onto the board, links their margin cells and writes one line per board row of
/// the batch. The CSV is written whole at the end (replacing one of the same day); the
/// board is left unlinked with the last batch.
void margindataget();

}  // namespace qarn::realtime
