#pragma once
// Tools over comma-separated list texts of the application folder: the sort of a price
// list or a kana-order stock list by code (plain and with the sample stocks first), the
// kana-order list cut to the stocks the price list holds, the list of daily price files
// of a date list, and the removal of the last line of stocks' margin CSV files.

#include <optional>
#include <string>
#include <vector>

#include "maintenance/block_walk.h"

namespace qarn::maintenance {

/// The price-list layout (fields 1 to 9) or the kana-order layout (fields 1 to 8).
enum class sortlayout { raravido, kana };

/// Sorts the list at the path by its first field and writes the lines of codes that are
/// neither deleted nor repeated, blanks removed, to the layout's sorted file and its
/// sample-first file (and, for the price list, the copy the price update reads). The
/// failure's text, or nothing.
std::optional<std::string> csvtextsort(const std::string& path, sortlayout layout, const toolprogress& progress);

/// Writes 選択５０音順ソートデータ.txt: the sample-first kana-order list's heading and the
/// lines of the stocks that the sample-first price list also holds, in its order.
std::optional<std::string> alldataindex(const toolprogress& progress);

/// Writes data/updatefile.txt of the system folder: for each line of the date list, the
/// path of the daily price file data/K<yyyymmdd>.TXT of the date in its first field.
std::optional<std::string> updatefilelist(const std::string& path);

struct lastlineoutcome {
    std::string failure;
    /// Codes of the list without a margin CSV file, and list lines that name no
    /// four-digit code.
    std::vector<std::string> missing;
    std::vector<std::string> refused;
};
/// Rewrites the margin CSV file of every code of the list without its last line; the
/// list's date lines (6 or 8 characters) are passed over.
lastlineoutcome lastlineremove(const std::string& listpath, const toolprogress& progress);

}  // namespace qarn::maintenance
