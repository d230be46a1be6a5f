/*
 * Turns sorted or registered ranking rows into grid lines, twenty to a page. Both page builders
 * take their line count from rankingpagelines and hand each row with its place text to
 * rankinggridlinefill; they differ in where a page starts and how the place is found.
 */
#include "realtime/ranking/ranking_grid_text.h"

#include <algorithm>

namespace qarn::realtime {

rankinggridline rankinggridlinefill(const std::string& place, const rankingstockrow& row,
                                    const std::array<std::string, rankingitemcount>& items)
{
    return gridlinefill(place, row.code, row.name, row.masterindex, row.itemvalues, items);
}

int rankingpagelines(int count, int first)
{
    // With 47 rows, a page that starts after 40 has 7 lines; after 80 the difference is -33 and
    // the clamp gives 0.
    return std::clamp(count - first, 0, rankinggridlines);
}

std::vector<rankinggridline> rankinggridpage(int grid, const rankingtable& sorted, int rankedcount,
                                             const std::array<std::string, rankingitemcount>& items)
{
    const int first = rankinggridlines * grid;
    // The smaller of the two counts keeps the index below inside sorted.
    const int lines = rankingpagelines(std::min(rankedcount, static_cast<int>(sorted.size())), first);
    std::vector<rankinggridline> page;
    for (int r = 1; r <= lines; ++r) {
        page.push_back(rankinggridlinefill(std::to_string(first + r), sorted[static_cast<std::size_t>(first + r - 1)],
                                           items));
    }
    return page;
}

std::vector<rankinggridline> registeredgridpage(int scroll, const rankingtable& registered,
                                                const std::vector<int>& ranks, const rankingscope& scope,
                                                const std::array<std::string, rankingitemcount>& items)
{
    std::vector<rankinggridline> page;
    if (!scope.selected()) {
        return page;
    }
    const int lines = rankingpagelines(static_cast<int>(registered.size()), std::max(scroll, 0));
    for (int k = 1; k <= lines; ++k) {
        const auto i = static_cast<std::size_t>(std::max(scroll, 0) + k - 1);
        const rankingstockrow& row = registered[i];
        // ranks runs parallel to registered; a row past its end counts as unranked instead of
        // reading beyond it.
        const std::string place = rankinginscope(scope, row) && i < ranks.size() ? std::to_string(ranks[i])
                                                                                   : std::string(outofrankingtext);
        page.push_back(rankinggridlinefill(place, row, items));
    }
    return page;
}

}  // namespace qarn::realtime
