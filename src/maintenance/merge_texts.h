#pragma once
// Two merges of comma-separated texts: the two handbook texts of financial figures joined
// into one table of 18 figures per stock, and three columns of a converted text added to
// its running merge file in the minute folder.

#include <optional>
#include <string>

namespace qarn::maintenance {

/// Writes 四季報財務情報.txt beside the first handbook text: each stock line of the first
/// text (a four-digit code and six figures) with the twelve figures of its line in
/// 四季報財務情報２.txt of the same folder (0 where that has none). The message shown, or
/// nothing when the table was written.
std::optional<std::string> handbookmerge(const std::string& firstpath);

/// Adds fields 8 to 10 of each line of the text to the same line of minutefolder + "merge"
/// + its file name, or starts that merge file as a copy of the text. The failure, or nothing.
std::optional<std::string> columnmerge(const std::string& path);

}  // namespace qarn::maintenance
