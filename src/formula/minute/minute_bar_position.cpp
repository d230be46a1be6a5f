#include "formula/minute/minute_bar_position.h"

#include <algorithm>

#include "settings/settings.h"
#include "store/minute_tables.h"

namespace qarn::formula {

namespace {

constexpr std::int32_t nowhere = -999;

/// The shown slots first .. last; nothing (first 0) when no slot is shown.
struct shownslots {
    std::int32_t first = 0;
    std::int32_t last = 0;
};

shownslots shownnow()
{
    const std::int32_t perday = settings::barsperday;
    const std::int32_t rows = settings::minutefilecount * perday;
    const std::int32_t shown = settings::DaytimeFileViewcount * perday - 1;
    if (shown < 1 || settings::DaytimeFileViewcount > settings::minutefilecount ||
        !store::minutebars.contains(rows)) {
        return {};
    }
    return {rows - shown, rows};
}

/// The walk from the newest slot back: time(slot) gives a slot's time.
template <typename Time>
std::int32_t walkback(shownslots slots, platform::DateTime datetime, const Time& time)
{
    for (std::int32_t later = slots.last; later > slots.first; --later) {
        const std::int32_t earlier = later - 1;
        if (time(later) != 0 && time(later) == datetime) {
            return later;
        }
        if (time(earlier) != 0 && time(later) != 0 && time(earlier) < datetime && datetime < time(later)) {
            return later;
        }
    }
    // The first shown row is only ever an earlier neighbour above: its own bar counts too.
    return time(slots.first) != 0 && time(slots.first) == datetime ? slots.first : nowhere;
}

}  // namespace

std::int32_t minutebarposition(platform::DateTime datetime)
{
    const shownslots slots = shownnow();
    if (slots.first == 0) {
        return nowhere;
    }
    return walkback(slots, datetime, [](std::int32_t row) { return store::minutebars[row].datetime; });
}

minutebarpositions::minutebarpositions()
{
    const shownslots slots = shownnow();
    if (slots.first == 0) {
        return;
    }
    first_ = slots.first;
    for (std::int32_t row = slots.first; row <= slots.last; ++row) {
        times_.push_back(store::minutebars[row].datetime);
    }
    firstbar_ = static_cast<std::size_t>(std::find_if(times_.begin(), times_.end(),
                                                      [](platform::DateTime time) { return time != 0; }) -
                                         times_.begin());
    // Beside a zero time the walk answers differently from a search: such rows keep the walk.
    rising_ = firstbar_ < times_.size() &&
              std::adjacent_find(times_.begin() + static_cast<std::ptrdiff_t>(firstbar_), times_.end(),
                                 [](platform::DateTime earlier, platform::DateTime later) {
                                     return !(earlier < later) || later == 0;
                                 }) == times_.end();
}

std::int32_t minutebarpositions::operator()(platform::DateTime datetime) const
{
    if (times_.empty()) {
        return nowhere;
    }
    if (!rising_) {
        const auto last = static_cast<std::int32_t>(first_ + times_.size() - 1);
        return walkback({first_, last}, datetime,
                        [this](std::int32_t row) { return times_[static_cast<std::size_t>(row - first_)]; });
    }
    // The first slot at or after the time: the slot that starts at it, or the later one of
    // the two it falls between; the oldest bar has no earlier neighbour.
    const auto from = times_.begin() + static_cast<std::ptrdiff_t>(firstbar_);
    const auto found = std::lower_bound(from, times_.end(), datetime);
    if (found == times_.end() || (found == from && *found != datetime)) {
        return nowhere;
    }
    return first_ + static_cast<std::int32_t>(found - times_.begin());
}

}  // namespace qarn::formula
