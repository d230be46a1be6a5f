#pragma once
// Edits of the stock master and the code list from text files: the ranks of a rank file
// or all ranks cleared, and the code list copied without the lines a correction file names.
// Each checks its whole input first and writes its file whole: all of it or nothing.

#include <optional>
#include <string>

#include "maintenance/block_walk.h"

namespace qarn::maintenance {

/// Sets the rank of the first stock of each code of the rank file (lines "code,rank"; a
/// line whose first field has 6 or 8 characters is a date line and skipped; a code the
/// master lacks changes nothing), rewrites qarn.sys and reloads the master. A missing file
/// or a line whose code or rank is no whole number (a 16-bit one for the rank) is refused
/// with the returned message, naming the line, and changes nothing.
std::optional<std::string> stockrankchange(const std::string& path, const toolprogress& progress);

/// Sets every stock's rank to 0, rewrites qarn.sys and reloads the master.
std::optional<std::string> stockrankclear(const toolprogress& progress);

/// Writes systemfolder + "kabucode.dat" as a copy of systemfolder + "sysdata/kabucode.dat"
/// without the stock lines that a line of the correction file names: its field 2 the
/// listing code, its field 3 the code, its field 4 the line's quoted registered name
/// without the closing quote.
std::optional<std::string> codelistfix(const std::string& correctionpath, const toolprogress& progress);

}  // namespace qarn::maintenance
