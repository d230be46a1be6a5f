#include "minutechart/minute_line_cache.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "minutechart/minute_day.h"
#include "platform/dates.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::minutechart {

namespace {

/// A kept value, or a place not yet kept.
struct entry {
    platform::Money value = 0;
    bool ok = false;
    bool held = false;
};
/// The entries of one chart's view, by slot and series: the slot's series lie side by side.
using viewentries = std::vector<entry>;
constexpr std::size_t linesperslot = 14;  // the most series a composite chart has: twelve lines, two averages

/// What the entries were made from: a change of any of these means other data.
struct loadedminutes {
    std::int32_t stock = 0;
    int minutesperbar = 0;
    int days = 0;
    platform::DateTime oldeststart = 0;
    platform::DateTime neweststart = 0;

    bool operator==(const loadedminutes&) const = default;
};

loadedminutes loadednow()
{
    const long long newestdaystart = static_cast<long long>(settings::minutefilecount - 1) * settings::barsperday + 1;
    return {store::currentstockcode, settings::minutesperbar, settings::minutefilecount,
            minuteslot(1).datetime, minuteslot(newestdaystart).datetime};
}

/// The entries of one chart's view.
struct viewcache {
    int chart = 0;
    cachedview view = cachedview::standard;
    viewentries entries;
};

/// A drawing reads and writes its view's entries at every slot: the few views are kept in a
/// plain list, found by comparing their keys.
struct linecache {
    loadedminutes madefrom;
    std::vector<viewcache> views;

    viewentries* find(int chart, cachedview view)
    {
        const auto found = std::find_if(views.begin(), views.end(), [&](const viewcache& kept) {
            return kept.chart == chart && kept.view == view;
        });
        return found == views.end() ? nullptr : &found->entries;
    }
    viewentries& of(int chart, cachedview view)
    {
        if (viewentries* found = find(chart, view)) {
            return *found;
        }
        return views.emplace_back(viewcache{chart, view, {}}).entries;
    }
};

std::size_t indexof(long long slot, std::size_t line)
{
    return static_cast<std::size_t>(slot - 1) * linesperslot + line;
}

linecache cache;

}  // namespace

void linecachecheck()
{
    const loadedminutes now = loadednow();
    if (!(cache.madefrom == now)) {
        cache.views.clear();
        cache.madefrom = now;
    }
}

std::optional<cachedvalue> linecacheget(int chart, cachedview view, long long slot, std::size_t line)
{
    const viewentries* entries = cache.find(chart, view);
    if (entries == nullptr || slot < 1 || line >= linesperslot || indexof(slot, line) >= entries->size()) {
        return std::nullopt;
    }
    const entry& found = (*entries)[indexof(slot, line)];
    return found.held ? std::optional<cachedvalue>(cachedvalue{found.value, found.ok}) : std::nullopt;
}

void linecacheput(int chart, cachedview view, long long slot, std::size_t line, cachedvalue value)
{
    if (slot < 1 || line >= linesperslot) {
        return;
    }
    viewentries& entries = cache.of(chart, view);
    if (indexof(slot, line) >= entries.size()) {
        entries.resize(indexof(slot + 1, 0));
    }
    entries[indexof(slot, line)] = {value.value, value.ok, true};
}

void linecacheclear() { cache = {}; }

std::size_t linecachesize()
{
    std::size_t held = 0;
    for (const auto& [chart, view, entries] : cache.views) {
        held += static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
                                                       [](const entry& kept) { return kept.held; }));
    }
    return held;
}

}  // namespace qarn::minutechart
