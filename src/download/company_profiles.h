#pragma once
// Company profiles collected again for a list of stocks: each stock's web address from the
// first portal's profile page (quoteprofilepage_host), its registered name, reading and
// address from the second portal's (profilepage_host), appended to 銘柄情報.txt, and
// 企業url.txt rebuilt for every stock of the master.

#include <cstdint>
#include <string>

#include "platform/files.h"

namespace qarn::download {

/// Collects the profiles of the stocks of the list file (lines "code,name,...": a code of
/// four digits and a name). controlchoice names the window that fetches: 0 the web
/// download, 1 the user maintenance, 2 the system maintenance window; any other value
/// fetches and changes nothing, and so does a list without a stock line. A stock whose page
/// gives a name, a reading (neither "-") and its "URL" label gets a line in 銘柄情報.txt
/// and its new address; one whose profile page could not be fetched keeps its address.
/// Pages that could not be fetched are listed in failedpages. Returns the failure of a file
/// that could not be written.
platform::WriteResult companyprofilecollect(const std::string& listpath, std::int16_t controlchoice);

}  // namespace qarn::download
