/*
 * Hands out one of eight memos by series, period and touch setting, replacing them in rotation
 * when a combination is new. The returned pointer refers to a slot inside the cache, so a later
 * call may refill it for another combination.
 */
#include "formula/minute/channel_mode_cache.h"

namespace qarn::formula {

ChannelModeMemo* ChannelModeCache::memo(store::MinuteSeries series, std::int16_t n,
                                        bool touching, std::int32_t count)
{
    if (!enabled) {
        return nullptr;
    }
    const std::uint64_t generation = store::minuteseriesgeneration(series);
    const auto size = static_cast<std::size_t>(count < 0 ? 0 : count) + 1;
    ChannelModeMemo* found = nullptr;
    for (ChannelModeMemo& memo : memos_) {
        if (memo.series == series && memo.n == n && memo.touching == touching &&
            !memo.modes.empty()) {
            found = &memo;
            break;
        }
    }
    if (found == nullptr) {
        found = &memos_[next_];
        next_ = (next_ + 1) % memos_.size();
        found->series = series;
        found->n = n;
        found->touching = touching;
        found->modes.clear();
    }
    if (found->generation != generation || found->modes.size() != size) {
        // assign keeps the capacity: a memo refilled for a new generation allocates nothing.
        found->modes.assign(size, RememberedMode::unknown);
        found->generation = generation;
    }
    return found;
}

}  // namespace qarn::formula
