/*
 * Ties a minute day file to its window, its trading date and the daily bar before it. The date is
 * read from the day's last slot, previoustradingday looks it up in the daily series, and
 * previousdaypublish copies the bar it finds into the store's shared previous-day values.
 */
#include "minutechart/minute_day.h"

#include "chart/chart_store_source.h"
#include "common/session_time.h"
#include "store/stock_lookup.h"

namespace qarn::minutechart {

minuteday minutedayof(int dayfile)
{
    common::chartview view = chart::storechartsource{}.view();
    // The day's own window, whatever the last drawing showed.
    view.minutewindowdrawn = false;
    // Set on a local copy, so the chart's own shown day and day count stay as they are.
    view.minutedisplayday = dayfile;
    view.minutemultidaydays = 1;
    return {dayfile, common::minutewindowof(view)};
}

store::minutebar minuteslot(long long slot)
{
    if (!store::minutebars.contains(slot)) {
        store::minutebar untraded;
        // -1 is the untraded mark minutecandleshown tests for; a volume of 0 would count as
        // traded.
        untraded.volume = -1;
        return untraded;
    }
    return store::minutebars[slot];
}

platform::DateTime minutetradingdate(int dayfile)
{
    const minuteday day = minutedayof(dayfile);
    return common::sessiondatebefore9(minuteslot(day.dayend()).datetime);
}

std::optional<store::dailybar> previoustradingday(int dayfile)
{
    const int newest = store::newestdayindex;
    if (newest < 1 || !store::dailybars.contains(newest)) {
        return std::nullopt;
    }
    const platform::DateTime date = minutetradingdate(dayfile);
    // Compared as calendar dates: a day after the newest daily bar is being traded now.
    if (platform::dateOnly(date) > platform::dateOnly(store::dailybars[newest].date)) {
        return store::dailybars[newest];
    }
    // A day whose own daily bar is 200 gives 199; for bar 1 this is 0, and the day has no
    // predecessor.
    const int before = store::datesearchdaily(date) - 1;
    if (before < 1 || !store::dailybars.contains(before)) {
        return std::nullopt;
    }
    return store::dailybars[before];
}

std::optional<float> previousdaypublish(int dayfile)
{
    const std::optional<store::dailybar> before = previoustradingday(dayfile);
    // Without a bar before, the empty values overwrite those of the last call, so no earlier day's
    // prices linger. Only the returned optional tells that case apart.
    const store::dailybar values = before.value_or(store::dailybar{});
    store::previousdayopen = values.open;
    store::previousdayhigh = values.high;
    store::previousdaylow = values.low;
    store::previousdayclose = values.close;
    store::previousdayvolume = values.volume;
    if (!before) {
        return std::nullopt;
    }
    return before->close;
}

}  // namespace qarn::minutechart
