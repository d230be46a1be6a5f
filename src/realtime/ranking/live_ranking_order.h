#pragma once
// The order of the ranking: the received rows sorted by the key item, the places of the
// registered stocks searched in that order.

#include <cstdint>
#include <vector>

#include "realtime/ranking/ranking_rows.h"

namespace qarn::realtime {

/// Puts the rows in scope first (in their present order) and sorts them in place by item
/// value `item` (1 .. 7; 0 the spare value), ascending for order 0, descending otherwise,
/// with the program's heap sort; the rows outside the scope follow, unranked.
void receivedstocksort(rankingtable& rows, int item, std::int16_t order);

/// The place of `value` among the first `rankedcount` rows as last sorted; 0 when none.
int rankpositionsearch(const rankingtable& rows, int rankedcount, int item, std::int16_t order, float value);

/// The place of every registered row's value of the item among the ranked rows.
std::vector<int> registeredranksfill(const rankingtable& registered, const rankingtable& received,
                                     int rankedcount, int item, std::int16_t order);

}  // namespace qarn::realtime
