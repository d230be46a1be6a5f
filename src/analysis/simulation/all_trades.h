#pragma once
// The trades of a whole simulation run looked at as one account: ordered by exit date, the
// equity curve's peak, the largest drawdown and the time it took to recover (the flat
// period), the longest winning and losing streaks; written as the all-stock trade list
// "シミュレーション全銘柄の損益データ.csv" with its evaluation by period
// "シミュレーション全銘柄の期間別評価.csv" in the folder simulation/ below the application folder.
//
// Profits +10, -5, -3, +20, -2 closing on d1..d5: equity peaks at 10 on d1, falls to 2
// (drawdown 8 from d1) and makes a new peak on d4, so the flat period runs from d1 to d4.
// A largest drawdown never made up leaves flatdays at -999 and the flat period starting at
// its peak.

#include "analysis/simulation/simulation_records.h"
#include "platform/files.h"

namespace qarn::analysis {

inline constexpr const char* alltradesfile = "simulation/シミュレーション全銘柄の損益データ.csv";
inline constexpr const char* allperiodsfile = "simulation/シミュレーション全銘柄の期間別評価.csv";

/// Orders the trade list ascending by exit date with the program's heap sort; trades with
/// one exit date come in the order that sort leaves them.
void tradelistsort(simulationrunstate& state);

/// Orders the trade list and sets the account figures of the state from it. With at least
/// one trade, writes the two all-stock files below `root` (the application folder or a
/// run's resultroot), replacing older ones;
/// without one, writes nothing and leaves the dates as they were. The files are not flushed
/// to disk: the run does so at its end. Fails, naming the file, when a file cannot be written.
[[nodiscard]] platform::WriteResult alltradesput(simulationrunstate& state, const std::string& root);

}  // namespace qarn::analysis
