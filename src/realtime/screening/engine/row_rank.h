#pragma once
// The ranking of the registered stocks by one of their item values: the copy table sorted
// by the value, each stock's position found by a binary search in it.

#include <cstdint>

namespace qarn::realtime {

/// Sorts screeningwindow.registeredcopy (grown to the registered count + 1 rows) by item
/// value `key` (0 .. 7), ascending for order 0, descending otherwise. Equal values end in
/// the order the heap sort leaves them. Nothing is sorted while the registered count is
/// not below the stock master's record count.
void screeningrowsort(int key, std::int16_t order);

/// The position of `value` in the sorted copy: the row where the binary search meets it
/// (equal values can share a position), else where the search ends; 0 without registered
/// stocks.
int screeningrowrankfind(int key, std::int16_t order, float value);

/// Sets screeningwindow.rankposition of every registered stock from the ranking item
/// (realtimesettings.RealScreening[0] + 1) and the window's ranking order.
void screeningrowrank();

}  // namespace qarn::realtime
