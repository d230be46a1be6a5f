#pragma once
// The evaluation of a file of closed trades by period: one line for every calendar month and
// every calendar year in which trades closed (in file order, so a month met again after
// another opens a second line), then one line for the whole period. Each line counts the
// winning, losing and even trades and gives the win rate, gross profit and loss, the net,
// the profit factor, the average win and loss and the payoff ratio.
//
//     日付,勝ちトレード数,...,ペイオフレシオ
//     2024年03月,1,2,0,3,33.33,1000,-500,500,2,1000,-250,4
//     2024年,1,2,0,3,33.33,1000,-500,500,2,1000,-250,4
//     全期間,1,2,0,3,33.33,1000,-500,500,2,1000,-250,4
//
// A line counts when its profit field is a number and its date field a date, either
// "yyyy/mm/dd" or "yyyy年mm月dd日"; any other line (the header) is skipped.

#include <string>

#include "platform/files.h"

namespace qarn::analysis {

/// Evaluates the trades of `inputpath` into `outputpath` (replaced whole, flushed to disk as
/// `lasting` says), reading the exit date from field `datecolumn` and the profit from field
/// `profitcolumn` (fields numbered from 1). Fails, naming the file, when the input cannot
/// be read or the output cannot be written.
[[nodiscard]] platform::WriteResult periodevaluationput(const std::string& inputpath, const std::string& outputpath,
                                                        int datecolumn, int profitcolumn,
                                                        platform::Lasting lasting = platform::Lasting::now);

}  // namespace qarn::analysis
