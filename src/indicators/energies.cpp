#include "indicators/energies.h"

#include "indicators/series.h"
#include "store/price_tables.h"

namespace qarn::indicators {

namespace {

struct Axis {
    const store::BarTable& bars;
    long long count;
    bool pastcount = true;  // rows loaded past the count may be read (not so the weeks)
};

Axis axisof(EnergySeries series)
{
    switch (series) {
    case EnergySeries::monthly: return {store::monthlybars, store::monthlycount};
    case EnergySeries::second: return {store::secondbars, store::newestdayindex};
    case EnergySeries::weekly: return {store::weeklybars, store::weeklycount, false};
    default: return {store::dailybars, store::newestdayindex};
    }
}

}  // namespace

float energy(EnergyMeasure measure, EnergySeries series, int n, int offset, int dflt)
{
    const auto fallback = static_cast<float>(dflt);
    const Axis axis = axisof(series);
    const long long end = axis.count + offset;
    const long long before = readsbarbefore(measure) ? 1 : 0;
    if (end < static_cast<long long>(n) + before) {
        return fallback;
    }
    // Every loaded row, also those past the count when the series was loaded further.
    const Series loaded(axis.bars, static_cast<int>(axis.pastcount ? axis.bars.size() : axis.count));
    const long long tested = end - n + 1 - before;
    if (!loaded.contains(tested) || !loaded.contains(end) || !loaded.hasdata(tested)) {
        return fallback;
    }
    if (n <= 0) {
        return 0;
    }
    return energysum(measure, [&loaded](long long i) -> const store::dailybar& { return loaded[i]; },
                     end - n + 1, end, 1);
}

}  // namespace qarn::indicators
