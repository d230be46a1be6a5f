#pragma once
// The parabolic stop-and-reverse at one bar. Each call replays the run from a start bar at
// most 300 bars back, starting on the short side from the highest high of the three bars
// before the start (a call of the series' highest-price scan, which updates its cells).
// At a reversal the new value is the extreme of the whole finished side; a touch does not
// reverse; the value is never clamped to earlier bars. Not rounded.

namespace qarn::indicators {

/// The acceleration factor: its start (and value after every reversal), its increment at
/// each new extreme point and its cap (the settings sarafinitial, sarafupcount, sarafmax).
struct SarAcceleration {
    float initial = 0.02f;
    float step = 0.01f;
    float maximum = 0.2f;
};

float sardaily(int offset, int dflt, const SarAcceleration& acceleration = {});
float sarmonthly(int offset, int dflt, const SarAcceleration& acceleration = {});
float sarsecond(int offset, int dflt, const SarAcceleration& acceleration = {});

}  // namespace qarn::indicators
