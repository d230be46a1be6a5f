#include "formula/minute/minute_vwap.h"

#include <cmath>

#include "common/number_helpers.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/minute_tables.h"

namespace qarn::formula {

namespace {

using Slot = std::int64_t;

Slot floordiv(Slot a, Slot b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

/// The slot arithmetic of the base series' raw time slots 1 .. last.
struct SlotGrid {
    const store::MinuteBarTable& slots = store::minutebars;
    Slot perday = store::minuteseriesbarsperday(store::MinuteSeries::base);
    Slot last = static_cast<Slot>(settings::minutefilecount) * perday;
    double minutes = settings::minutesperbar;
    // Slots in one hour, halves to even.
    Slot hour = static_cast<Slot>(std::nearbyint(60.0 / minutes));

    bool inside(Slot s) const { return s >= 1 && s <= last; }
    const store::minutebar& operator[](Slot s) const { return slots[static_cast<std::size_t>(s)]; }
    /// The 09:00 slot of the day block that holds slot x.
    Slot blockstart(Slot x) const { return floordiv(x - 1, perday) * perday + 1; }
    /// 08:00 before that block, raised to 1: where the whole session starts.
    Slot sessionstart(Slot x) const { return std::max<Slot>(blockstart(x) - hour, 1); }
    /// 08:00 of the next morning: the first slot of the next session.
    Slot sessionend(Slot x) const { return blockstart(x) + perday - hour; }
    /// The first slot a window of the session counts from.
    Slot windowstart(VwapSession session, Slot x) const
    {
        return session == VwapSession::whole ? sessionstart(x) : blockstart(x);
    }
};

/// Which slots of a window count, besides having data.
enum class SlotRule {
    beforeend,      // the whole session: dated before its end time
    fromend,        // ... in the hour that opens the next session: dated from it
    evening,        // 16:30 up to about 07:00 of the next morning
    afternoon,      // from 12:30
    everyslot,      // the band's distances
    eveningband,    // the evening band's distances: from 16:30, no upper end
};

/// The slots a call walks and which of them count.
struct SlotWindow {
    Slot start = 0;
    Slot end = -1;  // end < start: no slot
    Slot base = 0;  // the 09:00 slot the evening and afternoon distances count from
    SlotRule rule = SlotRule::beforeend;
    double endtime = 0;    // the whole session's end time
    bool running = false;  // the real-time list: the offset counts counted slots

    bool counts(const SlotGrid& grid, Slot s) const
    {
        const store::minutebar& slot = grid[s];
        const double d = static_cast<double>(s - base);
        switch (rule) {
        case SlotRule::beforeend:
            return slot.volume > -1 && slot.datetime < endtime;
        case SlotRule::fromend:
            return slot.volume > -1 && slot.datetime >= endtime;
        case SlotRule::evening:
            return slot.volume > -1 && d >= 450 / grid.minutes && d <= std::nearbyint(1321 / grid.minutes);
        case SlotRule::afternoon:
            return slot.volume > -1 && d >= 210 / grid.minutes;
        case SlotRule::everyslot:
            return slot.volume != -1;
        case SlotRule::eveningband:
            return slot.volume != -1 && d >= 450 / grid.minutes;
        }
        return false;
    }
};

/// The VWAP window of the session for the offset and selector; nothing when it reaches
/// outside the slots.
std::optional<SlotWindow> vwapwindow(const SlotGrid& grid, const EvaluationContext& context,
                                     VwapSession session, Slot offset, std::int16_t m)
{
    const bool realtime = context.barindex.realtime;
    SlotWindow window;
    window.rule = session == VwapSession::evening     ? SlotRule::evening
                  : session == VwapSession::afternoon ? SlotRule::afternoon
                                                      : SlotRule::beforeend;
    Slot anchor = 0;  // the slot whose session the window belongs to
    if (m < 0) {
        anchor = grid.last + (realtime ? offset * grid.perday : offset) + m * grid.perday;
        window.start = grid.windowstart(session, anchor);
        window.end = window.start + grid.perday - 1;
    } else if (m > 0) {
        anchor = grid.last + offset;
        window.start = grid.windowstart(session, anchor);
        window.end = window.start + m - 1;
    } else if (realtime) {
        anchor = grid.last;
        window.start = grid.windowstart(session, anchor);
        window.end = grid.last + store::barindexendshift;
        window.running = true;
    } else {
        anchor = grid.last + offset;
        window.start = grid.windowstart(session, anchor);
        window.end = anchor;
        if (session == VwapSession::whole) {
            const Slot next = grid.sessionend(anchor);
            if (!grid.inside(anchor) || !grid.inside(next)) {
                return std::nullopt;
            }
            if (grid[anchor].datetime > grid[next].datetime) {
                // The hour that opens the next session starts a window of its own.
                window.start = next;
                window.rule = SlotRule::fromend;
            }
        }
    }
    window.base = grid.blockstart(anchor);
    if (window.start <= window.end && (!grid.inside(window.start) || !grid.inside(window.end))) {
        return std::nullopt;
    }
    if (session == VwapSession::whole) {
        const Slot next = grid.sessionend(anchor);
        if (!grid.inside(next)) {
            return std::nullopt;
        }
        window.endtime = grid[next].datetime;
    }
    return window;
}

/// The running sums of price x volume and volume.
struct VwapSums {
    float pv = 0;
    float v = 0;

    void add(const store::minutebar& slot)
    {
        const float price = slot.averageprice != 0 ? slot.averageprice : (slot.high + slot.low) / 2;
        pv += price * slot.volume;
        v += slot.volume;
    }
    bool has() const { return pv != 0 && v != 0; }
    /// The VWAP as the running list holds it: 0 while a sum is 0.
    float entry() const { return has() ? pv / v : 0; }
};

std::int32_t countedslots(const SlotGrid& grid, const SlotWindow& window)
{
    std::int32_t c = 0;
    for (Slot s = window.start; s <= window.end; ++s) {
        c += window.counts(grid, s) ? 1 : 0;
    }
    return c;
}

/// Calls visit(k, slot, sums) after adding the k-th counted slot, until it returns false.
template <typename Visit>
void walkcounted(const SlotGrid& grid, const SlotWindow& window, Visit visit)
{
    VwapSums sums;
    std::int32_t k = 0;
    for (Slot s = window.start; s <= window.end; ++s) {
        if (!window.counts(grid, s)) {
            continue;
        }
        sums.add(grid[s]);
        if (!visit(++k, grid[s], sums)) {
            return;
        }
    }
}

/// The running-list entry k (1 .. counted) of the window.
float runningentry(const SlotGrid& grid, const SlotWindow& window, std::int32_t k)
{
    float entry = 0;
    walkcounted(grid, window, [&](std::int32_t at, const store::minutebar&, const VwapSums& sums) {
        entry = sums.entry();
        return at < k;
    });
    return entry;
}

/// The real-time value when no slot counted: the close at 08:00, then at 09:00, of the
/// whole session; the default otherwise.
float uncountedvalue(const SlotGrid& grid, VwapSession session, std::int16_t defaultvalue)
{
    if (session == VwapSession::whole) {
        const Slot start = grid.sessionstart(grid.last);
        for (Slot s : {start, start + grid.hour}) {
            if (grid.inside(s) && grid[s].close > 0) {
                return grid[s].close;
            }
        }
    }
    return defaultvalue;
}

/// Whether the k-th counted slot closed strictly above the VWAP after it.
bool closedabove(const store::minutebar& slot, const VwapSums& sums)
{
    return sums.has() && sums.entry() < slot.close;
}

/// Up slots among the counted slots from .. to.
std::int32_t upslots(const SlotGrid& grid, const SlotWindow& window, std::int32_t from, std::int32_t to)
{
    std::int32_t up = 0;
    walkcounted(grid, window, [&](std::int32_t k, const store::minutebar& slot, const VwapSums& sums) {
        if (k >= from && closedabove(slot, sums)) {
            ++up;
        }
        return k < to;
    });
    return up;
}

MinuteValue percentof(std::int32_t count, std::int32_t of)
{
    if (of == 0) {
        return std::nullopt;
    }
    return static_cast<float>(static_cast<double>(count) / of * 100);
}

}  // namespace

MinuteValue vwapvalueminute(const EvaluationContext& context, VwapSession session,
                            std::int32_t offset, std::int16_t m, std::int16_t defaultvalue)
{
    const SlotGrid grid;
    const std::optional<SlotWindow> window = vwapwindow(grid, context, session, offset, m);
    if (!window) {
        return std::nullopt;
    }
    if (window->running) {
        const std::int32_t c = countedslots(grid, *window);
        const std::int64_t k = static_cast<std::int64_t>(c) + offset;
        if (k > c) {
            return std::nullopt;  // past the newest counted slot
        }
        if (k >= 1) {
            return runningentry(grid, *window, static_cast<std::int32_t>(k));
        }
        return c >= 1 ? runningentry(grid, *window, 1) : uncountedvalue(grid, session, defaultvalue);
    }
    VwapSums sums;
    for (Slot s = window->start; s <= window->end; ++s) {
        if (window->counts(grid, s)) {
            sums.add(grid[s]);
        }
    }
    return sums.has() ? sums.pv / sums.v : static_cast<float>(defaultvalue);
}

MinuteValue vwapdeviationminute(const EvaluationContext& context, VwapSession session,
                                std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(store::MinuteSeries::base, context);
    const std::optional<std::int32_t> i = bars.find(offset);
    if (!i) {
        return std::nullopt;
    }
    if (*i <= 0) {
        return defaultvalue;
    }
    const MinuteValue vwap = vwapvalueminute(context, session, offset, 0, -999);
    if (!vwap || *vwap == 0) {
        return std::nullopt;
    }
    if (*vwap == -999) {
        return defaultvalue;
    }
    const float rate = (bars[*i].close - *vwap) / *vwap * 100;
    const std::optional<platform::Money> fixed = platform::moneyFromDouble(rate);
    if (!fixed) {
        return std::nullopt;
    }
    return static_cast<float>(platform::moneyToDouble(common::priceround(*fixed, 4)));
}

MinuteValue vwapuprateminute(const EvaluationContext& context, VwapSession session,
                             std::int16_t n, std::int32_t offset, std::int16_t m,
                             std::int16_t defaultvalue)
{
    const SlotGrid grid;
    const std::optional<SlotWindow> window = vwapwindow(grid, context, session, offset, m);
    if (!window) {
        return std::nullopt;
    }
    const std::int32_t c = countedslots(grid, *window);
    if (!window->running) {
        if (c < n) {
            return defaultvalue;
        }
        return percentof(upslots(grid, *window, c - n + 1, c), n);
    }
    const std::int64_t t = static_cast<std::int64_t>(c) + offset;
    if (t > c) {
        return std::nullopt;  // past the newest counted slot
    }
    if (t >= n) {
        if (t - n + 1 < 1) {
            return std::nullopt;
        }
        return percentof(upslots(grid, *window, static_cast<std::int32_t>(t - n + 1), static_cast<std::int32_t>(t)), n);
    }
    if (c < 1) {
        return defaultvalue;
    }
    if (t < 0) {
        return 0.0f;  // no entry examined
    }
    return percentof(upslots(grid, *window, 1, static_cast<std::int32_t>(t)), static_cast<std::int32_t>(t));
}

namespace {

/// The four-decimal sum of the squared distances of the highs and lows from the VWAP.
struct BandSums {
    platform::Money squares = 0;
    std::int32_t terms = 0;

    bool add(const store::minutebar& slot, float vwap)
    {
        for (float price : {slot.high, slot.low}) {
            const double distance = price - vwap;
            const std::optional<platform::Money> square = platform::moneyFromDouble(distance * distance);
            if (!square || __builtin_add_overflow(squares, *square, &squares)) {
                return false;
            }
        }
        terms += 2;
        return true;
    }

    /// The VWAP plus k root-mean-square distances, to two decimals.
    MinuteValue band(float vwap, std::int16_t k) const
    {
        const auto rms = platform::moneyFromDouble(std::sqrt(platform::moneyToDouble(squares) / terms));
        const auto centre = platform::moneyFromDouble(vwap);
        platform::Money widened = 0;
        platform::Money result = 0;
        if (!rms || !centre || __builtin_mul_overflow(*rms, static_cast<platform::Money>(k), &widened) ||
            __builtin_add_overflow(*centre, widened, &result)) {
            return std::nullopt;
        }
        return static_cast<float>(platform::moneyToDouble(common::priceround(result, 3)));
    }
};

/// The band's window: the VWAP's, but from 09:00 of its block.
SlotWindow bandwindow(const SlotGrid& grid, SlotWindow window, std::int16_t m)
{
    window.start = window.base;
    if (m > 0) {
        window.end = window.base + m - 1;
    } else if (m < 0) {
        window.end = window.base + grid.perday - 1;
    }
    window.rule = window.rule == SlotRule::evening ? SlotRule::eveningband : SlotRule::everyslot;
    return window;
}

}  // namespace

MinuteValue mpvavalueminute(const EvaluationContext& context, VwapSession session,
                            std::int16_t k, std::int32_t offset, std::int16_t m,
                            std::int16_t defaultvalue)
{
    const MinuteValue vwap = vwapvalueminute(context, session, offset, m, -999);
    if (!vwap || *vwap == -999) {
        return vwap ? MinuteValue(defaultvalue) : std::nullopt;
    }
    const SlotGrid grid;
    const std::optional<SlotWindow> vwapslots = vwapwindow(grid, context, session, offset, m);
    if (!vwapslots) {
        return std::nullopt;
    }
    const SlotWindow window = bandwindow(grid, *vwapslots, m);
    if (window.start <= window.end && (!grid.inside(window.start) || !grid.inside(window.end))) {
        return std::nullopt;
    }
    std::int64_t target = -1;  // the counted slot whose band the real-time list gives
    if (window.running) {
        target = countedslots(grid, window) + static_cast<std::int64_t>(offset);
        if (target < 1) {
            return defaultvalue;
        }
    }
    BandSums sums;
    std::int64_t counted = 0;
    for (Slot s = window.start; s <= window.end; ++s) {
        if (!window.counts(grid, s)) {
            continue;
        }
        if (!sums.add(grid[s], *vwap)) {
            return std::nullopt;
        }
        if (++counted == target) {
            return sums.band(*vwap, k);
        }
    }
    if (target > counted) {
        return std::nullopt;  // past the newest counted slot
    }
    return sums.terms == 0 ? MinuteValue(defaultvalue) : sums.band(*vwap, k);
}

}  // namespace qarn::formula
