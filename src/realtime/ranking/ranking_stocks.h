#pragma once
// The two stock tables of the ranking: the stocks received on a minute-file day, from its
// day summary, and those of them that the registered-stock file names.

#include <string>

#include "realtime/ranking/ranking_rows.h"

namespace qarn::realtime {

/// The rows of every computer block 1 to 100 of the day summary at `path`, block 1 first,
/// each in its row order; a stock received by two computers is listed twice. A code the
/// stock master lacks is left out. A missing or unreadable summary gives no rows; the file
/// is read only and never created.
rankingtable receivedstocksload(const std::string& path);

/// A copy of the first received row of each stock line's code in the registered-stock file,
/// in file order (a code on two lines twice); lines without a 4-digit code and codes not
/// received add nothing. No rows for an empty path, a missing file or no received stocks.
rankingtable registeredstocksload(const std::string& path, const rankingtable& received);

/// The caption of the button that edits the registered stocks: "変更..." while the path box
/// holds a path, else "追加...".
std::string registeredstockseditcaption(const std::string& pathbox);

}  // namespace qarn::realtime
