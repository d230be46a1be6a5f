/*
 * Computes the Ichimoku values of one bar from window extremes and closes. Each series has a
 * Member that pairs its highest and lowest functions with its rule for a zero midpoint, so one
 * body serves all four series. The line function gives the midpoint; the leading spans call it at
 * an earlier offset, while the lagging span skips it and reads a close directly. Nothing is kept
 * between calls.
 */
#include "indicators/ichimoku.h"

#include "indicators/extremes.h"
#include "indicators/series.h"

namespace qarn::indicators {

namespace {

/// The highest-high and lowest-low procedures of one series, and whether a zero midpoint
/// counts as no value there.
struct Member {
    ExtremeOf highest;
    ExtremeOf lowest;
    bool zeroisnovalue;
};

const Member dailyprices{highestpricedaily, lowestpricedaily, true};
const Member secondprices{highestpricesecond, lowestpricesecond, true};
const Member monthlyprices{highestpricemonthly, lowestpricemonthly, false};
const Member weeklyprices{highestpriceweekly, lowestpriceweekly, false};

float line(const Member& member, int n, int offset, int dflt)
{
    // Both extremes are asked for with nodefault, not the caller's dflt, so that a missing window
    // shows up as novalue and a dflt that is also a possible price cannot be mistaken for one.
    float high = member.highest(n, offset, nodefault);
    float low = member.lowest(n, offset, nodefault);
    if (high == novalue || low == novalue) {
        return static_cast<float>(dflt);
    }
    // A high of 1200 and a low of 1000 give 1100.
    float middle = (high + low) / 2;
    if (middle == 0 && member.zeroisnovalue) {
        return static_cast<float>(dflt);
    }
    return middle;
}

// A shift of 1 leaves the offset alone; offset 0 with shift 26 gives -25, the bar 25 places
// earlier.
int shifted(int offset, int shift) { return offset - shift + 1; }

float leadingspan1(const Member& member, int n, int m, int shift, int offset, int dflt)
{
    // A zero midpoint on the daily and second-stock series already arrives here as novalue, while
    // on the monthly and weekly series it enters the mean as 0.
    float a = line(member, n, shifted(offset, shift), nodefault);
    float b = line(member, m, shifted(offset, shift), nodefault);
    if (a == novalue || b == novalue) {
        return static_cast<float>(dflt);
    }
    float middle = (a + b) / 2;
    if (middle == 0 && member.zeroisnovalue) {
        return static_cast<float>(dflt);
    }
    return middle;
}

float laggingspan(const Series& series, int n, int offset, int dflt)
{
    // Widened before adding, so that large offsets or periods do not overflow an int. With last
    // 100, offset -25 and n 26, shown is 75 and later is 100.
    long long shown = static_cast<long long>(series.last()) + offset;
    long long later = shown + n - 1;
    // Both bars must lie in the series before either is read, but only the shown bar is tested for
    // data.
    if (!series.contains(later) || !series.contains(shown) || !series.hasdata(shown)) {
        return static_cast<float>(dflt);
    }
    return series.close(later);
}

}  // namespace

float ichimokulinedaily(int n, int offset, int dflt) { return line(dailyprices, n, offset, dflt); }
float ichimokulinesecond(int n, int offset, int dflt) { return line(secondprices, n, offset, dflt); }
float ichimokulinemonthly(int n, int offset, int dflt) { return line(monthlyprices, n, offset, dflt); }
float ichimokulineweekly(int n, int offset, int dflt) { return line(weeklyprices, n, offset, dflt); }

float leadingspan1daily(int n, int m, int shift, int offset, int dflt)
{
    return leadingspan1(dailyprices, n, m, shift, offset, dflt);
}
float leadingspan1second(int n, int m, int shift, int offset, int dflt)
{
    return leadingspan1(secondprices, n, m, shift, offset, dflt);
}
float leadingspan1monthly(int n, int m, int shift, int offset, int dflt)
{
    return leadingspan1(monthlyprices, n, m, shift, offset, dflt);
}
float leadingspan1weekly(int n, int m, int shift, int offset, int dflt)
{
    return leadingspan1(weeklyprices, n, m, shift, offset, dflt);
}

// The second span is a single line at the shifted offset, so dflt can go straight to line; there
// is no second value to combine it with.
float leadingspan2daily(int n, int shift, int offset, int dflt) { return line(dailyprices, n, shifted(offset, shift), dflt); }
float leadingspan2second(int n, int shift, int offset, int dflt)
{
    return line(secondprices, n, shifted(offset, shift), dflt);
}
float leadingspan2monthly(int n, int shift, int offset, int dflt)
{
    return line(monthlyprices, n, shifted(offset, shift), dflt);
}
float leadingspan2weekly(int n, int shift, int offset, int dflt) { return line(weeklyprices, n, shifted(offset, shift), dflt); }

float laggingspandaily(int n, int offset, int dflt) { return laggingspan(dailyseries(), n, offset, dflt); }
float laggingspansecond(int n, int offset, int dflt) { return laggingspan(secondseries(), n, offset, dflt); }
float laggingspanmonthly(int n, int offset, int dflt) { return laggingspan(monthlyseries(), n, offset, dflt); }
float laggingspanweekly(int n, int offset, int dflt) { return laggingspan(weeklyseries(), n, offset, dflt); }

}  // namespace qarn::indicators
