#include "store/minute_bar_index.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <stdexcept>
#include <vector>

#include "platform/clock.h"
#include "settings/settings.h"

namespace qarn::store {

namespace {

/// The bars a build keeps, newest first, before they are copied into the packed table: kept
/// with its storage from one build to the next.
std::vector<minutebar> newestfirst;

constexpr int at(int hour, int minute) { return hour * 60 + minute; }

/// Whether a slot counts as a bar. Besides traded slots, a session's opening slot is kept
/// while it holds only the pre-opening quote, on the newest (live) day alone: the 12:30
/// and 16:30 openings in the five minutes before them, the 09:00 opening during the 08:00
/// hour while nothing later has been kept.
class KeepRule {
public:
    /// The slots asked about lie in 1 .. endslot, which the bars must hold (else
    /// std::out_of_range, as the table's own check).
    KeepRule(const MinuteBarTable& bars, std::int32_t endslot, std::int32_t barsperday)
        : bars_(bars.rows().data()), newestfirst_(endslot - barsperday + 1), clock_(minuteofday(platform::now()))
    {
        if (endslot >= 1 && !bars.contains(endslot)) {
            (void)bars[endslot];
        }
    }

    bool keeps(std::int32_t slot, bool nothingkeptabove) const
    {
        const minutebar& bar = bars_[slot - 1];
        if (bar.volume != -1) {
            return true;
        }
        if (bar.close == 0 || slot < newestfirst_) {
            return false;
        }
        const int start = minuteofday(bar.datetime);
        if (start == at(12, 30) && clock_ >= at(12, 25) && clock_ < at(12, 30)) {
            return true;
        }
        if (start == at(16, 30) && clock_ >= at(16, 25) && clock_ < at(16, 30)) {
            return true;
        }
        return slot == newestfirst_ && clock_ / 60 == 8 && nothingkeptabove;
    }

private:
    const minutebar* bars_;
    std::int32_t newestfirst_;
    int clock_;
};

std::int32_t endslotof(MinuteSeries series)
{
    return static_cast<std::int32_t>(settings::minutefilecount) * minuteseriesbarsperday(series);
}

/// The slots a build walks: from the end slot (moved by the replay's end shift) down to
/// the first slot of the shown days, or to `firstslot` when that lies later.
struct BuildSpan {
    std::int32_t perday;
    std::int32_t endslot;
    std::int32_t top;
    std::int32_t lowest;
};

BuildSpan buildspan(MinuteSeries series, const MinuteSeriesRefs& s, std::int32_t firstslot)
{
    const std::int32_t perday = minuteseriesbarsperday(series);
    const std::int32_t days = settings::minutefilecount;
    const std::int32_t shown = settings::DaytimeFileViewcount;
    const std::int32_t endslot = days * perday;
    const std::int32_t lowest = shown >= days ? 1 : (days - shown) * perday + 1;
    const std::int32_t endshift = s.endshift != nullptr ? std::min(*s.endshift, 0) : 0;
    return {perday, endslot, endslot + endshift, std::max(lowest, firstslot)};
}

/// The slots before the shown days.
std::int32_t skippedslots(std::int32_t endslot, std::int32_t viewslots) { return std::max(endslot - viewslots, 0); }

/// The newest traded slot of the shown days; 0 when none traded.
std::int32_t newesttradedslot(const MinuteBarTable& bars, std::int32_t endslot, std::int32_t viewslots)
{
    const std::int32_t skipped = skippedslots(endslot, viewslots);
    for (std::int32_t j = endslot; j > skipped; --j) {
        if (bars[j].volume != -1) {
            return j;
        }
    }
    return 0;
}

/// Where the minute tables open: the position (1 = the first slot of the shown days) of the
/// newest traded slot of the shown days, so that a table opens on trades and not on the
/// untraded early-morning slots that end the record; the last position when none traded.
std::int32_t newesttradedposition(std::int32_t newesttraded, std::int32_t endslot, std::int32_t viewslots)
{
    return newesttraded != 0 ? newesttraded - skippedslots(endslot, viewslots) : viewslots;
}

}  // namespace

std::int32_t minuteseriesbarsperday(MinuteSeries series)
{
    const std::int32_t perday = series == MinuteSeries::x   ? settings::barsperdayx
                                : series == MinuteSeries::y ? settings::barsperdayy
                                                            : settings::barsperday;
    if (perday <= 0 || minuteslotsperday % perday != 0) {
        throw std::domain_error("the bars of a minute series must divide the day evenly");
    }
    return perday;
}

std::int32_t barindexkeptcount(MinuteSeries series, std::int32_t firstslot)
{
    const MinuteSeriesRefs s = minuteseriesrefs(series);
    const auto [perday, endslot, top, lowest] = buildspan(series, s, firstslot);
    const KeepRule rule(s.bars, endslot, perday);
    std::int32_t count = 0;
    for (std::int32_t j = top; j >= lowest; --j) {
        if (rule.keeps(j, count == 0)) {
            ++count;
        }
    }
    return count;
}

namespace {

/// What the last build of a series left, for a build after a change of its slots from some
/// position on only.
struct LastBuild {
    BuildSpan span{};
    std::int32_t count = 0;
    /// The lowest slot whose keeping depends on the clock or on the slots kept above it (an
    /// untraded slot of the newest day that holds a quote); 0 when none.
    std::int32_t clockbound = 0;
    /// The newest traded slot of the shown days (0: none), once the build's walk or a look
    /// for the display end found it: the same for a series whose slots are copied from it.
    std::optional<std::int32_t> newesttraded;
};
std::array<std::optional<LastBuild>, 4> lastbuilds;  // MinuteSeries order

bool samespan(const BuildSpan& a, const BuildSpan& b)
{
    return a.perday == b.perday && a.endslot == b.endslot && a.top == b.top && a.lowest == b.lowest;
}

/// The display end each series' last build set (0: none), told apart from a position a
/// scroll of the tables left.
std::array<std::int32_t, 4> builtdisplayends{};  // MinuteSeries order

/// The view values a build sets: the slots of the shown days, and the display end on the
/// newest trade while it is 0 or still where the last build put it, so that the tables
/// follow a live day's new minutes and a new day's record; a scrolled position stays.
void viewvaluesset(MinuteSeries series, const MinuteSeriesRefs& s, const BuildSpan& span, LastBuild& last)
{
    if (s.viewslots == nullptr) {
        return;
    }
    *s.viewslots = span.perday * settings::DaytimeFileViewcount;
    std::int32_t& built = builtdisplayends[static_cast<std::size_t>(series)];
    if (*s.displayend == 0 || *s.displayend == built) {
        if (!last.newesttraded) {
            last.newesttraded = newesttradedslot(s.bars, span.endslot, *s.viewslots);
        }
        *s.displayend = newesttradedposition(*last.newesttraded, span.endslot, *s.viewslots);
        built = *s.displayend;
    }
}

/// barindexbuild; given `changedfrom`, the walk stops at that slot where the last build
/// walked the same span from the end slot and kept none of the slots below it by the clock.
std::int32_t build(MinuteSeries series, std::int32_t firstslot, std::optional<std::int32_t> emptyafter,
                   std::optional<std::int32_t> changedfrom)
{
    const MinuteSeriesRefs s = minuteseriesrefs(series);
    if (s.endshift != nullptr && *s.endshift > 0) {
        *s.endshift = 0;
    }
    const BuildSpan span = buildspan(series, s, firstslot);
    const auto [perday, endslot, top, lowest] = span;

    // Packed from the newest bar down into the scratch table, then copied to the table's
    // start oldest first: no list of the kept slots, no walk to count them first, and the
    // table past its packed bars left as it was. Slots and packed bars lie within the end
    // slot, which the rule checked the bars hold.
    const KeepRule rule(s.bars, endslot, perday);
    const std::vector<minutebar>& bars = s.bars.rows();
    std::vector<minutebar>& packed = s.packed.rows();
    // Without a replay end the walk starts at the end slot, as the map's does: it leaves in
    // each slot's map entry the bars kept above it, to be taken from the packed count.
    const bool mapwalk = top == endslot;
    std::optional<LastBuild>& last = lastbuilds[static_cast<std::size_t>(series)];
    std::int32_t bottom = lowest;  // the lowest slot walked
    if (changedfrom && mapwalk && last && samespan(last->span, span) &&
        packed.size() == static_cast<std::size_t>(endslot) && s.map.size() == static_cast<std::size_t>(endslot) &&
        (last->clockbound == 0 || last->clockbound >= *changedfrom)) {
        bottom = std::clamp(*changedfrom, lowest, top + 1);
        emptyafter = last->count;  // a build leaves the packed table empty past its bars
    }
    if (packed.size() != static_cast<std::size_t>(endslot)) {
        emptyafter.reset();
        packed.resize(static_cast<std::size_t>(endslot));
    }
    if (bottom == lowest) {
        s.map.reset(static_cast<std::size_t>(endslot));
    }
    std::vector<std::int32_t>& map = s.map.rows();
    // The slots below the walk keep their packed bars, as many as the map counts below it.
    const std::int32_t keptbelow = bottom > lowest ? map[static_cast<std::size_t>(bottom - 2)] : 0;
    const std::int32_t newestday = endslot - perday + 1;
    std::int32_t count = 0;
    std::int32_t clockbound = 0;
    std::int32_t newesttraded = 0;  // the newest slot of the walk that traded
    newestfirst.clear();
    for (std::int32_t j = top; j >= bottom; --j) {
        if (mapwalk) {
            map[static_cast<std::size_t>(j - 1)] = -count;
        }
        if (rule.keeps(j, count == 0)) {
            newestfirst.push_back(bars[static_cast<std::size_t>(j - 1)]);
            ++count;
        }
        const minutebar& bar = bars[static_cast<std::size_t>(j - 1)];
        if (j >= newestday && bar.volume == -1 && bar.close != 0) {
            clockbound = j;
        }
        if (newesttraded == 0 && bar.volume != -1) {
            newesttraded = j;
        }
    }
    std::reverse_copy(newestfirst.begin(), newestfirst.end(), packed.begin() + keptbelow);
    count += keptbelow;
    // Emptied after the packed bars: what the table held before up to where it was known
    // empty.
    const std::int32_t heldto = emptyafter ? std::clamp(*emptyafter, count, endslot) : endslot;
    std::fill(packed.begin() + count, packed.begin() + heldto, minutebar{});
    s.count = count;
    raiseminuteseriesgeneration(series);
    // A walk from the end slot that met a traded slot met the newest one: it walks the
    // shown days alone.
    last = LastBuild{span, count, clockbound,
                     mapwalk && newesttraded != 0 ? std::optional(newesttraded) : std::nullopt};
    viewvaluesset(series, s, span, *last);

    // Each slot maps to the packed count less the bars kept above it. With a replay end the
    // map is walked from the end slot on its own: its end value is then still the packed
    // count, and slots below the replay end map below their bars.
    if (mapwalk) {
        for (std::int32_t j = endslot; j >= bottom; --j) {
            map[static_cast<std::size_t>(j - 1)] += count;
        }
        return count;
    }
    std::int32_t seen = 0;
    for (std::int32_t j = endslot; j >= lowest; --j) {
        map[static_cast<std::size_t>(j - 1)] = count - seen;
        if (rule.keeps(j, seen == 0)) {
            ++seen;
        }
    }
    return count;
}

}  // namespace

std::int32_t barindexbuild(MinuteSeries series, std::int32_t firstslot, std::optional<std::int32_t> emptyafter)
{
    return build(series, firstslot, emptyafter, std::nullopt);
}

std::int32_t barindexrebuild(MinuteSeries series, std::int32_t firstslot, std::int32_t changedfrom)
{
    return build(series, firstslot, std::nullopt, changedfrom);
}

std::int32_t barindexcopy(MinuteSeries series, MinuteSeries from, std::int32_t firstslot,
                          std::optional<std::int32_t> changedfrom)
{
    const MinuteSeriesRefs s = minuteseriesrefs(series);
    const MinuteSeriesRefs source = minuteseriesrefs(from);
    if (s.endshift != nullptr && *s.endshift > 0) {
        *s.endshift = 0;
    }
    const BuildSpan span = buildspan(series, s, firstslot);
    const std::optional<LastBuild>& built = lastbuilds[static_cast<std::size_t>(from)];
    const auto endslot = static_cast<std::size_t>(span.endslot);
    if (!built || !samespan(built->span, span) || built->clockbound != 0 || source.packed.size() != endslot ||
        source.map.size() != endslot || s.bars.size() < endslot) {
        return build(series, firstslot, std::nullopt, changedfrom);
    }
    // The packed table past the bars is empty after a build: copied only as far as either
    // build filled it, where the series is as its last build left it.
    std::optional<LastBuild>& last = lastbuilds[static_cast<std::size_t>(series)];
    std::vector<minutebar>& packed = s.packed.rows();
    if (changedfrom && last && packed.size() == endslot) {
        const auto heldto = static_cast<std::ptrdiff_t>(std::max(built->count, last->count));
        std::copy(source.packed.rows().begin(), source.packed.rows().begin() + heldto, packed.begin());
    } else {
        packed = source.packed.rows();
    }
    s.map.rows() = source.map.rows();
    s.count = source.count;
    raiseminuteseriesgeneration(series);
    last = built;
    viewvaluesset(series, s, span, *last);
    return s.count;
}

std::int32_t barindexlookup(MinuteSeries series, std::int32_t offset, const barindexmodes& modes)
{
    const MinuteSeriesRefs s = minuteseriesrefs(series);
    const std::int32_t count = s.count;
    const bool second = series == MinuteSeries::second;

    if (modes.realtime && !modes.replay && (count > 0 || second)) {
        return count + offset > 0 ? count + offset : 0;
    }
    if (modes.realtime && modes.replay) {
        if (!second) {
            return count + offset;
        }
        const platform::DateTime newestbase =
            minutebarcount >= 1 ? packedminutebars[minutebarcount].datetime : 0;
        for (std::int32_t b = count; b >= 1; --b) {
            const minutebar& bar = s.packed[b];
            if (bar.volume != -1 && bar.datetime <= newestbase) {
                return b + offset;
            }
        }
        return offset;
    }
    const std::int32_t bars = modes.argshift - modes.loopshift;
    return barindexshifted(s.map[endslotof(series) + offset - bars], count, modes);
}

std::int32_t barindexshifted(std::int32_t mapped, std::int32_t count, const barindexmodes& modes)
{
    if (modes.argshift == 0 && modes.loopshift == 0) {
        return mapped;
    }
    const std::int32_t found = mapped + modes.argshift - modes.loopshift;
    return found >= 1 && found < count ? found : 0;
}

std::int32_t barindexminute(std::int32_t offset, const barindexmodes& modes)
{
    return barindexlookup(MinuteSeries::base, offset, modes);
}

std::int32_t barindexminutex(std::int32_t offset, const barindexmodes& modes)
{
    return barindexlookup(MinuteSeries::x, offset, modes);
}

std::int32_t barindexminutey(std::int32_t offset, const barindexmodes& modes)
{
    return barindexlookup(MinuteSeries::y, offset, modes);
}

std::int32_t barindexminute2(std::int32_t offset, const barindexmodes& modes)
{
    return barindexlookup(MinuteSeries::second, offset, modes);
}

}  // namespace qarn::store
