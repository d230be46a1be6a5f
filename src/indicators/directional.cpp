#include "indicators/directional.h"

#include "indicators/series.h"

#include <cmath>

namespace qarn::indicators {

namespace {

enum class Side { plus, minus };

/// The directional move of bar i against bar i - 1 on one side: 0 for an inside or equal
/// bar and when the up and down moves are equal.
float directionalmove(const store::dailybar& bar, const store::dailybar& before, Side side)
{
    auto up = static_cast<float>(static_cast<double>(bar.high) - before.high);
    auto down = static_cast<float>(static_cast<double>(before.low) - bar.low);
    if (before.high >= bar.high && before.low <= bar.low) {
        return 0;
    }
    if (up == down) {
        return 0;
    }
    if (side == Side::plus) {
        return up > down ? up : 0;
    }
    return down > up ? down : 0;
}

float truerange(const store::dailybar& bar, const store::dailybar& before)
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

float directionalindex(const Series& series, int n, int offset, int dflt, Side side)
{
    auto withbefore = fullwindow(series, n + 1, offset);
    if (n < 1 || !withbefore || !series.hasdata(withbefore->first)) {
        return static_cast<float>(dflt);
    }
    float moves = 0;
    float ranges = 0;
    for (long long i = withbefore->first + 1; i <= withbefore->end; ++i) {
        moves += directionalmove(series[i], series[i - 1], side);
        ranges += truerange(series[i], series[i - 1]);
    }
    if (ranges == 0) {
        return static_cast<float>(dflt);
    }
    float ratio = moves / ranges;
    return ratio * 100.0f;
}

float adx(const Series& series, int m, int n, int offset, int dflt)
{
    float missing = static_cast<float>(dflt);
    auto earliest = fullwindow(series, m, offset);
    if (!earliest || !series.hasdata(earliest->first)) {
        return missing;
    }
    float sum = 0;
    for (int j = 0; j < m; ++j) {
        float plus = directionalindex(series, n, offset - j, dflt, Side::plus);
        float minus = directionalindex(series, n, offset - j, dflt, Side::minus);
        float both = plus + minus;
        if (plus == missing || minus == missing || both == 0) {
            return missing;
        }
        // The ratio is formed in extended precision before it is added.
        long double ratio = std::fabs(static_cast<long double>(plus) - minus) /
                            std::fabs(static_cast<long double>(plus) + minus);
        sum = static_cast<float>(sum + ratio);
    }
    float mean = sum / static_cast<float>(m);
    return mean * 100.0f;
}

}  // namespace

float pdidaily(int n, int offset, int dflt) { return directionalindex(dailyseries(), n, offset, dflt, Side::plus); }
float pdimonthly(int n, int offset, int dflt)
{
    return directionalindex(monthlyseries(), n, offset, dflt, Side::plus);
}
float pdisecond(int n, int offset, int dflt)
{
    return directionalindex(secondseries(), n, offset, dflt, Side::plus);
}
float mdidaily(int n, int offset, int dflt) { return directionalindex(dailyseries(), n, offset, dflt, Side::minus); }
float mdimonthly(int n, int offset, int dflt)
{
    return directionalindex(monthlyseries(), n, offset, dflt, Side::minus);
}
float mdisecond(int n, int offset, int dflt)
{
    return directionalindex(secondseries(), n, offset, dflt, Side::minus);
}

float adxdaily(int m, int n, int offset, int dflt) { return adx(dailyseries(), m, n, offset, dflt); }
float adxmonthly(int m, int n, int offset, int dflt) { return adx(monthlyseries(), m, n, offset, dflt); }
float adxsecond(int m, int n, int offset, int dflt) { return adx(secondseries(), m, n, offset, dflt); }

}  // namespace qarn::indicators
