#pragma once
// The sum of one price field (or the volume) over a window of bars: the daily, monthly,
// weekly and second-stock words "高値合計", "月間高値合計", "週間高値合計", "第二銘柄高値合計"
// and their open, low and close twins, and the minute words "分足高値合計" … "分足出来高合計"
// over any of the four minute series. Sums accumulate in 32-bit floats.

#include <cstdint>

#include "formula/minute_bars.h"
#include "store/price_tables.h"

namespace qarn::formula {

/// Field of a daily bar (&store::dailybar::high ...).
using DailyField = float store::dailybar::*;

/// Which loaded series a daily, monthly, weekly or second-stock price sum reads.
enum class PriceSumSeries { daily, monthly, second, weekly };

/// The field summed over the n bars ending offset bars from the series' newest bar
/// (newestdayindex, or the monthly or weekly count), oldest first; a bar without data (volume -1)
/// or whose field is 0 adds nothing but still counts as one of the n. The default when
/// fewer than n bars end there, 0 when n is 0 or less. A positive offset may read the
/// bars loaded past the newest day; a window past the loaded bars gives the default.
float pricesum(PriceSumSeries series, DailyField field, std::int32_t n, std::int32_t offset,
               std::int16_t defaultvalue);

/// The field summed over the n packed bars ending at the bar of the offset, newest first.
/// The default when fewer than n bars end there or no bar lies there; 0 when n <= 0.
MinuteValue minutefieldsum(EvaluationContext& context, store::MinuteSeries series,
                           MinuteField field, std::int16_t n, std::int32_t offset,
                           std::int16_t defaultvalue);

}  // namespace qarn::formula
