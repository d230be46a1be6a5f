#pragma once
// Exponential averages and MACD values of the minute series already computed within one
// evaluation context. Both depend only on the packed bar their offset designates, so a
// value is remembered by series, periods and packed bar, and the crossing searches that
// ask for thousands of MACDs and signals at neighbouring offsets compute each bar's value
// once. The chart lines ask for the same MACD at every slot, so the arrays of the last
// request are handed out again, without a look-up, while the series' generation stands.

#include <cstdint>
#include <limits>
#include <optional>

#include "formula/bar_memos.h"
#include "store/minute_tables.h"

namespace qarn::formula {

/// The remembered values one MACD line reads, by packed bar; all nullptr while the cache
/// is off.
struct MacdMemos {
    float* averagesp = nullptr;
    float* averagesq = nullptr;
    float* macds = nullptr;
};

class MacdCache {
public:
    /// What a bar not computed yet holds.
    static constexpr float notcomputed = std::numeric_limits<float>::quiet_NaN();

    /// False: every value is computed afresh (for comparing both ways).
    bool enabled = true;

    /// The averages of periods p and q and their MACDs with that default, for bars
    /// 1 .. count.
    MacdMemos line(store::MinuteSeries series, std::int16_t p, std::int16_t q,
                   std::int16_t defaultvalue, std::int32_t count)
    {
        if (!enabled) {
            return {};
        }
        const std::uint64_t generation = store::minuteseriesgeneration(series);
        const Request request{series, p, q, defaultvalue, count, generation};
        if (last_ && *last_ == request) {
            return lastmemos_;
        }
        MacdMemos memos;
        memos.averagesp = averages(series, p, count);
        memos.averagesq = p == q ? memos.averagesp : averages(series, q, count);
        memos.macds = macds(series, p, q, defaultvalue, count);
        last_ = request;
        lastmemos_ = memos;
        return memos;
    }

private:
    // Every look-up goes through line(), so the arrays of the last request are not handed
    // to another request before last_ is replaced.
    struct Request {
        store::MinuteSeries series;
        std::int16_t p;
        std::int16_t q;
        std::int16_t defaultvalue;
        std::int32_t count;
        std::uint64_t generation;
        bool operator==(const Request&) const = default;
    };

    /// The rounded exponential averages of period n by packed bar.
    float* averages(store::MinuteSeries series, std::int16_t n, std::int32_t count)
    {
        return averages_.values(series, memokey(n), count);
    }
    /// The MACDs of periods p and q by packed bar, as given with that default.
    float* macds(store::MinuteSeries series, std::int16_t p, std::int16_t q,
                 std::int16_t defaultvalue, std::int32_t count)
    {
        return macds_.values(series, memokey(p, q, defaultvalue), count);
    }

    BarMemos<float> averages_{notcomputed};
    BarMemos<float> macds_{notcomputed};
    std::optional<Request> last_;
    MacdMemos lastmemos_;
};

}  // namespace qarn::formula
