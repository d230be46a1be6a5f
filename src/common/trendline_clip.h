#pragma once
// Fitting a stored trend line into the shown part of a chart: the straight line through
// its two anchors (over bar positions, not calendar time) is walked over the shown bars,
// and the first and the last bar at which it lies strictly inside the pane's price scale
// become the ends of the segment the chart draws.

#include "platform/dates.h"
#include "platform/numbers.h"

namespace qarn::common {

/// Fills trendlinefirstdate/-price and trendlinelastdate/-price (common_tables.h), -999
/// where nothing was found, and answers whether both ends were found. On series 0 to 3 the
/// first point is the oldest passing bar, on the minute chart (series 4, walked newest
/// first) the newest passing slot. Without ShowTrendlineExtension the line runs only
/// between its anchors.
bool trendlineclip(platform::DateTime date1, platform::Money price1, platform::DateTime date2,
                   platform::Money price2, int series);

}  // namespace qarn::common
