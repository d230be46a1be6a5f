/*
 * Measures bar ranges over a window, either as the mean true range or as the share of earlier bars
 * that touch a reference bar's prices. The exported functions pick a series and hand their
 * arguments to one of two shared calculations. Both turn the offset into an absolute bar index in
 * 64 bits, turn away windows that do not fit, and answer dflt as a float.
 */
#include "indicators/ranges.h"

#include "common/number_helpers.h"
#include "indicators/bar_steps.h"
#include "indicators/series.h"
#include "platform/numbers.h"

namespace qarn::indicators {

namespace {

BarHighLow highlow(const store::dailybar& bar) { return {bar.high, bar.low, bar.close}; }

float averagetruerange(const Series& series, int n, int offset, int dflt)
{
    const auto missing = static_cast<float>(dflt);
    const long long end = static_cast<long long>(series.last()) + offset;
    const long long before = end - n;
    // With the newest bar at 100, n of 14 and offset 0, before is 86 and bars 87 to 100 are
    // summed; bar 86 serves only as the predecessor of bar 87.
    if (before < 1 || !series.contains(end) || !series.hasdata(before)) {
        return missing;
    }
    float sum = 0;
    for (long long i = before + 1; i <= end; ++i) {
        sum += truerange(highlow(series[i]), highlow(series[i - 1]));
    }
    // For n of 0 or below the loop makes no pass, so this test also keeps the division away from
    // an n of 0.
    if (sum == 0) {
        return missing;
    }
    return sum / static_cast<float>(n);
}

/// True when the bar's closed range [low, high] meets the reference prices by the mode.
bool meets(const store::dailybar& bar, int mode, const IntradayPrices& reference)
{
    const float lo = bar.low;
    const float hi = bar.high;
    switch (mode) {
    case 0: return lo <= reference.close && reference.close <= hi;
    case 2: return lo <= reference.open && reference.open <= hi;
    default:
        // A bar of 10 to 12 against a reference of 8 to 15 holds neither end of it, so only the
        // last test finds the overlap.
        return (lo <= reference.high && reference.high <= hi) || (lo <= reference.low && reference.low <= hi) ||
               (reference.low <= lo && hi <= reference.high);
    }
}

float rangeratio(const Series& series, int n, int mode, int offset, int dflt, const IntradayPrices& intraday)
{
    const auto missing = static_cast<float>(dflt);
    const long long reference = static_cast<long long>(series.last()) + offset;
    if (n < 1 || reference - n < 1 || !series.contains(reference) || !series.hasdata(reference - n)) {
        return missing;
    }
    const store::dailybar& bar = series[reference];
    IntradayPrices prices{bar.open, bar.high, bar.low, bar.close};
    if (offset == 0) {
        const auto take = [](float set, float& price) {
            if (set != 0) {
                price = set;
            }
        };
        take(intraday.open, prices.open);
        take(intraday.high, prices.high);
        take(intraday.low, prices.low);
        take(intraday.close, prices.close);
    }
    int count = 0;
    // The reference bar stays out of its own share: with reference 100 and n of 20, bars 80 to 99
    // are tested.
    for (long long i = reference - n; i < reference; ++i) {
        count += meets(series[i], mode, prices) ? 1 : 0;
    }
    // The count becomes a double first, since a whole-number division would give 0 for any count
    // below n. One bar of 3 ends as 33.33.
    const auto percent = static_cast<float>(static_cast<double>(count) / n * 100);
    const auto money = platform::moneyFromDouble(percent);
    if (!money) {
        return missing;
    }
    return static_cast<float>(platform::moneyToDouble(common::priceround(*money, 3)));
}

}  // namespace

float averagetruerangedaily(int n, int offset, int dflt) { return averagetruerange(dailyseries(), n, offset, dflt); }
float averagetruerangemonthly(int n, int offset, int dflt)
{
    return averagetruerange(monthlyseries(), n, offset, dflt);
}
float averagetruerangesecond(int n, int offset, int dflt) { return averagetruerange(secondseries(), n, offset, dflt); }
float averagetruerangeweekly(int n, int offset, int dflt) { return averagetruerange(weeklyseries(), n, offset, dflt); }

float rangeratiodaily(int n, int mode, int offset, int dflt, const IntradayPrices& intraday)
{
    return rangeratio(dailyseries(), n, mode, offset, dflt, intraday);
}

float rangeratiosecond(int n, int mode, int offset, int dflt)
{
    return rangeratio(secondseries(), n, mode, offset, dflt, {});
}

}  // namespace qarn::indicators
