#pragma once
// The filter days of the new-trade simulations, from the screening result files of one
// folder ("k" + yyyymmdd + one character + the 4-digit count of stocks found + ".txt"; only
// the names are read): a table of the daily counts by year in classes of ten, and the days
// that follow a peak of at least the filter count as the fourth day below half of it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/dates.h"

namespace qarn::maintenance {

/// One screening day: its date and the number of stocks it found.
struct screeningday {
    platform::DateTime date = 0;
    std::int32_t hits = 0;
};

/// The screening days of the folder's result file names, in ascending order of name.
std::vector<screeningday> screeningdays(const std::string& folder);

/// The year table: per year a line "yyyy" and eleven class lines (1-9, 10-19 ... 90-99,
/// 100 and more), written "0 ～ 9 ： n" ... "100 ～  ： n"; a count of 0 is in no class.
/// Without days, the year 1960 with eleven zero lines.
std::vector<std::string> filtercounttable(const std::vector<screeningday>& days);

/// The filter days, "yyyy/mm/dd" each: after a new peak of at least the filter count, the
/// fourth day whose count lies below half the peak, which ends the run.
std::vector<std::string> filterdaylines(const std::vector<screeningday>& days, std::int32_t filtercount);

/// Writes appfolder + "simulation/フィルター銘柄数.txt" and
/// "simulation/新規売買シミュレーション対象日.txt" from the result files of the folder
/// (created when missing). The message when the folder is missing or a file failed.
std::optional<std::string> filterdaysmake(const std::string& appfolder, const std::string& folder,
                                          std::int32_t filtercount);

}  // namespace qarn::maintenance
