#pragma once
// The first step of every web download run: the day's volumes of the three indices from
// the market-information site's member page (memberpage_host), and the run's market date
// from the ranking page (rankingpage_host).

#include <string>

#include "download/web_pages.h"

namespace qarn::download {

/// The page at the path of the market-information site's member host.
pageaddress memberpage(const std::string& path);

/// Sets marketvolumetotals from the member page, fetched again (three times at most) while
/// it gives no volume of 1001, and quotedate from the ranking page: its first date, today
/// when it shows none or cannot be fetched. Pages that could not be fetched are listed in
/// failedpages; the work files are yahoo/gyos_00_00_01.htm and yahoo/yahoodate.htm.
void marketpagesfetch();

}  // namespace qarn::download
