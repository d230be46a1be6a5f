// The redraw by chart kind, the chart-kind menus and the print of both panes.

#include "chart/chart_redraw.h"

#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "indicators/date_mapping.h"
#include "indicators/regression.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

/// A kind drawn at the daily display end: 40 to 180 and 810 to 840.
bool dailyendkind(int code)
{
    // The step test matters: 180 and 840 pass, while 45, 190 and 850 do not. Kinds 910 to 940 are
    // left out because they need a second stock.
    return (code >= 40 && code <= 180 && code % 10 == 0) || (code >= 810 && code <= 840 && code % 10 == 0);
}

/// The second-stock choice of kinds 910 to 940: the handed-over code, or one picked in the
/// stock search window; false when no stock was chosen.
bool secondstockchoice(int code)
{
    std::int32_t picked = 0;
    // Stays 0 unless a handed-over code is found in the stock list; 0 therefore means that there
    // is no earlier end to put back.
    int keptend = 0;
    if (chartstate.pendingsecondcode != 0) {
        picked = chartstate.pendingsecondcode;
        // Cleared before the lookup, so one hand-over serves one call and the next call asks
        // again, even when this code turns out to be unknown.
        chartstate.pendingsecondcode = 0;
        if (store::stocklookup(picked) == -999) {
            picked = chartwindow().picksecondstock();
        } else {
            // Remembered here because displayendindex is chosen anew after the second stock's bars
            // are loaded.
            keptend = store::displayendindex;
        }
    } else {
        picked = chartwindow().picksecondstock();
    }
    if (picked == 0) {
        chartwindow().bringtofront();
        return false;
    }
    const int slot = store::secondstockselect(picked);
    if (slot == -999) {
        chartwindow().bringtofront();
        return false;
    }
    store::dailypriceloadsecond(slot, platform::today());
    store::minutebarloadsecond(slot);
    store::displayendindex = store::displayendchoose(store::newestdayindex);
    chartstate.seconddisplayendindex = store::displayendindex;
    chartwindow().bringtofront();

    // The spread is listed in the price table, so this kind takes its own way out. The kept end
    // has to be back before spreadtabledraw, which copies displayendindex as its row.
    if (code == 940) {
        if (keptend != 0) {
            store::displayendindex = keptend;
        }
        dailychartredraw();
        settings::pricetablechoice = 1;
        spreadtabledraw();
        return true;
    }
    if (keptend != 0) {
        store::displayendindex = keptend;
        // Moves the kept end forward over days on which the second stock has no data. With a kept
        // end of 200, bars 200 and 201 empty and 202 filled, the end becomes 202. The walk stops
        // at the newest day or at an index the series does not contain, and contains is tested
        // before the bar is read.
        while (store::displayendindex < store::newestdayindex &&
               store::secondbars.contains(store::displayendindex) &&
               store::secondbars[store::displayendindex].empty()) {
            ++store::displayendindex;
        }
    }
    dailychartredraw();
    lowerkinddraw(code, 0, store::displayendindex);
    return true;
}

/// The weekly or monthly handler's common part.
void periodsubchart(chartmenu menu, int code, int subkind)
{
    chartstate.minutestandardonce = false;
    if (lowerpanehidden()) {
        return;
    }
    chartmenuchecksclear();
    chartmenucheck(menu, subkind);
    settings::chartsubtype = static_cast<std::int16_t>(subkind);
    // A reference to the stored end, so that the new end and whatever the drawing does to its
    // position both land in the store.
    int& end = code == 20 ? store::weeklydisplayendindex : store::monthlydisplayendindex;
    // The end is worked out afresh on each call, which is how the weekly or monthly chart follows
    // after the daily window has moved.
    end = code == 20 ? weeklyendfordisplay() : monthlyendfordisplay();
    lowerkinddraw(code, subkind, end);
}

}  // namespace

platform::DateTime displayenddate()
{
    const int end = store::displayendindex;
    // The range test comes before the read, so an end of 0 or one past the newest day gives 0
    // without touching the series.
    return end >= 1 && end <= store::newestdayindex ? store::dailybars[end].date : 0;
}

void lowerkinddraw(int code, int subkind, int& position)
{
    chartstate.lowercaptions.written = false;
    if (code == 910) {
        chartstate.seconddrawnend = position;  // its trend lines map onto the bars it draws
    }
    chartkinddraw(code, chartvariant(code, subkind), chartwindow().lowerpanes(), position);
    if (code == 910) {
        // Stored a second time because the drawing takes the position by reference and may have
        // changed it; this is the bar the pane ended up with.
        chartstate.seconddrawnend = position;
    }
    chartstate.findingsteller.tell(chartstate.drawfindings);
}

bool secondstockloadkeepingend(std::int32_t code, bool withminutes)
{
    const int slot = store::secondstockselect(code);
    if (slot == -999) {
        return false;
    }
    // Saved before the loads and put back after them, so callers can draw at the same daily bar as
    // before. When the code is unknown the function has already returned, with nothing loaded.
    const int keptend = store::displayendindex;
    store::dailypriceloadsecond(slot, platform::today());
    if (withminutes) {
        store::minutebarloadsecond(slot);
    }
    store::displayendindex = keptend;
    return true;
}

namespace {

using fitfunction = float (*)(int n, int offset, int dflt);

/// A stock's trend lines of the price store with the least-squares fits of one series.
periodchartinputs storedinputs(fitfunction intercept, fitfunction slope, fitfunction correlation,
                               const store::TrendLineTable& lines = store::dailytrendlines,
                               int count = store::dailytrendlinecount)
{
    periodchartinputs inputs;
    // Stored lines count from 1. They are handed on as dates and prices instead of bar numbers, so
    // one stored set can serve the daily, weekly and monthly charts alike.
    for (int line = 1; line <= count; ++line) {
        const store::trendline& stored = lines[line];
        inputs.trendlines.push_back({stored.startdate, stored.startprice, stored.enddate, stored.endprice});
    }
    // The fits go over as functions, not results, so the chart itself decides for which length and
    // offset they are evaluated.
    inputs.regressionintercept = intercept;
    inputs.regressionslope = slope;
    inputs.regressioncorrelation = correlation;
    return inputs;
}

}  // namespace

dailychartinputs dailychartinputsfromstore()
{
    return storedinputs(indicators::regressioninterceptdaily, indicators::regressionslopedaily,
                        indicators::regressioncorrelationdaily);
}

periodchartinputs weeklychartinputsfromstore()
{
    return storedinputs(indicators::regressioninterceptweekly, indicators::regressionslopeweekly,
                        indicators::regressioncorrelationweekly);
}

periodchartinputs monthlychartinputsfromstore()
{
    return storedinputs(indicators::regressioninterceptmonthly, indicators::regressionslopemonthly,
                        indicators::regressioncorrelationmonthly);
}

periodchartinputs secondchartinputsfromstore()
{
    return storedinputs(indicators::regressioninterceptsecond, indicators::regressionslopesecond,
                        indicators::regressioncorrelationsecond, store::secondtrendlines,
                        store::secondtrendlinecount);
}

int& pricetableposition(int table)
{
    // Tables 4 and 5 share one row through the default branch. The result is a reference, so
    // assigning to it moves the stored row itself.
    switch (table) {
    case 1:
        return store::dailytableendindex;
    case 2:
        return store::weeklytableendindex;
    case 3:
        return store::monthlytableendindex;
    default:
        return chartstate.minutetablerow;
    }
}

void pricetableshow(int table, int row, int maximum)
{
    int& position = pricetableposition(table);
    // The row is stored before the scroll bar is set and the table drawn, because both take their
    // value from it.
    position = row;
    chartwindow().setpricetablescroll(maximum, position);
    lowerkinddraw(10, table, position);
}

void spreadtabledraw()
{
    // The table gets a row of its own, so a change of that row leaves the daily window where it
    // is. The scroll bar's maximum equals its value, which puts the display end at the bottom of
    // the list.
    store::dailytableendindex = store::displayendindex;
    chartwindow().setpricetablescroll(store::dailytableendindex, store::dailytableendindex);
    lowerkinddraw(940, 0, store::dailytableendindex);
}

void lowerpanedispatch(bool putbackafterpricetable)
{
    const int code = settings::charttype;
    const int subkind = settings::chartsubtype;
    if (code == 10) {
        const int keptend = store::displayendindex;
        mnu_chartdata_Click(settings::pricetablechoice);
        if (putbackafterpricetable) {
            store::displayendindex = keptend;
            dailychartredraw();
        }
    } else if (code == 20) {
        // The weekly and monthly kinds go through their menu handlers because those recompute the
        // period's end from the daily window; a plain redraw would stay at the old bar.
        mnu_wchartsubchart_Click(subkind);
    } else if (code == 30) {
        mnu_mchartsubchart_Click(subkind);
    } else if (code == 35) {
        if (chartkindknown(35, subkind)) {
            // The minute chart is drawn again at its own day, which a move of the daily window
            // does not change.
            lowerkinddraw(35, subkind, store::minutedisplayday);
        }
    } else if (dailyendkind(code) || code == 920 || code == 930) {
        lowerkinddraw(code, subkind, store::displayendindex);
    } else if (code == 910) {
        // When the second chart stays, nothing is drawn and both its picture and its end are left
        // alone. Otherwise its end is set to the daily one first.
        if (!chartstate.secondchartstays) {
            chartstate.seconddisplayendindex = store::displayendindex;
            lowerkinddraw(910, 0, store::displayendindex);
        }
    } else if (code == 940) {
        // Handing over the current second stock lets secondstockchoice reload it without opening
        // the search window and keep the present display end. With no second stock the code is 0
        // and the window asks.
        chartstate.pendingsecondcode = store::secondstockcode;
        mnu_chart_Click(940);
    }
}

void displayendmove(int end)
{
    store::displayendindex = end;
    dailychartredraw();
    if (!lowerpanehidden()) {
        lowerpanedispatch(true);
    }
}

bool lowerpaneresizeredraw()
{
    const int code = settings::charttype;
    const int subkind = settings::chartsubtype;
    const bool stockshown = store::displayendindex != 0 && store::currentstockcode != 0;
    // Fills an unset row from the fallback and returns the row itself, not a copy, so the drawing
    // works on the stored position.
    const auto rowor = [](int& row, int fallback) -> int& {
        if (row == 0) {
            row = fallback;
        }
        return row;
    };
    if (code == 10) {
        const int table = settings::pricetablechoice;
        if (!chartkindknown(10, table)) {
            return true;
        }
        int& row = pricetableposition(table);
        // Tables count from 1 and this array from 0: table 2 takes fallbacks[1], the weekly end.
        // Tables 4 and 5 use the minute row instead.
        const int fallbacks[] = {store::displayendindex, store::weeklydisplayendindex, store::monthlydisplayendindex};
        const int minuterow = store::minutedisplayend != 0 ? store::minutedisplayend : store::minuteviewslots;
        lowerkinddraw(10, table, rowor(row, table <= 3 ? fallbacks[table - 1] : minuterow));
        return true;
    }
    if (!stockshown) {
        return false;
    }
    // A weekly or monthly end of 0 matches no later branch either, so nothing is drawn and the
    // result is false.
    if (code == 20 && store::weeklydisplayendindex != 0) {
        lowerkinddraw(20, subkind, store::weeklydisplayendindex);
    } else if (code == 30 && store::monthlydisplayendindex != 0) {
        lowerkinddraw(30, subkind, store::monthlydisplayendindex);
    } else if (code == 35) {
        if (chartkindknown(35, subkind)) {
            lowerkinddraw(35, subkind, store::minutedisplayday);
        }
    } else if (code == 180) {
        // Kind 180 also satisfies dailyendkind, so it must be tested before that branch or the
        // stock it correlates with would not be loaded. The load is skipped when that stock is
        // already the second one.
        if (store::secondstockcode != settings::correlation_meigaracode) {
            secondstockloadkeepingend(settings::correlation_meigaracode, false);
        }
        lowerkinddraw(180, 0, store::displayendindex);
    } else if (dailyendkind(code) || code == 910 || code == 920 || code == 930) {
        lowerkinddraw(code, 0, store::displayendindex);
    } else if (code == 940) {
        lowerkinddraw(940, 0, rowor(store::dailytableendindex, store::displayendindex));
        return true;
    }
    return false;
}

void chartredraw()
{
    // The upper pane comes first because the lower pane takes its position from the daily display
    // end.
    dailychartredraw();
    if (!lowerpanehidden()) {
        lowerpanedispatch(true);
    }
    // The real-time side redraws from outside the window's commands: the captions and the
    // status bar must follow the panes there too.
    chartwindow().drawingsshow();
}

void mnu_chart_Click(int code)
{
    chartstate.minutestandardonce = false;
    // Kinds 120 and 180 also pass dailyendkind; they are tested ahead of it because each needs its
    // own second stock loaded before the drawing.
    if (code == 120) {
        secondstockloadkeepingend(1001, false);
        lowerkinddraw(code, 0, store::displayendindex);
    } else if (code == 180) {
        if (store::secondstockcode != settings::correlation_meigaracode) {
            secondstockloadkeepingend(settings::correlation_meigaracode, true);
        }
        lowerkinddraw(code, 0, store::displayendindex);
    } else if (dailyendkind(code)) {
        lowerkinddraw(code, 0, store::displayendindex);
    } else if (secondstockkind(code) && code % 10 == 0) {
        // When no stock is chosen the function returns before the menu marks are touched, so the
        // marks still fit the chart on show.
        if (!secondstockchoice(code)) {
            return;
        }
    } else {
        return;
    }
    chartmenuchecksclear();
    chartmenucheck(chartmenu::chart, code);
    if (secondstockkind(code)) {
        // Turns the kind into its menu item: 910 / 10 - 90 is 1 and 940 gives 4.
        chartmenucheck(chartmenu::secondchart, code / 10 - 90);
    }
}

void mnu_chartdata_Click(int table)
{
    chartstate.minutestandardonce = false;
    if (lowerpanehidden()) {
        return;
    }
    chartmenuchecksclear();
    chartmenucheck(chartmenu::chartdata, table);
    settings::charttype = 10;
    settings::pricetablechoice = static_cast<std::int16_t>(table);
    switch (table) {
    case 1:
        pricetableshow(1, store::displayendindex, store::newestdayindex);
        break;
    case 2:
        // The weekly and monthly tables have their own bar numbers, so the row is looked up by the
        // date of the daily bar at the display end. Table 1 can use the daily index directly.
        pricetableshow(2, indicators::weekbarofdate(displayenddate()), store::weeklycount);
        break;
    case 3:
        pricetableshow(3, indicators::monthbarofdate(displayenddate()), store::monthlycount);
        break;
    case 4:
    case 5:
        pricetableshow(table, store::minutedisplayend, store::minuteviewslots);
        break;
    default:
        break;
    }
}

void mnu_wchartsubchart_Click(int subkind) { periodsubchart(chartmenu::wchartsubchart, 20, subkind); }

void mnu_mchartsubchart_Click(int subkind) { periodsubchart(chartmenu::mchartsubchart, 30, subkind); }

void mnu_tchartsubchart_Click(int subkind)
{
    chartstate.minutestandardonce = false;
    if (lowerpanehidden()) {
        return;
    }
    chartmenuchecksclear();
    chartmenucheck(chartmenu::tchartsubchart, subkind);
    settings::chartsubtype = static_cast<std::int16_t>(subkind);
    if (chartkindknown(35, subkind)) {
        lowerkinddraw(35, subkind, store::minutedisplayday);
    }
}

void mnu_secondchart_Click(int item)
{
    if (item < 1 || item > 4) {
        return;
    }
    // The reverse of the item number in mnu_chart_Click: item 3 gives 930. Unlike that handler,
    // this one neither asks for a stock nor loads one, and draws with the second stock already in
    // the store.
    const int code = 900 + 10 * item;
    chartmenuchecksclear();
    chartmenucheck(chartmenu::chart, code);
    chartmenucheck(chartmenu::secondchart, item);
    if (code == 940) {
        spreadtabledraw();
    } else {
        lowerkinddraw(code, 0, store::displayendindex);
    }
}

void chartprint(platform::Canvas& page)
{
    // A share of exactly 0 means the upper pane has no room, so only the lower pane is printed.
    if (settings::mainchartshare != 0.0F) {
        dailychartprint(page, dailychartinputsfromstore(), store::displayendindex);
    }
    if (lowerpanehidden()) {
        return;
    }
    const int code = settings::charttype;
    // Kind 10 keeps its table number in pricetablechoice, apart from the subtype the other kinds
    // use.
    const int variant = chartvariant(code, code == 10 ? settings::pricetablechoice : settings::chartsubtype);
    switch (code) {
    case 10:
        if (chartkindknown(10, variant)) {
            chartkindprint(10, variant, page, pricetableposition(variant));
        }
        return;
    case 20:
        chartkindprint(20, variant, page, store::weeklydisplayendindex);
        return;
    case 30:
        chartkindprint(30, variant, page, store::monthlydisplayendindex);
        return;
    case 35:
        chartkindprint(35, variant, page, store::minutedisplayday);
        return;
    case 910:
        // Printed at the second chart's own end, which can differ from the daily one while
        // secondchartstays is set.
        chartkindprint(910, 0, page, chartstate.seconddisplayendindex);
        return;
    case 940:
        chartkindprint(940, 0, page, store::dailytableendindex);
        return;
    default:
        chartkindprint(code, 0, page, store::displayendindex);
        return;
    }
}

}  // namespace qarn::chart
