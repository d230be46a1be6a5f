/*
 * Answers the questions of the chart mappings about bars, dates and the visible window from the
 * store's tables, the settings and chartstate. The class has no data of its own: each call reads
 * the shared state as it stands, so an answer can change between two calls when a series is
 * reloaded or the chart redrawn. The series number picks the table, count and date lookup, and
 * bar() bounds its index with barcount(). Nothing reaches this source until installchartsource has
 * registered it.
 */
#include "chart/chart_store_source.h"

#include "chart/chart_state.h"
#include "formula/minute/minute_bar_position.h"
#include "indicators/date_mapping.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

// Gives nullptr for a series not kept in a BarTable, the minute series included; bar() answers
// that with an empty bar.
const store::BarTable* seriestable(int series)
{
    switch (series) {
    case common::seriesdaily:
        return &store::dailybars;
    case common::seriesweekly:
        return &store::weeklybars;
    case common::seriesmonthly:
        return &store::monthlybars;
    case common::seriessecond:
        return &store::secondbars;
    default:
        return nullptr;
    }
}

}  // namespace

common::chartview storechartsource::view() const
{
    common::chartview view;
    view.barsshown = settings::barsshown;
    view.layoutunit = chartstate.layoutunit;
    view.dailychartflipped = chartstate.dailychartflipped;
    // The day counted in this run, when the chart stock's series reach it (they end on the
    // stored day while it has no data of a live session).
    view.tradingdayappended = store::tradingdayappended != 0 && store::dailybars.contains(store::newestdayindex) &&
                              store::dailybars[store::newestdayindex].date == store::tradingdayappendeddate;
    view.ShowTrendlineExtension = settings::ShowTrendlineExtension != 0;
    view.minutesperbar = settings::minutesperbar;
    view.minutedisplayday = store::minutedisplayday;
    view.minutemultidaydays = chartstate.minutemultiday ? chartstate.minutemultidaydays : 1;
    // The window the last minute drawing showed; before any, the one the view asks for.
    const minutewindowrecord& drawn = chartstate.minutechart.window;
    // A dayfile of 0 means no minute drawing is recorded; the day and day count set above then
    // stand, and minutewindowdrawn and the cuts keep their initial values.
    if (drawn.dayfile != 0) {
        view.minutewindowdrawn = true;
        view.minutedisplayday = drawn.dayfile;
        view.minutemultidaydays = drawn.days;
        view.minutestartcut = drawn.startcut;
        view.minuteendcut = drawn.endcut;
    }
    view.currentstockcode = store::currentstockcode;
    view.eveningviewmode = chartstate.eveningviewmode;
    view.minutewindowhour = chartstate.minutewindowhour;
    view.lowerpanewidth = chartstate.lowerpanewidth;
    return view;
}

// The last index doubles as the count because bars are numbered from 1. The default serves the
// second stock too, which shares the daily index range.
int storechartsource::barcount(int series) const
{
    switch (series) {
    case common::seriesweekly:
        return store::weeklycount;
    case common::seriesmonthly:
        return store::monthlycount;
    default:
        return store::newestdayindex;
    }
}

int storechartsource::lastshownbar(int series) const
{
    switch (series) {
    case common::seriesweekly:
        return store::weeklydisplayendindex;
    case common::seriesmonthly:
        return store::monthlydisplayendindex;
    case common::seriessecond:
        // A detached second-stock chart shows the bars it was last drawn with.
        return chartstate.secondchartstays ? chartstate.seconddrawnend : store::displayendindex;
    default:
        return store::displayendindex;
    }
}

common::chartbar storechartsource::bar(int series, long long index) const
{
    if (series == common::seriesminute) {
        if (!store::minutebars.contains(index)) {
            return {};
        }
        const store::minutebar& slot = store::minutebars[index];
        // A slot counts as empty without a time or with a volume of -1; its time is handed over
        // either way.
        return {slot.datetime, slot.datetime == 0 || slot.volume == -1};
    }
    const store::BarTable* bars = seriestable(series);
    // The null test must come first, as contains is called through the pointer. With a weeklycount
    // of 250, indexes 0 and 251 both give an empty bar, even if the table has slots there.
    if (bars == nullptr || index < 1 || index > barcount(series) || !bars->contains(index)) {
        return {};
    }
    const store::dailybar& found = (*bars)[index];
    return {found.date, found.empty()};
}

long long storechartsource::barposition(int series, platform::DateTime date) const
{
    switch (series) {
    case common::seriesdaily:
        return store::dailydateindex(date);
    case common::seriesweekly:
        return indicators::weekbarofdate(date);
    case common::seriesmonthly:
        return indicators::monthbarofdate(date);
    case common::seriessecond:
        return indicators::seconddateindex(date);
    case common::seriesminute:
        return formula::minutebarposition(date);
    default:
        return -999;
    }
}

std::function<long long(platform::DateTime)> storechartsource::barpositions(int series) const
{
    if (series == common::seriesminute) {
        // The minute lookup is built once and kept inside the returned function, so converting
        // many dates doesn't build it again for each.
        return [positions = formula::minutebarpositions()](platform::DateTime date) { return positions(date); };
    }
    return chartsource::barpositions(series);
}

const common::chartsource* installchartsource()
{
    // Static because the registered pointer must stay valid after this function returns; a
    // repeated call registers the same object.
    static const storechartsource source;
    return common::setchartsource(&source);
}

}  // namespace qarn::chart
