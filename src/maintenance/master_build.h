#pragma once
// A new store's system files built from a code list: the stock master with data slots
// given out afresh in the list's order and the day counts of the trading calendar of
// dailycsvfolder + "6501.csv", and the kana index of the stocks' names and readings.

#include <optional>
#include <string>

#include "maintenance/block_walk.h"

namespace qarn::maintenance {

/// Builds qarn.sys from the code list at the path into a temporary file and, once it is
/// complete, puts it in place, deletes qarn.add and the block files 1 to the old master's
/// last, and loads the new master. A missing code list or 6501.csv, a list without its
/// date line, or a stock line whose numbers are not 16-bit whole numbers is refused with
/// the returned message and changes nothing.
std::optional<std::string> stockmasterbuild(const std::string& codelistpath, const toolprogress& progress);

/// Builds qarn.ind afresh from the code list at the path: an entry a stock line after the
/// list's date line (registered name, reading, code and the stock's master position), in
/// the order of the readings, then loads it. A code the master lacks gets the lookup's
/// message and no entry. The stocks in turn become the chart stock. A list that leaves no
/// entry is refused and changes nothing.
std::optional<std::string> kanaindexbuild(const std::string& codelistpath, const toolprogress& progress);

}  // namespace qarn::maintenance
