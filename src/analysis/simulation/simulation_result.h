#pragma once
// The bookkeeping step of the trading simulator. The run hands it every closed trade; it
// prices both sides with the fee table and the tax settings, keeps the stock's and the
// run's sums, appends the trade to the trade list and builds the files of the run in the
// folder simulation/ below the application folder:
//   the report (title, a block per trade, a total block per stock, the run's total block),
//   one trade file per stock, "<short name>(<code>)の損益データ.csv", with its evaluation by
//   period (and, for the index codes 1001, 1005 and 1006, its price-range tables),
//   the result list that the daily chart marks trade days from, and
//   in a parameter sweep, one summary row per value.
// A stock's trade file is written when the stock ends, the report, the result list and the
// summary when the run ends, each whole.

#include <cstdint>
#include <string>

#include "analysis/simulation/simulation_records.h"
#include "platform/files.h"

namespace qarn::analysis {

enum class resultmode : std::int16_t {
    /// The run has started: the report's title and the result list's head.
    runstart = 0,
    /// A long trade closed: bought at the entry, sold at the exit.
    longtrade = 1,
    /// A short trade closed: sold at the entry, bought back at the exit.
    shorttrade = 2,
    /// A stock's day loop ended (with or without trades).
    stockend = 99,
    /// The last stock ended: the all-stock pass, the run's total and the summary row.
    runend = 999,
};

/// One step of the run's bookkeeping, reading the trade in progress and the options from
/// the state. Fails, naming the file, when a file of the run cannot be written.
[[nodiscard]] platform::WriteResult simulationresultput(simulationrunstate& state, resultmode mode);

/// The short name as it stands in a file name: path separators, control characters and a
/// dot at the start become "_", so that the name never leaves the folder.
std::string tradefilename(const std::string& shortname);

}  // namespace qarn::analysis
