#pragma once
// The lines of the six ranking grids: the texts of the ten used cells of a line (place,
// code, short name, items 1 to 7) and the text colours of its cells, a page of twenty lines
// at a time.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "realtime/ranking/ranking_rows.h"
#include "realtime/screening/engine/grid_line.h"

namespace qarn::realtime {

constexpr int rankinggridlines = 20;
constexpr int rankinggridcolumns = gridlinecolumns;
inline constexpr std::string_view outofrankingtext = "ﾗﾝｸ外";

using rankinggridline = gridline;

/// The line of a row with `place` in column 0 ("1", "117" or "ﾗﾝｸ外"), under the seven
/// item names of the headings.
rankinggridline rankinggridlinefill(const std::string& place, const rankingstockrow& row,
                                    const std::array<std::string, rankingitemcount>& items);

/// The number of filled lines of a page that starts after `first` of `count` rows (0 .. 20).
int rankingpagelines(int count, int first);

/// Lines 1 to 20 of ranking grid `grid` (0 .. 4, places 20 × grid + 1 on) over the sorted
/// rows, of which the first `rankedcount` are ranked; the lines past them are left out.
std::vector<rankinggridline> rankinggridpage(int grid, const rankingtable& sorted, int rankedcount,
                                             const std::array<std::string, rankingitemcount>& items);

/// Lines 1 to 20 of the registered grid from registered row `scroll` + 1 on: the place of
/// each row, or "ﾗﾝｸ外" when it is outside the scope. Empty without a selection.
std::vector<rankinggridline> registeredgridpage(int scroll, const rankingtable& registered,
                                                const std::vector<int>& ranks, const rankingscope& scope,
                                                const std::array<std::string, rankingitemcount>& items);

}  // namespace qarn::realtime
