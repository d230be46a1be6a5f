/*
 * Computes the directional indexes and their averaged spread for daily, weekly, monthly and
 * second-stock bars. directionalindex sums one side's moves and the true ranges over n bars and
 * gives their ratio as a percentage. adx calls it for both sides at m successive offsets and
 * averages the relative gap between them. The public functions only choose the series and the
 * side, and dflt stands for a missing result throughout.
 */
#include "indicators/directional.h"

#include "indicators/bar_steps.h"
#include "indicators/series.h"

#include <cmath>

namespace qarn::indicators {

namespace {

/// High, low and close of a bar for the per-bar pieces.
BarHighLow prices(const store::dailybar& bar) { return {bar.high, bar.low, bar.close}; }

float directionalindex(const Series& series, int n, int offset, int dflt, DirectionalSide side)
{
    // One bar more than n, because every move and range compares a bar with the one before: n = 14
    // takes 15 bars for 14 pairs.
    auto withbefore = fullwindow(series, n + 1, offset);
    if (n < 1 || !withbefore || !series.hasdata(withbefore->first)) {
        return static_cast<float>(dflt);
    }
    float moves = 0;
    float ranges = 0;
    for (long long i = withbefore->first + 1; i <= withbefore->end; ++i) {
        moves += directionalmove(prices(series[i]), prices(series[i - 1]), side);
        ranges += truerange(prices(series[i]), prices(series[i - 1]));
    }
    // Ranges add up to 0 when no price moved at all, and the ratio would then be 0 / 0.
    if (ranges == 0) {
        return static_cast<float>(dflt);
    }
    // Moves of 30 over ranges of 120 give 0.25, returned as 25.
    float ratio = moves / ranges;
    return ratio * 100.0f;
}

float adx(const Series& series, int m, int n, int offset, int dflt)
{
    float missing = static_cast<float>(dflt);
    // Covers only the m bars at which an index is taken; the n + 1 bars behind each are checked by
    // directionalindex, which answers dflt if they fall short.
    auto earliest = fullwindow(series, m, offset);
    if (!earliest || !series.hasdata(earliest->first)) {
        return missing;
    }
    float sum = 0;
    for (int j = 0; j < m; ++j) {
        float plus = directionalindex(series, n, offset - j, dflt, DirectionalSide::plus);
        float minus = directionalindex(series, n, offset - j, dflt, DirectionalSide::minus);
        float both = plus + minus;
        // One missing index makes the whole result dflt, so the mean is never taken over fewer
        // than m ratios. Two sides of 0 have no relative gap and end it likewise.
        if (plus == missing || minus == missing || both == 0) {
            return missing;
        }
        // The ratio is formed in extended precision before it is added.
        long double ratio = std::fabs(static_cast<long double>(plus) - minus) /
                            std::fabs(static_cast<long double>(plus) + minus);
        // A plus of 30 and a minus of 10 add 20 / 40 = 0.5; if every bar gave that, the result
        // would be 50. The sum is rounded to float once per bar.
        sum = static_cast<float>(sum + ratio);
    }
    float mean = sum / static_cast<float>(m);
    return mean * 100.0f;
}

}  // namespace

float pdidaily(int n, int offset, int dflt)
{
    return directionalindex(dailyseries(), n, offset, dflt, DirectionalSide::plus);
}
float pdimonthly(int n, int offset, int dflt)
{
    return directionalindex(monthlyseries(), n, offset, dflt, DirectionalSide::plus);
}
float pdisecond(int n, int offset, int dflt)
{
    return directionalindex(secondseries(), n, offset, dflt, DirectionalSide::plus);
}
float mdidaily(int n, int offset, int dflt)
{
    return directionalindex(dailyseries(), n, offset, dflt, DirectionalSide::minus);
}
float mdimonthly(int n, int offset, int dflt)
{
    return directionalindex(monthlyseries(), n, offset, dflt, DirectionalSide::minus);
}
float mdisecond(int n, int offset, int dflt)
{
    return directionalindex(secondseries(), n, offset, dflt, DirectionalSide::minus);
}

float pdiweekly(int n, int offset, int dflt)
{
    return directionalindex(weeklyseries(), n, offset, dflt, DirectionalSide::plus);
}
float mdiweekly(int n, int offset, int dflt)
{
    return directionalindex(weeklyseries(), n, offset, dflt, DirectionalSide::minus);
}

float adxdaily(int m, int n, int offset, int dflt) { return adx(dailyseries(), m, n, offset, dflt); }
float adxmonthly(int m, int n, int offset, int dflt) { return adx(monthlyseries(), m, n, offset, dflt); }
float adxsecond(int m, int n, int offset, int dflt) { return adx(secondseries(), m, n, offset, dflt); }
float adxweekly(int m, int n, int offset, int dflt) { return adx(weeklyseries(), m, n, offset, dflt); }

}  // namespace qarn::indicators
