#pragma once
// The float sums of the closes that the series forms of the indicators share. A float sum
// of whole numbers whose partial sums stay below 2^24 is exact in any order, so a running
// sum (the newest term added, the oldest taken off) then equals the window added up from
// its first bar, as the per-bar forms add it.

#include <span>
#include <vector>

#include "store/price_tables.h"

namespace qarn::indicators {

/// True when every close is a whole number and terms x the largest close stays below 2^24:
/// a running sum of that many closes (or of moves between them) is then exact.
bool runningsumexact(std::span<const store::dailybar> bars, double terms);

/// For each 0-based end from n - 1 on, the float sum of the closes end - n + 1 .. end
/// added from the first, bit for bit; 0 before that. n must be at least 1.
std::vector<float> closewindowsums(std::span<const store::dailybar> bars, int n);

}  // namespace qarn::indicators
