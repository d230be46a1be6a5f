#include "formula/minute_bars.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "common/number_helpers.h"
#include "common/session_time.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::formula {

namespace {

/// Beyond this a rounded percentage could leave the fixed-point range.
constexpr double percentlimit = 9e14;

/// The tables of a series, gathered once: every series keeps the same tables for the whole
/// run, and a view is made at every call of a built-in.
const store::MinuteSeriesRefs& seriesrefs(store::MinuteSeries series)
{
    using store::MinuteSeries;
    static const std::array<store::MinuteSeriesRefs, 4> refs{
        store::minuteseriesrefs(MinuteSeries::base), store::minuteseriesrefs(MinuteSeries::x),
        store::minuteseriesrefs(MinuteSeries::y), store::minuteseriesrefs(MinuteSeries::second)};
    return refs[static_cast<std::size_t>(series)];
}

}  // namespace

MinuteBars::MinuteBars(store::MinuteSeries series, const EvaluationContext& context)
    : MinuteBars(series, context, seriesrefs(series))
{
}

MinuteBars::MinuteBars(store::MinuteSeries series, const EvaluationContext& context,
                       const store::MinuteSeriesRefs& refs)
    : series_(series), modes_(context.barindex), packed_(refs.packed), map_(refs.map),
      count_(std::clamp(refs.count, 0, static_cast<std::int32_t>(refs.packed.size()))), packedcount_(refs.count),
      barsperday_(store::minuteseriesbarsperday(series)),
      endslot_(static_cast<std::int32_t>(settings::minutefilecount) * barsperday_)
{
}

std::int64_t MinuteBars::lookup(std::int32_t offset) const
{
    // The real-time modes count packed bars; every other lookup reads the slot map, whose
    // slot must lie inside the series.
    const bool countsbars =
        modes_.realtime && (modes_.replay || count_ > 0 || series_ == store::MinuteSeries::second);
    if (countsbars) {
        return held(store::barindexlookup(series_, offset, modes_));
    }
    const std::int64_t bar = mapped(static_cast<std::int64_t>(offset) - modes_.argshift + modes_.loopshift);
    if (bar == nobar) {
        return nobar;
    }
    // Outside the real-time modes the lookup reads the map entry this view just read.
    return held(modes_.realtime ? store::barindexlookup(series_, offset, modes_)
                                : store::barindexshifted(static_cast<std::int32_t>(bar), packedcount_, modes_));
}

WindowEnd MinuteBars::windowendwithbefore(std::int32_t offset, std::int16_t n) const
{
    if (!fits16(n + 1)) {
        return {WindowEnd::Outcome::failed, 0};
    }
    return windowend(offset, n + 1);
}

void MinuteBars::outside(std::int32_t b) const
{
    throw std::out_of_range("minute bar " + std::to_string(b) + " outside a series of " +
                            std::to_string(count_) + " bars");
}

platform::DateTime tradingday(const store::minutebar& bar)
{
    return common::sessiondatebefore9(bar.datetime);
}

long long wholeseconds(platform::DateTime value) { return std::llround(value * 86400.0); }

double sessionclocktime(platform::DateTime datetime)
{
    // The time of day alone, so that a bar at midnight reads as 0.
    const platform::TimeOfDay time = platform::timeOfDay(datetime);
    return common::timeofdayplus1before6(platform::timeSerial(time.hour, time.minute, time.second));
}

MinuteValue percentround(float value)
{
    if (!std::isfinite(value) || std::abs(value) > percentlimit) {
        return std::nullopt;
    }
    const auto fixed = platform::moneyFromDouble(value);
    if (!fixed) {
        return std::nullopt;
    }
    return static_cast<float>(platform::moneyToDouble(common::priceround(*fixed, 3)));
}

}  // namespace qarn::formula
