#pragma once
// The stocks received on a minute-file day, read from its day summary, and those of them
// that a registered-stock file names: one reader for the screening and ranking windows.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "realtime/screening/screening_state.h"

namespace qarn::realtime {

/// The rows of computer blocks `first` to `last` (1 .. 100) of the day summary at `path`,
/// block by block, each in its row order: the code as stored, the first 8 characters of
/// the name with its blanks removed, the master row of the code's absolute value and the
/// previous day. A code the stock master lacks is left out; a block count beyond the
/// block's 300 rows reads the block's rows only. A missing or unreadable summary gives no
/// rows; the file is read only and never created.
std::vector<screenstockrecord> summarystocksread(const std::string& path, int first, int last);

/// The positions (from 0) in `receivedcodes` of the first received row of each stock
/// line's code in the registered-stock file, in file order (a code on two lines twice);
/// lines without a 4-digit code and codes not received add nothing. None for an empty
/// path, a missing file or no received stocks.
std::vector<std::size_t> registeredpositions(const std::string& path, const std::vector<std::int32_t>& receivedcodes);

}  // namespace qarn::realtime
