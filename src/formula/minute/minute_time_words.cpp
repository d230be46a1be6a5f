/*
 * Computes an average true range, the share of daily ranges that hold a minute close, and three
 * time values from the base minute series. The time words share one path: each hands spanword a
 * small function, spanword gets the stretch from coveredstretch, and the function runs only on a
 * stretch that has bars. They keep two outcomes apart: nothing when a lookup or conversion fails,
 * the caller's default when the series is too short.
 */
#include "formula/minute/minute_time_words.h"

#include <cstdlib>

#include "indicators/bar_steps.h"
#include "indicators/series.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace qarn::formula {

namespace {

constexpr long long secondsperday = 86400;

/// The newest bar a and the bar c bars before it that begins the last |minutes| minutes.
struct CoveredStretch {
    const store::minutebar* newest = nullptr;
    const store::minutebar* first = nullptr;
    std::int64_t bars = 0;  // c
};

/// The stretch, an empty one when the series holds no more than c bars, nothing when the
/// count cannot be formed.
std::optional<CoveredStretch> coveredstretch(EvaluationContext& context, std::int32_t minutes)
{
    const std::int16_t perbar = settings::minutesperbar;
    // A bar length of 0 would divide by zero below, and the absolute value of INT32_MIN does not
    // fit an int32, so both stop here.
    if (perbar == 0 || minutes == INT32_MIN) {
        return std::nullopt;
    }
    const std::optional<platform::Money> quotient =
        platform::moneyFromDouble(std::abs(minutes) / static_cast<double>(perbar));
    if (!quotient) {
        return std::nullopt;
    }
    // Rounding up takes in a partly covered bar: 7 minutes of 5-minute bars give 1.4, so c is 2.
    const std::int64_t c = platform::roundupwhole(*quotient) / platform::moneyScale;
    const MinuteBars bars(store::MinuteSeries::base, context);
    const std::optional<std::int32_t> a = bars.find(0);
    if (!a) {
        return std::nullopt;
    }
    // With a = 10, c = 9 still passes and begins at bar 1, while c = 10 gives the empty stretch,
    // so bar 0 never begins one.
    if (c >= *a) {
        return CoveredStretch{};
    }
    return CoveredStretch{&bars[*a], &bars[static_cast<std::int32_t>(*a - c)], c};
}

/// Seconds of a span less its whole days, as a day fraction.
double dayfraction(long long seconds)
{
    // The remainder of a negative span is negative, so a day is added and the remainder taken
    // again: -3600 becomes 82800, and 90000 becomes 3600, or 1/24.
    const long long within = ((seconds % secondsperday) + secondsperday) % secondsperday;
    return static_cast<double>(within) / secondsperday;
}

/// The time word's value from the stretch, or the default for an empty one.
template <typename Value>
std::optional<double> spanword(EvaluationContext& context, std::int32_t minutes,
                               std::int16_t defaultvalue, Value value)
{
    const std::optional<CoveredStretch> stretch = coveredstretch(context, minutes);
    if (!stretch) {
        return std::nullopt;
    }
    // A null newest marks the empty stretch; testing it here lets the value functions dereference
    // both pointers unchecked.
    return stretch->newest == nullptr ? static_cast<double>(defaultvalue) : value(*stretch);
}

}  // namespace

MinuteValue averagetruerangeminute(EvaluationContext& context, std::int16_t n,
                                   std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(store::MinuteSeries::base, context);
    const WindowEnd at = bars.windowendwithbefore(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    float sum = 0;
    for (std::int32_t i = at.bar; i > at.bar - n; --i) {
        const store::minutebar& bar = bars[i];
        // With n = 3 and at.bar = 10 this pairs bars 10, 9 and 8 with 9, 8 and 7, hence the lookup
        // with a bar before.
        const store::minutebar& before = bars[i - 1];
        sum += indicators::truerange({bar.high, bar.low, bar.close},
                                     {before.high, before.low, before.close});
    }
    return sum == 0 ? static_cast<float>(defaultvalue) : sum / n;
}

MinuteValue rangeratiominute(EvaluationContext& context, std::int16_t n, std::int32_t offset,
                             double add, std::int16_t defaultvalue)
{
    // An n of 32767 fails here with nothing, before any default is considered.
    if (!fits16(n + 1)) {
        return std::nullopt;
    }
    const MinuteBars bars(store::MinuteSeries::base, context);
    const std::optional<std::int32_t> b = bars.find(offset);
    if (!b) {
        return std::nullopt;
    }
    const indicators::Series days = indicators::dailyseries();
    const int newest = store::newestdayindex;
    // Requiring newest >= n + 1 keeps the first day read, newest - n, at index 1 or above.
    if (*b <= 0 || n <= 0 || newest < n + 1) {
        return defaultvalue;
    }
    if (days[newest - n].empty()) {
        return defaultvalue;
    }
    const auto price = static_cast<float>(bars[*b].close + add);
    int holding = 0;
    // The newest day is left out: with newest = 100 and n = 20 the days are 80 to 99, and 13
    // holding days give 65. A price equal to the low or high counts as held.
    for (int d = newest - n; d <= newest - 1; ++d) {
        holding += days[d].low <= price && price <= days[d].high ? 1 : 0;
    }
    return percentround(static_cast<float>(holding) / n * 100.0f);
}

std::optional<double> validtimeminute(EvaluationContext& context, std::int32_t minutes,
                                      std::int16_t defaultvalue)
{
    return spanword(context, minutes, defaultvalue, [](const CoveredStretch& stretch) {
        return sessionclocktime(stretch.first->datetime);
    });
}

std::optional<double> validspanminute(EvaluationContext& context, std::int32_t minutes,
                                      std::int16_t defaultvalue)
{
    return spanword(context, minutes, defaultvalue, [](const CoveredStretch& stretch) {
        return dayfraction(wholeseconds(stretch.newest->datetime) -
                           wholeseconds(stretch.first->datetime));
    });
}

std::optional<double> invalidspanminute(EvaluationContext& context, std::int32_t minutes,
                                        std::int16_t defaultvalue)
{
    return spanword(context, minutes, defaultvalue, [](const CoveredStretch& stretch) {
        // Two 5-minute bars cover 600 seconds; if the clock ran 70 minutes between the two bars,
        // 60 minutes remain, or 1/24.
        const long long covered = stretch.bars * settings::minutesperbar * 60;
        return dayfraction(wholeseconds(stretch.newest->datetime) - covered -
                           wholeseconds(stretch.first->datetime));
    });
}

}  // namespace qarn::formula
