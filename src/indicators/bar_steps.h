#pragma once
// The per-bar pieces that the daily, monthly and second-stock indicators share with the
// minute built-ins, over plain prices: the rank of a close among tied closes, the
// directional move and the true range of a bar against the one before, and one step of the
// parabolic stop-and-reverse. The loops around them (windows, guards, sums) stay each
// caller's own.

#include <span>

namespace qarn::indicators {

/// The prices of a bar that these pieces read.
struct BarHighLow {
    float high;
    float low;
    float close;
};

/// The mean 1-based position of value among equal entries of closes sorted from the
/// highest down: the highest close has rank 1, two closes tied at positions 2 and 3 both
/// have 2.5. The value must be one of the entries.
float tiedrank(std::span<const float> descending, float value);

enum class DirectionalSide { plus, minus };

/// The directional move of a bar on one side: the rise of its high (plus) or the fall of
/// its low (minus) when that is the larger of the two; 0 for an inside or equal bar and
/// when both moves are equal.
float directionalmove(const BarHighLow& bar, const BarHighLow& before, DirectionalSide side);

/// The largest of high - low, |high - close before| and |close before - low|.
float truerange(const BarHighLow& bar, const BarHighLow& before);

/// The acceleration settings of the stop-and-reverse.
struct SarAcceleration {
    float initial;  // factor at the start and after every reversal
    float step;     // added at each new extreme point
    float maximum;  // the factor stops here
};

/// The settings sarafinitial, sarafupcount and sarafmax as they stand.
SarAcceleration saracceleration();

/// The state of a stop-and-reverse run.
struct SarRun {
    float sar;
    float factor;
    float extreme;  // extreme point of the current side
    float lowest;   // lowest low and highest high since the last reversal
    float highest;
    bool longside;
};

/// Moves the run over one bar: the extremes since the reversal, the value towards the
/// extreme point, a new extreme point with a faster factor, and a reversal when the bar
/// crosses the value (to the extreme of the finished side).
void sarstep(SarRun& run, float high, float low, const SarAcceleration& acceleration);

}  // namespace qarn::indicators
