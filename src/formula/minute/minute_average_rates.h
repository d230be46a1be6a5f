#pragma once
// How price lived with its moving average over the last m bars of a minute series: the
// touch rate (bars whose low-to-high range holds their own n-bar average) and the UP rate
// (bars whose close, low or high stands at or above it), in percent to two decimals
// ("分足移動平均接触率", "分足移動平均ＵＰ率" and their series forms).

#include <cstdint>
#include <optional>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// The price tested by an UP rate and the bars it looks at, from a price code: below
/// 1000 the close over m bars, 1000 to 1999 the low over m - 1000, from 2000 the high over
/// m - 2000.
struct PriceCode {
    MinuteField price;
    std::int32_t m;
};
PriceCode pricecode(std::int16_t code);

/// Percentage of the m bars ending at the offset whose range touches their n-bar average
/// (all bars, unrounded). Day flag 0 tests only the bars of the newest bar's trading day.
/// The default when fewer than n + m bars end there or no bar was tested.
MinuteValue movingaveragetouchrateminute(EvaluationContext& context, store::MinuteSeries series,
                                         std::int16_t n, std::int16_t m, std::int32_t offset,
                                         std::int16_t dayflag, std::int16_t defaultvalue);

/// Percentage of the bars (price code) whose tested price stands at or above their n-bar
/// average, under the same window rules.
MinuteValue movingaverageuprateminute(EvaluationContext& context, store::MinuteSeries series,
                                      std::int16_t n, std::int16_t code, std::int32_t offset,
                                      std::int16_t dayflag, std::int16_t defaultvalue);

/// hits / tested x 100 to two decimals; the default when nothing was tested.
MinuteValue hitrate(int hits, int tested, std::int16_t defaultvalue);

}  // namespace qarn::formula
