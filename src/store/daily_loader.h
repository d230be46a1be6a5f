#pragma once
// Loading a stock's daily series from the block files: split adjustment, the as-of cut,
// the day the chart ends on, weeks and months, margin rows and trend lines. The full load
// of the chart stock, the second stock's load, and two reduced loads for runs over many
// stocks.

#include <optional>

#include "platform/dates.h"
#include "store/daily_blocks.h"

namespace qarn::store {

/// While set, the loads below read every stock's newest stored day (entry daysinlastblock
/// of the last block file) as these values, the files untouched: the provisional prices
/// of a pre-analysis. A stock the last block file does not hold keeps its empty days.
extern std::optional<dailyslot> provisionalnewestday;

/// The chart stock (its master row at currentstockindex) as of a date: every series and
/// counter of price_tables.h.
void dailypriceload(int dataslot, platform::DateTime asof);
/// The second stock (its master row at secondstockindex) on the chart stock's day axis:
/// secondbars, its weeks and months, its trend lines; the shared counters follow it. On the
/// day counted today without live data its series end where the chart stock's loaded last
/// end, on today or on the stored day before it, and every later load of another stock
/// (the chart stock's, a market pass's) ends the second's weeks and months where its own end.
void dailypriceloadsecond(int dataslot, platform::DateTime asof);
/// The chart stock without monthly series.
void dailypriceloadnomonthly(int dataslot, platform::DateTime asof);
/// The chart stock's daily bars alone.
void dailypriceloadbare(int dataslot, platform::DateTime asof);

/// The date of the newest stored trading day not after the as-of date, read from the date
/// records of the block files, which every stock shares; the first day's date when every
/// day lies after it; nothing when no day is stored. Loads no series.
std::optional<platform::DateTime> dailyaxisday(platform::DateTime asof);
/// The day index to end the chart on, for the newest day n after the as-of cut.
int displayendchoose(int n);

}  // namespace qarn::store
