#pragma once
// The announced stock splits and reverse splits of one month, read from the two list pages
// of the broker's site (brokerpage_host) and appended to the split list 株式分割.txt.

#include <cstdint>

#include "platform/dates.h"
#include "platform/files.h"

namespace qarn::download {

/// Appends to 株式分割.txt of the system folder a line "code,name,ratio,yyyy/mm/dd" for each
/// row of the split and reverse-split pages whose rights date lies in the month of
/// monthdate; the ratio is new shares per old share. Rows without their four lines, codes
/// not of four characters, dates outside the month or no dates, and ratios that are not
/// two numbers or whose old number is 0 are passed over. A page that could not be fetched
/// adds nothing and is named in failedpages. clientchoice 0 fetches and appends nothing.
/// The file is replaced whole, the old lines kept; the caller reloads and rewrites the
/// split list (splitlistload, splitlistsave). Returns the failure of the write.
platform::WriteResult stocksplitdownload(std::int16_t clientchoice, platform::DateTime monthdate);

}  // namespace qarn::download
