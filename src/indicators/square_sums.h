#pragma once
// The sum of the squared deviations of closes from an average that the Bollinger band
// weighs: each deviation and its square taken in double and added in order, each sum
// stored as a float.

#include <span>

#include "store/price_tables.h"

namespace qarn::indicators {

/// Each close's squared deviation from average, the deviation and its square in double,
/// added to a float sum in order.
float squaresum(std::span<const store::dailybar> window, float average);

}  // namespace qarn::indicators
