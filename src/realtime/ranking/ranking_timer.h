#pragma once
// The ranking window's timed runs: the interval kept in the settings, the seconds at which
// a run falls due, and whether the chart refresh after it keeps the computed lines.

namespace qarn::realtime {

/// The interval of a stored setting: 0 (no timed runs) to 60 seconds as stored, any other
/// value the default of 5 seconds.
int rankinginterval(int stored);
/// The interval list's entry for an interval: the nearest multiple of 5 seconds.
int rankingintervalentry(int interval);
/// Due when the seconds past the full hour (minute × 60 + second) are a multiple of the
/// interval, at any hour; never with interval 0.
bool rankingtickdue(int secondsofday, int interval);
/// The redraw after a timed run keeps the minute charts' computed lines when the interval
/// is shorter than one bar.
bool rankingkeepslines(int interval, int minutesperbar);

}  // namespace qarn::realtime
