#pragma once
// The simple moving average of minute closes, over all bars or only the bars of the same
// trading day, the divergence of the close from it, and the count of bullish or bearish
// bars below or at-and-above their own average ("分足移動平均", "分足移動平均乖離率",
// "分足移動平均陽陰線数" and their series forms).

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// Window mode of the averages: 0 only the bars of bar b's trading day, any other value
/// every bar of the window.
constexpr std::int16_t sametradingday = 0;

namespace detail {

/// The average of movingaverageminute at bar `end` for a period n <= 0.
MinuteValue averagewithoutperiod(const MinuteBars& bars, std::int32_t end, std::int16_t n, std::int16_t mode,
                                 std::int16_t defaultvalue);
/// The rounded average of the n > 0 bars ending at bar `end`, remembered in the context.
float averageofperiod(EvaluationContext& context, const MinuteBars& bars, std::int32_t end, std::int16_t n,
                      std::int16_t mode);

/// The average of movingaverageminute over the window that ends at bar `end`, which its
/// guard found.
inline MinuteValue averageending(EvaluationContext& context, const MinuteBars& bars, std::int32_t end,
                                 std::int16_t n, std::int16_t mode, std::int16_t defaultvalue)
{
    if (n <= 0) {
        return averagewithoutperiod(bars, end, n, mode, defaultvalue);
    }
    return averageofperiod(context, bars, end, n, mode);
}

/// What `tail` gives over the bars with the window of n bars ending at the offset, or the
/// guard's fallback when no such window ends there.
template <typename Tail>
MinuteValue overwindow(EvaluationContext& context, store::MinuteSeries series, std::int16_t n,
                       std::int32_t offset, std::int16_t defaultvalue, Tail tail)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    return tail(bars, at.bar);
}

}  // namespace detail

/// Mean close of the n bars ending at the bar of the offset, rounded to the price grid
/// (two decimals from 1000, three below). In the same-day mode only the bars of that bar's
/// trading day are averaged. The default with fewer than n bars, or n <= 0 in the
/// same-day mode; fails for n = 0 over all bars. (Written here, with the look-ups it
/// makes, so that the value reaches the chart line's call in registers: an optional
/// handed back from a call of its own is put together in memory and read back at once.)
inline MinuteValue movingaverageminute(EvaluationContext& context, store::MinuteSeries series,
                                       std::int16_t n, std::int32_t offset, std::int16_t mode,
                                       std::int16_t defaultvalue)
{
    return detail::overwindow(context, series, n, offset, defaultvalue, [&](const MinuteBars& bars, std::int32_t end) {
        return detail::averageending(context, bars, end, n, mode, defaultvalue);
    });
}

/// (close - average) / average x 100, to two decimals; fails on an average of 0.
MinuteValue madivergenceminute(EvaluationContext& context, store::MinuteSeries series,
                               std::int16_t n, std::int32_t offset, std::int16_t mode,
                               std::int16_t defaultvalue);

/// Among the last m bars, those whose close lies below (k < 1000 in size) or at or above
/// (|k| >= 1000, m = |k| - 1000) their own n-bar average (all bars, unrounded) and that
/// are bullish (k >= 0) or bearish (k < 0). The same-day mode passes over bars of other
/// trading days. The default when fewer than n + m bars end at the offset or no bar was
/// examined.
MinuteValue macandlecountminute(EvaluationContext& context, store::MinuteSeries series,
                                std::int16_t n, std::int16_t k, std::int32_t offset,
                                std::int16_t mode, std::int16_t defaultvalue);

/// A candle code: k >= 0 counts bullish bars (close > open), k < 0 bearish ones; |k| below
/// 1000 counts closes below a line over |k| bars, from 1000 closes at or above it over
/// |k| - 1000 bars.
struct CandleCode {
    bool bullish;
    bool atorabove;
    std::int32_t m;
    /// Whether the bar is of the chosen colour and closed on the chosen side of the line.
    bool counts(const store::minutebar& bar, float line) const;
};
/// Nothing for -32768, whose size does not fit 16 bits.
std::optional<CandleCode> candlecode(std::int16_t k);

/// Mean close of the n bars ending at bar t (all bars, unrounded); nothing for n = 0.
MinuteValue closeaverage(const MinuteBars& bars, std::int32_t t, std::int16_t n);

}  // namespace qarn::formula
