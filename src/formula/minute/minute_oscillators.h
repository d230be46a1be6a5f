#pragma once
// Oscillators over a minute series: the rank correlation of the last n closes with time
// ("分足ＲＣＩ" and its series forms), the RSI and the parabolic stop-and-reverse of the
// base series ("分足ＲＳＩ", "分足ＳＡＲ"), the stochastics %K and %D with the largest and
// smallest %D over consecutive bars, and the volume ratio ("分足％Ｋ", "分足％Ｄ",
// "分足％Ｄ最大値", "分足％Ｄ最小値", "分足ＶＲ").

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// (1 - 6 D / (n³ - n)) x 100 for the n closes ending at the offset, D the sum of squared
/// differences between their price ranks (tied closes share the mean rank) and time ranks
/// (the newest bar 1); two decimals. The default with fewer than n bars; nothing for n of
/// 1 or less.
MinuteValue rciminute(EvaluationContext& context, store::MinuteSeries series, std::int16_t n,
                      std::int32_t offset, std::int16_t defaultvalue);

/// Rises / (rises + falls) x 100 of the n closes ending at the offset against each one
/// before; two decimals. Needs n + 1 bars; nothing for a window without any change.
MinuteValue rsiminute(EvaluationContext& context, std::int16_t n, std::int32_t offset,
                      std::int16_t defaultvalue);

/// The stop-and-reverse after the bar of the offset, run over its last 60 bars from the
/// highest high of the 3 bars before them, on the short side; unrounded. Needs 63 bars.
MinuteValue sarminute(EvaluationContext& context, std::int32_t offset, std::int16_t defaultvalue);

/// Where the close stands in the n-bar high-low range, in percent with two decimals; the
/// default when the range is 0.
MinuteValue stochastickminute(EvaluationContext& context, std::int16_t n, std::int32_t offset,
                              std::int16_t defaultvalue);

/// Sum of (close - lowest low) over sum of (highest high - lowest low) of the m bars ending
/// at the offset, each with its own n-bar window, in percent; needs m + n bars; the default
/// when the ranges sum to 0.
MinuteValue stochasticdminute(EvaluationContext& context, std::int16_t n, std::int16_t m,
                              std::int32_t offset, std::int16_t defaultvalue);

/// The largest (largest true) or smallest of the rounded %D of the k bars ending at the
/// offset; a %D whose ranges sum to 0 is passed over. Needs n + m + k - 1 bars.
MinuteValue stochasticdextrememinute(EvaluationContext& context, bool largest, std::int16_t n,
                                     std::int16_t m, std::int16_t k, std::int32_t offset,
                                     std::int16_t defaultvalue);

/// Volume of the rising bars plus half that of the unchanged ones, as a percentage of the
/// volume of the traded bars (volume above 0) among the n bars ending at the offset; two
/// decimals. Needs n + 1 bars; nothing when no bar of the window traded.
MinuteValue volumeratiominute(EvaluationContext& context, std::int16_t n, std::int32_t offset,
                              std::int16_t defaultvalue);

}  // namespace qarn::formula
