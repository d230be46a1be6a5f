#pragma once
// The sell and buy orders of foreign-affiliated securities houses, day by day, from two
// pages of a market-information site (the previous month's and the current one) into
// ForeignCapitalOrder.txt in the system folder, which the price import reads.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "download/web_pages.h"

namespace qarn::download {

/// Rebuilds ForeignCapitalOrder.txt from the page of the month before the newest trading
/// month (the month of the chart stock's newest daily bar) and the current page, in that
/// order. controlchoice names the window that fetches (1, 2, 3; another non-zero value
/// acts as 1); 0 fetches nothing. When neither page could be fetched the file is left as it
/// was; the pages that failed are listed in failedpages.
void foreignorderdownload(std::int16_t controlchoice);

/// The lines "yyyy/mm/dd,sell,buy" of the table rows of one page: the address is the page's
/// followed by yearmonth ("yyyymm"); an empty yearmonth asks for the current page and is
/// set to the newest trading month. Nothing when the page could not be fetched.
std::optional<std::vector<std::string>> importforeignfundingpage(std::int16_t controlchoice,
                                                                 pageaddress page,
                                                                 std::string& yearmonth);

}  // namespace qarn::download
