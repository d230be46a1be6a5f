#include "formula/minute/minute_time_windows.h"

#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::formula {

namespace {

using store::MinuteSeries;

// Slots first .. last of a series' raw slots (empty when first > last).
struct SlotWindow {
    const store::MinuteBarTable* bars = nullptr;
    std::int64_t first = 0;
    std::int64_t last = -1;

    template <typename Visit>
    void eachtraded(Visit visit) const
    {
        for (std::int64_t s = first; s <= last; ++s) {
            const store::minutebar& bar = (*bars)[s];
            if (bar.volume != -1 && bar.datetime != 0) {
                visit(bar);
            }
        }
    }
};

// Which loaded day a window reads: counted from the last loaded day, or from the day the
// minute charts show.
std::int64_t dayof(std::int32_t dayoffset, bool fromshownday)
{
    return static_cast<std::int64_t>(fromshownday ? store::minutedisplayday : settings::minutefilecount) + dayoffset;
}

// The day's slots from its first plus `from` to its first plus `to`, each rounded; nothing
// when a window that reads slots lies outside the loaded ones.
std::optional<SlotWindow> slotwindow(MinuteSeries series, std::int64_t day, double from, double to)
{
    SlotWindow window;
    window.bars = &store::minuteseriesrefs(series).bars;
    const double first = static_cast<double>((day - 1) * settings::barsperday + 1);
    window.first = static_cast<std::int64_t>(platform::roundHalfEven(first + from));
    window.last = static_cast<std::int64_t>(platform::roundHalfEven(first + to));
    if (window.first <= window.last && !(window.bars->contains(window.first) && window.bars->contains(window.last))) {
        return std::nullopt;
    }
    return window;
}

// The window between minutes `from` and `to` after 09:00 of the day.
std::optional<SlotWindow> minutewindow(MinuteSeries series, std::int16_t from, std::int16_t to, std::int64_t day)
{
    if (settings::minutesperbar == 0) {
        return std::nullopt;
    }
    const double perbar = settings::minutesperbar;
    return slotwindow(series, day, from / perbar, to / perbar);
}

// The same where the start marker means minute 0.
std::optional<SlotWindow> timewindow(MinuteSeries series, std::int16_t start, std::int16_t end, std::int64_t day)
{
    return minutewindow(series, start == windowstartmarker ? std::int16_t{0} : start, end, day);
}

float previousclose(MinuteSeries series)
{
    return series == MinuteSeries::second ? store::previousdayclosesecond : store::previousdayclose;
}

// The running extreme of a field: the default counts as unset; a later equal value also
// takes its place.
template <typename Better>
MinuteValue extreme(const std::optional<SlotWindow>& window, MinuteField field, float start,
                    float defaultvalue, Better better)
{
    if (!window) {
        return std::nullopt;
    }
    float v = start;
    window->eachtraded([&](const store::minutebar& bar) {
        if (v == defaultvalue || better(bar.*field, v)) {
            v = bar.*field;
        }
    });
    return v;
}

bool atleast(float value, float best) { return value >= best; }
bool atmost(float value, float best) { return value <= best; }

// timehighminute and timelowminute: the seed, the day base and its 0 rule.
template <typename Better>
MinuteValue seededextreme(MinuteSeries series, MinuteField field, std::int16_t start, std::int16_t end,
                          std::int32_t dayoffset, std::int16_t daybase, std::int16_t defaultvalue, Better better)
{
    const float fallback = defaultvalue;
    const float seed = start == windowstartmarker ? previousclose(series) : fallback;
    auto v = extreme(timewindow(series, start, end, dayof(dayoffset, daybase != 0)), field, seed, fallback, better);
    if (v && daybase != 0 && *v == 0) {
        return fallback;
    }
    return v;
}

// The opening range: the first slot and c more, c = (span - 1) / minutesperbar rounded.
template <typename Better>
MinuteValue rangeextreme(MinuteField field, std::int16_t span, std::int32_t dayoffset,
                         std::int16_t defaultvalue, Better better)
{
    if (settings::minutesperbar == 0) {
        return std::nullopt;
    }
    const double count = platform::roundHalfEven((span - 1) / static_cast<double>(settings::minutesperbar));
    if (count < 0) {
        return static_cast<float>(defaultvalue);
    }
    const float fallback = defaultvalue;
    return extreme(slotwindow(MinuteSeries::base, dayof(dayoffset, false), 0, count), field, fallback, fallback, better);
}

// The price of the slot at the extreme of `field` (high or low): with tie 0 the `better`
// price among the slots sharing the extreme, otherwise that of the latest of them.
template <typename Beyond, typename Better>
MinuteValue priceatextreme(MinuteField field, MinuteField price, std::int16_t start, std::int16_t end,
                           std::int32_t dayoffset, std::int16_t tie, std::int16_t defaultvalue, Beyond beyond,
                           Better better)
{
    auto window = timewindow(MinuteSeries::base, start, end, dayof(dayoffset, false));
    if (!window) {
        return std::nullopt;
    }
    const float fallback = defaultvalue;
    float e = start == windowstartmarker ? store::previousdayclose : fallback;
    float r = e;
    window->eachtraded([&](const store::minutebar& bar) {
        const float value = bar.*field;
        if (tie == 0) {
            if (e == fallback || beyond(value, e)) {
                e = value;
                r = bar.*price;
            }
            if (value == e && (r == fallback || better(bar.*price, r))) {
                r = bar.*price;
            }
        } else if (e == fallback || value == e || beyond(value, e)) {
            e = value;
            r = bar.*price;
        }
    });
    return r;
}

bool above(float value, float best) { return value > best; }
bool below(float value, float best) { return value < best; }

}  // namespace

MinuteValue rangehighminute(std::int16_t span, std::int32_t dayoffset, std::int16_t defaultvalue)
{
    return rangeextreme(&store::minutebar::high, span, dayoffset, defaultvalue, &atleast);
}

MinuteValue rangelowminute(std::int16_t span, std::int32_t dayoffset, std::int16_t defaultvalue)
{
    return rangeextreme(&store::minutebar::low, span, dayoffset, defaultvalue, &atmost);
}

MinuteValue timehighminute(MinuteSeries series, std::int16_t start, std::int16_t end, std::int32_t dayoffset,
                           std::int16_t daybase, std::int16_t defaultvalue)
{
    return seededextreme(series, &store::minutebar::high, start, end, dayoffset, daybase, defaultvalue, &atleast);
}

MinuteValue timelowminute(MinuteSeries series, std::int16_t start, std::int16_t end, std::int32_t dayoffset,
                          std::int16_t daybase, std::int16_t defaultvalue)
{
    return seededextreme(series, &store::minutebar::low, start, end, dayoffset, daybase, defaultvalue, &atmost);
}

MinuteValue timecloseminute(MinuteSeries series, std::int16_t start, std::int16_t end, std::int32_t dayoffset,
                            std::int16_t daybase, std::int16_t defaultvalue)
{
    auto window = timewindow(series, start, end, dayof(dayoffset, daybase != 0));
    if (!window) {
        return std::nullopt;
    }
    float close = defaultvalue;
    window->eachtraded([&](const store::minutebar& bar) { close = bar.close; });
    return daybase != 0 && close == 0 ? static_cast<float>(defaultvalue) : close;
}

MinuteValue timeopenminute(MinuteSeries series, std::int16_t start, std::int16_t end, std::int32_t dayoffset,
                           std::int16_t defaultvalue)
{
    auto window = timewindow(series, start, end, dayof(dayoffset, false));
    if (!window) {
        return std::nullopt;
    }
    std::optional<float> open;
    window->eachtraded([&](const store::minutebar& bar) {
        if (!open) {
            open = bar.open;
        }
    });
    return open.value_or(defaultvalue);
}

MinuteValue timelowathighminute(std::int16_t start, std::int16_t end, std::int32_t dayoffset, std::int16_t tie,
                                std::int16_t defaultvalue)
{
    return priceatextreme(&store::minutebar::high, &store::minutebar::low, start, end, dayoffset, tie,
                          defaultvalue, &above, &atmost);
}

MinuteValue timehighatlowminute(std::int16_t start, std::int16_t end, std::int32_t dayoffset, std::int16_t tie,
                                std::int16_t defaultvalue)
{
    return priceatextreme(&store::minutebar::low, &store::minutebar::high, start, end, dayoffset, tie,
                          defaultvalue, &below, &atleast);
}

// The volume words take 999 as an ordinary minute.
MinuteValue timemaxvolumeminute(std::int16_t start, std::int16_t end, std::int32_t dayoffset,
                                std::int16_t defaultvalue)
{
    const float fallback = defaultvalue;
    auto window = minutewindow(MinuteSeries::base, start, end, dayof(dayoffset, false));
    return extreme(window, &store::minutebar::volume, fallback, fallback, &atleast);
}

MinuteValue timeminvolumeminute(std::int16_t start, std::int16_t end, std::int32_t dayoffset,
                                std::int16_t defaultvalue)
{
    const float fallback = defaultvalue;
    auto window = minutewindow(MinuteSeries::base, start, end, dayof(dayoffset, false));
    return extreme(window, &store::minutebar::volume, fallback, fallback, &atmost);
}

MinuteValue timeatmaxvolumeminute(MinuteField field, std::int16_t start, std::int16_t end, std::int32_t dayoffset,
                                  std::int16_t defaultvalue)
{
    const float fallback = defaultvalue;
    auto window = minutewindow(MinuteSeries::base, start, end, dayof(dayoffset, false));
    if (!window) {
        return std::nullopt;
    }
    float largest = fallback;
    float result = fallback;
    window->eachtraded([&](const store::minutebar& bar) {
        if (largest == fallback || bar.volume > largest) {
            largest = bar.volume;
            result = bar.*field;
        }
    });
    return result;
}

}  // namespace qarn::formula
