#pragma once
// Scans over a range of one stock's minutes (slots 1 .. 1440 of a minute-bar day record):
// the first open, the highest high, the lowest low and the newest close. A minute holds
// data when its volume is not -1; each scan gives 0 when no minute of the range does.

#include "store/minute_files.h"

namespace qarn::realtime {

/// With `fallback`, a range without data takes the value of the newest minute with data at
/// or before `first` instead.
float minutefirstopen(int first, int last, const store::minutedayrecord& record, bool fallback);
float minutehighest(int first, int last, const store::minutedayrecord& record, bool fallback);
float minutelowest(int first, int last, const store::minutedayrecord& record, bool fallback);
/// The close of the newest minute with data at or before `last`.
float lastminuteclose(int last, const store::minutedayrecord& record);

/// The volume of the minutes with data in first .. last, summed as the files store it.
float minutevolumesum(int first, int last, const store::minutedayrecord& record);

}  // namespace qarn::realtime
