#pragma once
// The state of the intraday polling window that its run, the quote parsers and the
// stores share: the list of stocks polled, the stock or batch being fetched and where the
// batch parser goes on, and the names of the work files through which the fetch, the
// parsers and the stores hand the page and the quote on (all in the system folder).

#include <string>

#include "platform/table.h"

namespace qarn::download {

/// One stock of the polled list: its code text, listing code text and name text (in
/// double quotes), as they go into the quote line.
struct pollingentry {
    std::string code;
    std::string listingcode;
    std::string name;
};

/// Rows 1 to pollcount hold the stocks polled, in list order.
extern platform::Table<pollingentry> pollinglist;
extern int pollcount;
/// The most stocks a list may hold: the stock master's record count.
extern int polllimit;
/// The list index of the stock, or of the first stock of the batch, being fetched; 0
/// between passes.
extern int pollindex;
/// Stocks per request in batch mode.
extern int batchsize;
/// Entries of the current batch after its first.
extern int batchextra;
/// The page line at which the batch parsers look for the next stock; 1 before a batch.
extern int resumeline;
/// Set by the label parsers when they wrote a quote.
extern bool quotewritten;

/// The page as received, the page in code page 932, and the parsed quote for the minute
/// store (slot first) and for the daily store (date first).
inline constexpr const char* rawpagefile = "dailydatax.txt";
inline constexpr const char* pagefile = "dailydata.txt";
inline constexpr const char* minutequotefile = "dailyupdate.txt";
inline constexpr const char* dayquotefile = "dailyupdate2.txt";
/// systemfolder + name.
std::string pollingworkfile(const char* name);

/// Empties every value above (tests).
void resetpollingtables();

}  // namespace qarn::download
