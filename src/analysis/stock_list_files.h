#pragma once
// The stock-list text files the stock-list window exchanges its lists with: the stocks
// registered for the real-time ranking and screening, the stock lines of an analysis
// result file, and the serial, comparison and registered lists the user registers.

#include <cstdint>
#include <optional>
#include <string>

namespace qarn::analysis {

/// Reads the screening-registered stock file (registeredscreening) or the ranking one into
/// registeredlist, and its title and date texts; a missing file gives an empty list.
/// Stocks the master lacks are passed over; at most stockcount entries are read.
void registeredlistload();

/// Adds the stock lines of the file to the current list in bulk (no message for a code
/// already there), each dated by its fourth field or today. Returns the last code read,
/// 0 when none; nothing when the file cannot be read.
std::optional<std::int32_t> analysisfileadd(const std::string& path);

/// Writes the current list of kind 1, 2 or 4 to listfilepath under listtitleline and
/// listdateline. A list being built then loses its work-list file and its stocks; an
/// edited list is emptied. The chart stock stays. A file that cannot be written is
/// reported and every list is kept: false then.
bool serialfileput();

}  // namespace qarn::analysis
