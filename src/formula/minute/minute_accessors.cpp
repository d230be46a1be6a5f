/*
 * Reads a single value from one bar of a minute series. Each function makes a view of the series
 * in the context, asks it for the window ending at the offset, and then reads the bar found or
 * hands back the window's fallback built from the caller's default. The bar-counting function
 * alone goes on from there to walk back through older bars.
 */
#include "formula/minute/minute_accessors.h"

#include "settings/settings.h"

namespace qarn::formula {

MinuteValue minutebarfield(EvaluationContext& context, store::MinuteSeries series,
                           MinuteField field, std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, 1);
    return at.found() ? bars[at.bar].*field : at.fallback(defaultvalue);
}

std::optional<MinuteClose> closepriceminute(EvaluationContext& context, store::MinuteSeries series,
                                            std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, 1);
    if (!at.found()) {
        // An empty fallback is passed on as a failure; a filled one becomes a close without a bar
        // time, since no bar stands behind it.
        const std::optional<float> fallback = at.fallback(defaultvalue);
        return fallback ? std::optional<MinuteClose>(MinuteClose{*fallback, std::nullopt})
                        : std::nullopt;
    }
    MinuteClose result{bars[at.bar].close, std::nullopt};
    if (series == store::MinuteSeries::base) {
        result.closebartimeminute = bars[at.bar].datetime;
    }
    return result;
}

MinuteValue barchangeminute(EvaluationContext& context, store::MinuteSeries series,
                            std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    // Asking for two bars guarantees that at.bar - 1 can be read; closes of 1000 and then 1003
    // give 3.
    const WindowEnd at = bars.windowend(offset, 2);
    return at.found() ? bars[at.bar].close - bars[at.bar - 1].close : at.fallback(defaultvalue);
}

std::optional<double> datetimeminute(EvaluationContext& context, store::MinuteSeries series,
                                     std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, 1);
    return at.found() ? bars[at.bar].datetime : at.fallback<double>(defaultvalue);
}

MinuteValue tradingdateminute(EvaluationContext& context, store::MinuteSeries series,
                              std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, 1);
    return at.found() ? static_cast<float>(tradingday(bars[at.bar])) : at.fallback(defaultvalue);
}

std::optional<double> updatetimeminute(EvaluationContext& context, store::MinuteSeries series,
                                       std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, 1);
    if (!at.found()) {
        return at.fallback<double>(defaultvalue);
    }
    return sessionclocktime(bars[at.bar].datetime);
}

std::optional<std::int32_t> barssincetimeminute(EvaluationContext& context,
                                                platform::DateTime datetime, std::int32_t offset,
                                                std::int16_t defaultvalue)
{
    const MinuteBars bars(store::MinuteSeries::base, context);
    const WindowEnd at = bars.windowend(offset, 1);
    const long long limit = wholeseconds(datetime);
    // Past this test the bar at the offset is later than the limit, so the walk below cannot stop
    // on it and a count found is at least 1.
    if (!at.found() || wholeseconds(bars[at.bar].datetime) <= limit) {
        return at.fallback<std::int32_t>(defaultvalue);
    }
    // The walk includes the bar nine days of slots back but never goes below index 1.
    const std::int32_t reach = at.bar - 9 * settings::barsperday;
    const std::int32_t lowest = reach > 0 ? reach : 1;
    for (std::int32_t k = at.bar; k >= lowest; --k) {
        if (wholeseconds(bars[k].datetime) <= limit) {
            // With at.bar 100 and bar 97 the newest one at or before the limit, the result is 3,
            // for bars 98 to 100.
            return at.bar - k;
        }
    }
    return defaultvalue;
}

}  // namespace qarn::formula
