/*
 * Finds the stop-and-reverse value at one bar by replaying sarstep from a start bar up to the
 * target, with nothing kept between calls. The replay length depends on where the data begins, and
 * the series' own highest-price function supplies the first value.
 */
#include "indicators/parabolic.h"

#include "indicators/bar_steps.h"
#include "indicators/extremes.h"
#include "indicators/series.h"

#include <algorithm>

namespace qarn::indicators {

namespace {

constexpr long long longestrun = 300;

float sar(const Series& series, ExtremeOf highest, int offset, int dflt)
{
    const SarAcceleration acceleration = saracceleration();
    long long target = static_cast<long long>(series.last()) + offset;
    if (target < 1 || target > series.last()) {
        return static_cast<float>(dflt);
    }
    long long firstwithdata = 1;
    while (firstwithdata <= target && !series.hasdata(firstwithdata)) {
        ++firstwithdata;
    }
    // Leaves room for the three bars before the start. With data from bar 1 and the target at bar
    // 10, length is 6, the start is bar 5, the first value is the high of bars 2 to 4, and bar 2
    // is the one tested.
    long long length = std::clamp(target - firstwithdata - 3, 1LL, longestrun);
    long long tested = target - length - 2;
    if (tested < 1 || !series.hasdata(tested)) {
        return static_cast<float>(dflt);
    }
    long long start = target - length + 1;
    const store::dailybar& first = series[start];
    SarRun run{highest(3, static_cast<int>(offset - length), nodefault), acceleration.initial,
               first.low, first.low, first.high, false};
    // The start bar only seeds the run, so with a length of 1 the seeded value is returned
    // unchanged.
    for (long long j = start + 1; j <= target; ++j) {
        sarstep(run, series[j].high, series[j].low, acceleration);
    }
    return run.sar;
}

}  // namespace

float sardaily(int offset, int dflt) { return sar(dailyseries(), highestpricedaily, offset, dflt); }
float sarmonthly(int offset, int dflt) { return sar(monthlyseries(), highestpricemonthly, offset, dflt); }
float sarsecond(int offset, int dflt) { return sar(secondseries(), highestpricesecond, offset, dflt); }
float sarweekly(int offset, int dflt) { return sar(weeklyseries(), highestpriceweekly, offset, dflt); }

}  // namespace qarn::indicators
