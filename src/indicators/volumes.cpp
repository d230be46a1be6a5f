/*
 * Adds up bar volumes over n-bar windows and derives percentage shares, sums of shares and the
 * extremes of those sums from them. The exported functions pick a series and hand it to a shared
 * helper. volumesum is the base, volumeshare divides by its total, and the looping helpers call
 * one of these once per offset, stepping back one bar at a time. dflt doubles as the marker for a
 * missing result, so the loops also leave out a genuine value that happens to equal dflt.
 */
#include "indicators/volumes.h"

#include "indicators/extremes.h"
#include "indicators/rounding.h"
#include "indicators/series.h"

#include <algorithm>

namespace qarn::indicators {

namespace {

using Kind = ExtremeKind;

/// True when the n-bar window ending at the offset begins at bar 1 or later and ends
/// inside the series (for n >= 1 its end is then bar n or later).
bool windowfits(const Series& series, int n, int offset)
{
    // The first bar is last + offset - n + 1, and requiring it to be at least 1 gives this form.
    // With last 100 and n 5, offset -95 covers bars 1 to 5 and fits, while -96 does not. Widening
    // to long long keeps n - offset from overflowing int.
    return series.last() >= static_cast<long long>(n) - offset && offset <= 0;
}

float volumesum(const Series& series, int n, int offset, int dflt)
{
    if (!windowfits(series, n, offset)) {
        return static_cast<float>(dflt);
    }
    // Tested after the fit, so a positive offset gives dflt even for n below 1.
    if (n <= 0) {
        return 0;
    }
    long long end = static_cast<long long>(series.last()) + offset;
    float total = 0;
    for (long long i = end - n + 1; i <= end; ++i) {
        float volume = series[i].volume;
        if (volume != -1 && volume != 0) {
            total += volume;
        }
    }
    return total;
}

float volumeshare(const Series& series, int n, int offset, int dflt, float nototal)
{
    if (!windowfits(series, n, offset)) {
        return static_cast<float>(dflt);
    }
    float total = volumesum(series, n, offset, dflt);
    // Guards the division: the total is 0 for n below 1 and for a window with no counted volume.
    // The caller's nototal decides whether a share sum then drops the window (dflt) or adds 0.
    if (total == 0) {
        return nototal;
    }
    // A bar of 300 in a window totalling 1200 gives 25.
    float share = series[series.last() + offset].volume / total * 100.0f;
    return fixround(share, 2);
}

float volumesharesum(const Series& series, int n, int m, int offset, int dflt)
{
    float missing = static_cast<float>(dflt);
    // m windows of n bars, each one bar earlier than the last, span n + m - 1 bars, and one more
    // is asked for in front of them. For n 5 and m 3 the windows cover 7 bars and 8 are required.
    auto reach = fullwindow(series, n + m, offset);
    if (!reach || !series.hasdata(reach->first)) {
        return missing;
    }
    // A sum equal to missing means that nothing has been added yet, so the first share replaces
    // dflt instead of being added to it. With dflt -1, shares of 20 and 30 give 50, not 49.
    float sum = missing;
    for (int j = 0; j < m; ++j) {
        float share = volumeshare(series, n, offset - j, dflt, missing);
        if (share != missing) {
            sum = sum == missing ? share : sum + share;
        }
    }
    return sum;
}

float volumesharesummonthlyrule(const Series& series, int n, int m, int offset, int dflt)
{
    float missing = static_cast<float>(dflt);
    // This test lets a positive offset through, but volumeshare returns dflt for each offset above
    // 0, and the loop then leaves those out.
    if (series.last() < static_cast<long long>(n) + m - offset) {
        return missing;
    }
    float sum = 0;
    for (int j = 0; j < m; ++j) {
        float share = volumeshare(series, n, offset - j, dflt, 0);
        if (share != missing) {
            sum += share;
        }
    }
    return sum;
}

// Tries one n-bar total per end position. The number of positions comes from the range cutwindow
// returns, not from m, and a range whose bars are all empty gives dflt before any total is formed.
float volumesumextreme(const Series& series, int n, int m, int offset, int dflt, Kind kind)
{
    float missing = static_cast<float>(dflt);
    auto positions = cutwindow(series, m, offset);
    if (!positions) {
        return missing;
    }
    long long count = positions->end - positions->first + 1;
    if (emptycount(series, positions->first, positions->end) == count) {
        return missing;
    }
    float best = kind == Kind::maximum ? -1e9f : 1e9f;
    bool taken = false;
    for (long long j = 0; j < count; ++j) {
        float total = volumesum(series, n, static_cast<int>(offset - j), dflt);
        // Drops windows that do not fit. With dflt 0 it also drops windows that fit but hold no
        // volume, so a minimum is then taken only over totals other than 0.
        if (total == missing) {
            continue;
        }
        if (kind == Kind::maximum ? best <= total : total <= best) {
            best = total;
            taken = true;
        }
    }
    // taken keeps the starting bound of 1e9 or -1e9 from being returned as if it were a total.
    return taken ? best : missing;
}

}  // namespace

float volumesumdaily(int n, int offset, int dflt) { return volumesum(dailyseries(), n, offset, dflt); }
float volumesumsecond(int n, int offset, int dflt) { return volumesum(secondseries(), n, offset, dflt); }
float volumesummonthly(int n, int offset, int dflt) { return volumesum(monthlyseries(), n, offset, dflt); }
float volumesumweekly(int n, int offset, int dflt) { return volumesum(weeklyseries(), n, offset, dflt); }

float volumesharedaily(int n, int offset, int dflt)
{
    return volumeshare(dailyseries(), n, offset, dflt, static_cast<float>(dflt));
}
float volumesharesecond(int n, int offset, int dflt)
{
    return volumeshare(secondseries(), n, offset, dflt, static_cast<float>(dflt));
}
// Passing 0 for nototal keeps a window without volume apart from one that does not fit, which
// still gives dflt.
float volumesharemonthly(int n, int offset, int dflt) { return volumeshare(monthlyseries(), n, offset, dflt, 0); }
float volumeshareweekly(int n, int offset, int dflt) { return volumeshare(weeklyseries(), n, offset, dflt, 0); }

float volumesharesumdaily(int n, int m, int offset, int dflt)
{
    return volumesharesum(dailyseries(), n, m, offset, dflt);
}
float volumesharesumsecond(int n, int m, int offset, int dflt)
{
    return volumesharesum(secondseries(), n, m, offset, dflt);
}
float volumesharesummonthly(int n, int m, int offset, int dflt)
{
    return volumesharesummonthlyrule(monthlyseries(), n, m, offset, dflt);
}
float volumesharesumweekly(int n, int m, int offset, int dflt)
{
    return volumesharesummonthlyrule(weeklyseries(), n, m, offset, dflt);
}

float volumesummaxdaily(int n, int m, int offset, int dflt)
{
    return volumesumextreme(dailyseries(), n, m, offset, dflt, Kind::maximum);
}
float volumesummaxsecond(int n, int m, int offset, int dflt)
{
    return volumesumextreme(secondseries(), n, m, offset, dflt, Kind::maximum);
}
float volumesummaxmonthly(int n, int m, int offset, int dflt)
{
    return volumesumextreme(monthlyseries(), n, m, offset, dflt, Kind::maximum);
}
float volumesummaxweekly(int n, int m, int offset, int dflt)
{
    return volumesumextreme(weeklyseries(), n, m, offset, dflt, Kind::maximum);
}
float volumesummindaily(int n, int m, int offset, int dflt)
{
    return volumesumextreme(dailyseries(), n, m, offset, dflt, Kind::minimum);
}
float volumesumminsecond(int n, int m, int offset, int dflt)
{
    return volumesumextreme(secondseries(), n, m, offset, dflt, Kind::minimum);
}
float volumesumminmonthly(int n, int m, int offset, int dflt)
{
    return volumesumextreme(monthlyseries(), n, m, offset, dflt, Kind::minimum);
}
float volumesumminweekly(int n, int m, int offset, int dflt)
{
    return volumesumextreme(weeklyseries(), n, m, offset, dflt, Kind::minimum);
}

namespace {

float volumesharesumextreme(int n, int m, int k, int offset, int dflt, Kind kind)
{
    const auto missing = static_cast<float>(dflt);
    const Series series = dailyseries();
    // One bar before the n + m bars that the earliest of the k sums asks for. With last 100,
    // offset 0, n 5, m 3 and k 2, the earliest sum ends at bar 99 and asks for bars 92 to 99, so
    // oldest is 91.
    const long long oldest = static_cast<long long>(series.last()) + offset - n - m - k + 1;
    if (oldest < 1 || !series.contains(static_cast<long long>(series.last()) + offset) ||
        !series.hasdata(oldest)) {
        return missing;
    }
    float best = missing;
    bool taken = false;
    for (int j = 0; j < k; ++j) {
        const float sum = volumesharesumdaily(n, m, offset - j, dflt);
        if (sum == missing) {
            continue;
        }
        // The first sum is accepted whatever its size, so no starting bound is needed and best
        // stays dflt until then.
        if (!taken || (kind == Kind::maximum ? sum > best : sum < best)) {
            best = sum;
            taken = true;
        }
    }
    return best;
}

}  // namespace

float volumesharesummaxdaily(int n, int m, int k, int offset, int dflt)
{
    return volumesharesumextreme(n, m, k, offset, dflt, Kind::maximum);
}
float volumesharesummindaily(int n, int m, int k, int offset, int dflt)
{
    return volumesharesumextreme(n, m, k, offset, dflt, Kind::minimum);
}

}  // namespace qarn::indicators
