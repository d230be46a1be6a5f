#pragma once
// The long daily price history of every stock, index and exchange rate of the master, from
// the first source's daily history table pages (1983/01/01 to 2010/02/10, 165 pages a code),
// written as before/<code>.csv of the application folder. The reference stock 6501 comes
// first: its trading days are the calendar every other code's file is aligned to, and its
// week-date list (the first trading day of each week) is what the margin block file build
// reads.

#include <cstdint>
#include <string>
#include <vector>

#include "maintenance/block_walk.h"
#include "platform/dates.h"

namespace qarn::maintenance {

/// The week-date list the reference stock writes into the before folder.
inline constexpr const char* weekdatelistname = "信用データ作成用日付ファイル.txt";

/// Fetches the code's 165 pages and writes before/<code>.csv: for 6501 every row, and the
/// trading days and the week-date list from them; for another code one line per trading day
/// from its first matched row on, a day without trade repeating the last prices with
/// volume 0. A code without rows writes nothing. The failure (a page that failed its three
/// tries, a file not written: nothing is written then), or empty.
std::string dailyhistorydownload(std::int32_t code, std::vector<platform::DateTime>& tradingdates);

struct dailyhistoryoutcome {
    /// Why the run stopped at the reference stock, or empty.
    std::string failure;
    /// The codes whose download failed (their older files stay), each with its reason.
    std::vector<std::string> failed;
};
/// The reference stock, then every stock of the master that is neither deleted nor 6501.
dailyhistoryoutcome dailyhistoryrun(const toolprogress& progress);

}  // namespace qarn::maintenance
