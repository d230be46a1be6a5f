#pragma once
// The chart stock's base minute series against series ２ (the second stock at the same bar
// length): the bars paired by time or by position, the value of each chosen by a code, and
// the intercept α, the slope β and the correlation γ of the last n pairs ("分足α値",
// "分足β値", "分足γ値"). Each call leaves its pairs in indicators::correlationsamplex (series
// ２) and correlationsampley (base), oldest first, where the correlation chart reads them.
//
// Value codes: 0 the closes; c > 0 each close's deviation from the mean of its own and the
// c - 1 closes before, in hundredths of a percent; -1000 the MACD (9, 25) of each bar;
// -2000 the candle direction (+1 for a close at or above the open, else -1); any other
// negative code the closes paired by position. MACDs are paired by position too.
//
// Before pairing (flag 0) the second stock is made the correlation stock of the settings
// when it is another one, loaded as of the chart stock's loaded end day; the chart stock's
// day axis and weekly and monthly counts stay as they were.

#include <cstdint>

#include "formula/minute_bars.h"
#include "platform/table.h"

namespace qarn::formula {

/// γ's flag that reads the number the quote feed's scheduler leaves in "第二銘柄情報.txt".
constexpr std::int16_t gammafilemode = 1000;

/// Fills xs and ys rows 1 .. n with the last n pairs up to the offset and returns n; 0 when
/// fewer pairs (c + n for a deviation code) can be made. Nothing when a value cannot be
/// computed or the correlation stock cannot be loaded.
std::optional<std::int32_t> pairedseriesminute(EvaluationContext& context, std::int16_t c,
                                               std::int16_t n, std::int32_t offset,
                                               platform::Table<float>& xs,
                                               platform::Table<float>& ys, std::int16_t flag);

/// The least-squares line's value at 0; the default without n pairs, nothing when the
/// series ２ values are all one value.
MinuteValue correlationalphaminute(EvaluationContext& context, std::int16_t c, std::int16_t n,
                                   std::int32_t offset, std::int16_t flag, std::int16_t defaultvalue);

/// The line's slope.
MinuteValue correlationbetaminute(EvaluationContext& context, std::int16_t c, std::int16_t n,
                                  std::int32_t offset, std::int16_t flag, std::int16_t defaultvalue);

/// The correlation of the pairs from their deviations to their means; 0 when either side
/// does not vary. With flag 1000 the second ";"-part of the first ","-field of the file's
/// last line, and 0 when the file is missing or that part is not a number.
MinuteValue correlationgammaminute(EvaluationContext& context, std::int16_t c, std::int16_t n,
                                   std::int32_t offset, std::int16_t flag, std::int16_t defaultvalue);

}  // namespace qarn::formula
