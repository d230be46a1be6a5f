/*
 * Computes the percentage of recent bars that meet a condition against their own moving average.
 * The two public rates differ only in the test they pass to averagerate, which checks the window,
 * walks back from the newest bar and counts; hitrate then turns the counts into a percentage.
 */
#include "formula/minute/minute_average_rates.h"

#include "formula/minute/minute_averages.h"

namespace qarn::formula {

namespace {

/// Counts the bars t of the m ending at the offset for which hit(bar, average) holds.
template <typename Hit>
MinuteValue averagerate(EvaluationContext& context, store::MinuteSeries series, std::int16_t n,
                        std::int32_t m, std::int32_t offset, std::int16_t dayflag,
                        std::int16_t defaultvalue, Hit hit)
{
    if (!fits16(n + m)) {
        return std::nullopt;
    }
    const MinuteBars bars(series, context);
    // For n = 5, m = 10 and at.bar 100 the window is bars 86 to 100; the oldest tested bar, 91,
    // averages bars 87 to 91, so every average stays inside it.
    const WindowEnd at = bars.windowend(offset, n + m);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    const platform::DateTime day = tradingday(bars[at.bar]);
    int hits = 0;
    int tested = 0;
    for (std::int32_t t = at.bar; t > at.bar - m; --t) {
        const store::minutebar& bar = bars[t];
        // A skipped bar leaves tested unchanged too, so the rate is taken over the bars of that
        // day alone.
        if (dayflag == 0 && tradingday(bar) != day) {
            continue;
        }
        const MinuteValue average = closeaverage(bars, t, n);
        if (!average) {
            return std::nullopt;
        }
        ++tested;
        hits += hit(bar, *average) ? 1 : 0;
    }
    return hitrate(hits, tested, defaultvalue);
}

}  // namespace

PriceCode pricecode(std::int16_t code)
{
    // The higher threshold must come first, as codes from 2000 also pass the next test. Code 2005
    // gives the high over 5 bars, 1020 the low over 20.
    if (code >= 2000) {
        return {&store::minutebar::high, code - 2000};
    }
    if (code >= 1000) {
        return {&store::minutebar::low, code - 1000};
    }
    return {&store::minutebar::close, code};
}

MinuteValue hitrate(int hits, int tested, std::int16_t defaultvalue)
{
    // Guards the division below, where 2 hits of 3 give 66.67.
    if (tested == 0) {
        return defaultvalue;
    }
    return percentround(static_cast<float>(hits) / static_cast<float>(tested) * 100.0f);
}

MinuteValue movingaveragetouchrateminute(EvaluationContext& context, store::MinuteSeries series,
                                         std::int16_t n, std::int16_t m, std::int32_t offset,
                                         std::int16_t dayflag, std::int16_t defaultvalue)
{
    return averagerate(context, series, n, m, offset, dayflag, defaultvalue,
                       [](const store::minutebar& bar, float average) {
                           return bar.low <= average && bar.high >= average;
                       });
}

MinuteValue movingaverageuprateminute(EvaluationContext& context, store::MinuteSeries series,
                                      std::int16_t n, std::int16_t code, std::int32_t offset,
                                      std::int16_t dayflag, std::int16_t defaultvalue)
{
    const PriceCode tested = pricecode(code);
    return averagerate(context, series, n, tested.m, offset, dayflag, defaultvalue,
                       [&tested](const store::minutebar& bar, float average) {
                           return bar.*tested.price >= average;
                       });
}

}  // namespace qarn::formula
