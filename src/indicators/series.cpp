/*
 * Reports a bar index outside the series as an exception and counts the empty bars of a window.
 */
#include "indicators/series.h"

#include <stdexcept>
#include <string>

namespace qarn::indicators {

void Series::outside(long long index) const
{
    throw std::out_of_range("bar " + std::to_string(index) + " outside a series of " + std::to_string(last_) +
                            " bars");
}

int emptycount(const Series& series, long long first, long long end)
{
    int count = 0;
    // With first above end the span is empty and the count 0.
    for (const store::dailybar& bar : series.bars(first, end)) {
        count += bar.empty() ? 1 : 0;
    }
    return count;
}

}  // namespace qarn::indicators
