/*
 * Sorts the received stocks by one item and finds where other values would stand in that order.
 * The search relies on the sort: item, direction and ranked count have to match those of the last
 * receivedstocksort, or the places are meaningless.
 */
#include "realtime/ranking/live_ranking_order.h"

#include <algorithm>
#include <utility>

#include "common/heapsort.h"
#include "store/binary_search.h"

namespace qarn::realtime {

namespace {

float itemvalue(const rankingstockrow& row, int item)
{
    // An item outside 0 to rankingitemcount counts as 0 for each row instead of reading past the
    // array.
    return item >= 0 && item <= rankingitemcount ? row.itemvalues[static_cast<std::size_t>(item)] : 0;
}

}  // namespace

void receivedstocksort(rankingtable& rows, int item, std::int16_t order)
{
    // Stable, so rows keep their relative order on both sides; `ranked` then marks the end of the
    // part that is sorted.
    const auto ranked = std::stable_partition(rows.begin(), rows.end(), [](const rankingstockrow& row) {
        return row.inscope;
    });
    const bool descending = order != 0;
    const auto value = [&rows, item](long long position) {
        // The sort and the search count positions from 1, the vector from 0.
        return itemvalue(rows[static_cast<std::size_t>(position - 1)], item);
    };
    common::heapsort(
        ranked - rows.begin(),
        [&](long long i, long long j) { return descending ? value(i) < value(j) : value(j) < value(i); },
        [&rows](long long i, long long j) {
            std::swap(rows[static_cast<std::size_t>(i - 1)], rows[static_cast<std::size_t>(j - 1)]);
        });
}

int rankpositionsearch(const rankingtable& rows, int rankedcount, int item, std::int16_t order, float value)
{
    // The cap keeps the search inside the table when rankedcount exceeds its size.
    const int count = std::min(rankedcount, static_cast<int>(rows.size()));
    return store::binarystoprow(
        count, value, [&rows, item](int position) { return itemvalue(rows[static_cast<std::size_t>(position - 1)], item); },
        order != 0);
}

std::vector<int> registeredranksfill(const rankingtable& registered, const rankingtable& received,
                                     int rankedcount, int item, std::int16_t order)
{
    std::vector<int> ranks;
    ranks.reserve(registered.size());
    for (const rankingstockrow& row : registered) {
        ranks.push_back(rankpositionsearch(received, rankedcount, item, order, itemvalue(row, item)));
    }
    return ranks;
}

}  // namespace qarn::realtime
