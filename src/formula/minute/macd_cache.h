#pragma once
// Exponential averages and MACD values of the minute series already computed within one
// evaluation context. Both depend only on the packed bar their offset designates, so a
// value is remembered by series, periods and packed bar, and the crossing searches that
// ask for thousands of MACDs and signals at neighbouring offsets compute each bar's value
// once.

#include <cstdint>
#include <limits>

#include "formula/minute/bar_memos.h"

namespace qarn::formula {

class MacdCache {
public:
    /// What a bar not computed yet holds.
    static constexpr float notcomputed = std::numeric_limits<float>::quiet_NaN();

    /// False: every value is computed afresh (for comparing both ways).
    bool enabled = true;

    /// The rounded exponential averages of period n by packed bar; nullptr when the cache is off.
    float* averages(store::MinuteSeries series, std::int16_t n, std::int32_t count)
    {
        return enabled ? averages_.values(series, memokey(n), count) : nullptr;
    }
    /// The MACDs of periods p and q by packed bar, as given with that default; nullptr when
    /// the cache is off.
    float* macds(store::MinuteSeries series, std::int16_t p, std::int16_t q,
                 std::int16_t defaultvalue, std::int32_t count)
    {
        return enabled ? macds_.values(series, memokey(p, q, defaultvalue), count) : nullptr;
    }

private:
    BarMemos<float> averages_{notcomputed};
    BarMemos<float> macds_{notcomputed};
};

}  // namespace qarn::formula
