#pragma once
// Simple moving averages of minute closes already computed within one evaluation context.
// An average depends only on the packed bar its offset designates, its period and its
// window mode, so the conditions of one stock that ask for the same average share it.

#include <cstdint>
#include <limits>

#include "formula/bar_memos.h"

namespace qarn::formula {

class MovingAverageCache {
public:
    /// What a bar not computed yet holds.
    static constexpr float notcomputed = std::numeric_limits<float>::quiet_NaN();

    /// False: every average is computed afresh (for comparing both ways).
    bool enabled = true;

    /// The rounded averages of period n in window mode `mode` by packed bar; nullptr when
    /// the cache is off.
    float* averages(store::MinuteSeries series, std::int16_t n, std::int16_t mode, std::int32_t count)
    {
        return enabled ? averages_.values(series, memokey(n, mode), count) : nullptr;
    }

private:
    BarMemos<float> averages_{notcomputed};
};

}  // namespace qarn::formula
