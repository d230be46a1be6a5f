#pragma once
// What the foreign market tools of the system maintenance window share: the lists the
// window keeps between their runs, the page fetch of a run (a page that failed its three
// requests reads as an empty page and is listed at the end), the parts of a page line, the
// trading-day lists and the file names taken from lists and pages.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_split.h"
#include "download/web_pages.h"
#include "platform/dates.h"

namespace qarn::maintenance {

/// The lists the foreign tools keep while the system maintenance window is open.
struct foreignlists {
    /// Members of the Hang Seng index, the H shares and the red chips, refilled by each
    /// China code-list run.
    std::vector<std::int32_t> hangsengcodes;
    std::vector<std::int32_t> hsharecodes;
    std::vector<std::int32_t> redchipcodes;
    /// The Chinese trading days, oldest first: the last is the day of the day's price file.
    std::vector<platform::DateTime> chinadatelist;
    /// The part of the quote page at which the next row search starts.
    std::size_t chinaquotecursor = 1;
    /// The index's trade date read from its quote row.
    platform::DateTime chinaindexdate = 0;
    /// The US trading days, oldest first.
    std::vector<platform::DateTime> usadatelist;
};

/// What a foreign tool's run reports at its end.
struct foreignoutcome {
    /// Why nothing was written (a host not set, a missing list), or empty.
    std::string failure;
    /// The pages that could not be fetched: each read as an empty page.
    std::vector<std::string> failedpages;
    /// Names refused as file names: nothing was written for them.
    std::vector<std::string> refusednames;
    /// List lines that could not be read: nothing was fetched for them.
    std::vector<std::string> refusedlines;
};

/// appfolder + the folder name + "/", made when it is missing.
std::string foreignfolder(const std::string& name);

/// The page's bytes, saved first to the page file; a page whose three requests fail is an
/// empty page, its address added to failed.
std::string pagefetchsaved(const download::pageaddress& page, const std::string& pagefile,
                           std::vector<std::string>& failed);

/// A host setting: its key and its value.
struct hostsetting {
    const char* key;
    const std::string& host;
};
/// The key to set of the first host that is empty, else nothing.
std::optional<std::string> hostunset(std::initializer_list<hostsetting> hosts);

/// Text of part k (1-based) of a line cut at ">": the part up to its first "<"; empty
/// beyond the last part.
std::string parttext(const common::TextParts& parts, long long k);

/// A symbol or ticker as it goes into a query: letters, digits and "^ , = . - _ ~" as they
/// are, every other byte as %XX, so that no list or page adds keys to the query.
std::string queryvalue(std::string_view text);

/// A name that may stand as a file name: letters, digits and ". - ^ = _" only.
bool safefilename(std::string_view name);

/// The dates of a trading-day list, one a line, oldest first; a missing or empty list, or
/// a line that is not a date, gives the failure.
std::optional<std::vector<platform::DateTime>> daylistread(const std::string& path, std::string& failure);

/// The lines of a list file as UTF-8; a missing file gives the failure.
std::optional<std::vector<std::string>> listfileread(const std::string& path, std::string& failure);

}  // namespace qarn::maintenance
