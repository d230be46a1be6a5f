#pragma once
// The current margin balances of every margin-trading stock, from the quote pages of the
// market-information site's member area (memberpage_host + "/cgi-bin/member/quote.cgi?search="
// + the code), written as the day's margin update file credit/data/S<yyyymmdd>.txt; and the
// check on the reference stock 6501 whether the site shows balances newer than the stored ones.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "maintenance/block_walk.h"

namespace qarn::maintenance {

/// The sell and buy balances of a quote page as written ("--" read as "0").
struct pagebalances {
    std::string sell;
    std::string buy;
};
/// The balances of the page's first balance row (a line whose text before its first ">"
/// is "<tr bgcolor=#ffffff") that gives two numbers; nothing for a page without one, such
/// as a login page.
std::optional<pagebalances> balancesread(std::string_view page);

/// True when the reference stock's page shows balances other than its newest stored week,
/// by the last week that repeats the week before it; also when 6501 has no stored weeks.
bool marginnewcheck();

struct margindownloadoutcome {
    std::string failure;  // the update file could not be written
    std::string output;
    int tried = 0;
    int fetched = 0;
    std::vector<std::string> missing;  // codes whose page gave no balances in three tries
};
/// Fetches every margin-trading stock's page (three tries) and writes the update file.
margindownloadoutcome margindownload(const toolprogress& progress);

}  // namespace qarn::maintenance
