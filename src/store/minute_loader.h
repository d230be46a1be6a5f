#pragma once
// Loading one stock's minute series from the minute-bar day files: for every shown day
// the stock's record of the day's .dat, .da1 and .da2 files is cut into bars of the
// series' length, split-adjusted and packed. While the newest traded bar is still the one
// the last build packed, only that packed bar is refreshed.

#include <cstdint>

namespace qarn::store {

/// The chart stock (its master row at currentstockindex) at minutesperbar minutes, with
/// the previous day's daily values.
void minutebarload(int dataslot);
/// The chart stock at minutesperbarx minutes.
void minutebarloadx(int dataslot);
/// The chart stock at minutesperbary minutes.
void minutebarloady(int dataslot);
/// The second stock (its master row at secondstockindex) at minutesperbar minutes, with
/// its previous day's daily values.
void minutebarloadsecond(int dataslot);

/// Repacks the loaded base series and takes its previous-day values again.
void minuteindexrebuild();
/// Repack the loaded X and Y series; return the new packed counts.
std::int32_t minuteindexrebuildx();
std::int32_t minuteindexrebuildy();

}  // namespace qarn::store
