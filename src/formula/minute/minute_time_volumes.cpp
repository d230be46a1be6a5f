#include "formula/minute/minute_time_volumes.h"

#include <utility>

#include "formula/minute/minute_volumes.h"
#include "indicators/series.h"
#include "settings/settings.h"

namespace qarn::formula {

namespace {

constexpr float beststart = 9'999'999.0f;

/// A bar's start as minutes after 09:00 of its trading day, hours up to 08:59 counted on
/// past 24:00 (01:30 gives 990).
int minutesafternine(const store::minutebar& bar)
{
    const int minute = store::minuteofday(bar.datetime);
    const int hour = minute / 60 <= 8 ? minute / 60 + 24 : minute / 60;
    return (hour - 9) * 60 + minute % 60;
}

std::int16_t roundedtime(std::int16_t t)
{
    const std::int16_t length = settings::minutesperbar;
    return t >= 0 && length > 0 ? static_cast<std::int16_t>(t / length * length) : t;
}

/// The position (0 the latest bar L, -1 the bar before …) of the newest bar at time t on
/// the trading day `dayoffset` days before the newest daily bar, looking back over
/// (1 - dayoffset) days of slots and never before bar 1.
std::optional<std::int32_t> timeposition(const MinuteBars& bars, std::int32_t latest,
                                         std::int16_t t, std::int16_t dayoffset)
{
    if (t < 0) {
        return t;
    }
    if (t == latestbartime) {
        return 0;
    }
    const indicators::Series daily = indicators::dailyseries();
    const long long row = static_cast<long long>(daily.last()) + dayoffset;
    if (!daily.contains(row)) {
        return std::nullopt;
    }
    const platform::DateTime day = platform::dateOnly(daily[row].date);
    const std::int64_t reach = (1 - static_cast<std::int64_t>(dayoffset)) * bars.barsperday();
    for (std::int32_t k = 0; k >= -reach && latest + k >= 1; --k) {
        const store::minutebar& bar = bars[latest + k];
        if (tradingday(bar) == day && minutesafternine(bar) == t) {
            return k;
        }
    }
    return std::nullopt;
}

/// The sum of the shares of the m bars ending at position p, each reached as a packed bar.
MinuteValue sharesumbybars(EvaluationContext& context, std::int32_t p, std::int16_t n,
                           std::int16_t m, std::int16_t defaultvalue)
{
    float sum = 0;
    for (std::int32_t k = 0; k < m; ++k) {
        if (!fits16(k - p)) {
            return std::nullopt;
        }
        const LoopShift shift(context, static_cast<std::int16_t>(k - p));
        const MinuteValue share = volumeshareminute(context, n, p - k, defaultvalue);
        if (!share) {
            return std::nullopt;
        }
        sum += *share != defaultvalue ? *share : 0.0f;
    }
    return sum;
}

/// The same while a composite chart evaluates a traded slot: the k-th offset is the
/// nearest slot before the previous one whose map holds an older bar.
MinuteValue sharesumbyslots(EvaluationContext& context, const MinuteBars& bars, std::int32_t p,
                            std::int16_t n, std::int16_t m, std::int16_t defaultvalue)
{
    std::optional<std::int32_t> previous = bars.slotbar(p);
    if (!previous) {
        return std::nullopt;
    }
    float sum = 0;
    for (std::int32_t k = 0; k < m; ++k) {
        std::int32_t offset = p - k;
        for (std::int32_t j = 0; k >= 1 && j <= bars.barsperday(); ++j) {
            const std::optional<std::int32_t> held = bars.slotbar(static_cast<std::int64_t>(p) - k - j);
            if (!held) {
                return std::nullopt;
            }
            if (*held < *previous) {
                offset = p - k - j;
                previous = held;
                break;
            }
        }
        const MinuteValue share = volumeshareminute(context, n, offset, defaultvalue);
        if (!share) {
            return std::nullopt;
        }
        sum += *share != defaultvalue ? *share : 0.0f;
    }
    return sum;
}

/// The companion value of mode 1 to 3 (close, high, low) of a bar; 0 for other modes.
float companion(const store::minutebar& bar, std::int16_t mode)
{
    switch (mode) {
    case 1:
        return bar.close;
    case 2:
        return bar.high;
    case 3:
        return bar.low;
    default:
        return 0;
    }
}

}  // namespace

MinuteValue timevolumesharesumextrememinute(EvaluationContext& context, bool largest,
                                            std::int16_t& t1, std::int16_t& t2, std::int16_t n,
                                            std::int16_t m, std::int16_t& d,
                                            std::int16_t defaultvalue)
{
    std::int16_t mode = 0;
    std::int16_t dayoffset = d;
    if (largest && d >= 1) {
        mode = d;
        dayoffset = 0;
        d = 0;
    }
    t1 = roundedtime(t1);
    t2 = roundedtime(t2);
    if (t1 >= t2) {
        std::swap(t1, t2);
    }

    const MinuteBars bars(store::MinuteSeries::base, context);
    const WindowEnd latest = bars.windowend(0, 1);
    if (!latest.found()) {
        return latest.fallback(defaultvalue);
    }
    const std::int32_t L = latest.bar;
    const std::optional<std::int32_t> start = timeposition(bars, L, t1, dayoffset);
    const std::optional<std::int32_t> end = timeposition(bars, L, t2, dayoffset);
    if (L < n || !start || !end || *start > 0 || *end > 0) {
        return defaultvalue;
    }

    const bool slotwalk = context.inputs.compositeslottraded == -1;
    float best = largest ? -beststart : beststart;
    float value = 0;
    for (std::int32_t p = *start; p <= *end; ++p) {
        const MinuteValue sum = slotwalk ? sharesumbyslots(context, bars, p, n, m, defaultvalue)
                                         : sharesumbybars(context, p, n, m, defaultvalue);
        if (!sum) {
            return std::nullopt;
        }
        // A later position replaces only a strictly better sum: ties keep the oldest.
        if (largest ? *sum > best : *sum < best) {
            best = *sum;
            if (mode >= 1 && mode <= 3) {
                if (L + p < 1) {
                    return std::nullopt;
                }
                value = companion(bars[L + p], mode);
            }
        }
    }
    if (best == (largest ? -beststart : beststart)) {
        return defaultvalue;
    }
    return mode != 0 ? value : best;
}

}  // namespace qarn::formula
