#pragma once
// The company pages of a business newspaper's two sites (the settlement database of
// settlementdbpage_host, the company search of companysearchpage_host) for one stock or for
// every stock of the list file nikkei/accountfile.txt, each reduced to text lines and kept
// as nikkei/<kind folder>/<code>.txt of the application folder, where the stock note shows it.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/block_walk.h"

namespace qarn::maintenance {

/// The four kinds of the buttons "決算書", "会社概要", "業績・財務" and "投資指標".
inline constexpr int companypagekindcount = 4;
/// The code box's word for the list file.
inline constexpr std::string_view companylistword = "*accountfile";

/// The kind's caption beside the code box while a list runs it.
std::string companypagecaption(int kind);

/// The page text reduced to lines (download::tagtextlines): kind 0 from its first line,
/// kinds 1 to 3 after the line that begins "株価サーチ：".
std::vector<std::string> companypagelines(std::string_view text, int kind);

/// The warning for the code box's entry, or nothing when it names a code or the list.
std::optional<std::string> companyentrycheck(std::string_view entry);

/// Fetches the kind's page of every stock of the entry (a code, or the list file's codes in
/// its order) and writes each text file whole; a page that cannot be fetched keeps the
/// stock's earlier file and is named in failedpages, a code not in the master is reported
/// by the lookup and skipped. progress shows the code and the share of the list done;
/// listcaption the kind's caption in list mode. The failure that stopped the run (a list
/// file that is missing, a folder or file that cannot be written), or nothing.
std::optional<std::string> companypagedownload(std::string_view entry, int kind, const toolprogress& progress,
                                               const std::function<void(const std::string&)>& listcaption);

}  // namespace qarn::maintenance
