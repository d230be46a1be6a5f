#pragma once
// The day's prices of the Hong Kong and Chinese B-share stocks, read from the list pages of
// the China-stock service (chinapage_host), market by market and page by page, into the
// price file chinahtml/C<yyyymmdd>.txt of the application folder, dated by the run's day.

#include <string>
#include <vector>

#include "platform/files.h"

namespace qarn::download {

/// Writes the price file from the service's stock lists: the date line, then a line per
/// listed stock, "code,market,"name",open,high,low,close,volume" (the code six digits, the
/// volume in thousands of shares; all five 0 when a price or the volume is 0). A market's
/// pages are read while each shows its next-page link, 100 at most; a page that could not
/// be fetched ends its market and is named in failedpages. The file is replaced whole at
/// the end; its failure is returned.
platform::WriteResult chinapricesfetch();

/// The same from the service's second set of lists, whose lines carry the second name
/// after the name: "code,market,"name","second name",open,high,low,close,volume".
platform::WriteResult chinapricesfetch2();

/// The path of page n of a market's list in the second set of lists ("NSHB", ...).
std::string chinalistpath(const std::string& market, int page);
/// The rows of one page of the second set of lists as "code,list,"name","second name""
/// (the code six digits) appended to out; true when the page links to a next one.
bool chinalistnames(const std::vector<std::string>& lines, int listnumber, std::vector<std::string>& out);

}  // namespace qarn::download
