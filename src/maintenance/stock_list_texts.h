#pragma once
// The stock lists of the market written as texts of code-list lines: the nine lists of the
// system folder (by market section, sample stocks, loan and Nikkei 225 stocks, all stocks
// with their data slots), the one list of the stocks of a code file, and the 47 lists of
// the patrol folder that the serial display steps through. The kana index is in reading
// order again on every way out.

#include <optional>
#include <string>
#include <vector>

#include "maintenance/block_walk.h"

namespace qarn::maintenance {

/// The nine lists in the system folder, each headed by today's "yyyymmdd": the kana index
/// walked in code order or in its reading order, an entry skipped when its code is the
/// previous entry's or a deleted stock's. A file that cannot be written is the message.
std::optional<std::string> stocklisttexts(bool codeorder, const toolprogress& progress);

/// 日経２２５銘柄.txt (kind 5) or 貸借銘柄.txt (kind 4) in the system folder: the line of the
/// first kana index entry of each code of the code file, in the file's order, with that
/// listing kind. Lines of the code file that are no number are skipped and put in skipped.
std::optional<std::string> stocklisttextofcodes(const std::string& codefile, bool nikkei225,
                                                std::vector<std::string>& skipped, const toolprogress& progress);

/// The 47 lists of appfolder + "patrol/" (created when missing), each headed by its title
/// line "T:..." and the date line "D:yyyy/mm/dd", in code order, then the two stock-ID
/// lists.
std::optional<std::string> patrollists(const toolprogress& progress);

}  // namespace qarn::maintenance
