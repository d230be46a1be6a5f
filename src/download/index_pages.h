#pragma once
// The US indices and the exchange rates brought from web pages into their <code>Data.txt
// files in the system folder, which the price import reads. controlchoice names the window
// that fetches: 1 the web download window, 2 the price-update window; with any other value
// nothing is fetched. A code whose pages could not be fetched keeps its file as it was and
// the pages are listed in failedpages.

#include <cstdint>
#include <string>

#include "platform/dates.h"

namespace qarn::download {

/// A pseudo-stock brought from a page: its code, its name with the enclosing double quotes
/// as the first line of its file carries it, and its symbol at the source.
struct pagestock {
    std::int32_t code;
    const char* name;
    const char* symbol;
};
extern const pagestock usindexstocks[4];
extern const pagestock fxratestocks[2];

/// Makes the market index (1001) the chart stock with its daily series as of today, then
/// brings 1051 to 1054 from their history pages.
void usindexupdate(std::int16_t controlchoice);
/// Brings 1061 and 1062 from the price table, from 100 trading days of the loaded daily
/// series (the market index) back.
void fxrateupdate(std::int16_t controlchoice);
/// The CME futures are not brought from any page: no fetch, no file.
void cmefuturesupdate(std::int16_t controlchoice);

/// Fetches the history page of the symbol and replaces <code>Data.txt with its rows, oldest
/// first. The blanks are removed from code in the caller's variable first.
void ushistorypagedownload(std::string& code, const std::string& name, const std::string& symbol,
                           std::int16_t controlchoice);
/// Fetches the two price-table pages of the symbol from start to today and replaces
/// <code>Data.txt with one row for every trading day of the loaded daily series from the
/// first fetched row to the last, a day the table lacks repeating the prices before it.
void pricetabledownload(std::int32_t code, const std::string& name, const std::string& symbol,
                        platform::DateTime start, std::int16_t controlchoice);

}  // namespace qarn::download
