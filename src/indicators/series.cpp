#include "indicators/series.h"

#include <algorithm>

namespace qarn::indicators {

Series::Series(const store::BarTable& bars, int last)
    : rows_(bars.rows().data()),
      last_(std::clamp(last, 0, static_cast<int>(bars.size())))
{
}

Series dailyseries() { return {store::dailybars, store::newestdayindex}; }
Series secondseries() { return {store::secondbars, store::newestdayindex}; }
Series weeklyseries() { return {store::weeklybars, store::weeklycount}; }
Series secondweeklyseries() { return {store::secondweeklybars, store::weeklycount}; }
Series monthlyseries() { return {store::monthlybars, store::monthlycount}; }
Series secondmonthlyseries() { return {store::secondmonthlybars, store::monthlycount}; }

std::optional<Window> fullwindow(const Series& series, int n, int offset)
{
    long long end = static_cast<long long>(series.last()) + offset;
    long long first = end - n + 1;
    if (n < 1 || first < 1 || end > series.last()) {
        return std::nullopt;
    }
    return Window{first, end};
}

std::optional<Window> cutwindow(const Series& series, int n, int offset)
{
    long long end = static_cast<long long>(series.last()) + offset;
    if (n < 1 || end < 1 || end > series.last()) {
        return std::nullopt;
    }
    return Window{std::max(1LL, end - n + 1), end};
}

int emptycount(const Series& series, long long first, long long end)
{
    int count = 0;
    for (const store::dailybar& bar : series.bars(first, end)) {
        count += bar.empty() ? 1 : 0;
    }
    return count;
}

}  // namespace qarn::indicators
