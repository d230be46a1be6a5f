#include "formula/minute/minute_moments.h"

#include <algorithm>
#include <cmath>

#include "formula/minute_bars.h"
#include "platform/clock.h"
#include "settings/settings.h"

namespace qarn::formula {

namespace {

constexpr std::int32_t minutesto9 = 540;
constexpr std::string_view economicprefix = "economicindextime";
constexpr std::string_view economiclevel2prefix = "economicindextimelevel2";

constexpr double secondsperday = 86400;

// Date-times compare to the whole second, as their "yyyy/mm/dd hh:nn:ss" renderings do: a
// bar is at or before the target's second when its time rounds to that second or earlier.
struct AtOrBefore {
    double limit;
    explicit AtOrBefore(platform::DateTime target)
        : limit(static_cast<double>(std::llround(target * secondsperday)) + 0.5)
    {
    }
    bool operator()(platform::DateTime value) const { return value * secondsperday < limit; }
};

// clocktimekey of a bar's date-time, from its time of day to the nearest second.
std::int32_t clocktimekeyof(platform::DateTime value)
{
    auto seconds = static_cast<std::int32_t>((value - std::floor(value)) * secondsperday + 0.5);
    if (seconds >= secondsperday) {
        seconds -= static_cast<std::int32_t>(secondsperday);
    }
    constexpr std::int32_t seven = 7 * 3600;  // hours 0 to 6 count as 24 to 30
    return seconds < seven ? seconds + static_cast<std::int32_t>(secondsperday) : seconds;
}

const AnalysisResultList* resultlist(const EvaluationContext& context, store::MinuteSeries series,
                                     std::int32_t item)
{
    if (item < 1 || item > 10) {
        return nullptr;
    }
    const FormulaInputs& inputs = context.inputs;
    const AnalysisResultLists& lists = series == store::MinuteSeries::x   ? inputs.analysisresultlistsx
                                       : series == store::MinuteSeries::y ? inputs.analysisresultlistsy
                                                                          : inputs.analysisresultlists;
    return &lists[static_cast<std::size_t>(item - 1)];
}

// How far a date-time search looks back: days of bars of a series.
struct SearchWidth {
    store::MinuteSeries series;
    int days;
    std::int64_t bars() const { return static_cast<std::int64_t>(days) * store::minuteseriesbarsperday(series); }
};

// The starting bar of a search: the bar at the offset, 0 when there is none, nothing when
// the offset's slot lies outside the series.
std::optional<std::int32_t> startingbar(const MinuteBars& bars, std::int32_t offset)
{
    auto d = bars.find(offset);
    if (!d) {
        return std::nullopt;
    }
    return std::max(*d, 0);
}

// The latest bar within the width back from the starting bar whose date-time is at or
// before the target; the default when the target is 0, when no bar lies at the offset,
// when the starting bar itself is at or before the target, or when no bar within the width
// is.
MomentOffset datetimesearch(const EvaluationContext& context, store::MinuteSeries series,
                            std::int32_t offset, platform::DateTime target, SearchWidth width,
                            std::int32_t defaultvalue)
{
    if (target == 0) {
        return defaultvalue;
    }
    MinuteBars bars(series, context);
    auto d = startingbar(bars, offset);
    if (!d) {
        return std::nullopt;
    }
    const AtOrBefore atorbefore(target);
    if (*d == 0 || atorbefore(bars[*d].datetime)) {
        return defaultvalue;
    }
    const std::int64_t lowest = std::max<std::int64_t>(*d - width.bars(), 1);
    for (std::int64_t n = *d - 1; n >= lowest; --n) {
        if (atorbefore(bars[static_cast<std::int32_t>(n)].datetime)) {
            return static_cast<std::int32_t>(n - *d);
        }
    }
    return defaultvalue;
}

// The k-th announcement a word names (1 to 9).
int announcement(const EconomicCalendar& calendar, EconomicWord word)
{
    if (!word.level2) {
        return word.k;
    }
    int found = 0;
    for (int i = 1; i <= 9; ++i) {
        if (calendar.econlevels[static_cast<std::size_t>(i - 1)] == "2" && ++found == word.k) {
            return i;
        }
    }
    return 9;
}

// The announcement as minutes after midnight, hours 0 to 8 counted as 24 to 32.
std::optional<std::int32_t> announcementminutes(const EconomicCalendar& calendar, EconomicWord word)
{
    auto time = clocktime(calendar.econtimes[static_cast<std::size_t>(announcement(calendar, word) - 1)]);
    if (!time) {
        return std::nullopt;
    }
    int hour = time->hour <= 8 ? time->hour + 24 : time->hour;
    return hour * 60 + time->minute;
}

}  // namespace

MomentOffset datetimeoffsetminute(const EvaluationContext& context, store::MinuteSeries series,
                                  std::int32_t offset, platform::DateTime target, std::int32_t defaultvalue)
{
    return datetimesearch(context, series, offset, target, {store::MinuteSeries::base, 9}, defaultvalue);
}

MomentOffset buyselltimeoffset(const EvaluationContext& context, store::MinuteSeries series,
                               std::int32_t offset, std::int32_t defaultvalue)
{
    const FormulaInputs& inputs = context.inputs;
    platform::DateTime target = inputs.buyselldate == 0 || inputs.buyselltimeofday == 0
                                    ? 0
                                    : static_cast<double>(inputs.buyselldate) + inputs.buyselltimeofday;
    return datetimeoffsetminute(context, series, offset, target, defaultvalue);
}

MomentOffset dailyanalysistimeoffset(const EvaluationContext& context, store::MinuteSeries series,
                                     std::int32_t offset, std::int32_t item, std::int32_t defaultvalue)
{
    const AnalysisResultList* list = resultlist(context, series, item);
    platform::DateTime target = list ? list->latestresult[0] : 0;
    return datetimesearch(context, series, offset, target, {series, 9}, defaultvalue);
}

MomentOffset dailyanalysistimeindexed(const EvaluationContext& context, store::MinuteSeries series,
                                      std::int32_t offset, std::int32_t item, std::int16_t r,
                                      std::int16_t k, std::int32_t defaultvalue)
{
    const std::int32_t extra = (r % 10) * k;
    const std::size_t entry = static_cast<std::size_t>(r / 10 + 1);
    const AnalysisResultList* list = resultlist(context, series, item);
    platform::DateTime target = 0;
    if (list && entry >= 1 && entry <= list->resultcount && entry <= list->resulttimes.size()) {
        target = list->resulttimes[entry - 1];
    }
    const int days = series == store::MinuteSeries::base ? 3 : 9;
    auto found = datetimesearch(context, series, offset, target, {series, days}, defaultvalue);
    if (!found) {
        return std::nullopt;
    }
    return *found - extra;
}

std::int32_t clocktimekey(const platform::TimeOfDay& time)
{
    const int hour = time.hour <= 6 ? time.hour + 24 : time.hour;
    return hour * 3600 + time.minute * 60 + time.second;
}

std::optional<platform::TimeOfDay> clocktime(std::string_view text)
{
    auto serial = platform::parseTime(text);
    if (!serial || *serial >= 1) {
        return std::nullopt;  // the reader takes hours up to 32; a clock time stops at 23
    }
    return platform::timeOfDay(*serial);
}

MomentOffset timetextoffsetminute(const EvaluationContext& context, store::MinuteSeries series,
                                  std::int32_t offset, std::int32_t key, std::int32_t defaultvalue)
{
    MinuteBars bars(series, context);
    auto d = startingbar(bars, offset);
    if (!d) {
        return std::nullopt;
    }
    auto keyof = [&](std::int64_t n) { return clocktimekeyof(bars[static_cast<std::int32_t>(n)].datetime); };
    if (*d == 0 || keyof(*d) <= key) {
        return defaultvalue;
    }
    const std::int64_t lowest = std::max<std::int64_t>(*d - bars.barsperday(), 1);
    for (std::int64_t n = *d - 1; n >= lowest; --n) {
        if (keyof(n) <= key) {
            return static_cast<std::int32_t>(n - *d);
        }
    }
    return defaultvalue;
}

std::optional<EconomicWord> economicword(std::string_view text)
{
    auto digitafter = [&](std::string_view prefix) -> std::optional<std::int16_t> {
        if (text.size() != prefix.size() + 1 || text.substr(0, prefix.size()) != prefix) {
            return std::nullopt;
        }
        char digit = text.back();
        if (digit < '1' || digit > '9') {
            return std::nullopt;
        }
        return static_cast<std::int16_t>(digit - '0');
    };
    if (auto k = digitafter(economiclevel2prefix)) {
        return EconomicWord{*k, true};
    }
    if (auto k = digitafter(economicprefix)) {
        return EconomicWord{*k, false};
    }
    return std::nullopt;
}

std::int32_t economicindextimeslot(const EconomicCalendar& calendar, EconomicWord word,
                                   std::int32_t defaultvalue)
{
    auto minutes = announcementminutes(calendar, word);
    return minutes ? *minutes - minutesto9 : defaultvalue;
}

MomentOffset economicindextimeoffset(const EvaluationContext& context, const EconomicCalendar& calendar,
                                     EconomicWord word, std::int32_t defaultvalue)
{
    auto minutes = announcementminutes(calendar, word);
    if (!minutes) {
        return defaultvalue;
    }
    if (settings::minutesperbar == 0) {
        return std::nullopt;
    }
    MinuteBars bars(store::MinuteSeries::base, context);
    auto d = startingbar(bars, 0);
    platform::TimeOfDay now = platform::timeOfDay(d && *d > 0 ? bars[*d].datetime : platform::now());
    // The bar's clock goes on past midnight like the announcement's, so that an evening
    // announcement reads as passed at 01:00.
    const int hour = now.hour <= 8 ? now.hour + 24 : now.hour;
    const std::int32_t q = (*minutes - (hour * 60 + now.minute)) / settings::minutesperbar;
    return q >= 0 ? 0 : q;
}

}  // namespace qarn::formula
