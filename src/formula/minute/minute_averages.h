#pragma once
// The simple moving average of minute closes, over all bars or only the bars of the same
// trading day, the divergence of the close from it, and the count of bullish or bearish
// bars below or at-and-above their own average ("分足移動平均", "分足移動平均乖離率",
// "分足移動平均陽陰線数" and their series forms).

#include <cstdint>

#include "formula/minute/minute_bars.h"

namespace qarn::formula {

/// Window mode of the averages: 0 only the bars of bar b's trading day, any other value
/// every bar of the window.
constexpr std::int16_t sametradingday = 0;

/// Mean close of the n bars ending at the bar of the offset, rounded to the price grid
/// (two decimals from 1000, three below). In the same-day mode only the bars of that bar's
/// trading day are averaged. The default with fewer than n bars, or n <= 0 in the
/// same-day mode; fails for n = 0 over all bars.
MinuteValue movingaverageminute(EvaluationContext& context, store::MinuteSeries series,
                                std::int16_t n, std::int32_t offset, std::int16_t mode,
                                std::int16_t defaultvalue);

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
