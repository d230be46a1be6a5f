#pragma once
// The parts of the window's web-history family that work on saved files: the latest
// trading date read from a saved ranking page, and the stock-master update from a
// code-list file.

#include <string>

namespace qarn::download {

/// "yyyymmdd" of the latest trading date, set by rankingdateread.
extern std::string rankingdate;

/// Reads the saved page: the first piece (lines cut again at line feeds) whose first 10
/// characters are a date gives rankingdate; today's date when none does.
void rankingdateread(const std::string& path);

/// Sets listing code, name, sector code, listing-type code and stock rank of every stock
/// of the code-list file that the master holds, rewrites qarn.sys and reloads the master.
/// A line whose numbers are not 16-bit whole numbers is passed over and listed in
/// refusedlines.
void codelistmasterupdate(const std::string& path);

}  // namespace qarn::download
