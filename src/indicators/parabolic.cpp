#include "indicators/parabolic.h"

#include "indicators/extremes.h"
#include "indicators/series.h"
#include "settings/settings.h"

#include <algorithm>

namespace qarn::indicators {

namespace {

constexpr long long longestrun = 300;
constexpr int nodefault = -999;

/// The acceleration settings as they stand at the call.
struct Acceleration {
    float initial;
    float step;
    float maximum;
};

struct Run {
    float sar;
    float factor;
    float extreme;
    float lowest;
    float highest;
    bool longside;
};

void step(Run& run, const store::dailybar& bar, const Acceleration& acceleration)
{
    run.lowest = std::min(run.lowest, bar.low);
    run.highest = std::max(run.highest, bar.high);
    run.sar = static_cast<float>(run.sar + static_cast<double>(run.factor) * (static_cast<double>(run.extreme) - run.sar));
    auto accelerate = [&](float newextreme) {
        run.extreme = newextreme;
        run.factor += acceleration.step;
        if (run.factor >= acceleration.maximum) {
            run.factor = acceleration.maximum;
        }
    };
    auto reverse = [&](float sar, float extreme) {
        run.sar = sar;
        run.factor = acceleration.initial;
        run.extreme = extreme;
        run.lowest = bar.low;
        run.highest = bar.high;
        run.longside = !run.longside;
    };
    if (!run.longside) {
        if (bar.low < run.extreme) {
            accelerate(bar.low);
        }
        if (run.sar < bar.high) {
            reverse(run.lowest, run.highest);
        }
    } else {
        if (bar.high > run.extreme) {
            accelerate(bar.high);
        }
        if (run.sar > bar.low) {
            reverse(run.highest, run.lowest);
        }
    }
}

float sar(const Series& series, ExtremeOf highest, int offset, int dflt)
{
    const Acceleration acceleration{settings::sarafinitial, settings::sarafupcount, settings::sarafmax};
    long long target = static_cast<long long>(series.last()) + offset;
    if (target < 1 || target > series.last()) {
        return static_cast<float>(dflt);
    }
    long long firstwithdata = 1;
    while (firstwithdata <= target && !series.hasdata(firstwithdata)) {
        ++firstwithdata;
    }
    long long length = std::clamp(target - firstwithdata - 3, 1LL, longestrun);
    long long tested = target - length - 2;
    if (tested < 1 || !series.hasdata(tested)) {
        return static_cast<float>(dflt);
    }
    long long start = target - length + 1;
    const store::dailybar& first = series[start];
    Run run{highest(3, static_cast<int>(offset - length), nodefault), acceleration.initial, first.low, first.low,
            first.high, false};
    for (long long j = start + 1; j <= target; ++j) {
        step(run, series[j], acceleration);
    }
    return run.sar;
}

}  // namespace

float sardaily(int offset, int dflt) { return sar(dailyseries(), highestpricedaily, offset, dflt); }
float sarmonthly(int offset, int dflt) { return sar(monthlyseries(), highestpricemonthly, offset, dflt); }
float sarsecond(int offset, int dflt) { return sar(secondseries(), highestpricesecond, offset, dflt); }

}  // namespace qarn::indicators
