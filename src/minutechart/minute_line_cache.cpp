#include "minutechart/minute_line_cache.h"

#include <cstdint>
#include <map>
#include <tuple>

#include "minutechart/minute_day.h"
#include "platform/dates.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::minutechart {

namespace {

using entrykey = std::tuple<int, cachedview, long long, std::size_t>;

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

struct linecache {
    loadedminutes madefrom;
    std::map<entrykey, cachedvalue> entries;
};

linecache& cache()
{
    static linecache kept;
    return kept;
}

}  // namespace

void linecachecheck()
{
    const loadedminutes now = loadednow();
    if (!(cache().madefrom == now)) {
        cache().entries.clear();
        cache().madefrom = now;
    }
}

std::optional<cachedvalue> linecacheget(int chart, cachedview view, long long slot, std::size_t line)
{
    const auto found = cache().entries.find({chart, view, slot, line});
    if (found == cache().entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

void linecacheput(int chart, cachedview view, long long slot, std::size_t line, cachedvalue entry)
{
    cache().entries[{chart, view, slot, line}] = entry;
}

void linecacheclear() { cache() = {}; }

std::size_t linecachesize() { return cache().entries.size(); }

}  // namespace qarn::minutechart
