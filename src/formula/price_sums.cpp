/*
 * Sums one price field over a run of bars, returning the default when the wanted window is not
 * there. For day, week, month and second-stock series, a small lookup picks the table and the
 * position of its newest bar; the offset shifts that position and the loop adds the n rows that
 * end there. Minute sums leave the search for the window's end to MinuteBars and walk back from
 * it.
 */
#include "formula/price_sums.h"

#include "indicators/series.h"

namespace qarn::formula {

namespace {

struct DailyAxis {
    const store::BarTable& bars;
    std::int32_t count;
};

DailyAxis axisof(PriceSumSeries series)
{
    switch (series) {
    case PriceSumSeries::monthly:
        return {store::monthlybars, store::monthlycount};
    // The second stock shares the newest day index of the daily series, so one offset means the
    // same row in both tables.
    case PriceSumSeries::second:
        return {store::secondbars, store::newestdayindex};
    case PriceSumSeries::weekly:
        return {store::weeklybars, store::weeklycount};
    default:
        return {store::dailybars, store::newestdayindex};
    }
}

}  // namespace

float pricesum(PriceSumSeries series, DailyField field, std::int32_t n, std::int32_t offset,
               std::int16_t defaultvalue)
{
    const DailyAxis axis = axisof(series);
    // Added in 64 bits, so a large offset cannot overflow. Rows count from 1: with count 100,
    // offset -2 and n 3, end is 98 and the loop reads rows 96, 97 and 98.
    const std::int64_t end = static_cast<std::int64_t>(axis.count) + offset;
    // This test also keeps the first row, end - n + 1, at 1 or above. It runs before the test of
    // n, so an end of -1 with n 0 gives the default, not 0.
    if (end < n) {
        return defaultvalue;
    }
    if (n <= 0) {
        return 0;
    }
    // Every loaded row, also those past the newest day when the series was loaded further.
    const indicators::Series loaded(axis.bars, static_cast<int>(axis.bars.size()));
    if (!loaded.contains(end)) {
        return defaultvalue;
    }
    float sum = 0;
    for (std::int64_t i = end - n + 1; i <= end; ++i) {
        const store::dailybar& bar = loaded[i];
        if (!bar.empty() && bar.*field != 0) {
            sum += bar.*field;
        }
    }
    return sum;
}

MinuteValue minutefieldsum(EvaluationContext& context, store::MinuteSeries series,
                           MinuteField field, std::int16_t n, std::int32_t offset,
                           std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    float sum = 0;
    // With at.bar 10 and n 3 this reads bars 10, 9 and 8.
    for (std::int32_t i = at.bar; i > at.bar - n; --i) {
        sum += bars[i].*field;
    }
    return sum;
}

}  // namespace qarn::formula
