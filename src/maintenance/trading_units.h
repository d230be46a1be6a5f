#pragma once
// The trading-unit list 売買単位.txt of the system folder: a line "code,short name,unit" a
// stock, the unit being the number of shares of one trading unit, "1" for a company without
// trading units, "?" when it is not known. Written from every stock's profile page or from
// the trading units held in memory.

#include <optional>
#include <string>
#include <string_view>

#include "maintenance/block_walk.h"
#include "platform/files.h"

namespace qarn::maintenance {

/// systemfolder + "売買単位.txt".
std::string tradingunitpath();

/// The unit a line of a profile page gives under its label: the part between the line's
/// first and second ">" begins (blanks collapsed) with "【単元株数】"; the text behind it up
/// to the next "<" is a number of shares with its counter ("1,000株" gives "1000"),
/// "単元株制度なし" ("1") or anything else ("?"). Nothing for a line without the label.
std::optional<std::string> tradingunitread(std::string_view line);

/// Rebuilds 売買単位.txt from the profile page of every stock of the master but the index
/// codes, in master order: a line for every line of the page that gives a unit. A page that
/// could not be fetched keeps the stock's lines of the old file and is named in
/// failedpages. The file is replaced when the run has ended; its failure is returned.
platform::WriteResult tradingunitdownload(const toolprogress& progress);

/// tradingunitdownload, then the pages that failed and a list that could not be written
/// shown in one warning each.
void tradingunitsfetch(const toolprogress& progress);

/// Rewrites 売買単位.txt from tradingunitlist, a line for every stock of the master, "?" for
/// a stock the list lacks. While the list is empty that would only write "?" everywhere:
/// the file is kept and the reason returned, as is the failure of the write.
std::optional<std::string> tradingunitlistwrite();

}  // namespace qarn::maintenance
