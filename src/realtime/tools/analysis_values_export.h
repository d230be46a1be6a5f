#pragma once
// The analysis-value file 株ぽるてむリアルタイム分析項目値.txt, rebuilt from daily analysis
// for the real-time screening formulas, which read it back through itemvaluesload
// (screening_inputs.h). The file holds, as "number,value,caption" lines, the values of
// daily analysis items of fourteen market instruments, then the user's rows
// "number,value,caption,formula,stock code", whose values every rebuild works out again
// over the daily series of their stocks.

#include <functional>
#include <optional>
#include <string>

namespace qarn::realtime {

/// Rebuilds the file in the application folder. Each instrument and each user row's stock
/// is made the chart stock in turn with its daily series loaded as of today (a run of rows
/// of one stock shares a load), and the chart stock of the start is put back at the end.
/// A line that yields no value is kept as it stood: a user row short of data, a row whose
/// stock the master lacks (its message is shown once), any line not shaped as a row; the
/// old instrument lines give way to the new ones. yield runs before each instrument and
/// row. Nothing when the file was written; else the message, the old file left whole.
std::optional<std::string> analysisvaluesexport(const std::function<void()>& yield);

}  // namespace qarn::realtime
