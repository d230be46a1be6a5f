#pragma once
// What the page imports of the price update add to the page reading of web_pages.h: a
// fetch that records what could not be fetched (failedpages, download_tables.h), the
// warning naming it, and the date forms of the pages.

#include <optional>
#include <string>
#include <string_view>

#include "download/web_pages.h"
#include "platform/dates.h"

namespace qarn::download {

/// The page at the address, three requests at most (pagerequest); when every request
/// failed, nothing, and the address with the reason is added to failedpages.
std::optional<std::string> pagefetchreported(const pageaddress& page);

/// Shows failedpages in one warning, each failure once, and empties it; nothing when it is
/// empty.
void failedpagesshow();

/// A date as the pages write it: the forms of platform::parseDate, "2026年12月15日" and
/// "Dec 15, 2026" (month names in English, full or their first three letters or more).
std::optional<platform::DateTime> pagedate(std::string_view text);

/// A date of three parts at "-", one of them an English month name, the first number the
/// year and the other the day: "10-May-05" is 2010/05/05, "05-10-May" 2005/05/10 (a year of
/// two digits falls in 1930 to 2029).
std::optional<platform::DateTime> dashmonthdate(std::string_view text);

}  // namespace qarn::download
