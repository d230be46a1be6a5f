/*
 * Works out the contribution of one bar, or of one close, to larger indicators. The rank, the
 * directional move and the true range depend on their arguments alone. The stop-and-reverse step
 * instead changes the caller's run in place, so bars must be fed to it one at a time, in order.
 */
#include "indicators/bar_steps.h"

#include "settings/settings.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qarn::indicators {

float tiedrank(std::span<const float> descending, float value)
{
    // The comparator has to match the descending order. In 9, 7, 7, 5 the value 7 spans indexes 1
    // up to 3 exclusive, so positions 2 and 3 average to 2.5.
    auto run = std::equal_range(descending.begin(), descending.end(), value, std::greater<float>());
    long long firstposition = (run.first - descending.begin()) + 1;
    long long lastposition = run.second - descending.begin();
    return static_cast<float>((firstposition + lastposition) / 2.0);
}

float directionalmove(const BarHighLow& bar, const BarHighLow& before, DirectionalSide side)
{
    auto up = static_cast<float>(static_cast<double>(bar.high) - before.high);
    auto down = static_cast<float>(static_cast<double>(before.low) - bar.low);
    // Past this test at least one move is above 0, so the larger one returned below is never
    // negative.
    if (before.high >= bar.high && before.low <= bar.low) {
        return 0;
    }
    if (up == down) {
        return 0;
    }
    if (side == DirectionalSide::plus) {
        return up > down ? up : 0;
    }
    return down > up ? down : 0;
}

float truerange(const BarHighLow& bar, const BarHighLow& before)
{
    float range = bar.high - bar.low;
    auto highgap = static_cast<float>(std::fabs(static_cast<double>(bar.high) - before.close));
    if (highgap >= range) {
        range = highgap;
    }
    auto lowgap = static_cast<float>(std::fabs(static_cast<double>(before.close) - bar.low));
    if (lowgap >= range) {
        range = lowgap;
    }
    return range;
}

SarAcceleration saracceleration()
{
    return {settings::sarafinitial, settings::sarafupcount, settings::sarafmax};
}

void sarstep(SarRun& run, float high, float low, const SarAcceleration& acceleration)
{
    run.lowest = std::min(run.lowest, low);
    run.highest = std::max(run.highest, high);
    // Uses the extreme and factor of earlier bars; this bar's own extreme speeds up only the next
    // step.
    run.sar = static_cast<float>(run.sar + static_cast<double>(run.factor) *
                                               (static_cast<double>(run.extreme) - run.sar));
    auto accelerate = [&](float newextreme) {
        run.extreme = newextreme;
        run.factor += acceleration.step;
        if (run.factor >= acceleration.maximum) {
            run.factor = acceleration.maximum;
        }
    };
    // Takes both values by copy, since the calls pass run.lowest and run.highest, which are
    // overwritten here.
    auto reverse = [&](float sar, float extreme) {
        run.sar = sar;
        run.factor = acceleration.initial;
        run.extreme = extreme;
        run.lowest = low;
        run.highest = high;
        run.longside = !run.longside;
    };
    if (!run.longside) {
        if (low < run.extreme) {
            accelerate(low);
        }
        if (run.sar < high) {
            reverse(run.lowest, run.highest);
        }
    } else {
        if (high > run.extreme) {
            accelerate(high);
        }
        if (run.sar > low) {
            reverse(run.highest, run.lowest);
        }
    }
}

}  // namespace qarn::indicators
