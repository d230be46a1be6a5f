/*
 * Averages volume over the day's time slots, then walks back through the packed bars from the
 * offset for the strongest bar that reaches that average. The averaging outcome is checked first,
 * so a failed average decides the result before the offset is looked up. The mode plays no part in
 * the search; it picks what is returned at the end.
 */
#include "formula/minute/volume_surge.h"

#include <cmath>

#include "settings/settings.h"

namespace qarn::formula {

namespace {

/// The average volume of the first n traded slots of the newest day from the session's
/// start, and the date-time of the n-th; `outcome` toofew when not exactly n slots traded,
/// failed when the slots are not loaded.
struct SurgeAverage {
    WindowEnd::Outcome outcome = WindowEnd::Outcome::failed;
    double average = 0;
    std::optional<platform::DateTime> lastslot;  // none when n = 0
};

/// Minutes from 09:00 to the evening session's opening.
constexpr double eveningstart = 450;

SurgeAverage surgeaverage(SurgeSession session, std::int16_t n)
{
    const std::int32_t perday = settings::barsperday;
    const std::int32_t days = settings::minutefilecount;
    // Turns minutes into slots: with 5 minutes per bar, 450 / 5 = 90 slots are skipped and the
    // evening starts at the day's 91st slot.
    const auto skip = session == SurgeSession::evening
                          ? static_cast<std::int32_t>(std::nearbyint(
                                eveningstart / settings::usabledivisor<double>(settings::minutesperbar)))
                          : 0;
    const store::MinuteBarTable& slots = store::minutebars;
    const std::int32_t first = (days - 1) * perday + 1 + skip;
    const std::int32_t last = days * perday;
    SurgeAverage result;
    if (!slots.contains(first) || !slots.contains(last)) {
        return result;
    }
    double sum = 0;
    int count = 0;
    for (std::int32_t s = first; s <= last; ++s) {
        // A volume of -1 marks a slot that does not count as traded; a volume of 0 counts and
        // lowers the average.
        if (slots[s].volume == -1) {
            continue;
        }
        sum += slots[s].volume;
        if (++count == n) {
            result.average = sum / n;
            result.lastslot = slots[s].datetime;
            break;
        }
    }
    // With n = 0 the loop never stops early, so the outcome is found only if no slot in the range
    // traded, leaving average 0 and lastslot empty.
    result.outcome = count == n ? WindowEnd::Outcome::found : WindowEnd::Outcome::toofew;
    return result;
}

double surgevalue(const store::minutebar* surge, std::int16_t mode, double average,
                  std::int16_t defaultvalue)
{
    const MinuteField fields[] = {&store::minutebar::open, &store::minutebar::high,
                                  &store::minutebar::low, &store::minutebar::close,
                                  &store::minutebar::volume};
    if (mode == 0) {
        return surge != nullptr ? 1 : 0;
    }
    if (mode >= 1 && mode <= 5) {
        return surge != nullptr ? surge->*fields[mode - 1] : defaultvalue;
    }
    return mode == 6 ? average : defaultvalue;
}

}  // namespace

std::optional<double> volumesurgemodeminute(EvaluationContext& context, SurgeSession session,
                                            std::int16_t n, std::int16_t m, std::int16_t mode,
                                            std::int32_t offset, std::int16_t defaultvalue)
{
    const SurgeAverage average = surgeaverage(session, n);
    if (average.outcome != WindowEnd::Outcome::found) {
        return WindowEnd{average.outcome}.fallback<double>(defaultvalue);
    }
    const MinuteBars bars(store::MinuteSeries::base, context);
    const WindowEnd at = bars.windowend(offset, m);
    if (!at.found()) {
        return at.fallback<double>(defaultvalue);
    }
    const platform::DateTime day = tradingday(bars[at.bar]);
    const auto threshold = static_cast<float>(average.average);
    float best = 0;
    const store::minutebar* surge = nullptr;
    // The window guard ensured at.bar >= m, so k stays at 1 or above; with m below 1 no bar is
    // examined and surge stays null.
    for (std::int32_t k = at.bar; k > at.bar - m; --k) {
        const store::minutebar& bar = bars[k];
        if (!average.lastslot) {
            return std::nullopt;  // no averaging slot to compare the bar's time with
        }
        // The walk runs backwards, so >= best hands ties to the older bar: volumes 800, 900, 900,
        // newest first, end on the third.
        if (bar.volume >= threshold && *average.lastslot < bar.datetime && bar.volume >= best &&
            tradingday(bar) == day) {
            surge = &bar;
            best = bar.volume;
        }
    }
    return surgevalue(surge, mode, average.average, defaultvalue);
}

}  // namespace qarn::formula
