#pragma once
// One value of one minute bar for the "分足" words: a field of the bar at an offset (open,
// high, low, close, volume, ticks, the best bid and ask), the change of its close from
// the bar before, its date-time, time of day and trading date, and the number of bars
// that followed a given date-time.

#include <cstdint>
#include <optional>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// The field of the packed bar at the offset; the default when no bar lies there.
MinuteValue minutebarfield(EvaluationContext& context, store::MinuteSeries series,
                           MinuteField field, std::int32_t offset, std::int16_t defaultvalue);

/// What closepriceminute found: the close (or the default) and, for the base series when
/// a bar was found, that bar's date-time, which the real-time side and the reports read.
struct MinuteClose {
    float close = 0;
    std::optional<platform::DateTime> closebartimeminute;
};
std::optional<MinuteClose> closepriceminute(EvaluationContext& context, store::MinuteSeries series,
                                            std::int32_t offset, std::int16_t defaultvalue);

/// Close of the bar at the offset minus the close of the bar before it; the default
/// without a bar or without a bar before it.
MinuteValue barchangeminute(EvaluationContext& context, store::MinuteSeries series,
                            std::int32_t offset, std::int16_t defaultvalue);

/// The bar's date-time; the default (as a date value) without a bar.
std::optional<double> datetimeminute(EvaluationContext& context, store::MinuteSeries series,
                                     std::int32_t offset, std::int16_t defaultvalue);

/// The trading date of the bar (hours up to 08:59 count to the day before).
MinuteValue tradingdateminute(EvaluationContext& context, store::MinuteSeries series,
                              std::int32_t offset, std::int16_t defaultvalue);

/// The bar's time of day to the second as a fraction of a day, plus one day for hours 0
/// to 5 so that night times sort after the evening (00:00:00 gives 0).
std::optional<double> updatetimeminute(EvaluationContext& context, store::MinuteSeries series,
                                       std::int32_t offset, std::int16_t defaultvalue);

/// Base bars after the date-time up to the bar at the offset, looking back at most nine
/// days of slots; the default when the bar at the offset does not lie after it or no bar
/// in that range lies at or before it. Date-times compare to the whole second.
std::optional<std::int32_t> barssincetimeminute(EvaluationContext& context,
                                                platform::DateTime datetime, std::int32_t offset,
                                                std::int16_t defaultvalue);

}  // namespace qarn::formula
