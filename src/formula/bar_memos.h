#pragma once
// Values of a minute series remembered by packed bar within one evaluation context, for
// the built-ins whose value at a bar depends only on that bar and a few parameters. A memo
// holds one series and key (the parameters packed into a number); a combination not held
// takes the memo asked for longest ago, so the last few combinations asked stay and one
// asked again and again (a word that several conditions share) is not pushed out by those
// asked once. Entries hold for the generation of the series they were computed in.

#include <array>
#include <cstdint>
#include <vector>

#include "store/minute_tables.h"

namespace qarn::formula {

template <typename Value>
class BarMemos {
public:
    /// unknown: what a bar not computed yet holds.
    explicit BarMemos(Value unknown) : unknown_(unknown) {}

    /// The values of the series and key for bars 1 .. count (index 0 unused), emptied when
    /// the series' generation moved on.
    Value* values(store::MinuteSeries series, std::uint64_t key, std::int32_t count)
    {
        const std::uint64_t generation = store::minuteseriesgeneration(series);
        const auto size = static_cast<std::size_t>(count < 0 ? 0 : count) + 1;
        Memo* found = nullptr;
        Memo* oldest = &memos_[0];
        for (Memo& memo : memos_) {
            if (memo.series == series && memo.key == key && !memo.values.empty()) {
                found = &memo;
                break;
            }
            if (memo.asked < oldest->asked) {
                oldest = &memo;
            }
        }
        if (found == nullptr) {
            found = oldest;
            found->series = series;
            found->key = key;
            found->values.clear();
        }
        found->asked = ++asked_;
        if (found->generation != generation || found->values.size() != size) {
            // assign keeps the capacity: a memo refilled for a new generation allocates nothing.
            found->values.assign(size, unknown_);
            found->generation = generation;
        }
        return found->values.data();
    }

private:
    struct Memo {
        store::MinuteSeries series = store::MinuteSeries::base;
        std::uint64_t key = 0;
        std::uint64_t generation = 0;
        std::uint64_t asked = 0;
        std::vector<Value> values;
    };
    Value unknown_;
    std::array<Memo, 8> memos_;
    std::uint64_t asked_ = 0;
};

/// Up to four 16-bit parameters as one memo key.
constexpr std::uint64_t memokey(std::int16_t a, std::int16_t b = 0, std::int16_t c = 0,
                                std::int16_t d = 0)
{
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(a)) |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(b)) << 16 |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(c)) << 32 |
           static_cast<std::uint64_t>(static_cast<std::uint16_t>(d)) << 48;
}

}  // namespace qarn::formula
