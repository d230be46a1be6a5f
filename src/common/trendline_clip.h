#pragma once
// Fitting a stored trend line into the shown part of a chart: the straight line through
// its two anchors (over bar positions, not calendar time) is walked over the shown bars,
// and the first and the last bar at which it lies strictly inside the pane's price scale
// become the ends of the segment the chart draws.

#include <functional>
#include <vector>

#include "common/chart_mapping.h"
#include "platform/dates.h"
#include "platform/numbers.h"

namespace qarn::common {

/// Fills trendlinefirstdate/-price and trendlinelastdate/-price (common_tables.h), -999
/// where nothing was found, and answers whether both ends were found. On series 0 to 3 the
/// first point is the oldest passing bar, on the minute chart (series 4, walked newest
/// first) the newest passing slot. Without ShowTrendlineExtension the line runs only
/// between its anchors.
bool trendlineclip(platform::DateTime date1, platform::Money price1, platform::DateTime date2,
                   platform::Money price2, int series);

/// The minute chart's shown slots taken once, for a drawing that fits many lines into it
/// (the M-point figures of a redraw): each line ends as trendlineclip and datetochartx of
/// series 4 would end and place it, the series and the view unchanged meanwhile.
class minutelinefitter {
public:
    minutelinefitter();
    /// trendlineclip of series 4.
    bool clip(platform::DateTime date1, platform::Money price1, platform::DateTime date2,
              platform::Money price2) const;
    /// datetochartx of series 4.
    float x(platform::DateTime date, int width, int fallback) const;

private:
    /// A slot with a bar: its place in the walk (1 = the window's newest slot).
    struct tradedslot {
        platform::DateTime date = 0;
        long long walk = 0;
        bool insidecut = true;  // an extended line may pass it
    };
    long long positionof(std::size_t traded) const;

    chartview view_;
    minutechartwindow window_;
    std::vector<tradedslot> traded_;  // newest first
    bool falling_ = false;            // their dates fall strictly, newest first
    std::function<long long(platform::DateTime)> position_;
    mutable std::vector<long long> positions_;  // of the traded slots, looked up when first needed
};

}  // namespace qarn::common
