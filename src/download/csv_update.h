#pragma once
// The per-stock CSV files beside the store: each stock's daily file and weekly file in the
// folders of the settings csvday_dir and csvweek_dir, kept up to date from the day's price
// file, and the log of the new listings met.

#include <string>
#include <vector>

namespace qarn::download {

/// Appends the day of the file at importfilepath to every listed stock's daily file, then
/// merges it into the stock's current week of its weekly file or starts a new week. A line
/// whose code is not four digits is passed over and listed in refusedlines. Each file is
/// written once, the whole pass as one change through the import's journal: a failure or a
/// crash half-way puts every file back.
void csvupdate();
/// The same over the lines of that file as readtextlines read them.
void csvupdate(const std::vector<std::string>& lines);

}  // namespace qarn::download
