/*
 * Computes moving averages of minute closes, the divergence of a close from its average, and
 * counts of candles on one side of it. Averages asked for as values are rounded and, for a
 * positive period, kept in the context's memo; the candle count calls closeaverage directly and
 * compares with the unrounded mean.
 */
#include "formula/minute/minute_averages.h"

#include <cmath>
#include <cstdlib>

#include "indicators/rounding.h"

namespace qarn::formula {

std::optional<CandleCode> candlecode(std::int16_t k)
{
    if (k == -32768) {
        return std::nullopt;  // |k| does not fit 16 bits
    }
    std::int32_t m = std::abs(k);
    const bool atorabove = m >= 1000;
    // For example, k = -1020 gives bearish bars closing at or above the line over 20 bars, and k =
    // 15 bullish bars closing below it over 15.
    return CandleCode{k >= 0, atorabove, atorabove ? m - 1000 : m};
}

bool CandleCode::counts(const store::minutebar& bar, float line) const
{
    const bool above = bar.close >= line;
    // Both comparisons are strict, so a bar that closes at its open counts for neither colour.
    const bool colour = bullish ? bar.close > bar.open : bar.close < bar.open;
    return above == atorabove && colour;
}

MinuteValue closeaverage(const MinuteBars& bars, std::int32_t t, std::int16_t n)
{
    // Only n = 0 fails; a negative n leaves the loop without a pass and yields zero.
    if (n == 0) {
        return std::nullopt;
    }
    float sum = 0;
    for (std::int32_t i = t - n + 1; i <= t; ++i) {
        sum += bars[i].close;
    }
    return sum / n;
}

namespace {

/// The rounded average of the n > 0 bars ending at bar t, of that bar's trading day alone
/// in the same-day mode.
float movingaverageat(const MinuteBars& bars, std::int32_t t, std::int16_t n, std::int16_t mode)
{
    if (mode != sametradingday) {
        // The dereference relies on n > 0, for which closeaverage always has a value.
        return indicators::averageround(*closeaverage(bars, t, n));
    }
    const platform::DateTime day = tradingday(bars[t]);
    float sum = 0;
    int counted = 0;
    for (std::int32_t i = t - n + 1; i <= t; ++i) {
        if (tradingday(bars[i]) == day) {
            sum += bars[i].close;
            ++counted;
        }
    }
    // Bar t matches its own day, so counted is at least 1. With n = 5 and only three bars of that
    // day, the sum is divided by 3.
    return indicators::averageround(sum / static_cast<float>(counted));
}

}  // namespace

MinuteValue detail::averagewithoutperiod(const MinuteBars& bars, std::int32_t end, std::int16_t n,
                                         std::int16_t mode, std::int16_t defaultvalue)
{
    if (mode == sametradingday) {
        return defaultvalue;
    }
    const MinuteValue mean = closeaverage(bars, end, n);
    return mean ? MinuteValue(indicators::averageround(*mean)) : std::nullopt;
}

float detail::averageofperiod(EvaluationContext& context, const MinuteBars& bars, std::int32_t end, std::int16_t n,
                              std::int16_t mode)
{
    // The mode is part of the look-up because the same bar and period can average differently in
    // each mode. Without a memo the value is computed afresh.
    float* const memo = context.movingaverages.averages(bars.series(), n, mode, bars.count());
    if (memo == nullptr) {
        return movingaverageat(bars, end, n, mode);
    }
    float& value = memo[end];
    // NaN marks a bar not computed yet; writing through the reference stores the result for the
    // next call.
    if (std::isnan(value)) {
        value = movingaverageat(bars, end, n, mode);
    }
    return value;
}

MinuteValue madivergenceminute(EvaluationContext& context, store::MinuteSeries series,
                               std::int16_t n, std::int32_t offset, std::int16_t mode,
                               std::int16_t defaultvalue)
{
    // The average's guard is the divergence's own: one view and one look-up of the bar.
    return detail::overwindow(context, series, n, offset, defaultvalue, [&](const MinuteBars& bars, std::int32_t end) {
        // Passing -999 as the default marks the case of no period in the same-day mode, which is
        // then answered with the caller's own default instead of being used as a price.
        const MinuteValue average = detail::averageending(context, bars, end, n, mode, -999);
        if (!average || *average == 0) {
            return MinuteValue();
        }
        if (*average == -999) {
            return MinuteValue(defaultvalue);
        }
        // A close of 1010 against an average of 1000 gives 1.
        return percentround((bars[end].close - *average) / *average * 100.0f);
    });
}

MinuteValue macandlecountminute(EvaluationContext& context, store::MinuteSeries series,
                                std::int16_t n, std::int16_t k, std::int32_t offset,
                                std::int16_t mode, std::int16_t defaultvalue)
{
    const std::optional<CandleCode> code = candlecode(k);
    if (!code || !fits16(n + code->m)) {
        return std::nullopt;
    }
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, n + code->m);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    const platform::DateTime day = tradingday(bars[at.bar]);
    int examined = 0;
    int count = 0;
    for (std::int32_t t = at.bar; t > at.bar - code->m; --t) {
        const store::minutebar& bar = bars[t];
        // Bars of other days are passed over before examined rises, so they count neither as hits
        // nor as examined.
        if (mode == sametradingday && tradingday(bar) != day) {
            continue;
        }
        ++examined;
        const MinuteValue average = closeaverage(bars, t, n);
        if (!average) {
            return std::nullopt;
        }
        count += code->counts(bar, *average) ? 1 : 0;
    }
    // A code of 0 or 1000 gives m = 0, so no bar is examined and the default is returned rather
    // than a count of 0.
    if (examined == 0) {
        return defaultvalue;
    }
    return static_cast<float>(count);
}

}  // namespace qarn::formula
