#include "indicators/date_mapping.h"

#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/binary_search.h"
#include "store/stock_lookup.h"

#include <algorithm>
#include <cmath>

namespace qarn::indicators {

namespace {

constexpr int sunday = 1;

int monthnumber(platform::DateTime date) { return platform::calendarDate(date).month; }

/// The first Sunday on or after the date: for a whole day from its weekday at once, else a
/// day at a time.
platform::DateTime sundayfrom(platform::DateTime date)
{
    if (date == std::floor(date)) {
        return date + (sunday + 7 - platform::weekday(date)) % 7;
    }
    while (platform::weekday(date) != sunday) {
        date += 1;
    }
    return date;
}

/// The bisection's bar moved forward over bars without data, stopping at the last bar.
long long firstwithdataatorafter(const Series& series, long long bar)
{
    while (bar != series.last() && !series.hasdata(bar)) {
        ++bar;
    }
    return bar;
}

int viewendfordate(const Series& series, platform::DateTime date)
{
    if (series.last() < 1) {
        return 0;
    }
    long long bar = std::max<long long>(datebisection(series, date), settings::barsshown);
    bar = std::min<long long>(bar, series.last());
    return static_cast<int>(firstwithdataatorafter(series, bar));
}

int dateoffset(const Series& series, platform::DateTime date)
{
    if (series.last() < 1) {
        return 0;
    }
    return static_cast<int>(firstwithdataatorafter(series, datebisection(series, date)) - series.last());
}

}  // namespace

long long datebisection(const Series& series, platform::DateTime date)
{
    return store::binarystoprow(series.last(), date, [&](int row) { return series[row].date; });
}

int weekfirstdayofdate(platform::DateTime date) { return weekfirstdayofdate(dailyseries(), date); }

int weekfirstdayofdate(const Series& days, platform::DateTime date)
{
    long long bar = datebisection(days, date);
    if (bar < 1) {
        return 0;
    }
    // The Sunday that opens the bar's week lies within the seven days before it, also for a bar
    // of the series' first week; the bars of those days begin no more than seven bars back.
    const platform::DateTime sundaybefore = sundayfrom(days[bar].date - 7);
    long long first = std::max<long long>(bar - 7, 1);
    while (days[first].date <= sundaybefore) {
        ++first;
    }
    return static_cast<int>(first);
}

int weekbarofdate(platform::DateTime date) { return weekbarofdate(dailyseries(), weeklyseries(), date); }

int weekbarofdate(const Series& days, const Series& weeks, platform::DateTime date)
{
    int firstday = weekfirstdayofdate(days, date);
    if (firstday < 1) {
        return 0;
    }
    return static_cast<int>(datebisection(weeks, days[firstday].date));
}

int monthbarofdate(platform::DateTime date) { return monthbarofdate(dailyseries(), monthlyseries(), date); }

int monthbarofdate(const Series& days, const Series& months, platform::DateTime date)
{
    long long first = datebisection(days, date);
    if (first < 1) {
        return 0;
    }
    // The bars from the first of the bar's month on are told by their dates, without taking
    // each date apart; then only the month number is compared, so that a gap of exactly a
    // year joins two months.
    const platform::CalendarDate calendar = platform::calendarDate(days[first].date);
    const platform::DateTime monthstart = platform::dateSerial(calendar.year, calendar.month, 1);
    while (first > 1 && days[first - 1].date >= monthstart) {
        --first;
    }
    while (first > 1 && monthnumber(days[first - 1].date) == calendar.month) {
        --first;
    }
    return static_cast<int>(datebisection(months, days[first].date));
}

int viewendfordatedaily(platform::DateTime date) { return viewendfordate(dailyseries(), date); }
int viewendfordatesecond(platform::DateTime date) { return viewendfordate(secondseries(), date); }

int dateoffsetdaily(platform::DateTime date) { return dateoffset(dailyseries(), date); }
int dateoffsetweekly(platform::DateTime date) { return dateoffset(weeklyseries(), date); }
int dateoffsetmonthly(platform::DateTime date) { return dateoffset(monthlyseries(), date); }

namespace {

int seconddatewarning(platform::DateTime date)
{
    platform::notifier().message(platform::programtitle, store::datenotfoundmessage(date),
                                 platform::MessageIcon::Warning);
    return -999;
}

}  // namespace

int seconddateindex(platform::DateTime date)
{
    Series second = secondseries();
    long long bar = datebisection(second, date);
    if (bar >= 1 && second[bar].date == date) {
        return static_cast<int>(bar);
    }
    return seconddatewarning(date);
}

int seconddateindexnear(platform::DateTime date)
{
    Series second = secondseries();
    long long bar = datebisection(second, date);
    if (bar >= 1 && second[bar].date <= date) {
        return static_cast<int>(bar);
    }
    return seconddatewarning(date);
}

}  // namespace qarn::indicators
