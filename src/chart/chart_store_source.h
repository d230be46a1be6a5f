#pragma once
// The program's chart source: the chart mappings and the trend-line clipping read the
// loaded series, the chart window's view and the bar-position lookups through it.

#include "common/chart_source.h"

namespace qarn::chart {

class storechartsource : public common::chartsource {
public:
    common::chartview view() const override;
    int barcount(int series) const override;
    int lastshownbar(int series) const override;
    common::chartbar bar(int series, long long index) const override;
    long long barposition(int series, platform::DateTime date) const override;
    std::function<long long(platform::DateTime)> barpositions(int series) const override;
};

/// Makes the program's chart source the one the mappings read; returns the one it replaces.
const common::chartsource* installchartsource();

}  // namespace qarn::chart
