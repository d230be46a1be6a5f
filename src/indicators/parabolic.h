#pragma once
// The parabolic stop-and-reverse at one bar. Each call replays the run from a start bar at
// most 300 bars back, starting on the short side from the highest high of the three bars
// before the start (a call of the series' highest-price scan).
// At a reversal the new value is the extreme of the whole finished side; a touch does not
// reverse; the value is never clamped to earlier bars. Not rounded.

namespace qarn::indicators {

// The acceleration factor starts at the setting sarafinitial (and returns to it at every
// reversal), grows by sarafupcount at each new extreme point and stops at sarafmax; the
// settings are read at each call.
float sardaily(int offset, int dflt);
float sarmonthly(int offset, int dflt);
float sarsecond(int offset, int dflt);
float sarweekly(int offset, int dflt);

}  // namespace qarn::indicators
