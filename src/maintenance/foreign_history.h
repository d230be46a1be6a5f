#pragma once
// The daily price history of a foreign stock or index from the international finance
// site's history-table server (worldhistorypage_host): one day's row of a Chinese or Hong
// Kong index appended to the day's price file, the whole history of a symbol over the
// Chinese trading days, and the whole history of a US stock over the US trading days,
// written into usahtml/<ticker>.csv for every ticker of a list.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "maintenance/block_walk.h"
#include "maintenance/foreign_pages.h"
#include "platform/dates.h"

namespace qarn::maintenance {

/// The query of both page kinds for the span: a to c the first day (month − 1, "dd",
/// year), d to f the last, g=d and s the symbol.
std::string historyquery(platform::DateTime first, platform::DateTime last, const std::string& symbol);

/// A row of a history table page: its date (none when it cannot be read) and open, high,
/// low, close and volume, each none when its cell is no number.
struct foreignrow {
    std::optional<platform::DateTime> date;
    std::array<std::optional<double>, 5> values;

    bool complete() const;
};

struct foreignhistorypage {
    std::vector<foreignrow> rows;
    /// The page shows its "Next … Records" mark.
    bool next = false;
};

/// The rows of a history table page in page order (newest first). With skipafterrow, the
/// scan of a line goes on 23 pieces after a complete row's date.
foreignhistorypage historytablerows(const std::vector<std::string>& lines, bool skipafterrow);

/// A line of the day's price file: code, listing kind, name, open, high, low, close and
/// the volume in thousands; all five "0" when any of them is zero.
std::string quoteline(const std::string& code, const std::string& kind, const std::string& name,
                      const std::array<double, 5>& values);

/// Appends to the day's price file the symbol's row of the last Chinese trading day.
void chinadayappend(const foreignlists& lists, const std::string& code, const std::string& kind, const std::string& name,
                    const std::string& symbol, std::vector<std::string>& dayfile, std::vector<std::string>& failed);

/// Writes <code>.csv in the application folder: the symbol's rows merged over the Chinese
/// trading days, a day without a row repeating the last prices (an index, industry code
/// 250, also its volume; a stock volume 0).
foreignoutcome chinacsvmake(const foreignlists& lists, const std::string& code, const std::string& industry,
                            const std::string& name, const std::string& symbol);

/// The day lines of a US history CSV over the trading days: from the first day with
/// prices, a day without a row repeating the last prices with volume 0.
std::vector<std::string> usahistorylines(const std::vector<platform::DateTime>& days,
                                         const std::vector<std::string>& csvlines);

/// Writes usahtml/<ticker>.csv over the US trading days; a ticker that cannot be a file
/// name is refused.
void usacsvmake(const foreignlists& lists, const std::string& ticker, const std::string& name, foreignoutcome& outcome);

/// The whole history of every ticker of the list file: the US trading days read from
/// usahtml/usagetday.txt first.
foreignoutcome usahistoryrun(foreignlists& lists, const std::string& listpath, const toolprogress& progress);

}  // namespace qarn::maintenance
