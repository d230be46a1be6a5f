/*
 * Orders the loaded ranking rows, or the work copies of a run, by one value column. Both public
 * sorts hand their four sets to sortmarket, which picks one by the shared rankingmarketselect.
 */
#include "analysis/ranking/ranking_sorts.h"

#include "analysis/analysis_tables.h"
#include "common/heapsort.h"

namespace qarn::analysis {

namespace {

void sortbyvalue(RankingRows& rows, int count, int column, int descending)
{
    // at() throws for a column outside the row's values instead of reading past them.
    common::heapsortby(
        rows, count, [column](const rankingrecord& row) { return row.values.at(column); },
        descending != 0);
}

/// The set of the chosen market and its row count; nothing for an unknown market.
void sortmarket(const std::array<RankingRows*, 4>& sets, int allcount, int column, int descending)
{
    switch (rankingmarketselect) {
    case 0: sortbyvalue(*sets[0], allcount, column, descending); break;
    case 1:
    case 2:
    case 3:
        // The sets have the whole market at index 0, while the counts begin with market 1: market
        // 2 uses sets[2] and rankingmarketcounts[1].
        sortbyvalue(*sets[rankingmarketselect], rankingmarketcounts[rankingmarketselect - 1], column,
                    descending);
        break;
    default: break;
    }
}

}  // namespace

void rankingrowsort(int column, int descending)
{
    if (currentrankingheader.rowcount >= store::stockcount) {
        return;
    }
    sortmarket({&rankingrows, &rankingprimerows, &rankingstandardrows, &rankinggrowthrows},
               currentrankingheader.rowcount, column, descending);
}

void rankingworksort(int column, int descending)
{
    sortmarket({&rankingworkrows, &rankingworkprime, &rankingworkstandard, &rankingworkgrowth},
               rankingworkheader.rowcount, column, descending);
}

}  // namespace qarn::analysis
