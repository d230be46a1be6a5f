#pragma once
// Bars for the M-point tests: high/low pairs in position order, one minute apart, put into
// a packed minute series or the chart stock's daily bars.

#include "formula/mpoint_engine.h"
#include "platform/dates.h"
#include "store/minute_bar_index.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"

#include <vector>

namespace qarn::formula::testing {

struct HighLow {
    float high;
    float low;
};

/// Date-time of bar position (from 1): one minute apart from 09:00 of 2024-01-09.
inline double bartime(int position)
{
    return platform::dateSerial(2024, 1, 9) + platform::timeSerial(9, 0, 0) +
           (position - 1) / 1440.0;
}

inline std::vector<store::minutebar> minutebars(const std::vector<HighLow>& prices)
{
    std::vector<store::minutebar> bars;
    for (const HighLow& price : prices) {
        store::minutebar bar;
        bar.datetime = bartime(static_cast<int>(bars.size()) + 1);
        bar.high = price.high;
        bar.low = price.low;
        bar.open = bar.close = price.low;
        bar.volume = 100;
        bars.push_back(bar);
    }
    return bars;
}

inline MpointBars<store::minutebar> view(const std::vector<store::minutebar>& bars)
{
    return {bars.data(), static_cast<std::int32_t>(bars.size())};
}

/// Makes the bars the packed bars of a series (the other tables emptied).
inline void loadpacked(store::MinuteSeries series, const std::vector<store::minutebar>& bars)
{
    store::resetminutetables();
    const store::MinuteSeriesRefs refs = store::minuteseriesrefs(series);
    refs.packed.rows() = bars;
    refs.count = static_cast<std::int32_t>(bars.size());
}

/// Makes the bars the chart stock's daily bars, dated like the minute bars.
inline void loaddailybars(const std::vector<store::minutebar>& bars)
{
    store::resetpricetables();
    for (const store::minutebar& bar : bars) {
        store::dailybar day;
        day.date = bar.datetime;
        day.open = bar.open;
        day.high = bar.high;
        day.low = bar.low;
        day.close = bar.close;
        day.volume = bar.volume;
        store::dailybars.push_back(day);
    }
    store::newestdayindex = static_cast<int>(bars.size());
}

/// Lookups that count packed bars back from the newest: offset k - count designates bar k.
inline const store::barindexmodes countback{0, 0, true, false};

}  // namespace qarn::formula::testing
