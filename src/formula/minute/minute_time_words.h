#pragma once
// Minute words outside the average and count families: the average true range of the
// last n bars ("分足ＡＴＲ"), the share of recent trading days whose range holds the minute
// close ("分足レンジ率"), and the time words of the last n minutes of bars: where that
// stretch begins, the clock time it spans and the part of it lost to breaks and untraded
// slots ("分足有効時刻", "分足有効時間", "分足無効時間"). All over the base series.

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// Mean true range of the n bars ending at the offset, each against the bar before;
/// unrounded. Needs n + 1 bars; the default when the ranges sum to 0 (n <= 0 included).
MinuteValue averagetruerangeminute(EvaluationContext& context, std::int16_t n,
                                   std::int32_t offset, std::int16_t defaultvalue);

/// Percentage of the n daily bars before the newest day whose low-high range holds the
/// minute close at the offset plus add; two decimals. The default when the first of those
/// days has no trade or the daily history is too short.
MinuteValue rangeratiominute(EvaluationContext& context, std::int16_t n, std::int32_t offset,
                             double add, std::int16_t defaultvalue);

// The time words look at the newest bar under the current shifts and the c bars before it
// that cover the last |minutes| minutes (c rounded up to whole bars). The default when the
// series holds no more than c bars; a count of 0 describes the newest bar itself.

/// Time of day of the bar c bars back, plus 1 for hours 0 to 5 (a day fraction).
std::optional<double> validtimeminute(EvaluationContext& context, std::int32_t minutes,
                                      std::int16_t defaultvalue);
/// Clock time from that bar to the newest, less whole days.
std::optional<double> validspanminute(EvaluationContext& context, std::int32_t minutes,
                                      std::int16_t defaultvalue);
/// The part of that clock time beyond c bars' minutes: breaks and untraded slots.
std::optional<double> invalidspanminute(EvaluationContext& context, std::int32_t minutes,
                                        std::int16_t defaultvalue);

}  // namespace qarn::formula
