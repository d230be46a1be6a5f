#pragma once
// The Ichimoku lines of a minute series ("分足基準値", "分足転換値", "分足先行スパン１",
// "分足先行スパン２", "分足遅行スパン" and their Ｘ and Ｙ forms): midpoints of the n-bar
// highest high and lowest low over the whole series, taken k - 1 bars back for the leading
// spans, and the close n - 1 bars on for the lagging span. Unrounded.

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// (highest high + lowest low) / 2 of the n bars ending at the offset (the base line and
/// the turning line, by their periods); the default with fewer than n bars.
MinuteValue ichimokulineminute(EvaluationContext& context, store::MinuteSeries series,
                               std::int16_t n, std::int32_t offset, std::int16_t defaultvalue);

/// The mean of the n-bar and m-bar midpoints of the bar k - 1 bars before the offset's;
/// the default when either is missing.
MinuteValue leadingspan1minute(EvaluationContext& context, store::MinuteSeries series,
                               std::int16_t n, std::int16_t m, std::int16_t k,
                               std::int32_t offset, std::int16_t defaultvalue);

/// The n-bar midpoint of the bar k - 1 bars before the offset's.
MinuteValue leadingspan2minute(EvaluationContext& context, store::MinuteSeries series,
                               std::int16_t n, std::int16_t k, std::int32_t offset,
                               std::int16_t defaultvalue);

/// The close of the bar n - 1 bars after the offset's; the default when that bar is not
/// there yet (outside the real-time modes the newest bar counts as not there).
MinuteValue laggingspanminute(EvaluationContext& context, store::MinuteSeries series,
                              std::int16_t n, std::int32_t offset, std::int16_t defaultvalue);

}  // namespace qarn::formula
