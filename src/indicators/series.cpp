#include "indicators/series.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace qarn::indicators {

Series::Series(const store::BarTable& bars, int last)
    : rows_(bars.rows().data()),
      last_(std::clamp(last, 0, static_cast<int>(bars.size())))
{
}

void Series::outside(long long index) const
{
    throw std::out_of_range("bar " + std::to_string(index) + " outside a series of " + std::to_string(last_) +
                            " bars");
}

Series dailyseries() { return {store::dailybars, store::newestdayindex}; }
Series secondseries() { return {store::secondbars, store::newestdayindex}; }
Series weeklyseries() { return {store::weeklybars, store::weeklycount}; }
Series secondweeklyseries() { return {store::secondweeklybars, store::weeklycount}; }
Series monthlyseries() { return {store::monthlybars, store::monthlycount}; }
Series secondmonthlyseries() { return {store::secondmonthlybars, store::monthlycount}; }

int emptycount(const Series& series, long long first, long long end)
{
    int count = 0;
    for (const store::dailybar& bar : series.bars(first, end)) {
        count += bar.empty() ? 1 : 0;
    }
    return count;
}

}  // namespace qarn::indicators
