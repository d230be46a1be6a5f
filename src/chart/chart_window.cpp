#include "chart/chart_window.h"

#include <algorithm>
#include <stdexcept>

#include "chart/chart_frame.h"
#include "chart/chart_redraw.h"
#include "chart/chart_state.h"
#include "chart/markers.h"
#include "indicators/date_mapping.h"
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

chartwindowhost* installedhost = nullptr;
std::vector<menucheck> checks;

/// The item of mnu_secondchart that mirrors a kind of 910 to 940.
int secondchartitem(int code) { return code / 10 - 90; }

/// The first-page rule of the weekly and monthly display end: the bar w holding the shown
/// day; the first full window of n bars (barsshown lowered in steps of 60 while it exceeds
/// the bar count, monthly at least 30) when w lies in it; the bar count when that is
/// smaller. Then the end is raised so that the chart's own window, lowered in steps of 10,
/// starts no earlier than the first bar.
int firstpageend(int w, int count, bool monthly)
{
    int n = settings::barsshown;
    while (n > count) {
        n -= 60;
    }
    if (monthly && n <= 0) {
        n = 30;
    }
    int end = w <= n ? n : w;
    if (count <= n) {
        end = count;
    }
    end = std::max(end, common::fittedbarcount(settings::barsshown, count));
    return std::clamp(end, std::min(1, count), count);
}

enum class openkind { today, date };

/// Draws the lower pane of a freshly opened stock by the chart kind (both opening
/// operations; the differences of the dated opening are marked).
void openlowerpane(openkind how)
{
    const int code = settings::charttype;
    const int subkind = settings::chartsubtype;
    switch (code) {
    case 10: {
        if (settings::pricetablechoice == 0) {
            settings::pricetablechoice = 1;
        }
        const bool today = how == openkind::today;
        switch (settings::pricetablechoice) {
        case 1:
            pricetableshow(1, store::displayendindex, today ? store::displayendindex : store::newestdayindex);
            break;
        case 2:
            pricetableshow(2, today ? store::weeklycount : indicators::weekbarofdate(displayenddate()),
                           store::weeklycount);
            break;
        case 3:
            pricetableshow(3, today ? store::monthlycount : indicators::monthbarofdate(displayenddate()),
                           store::monthlycount);
            break;
        case 4:
        case 5:
            pricetableshow(settings::pricetablechoice, store::minutedisplayend, store::minuteviewslots);
            break;
        default:
            return;
        }
        chartmenucheck(chartmenu::chartdata, settings::pricetablechoice);
        return;
    }
    case 20:
        if (how == openkind::date) {
            store::weeklydisplayendindex = weeklyendfordisplay();
        }
        lowerkinddraw(20, subkind, store::weeklydisplayendindex);
        chartmenucheck(chartmenu::wchartsubchart, subkind);
        return;
    case 30:
        if (how == openkind::date) {
            store::monthlydisplayendindex = monthlyendfordisplay();
        }
        lowerkinddraw(30, subkind, store::monthlydisplayendindex);
        chartmenucheck(chartmenu::mchartsubchart, subkind);
        return;
    case 35:
        lowerkinddraw(35, subkind, store::minutedisplayday);
        chartmenucheck(chartmenu::tchartsubchart, subkind);
        return;
    case 120:
        if (how == openkind::today) {
            secondstockloadkeepingend(1001, false);
        }
        break;
    case 910:
    case 920:
    case 930:
        chartstate.seconddisplayendindex = store::displayendindex;
        break;
    case 940:
        settings::pricetablechoice = 1;
        chartstate.seconddisplayendindex = store::displayendindex;
        spreadtabledraw();
        return;
    default:
        break;
    }
    lowerkinddraw(code, subkind, store::displayendindex);
}

/// The check marks of a freshly opened stock's kind: none more for the kinds with
/// sub-menus, else the kind's item (and its mirror for 910 to 940).
void openchecks()
{
    const int code = settings::charttype;
    if (code == 10 || code == 20 || code == 30 || code == 35 || !chartkindknown(code, 0)) {
        return;
    }
    if (secondstockkind(code)) {
        chartmenucheck(chartmenu::secondchart, secondchartitem(code));
    }
    chartmenucheck(chartmenu::chart, code);
}

/// The end of both openings: the check marks, the window shown, and the words the drawings
/// wrote (captions, title, status bar) on it, for the stock now drawn in its panes. The
/// quote board and the screening grids open stocks from outside the window's commands.
void openshow()
{
    openchecks();
    chartwindow().showchartwindow();
    chartwindow().drawingsshow();
}

/// Steps 1 to 5 of both openings: the stock looked up, put into the history and loaded as
/// of today; false when the code is not in the stock master.
bool openstock(std::int32_t code, int& slot)
{
    chartmenuchecksclear();
    slot = store::currentstockselect(code);
    if (slot == -999) {
        return false;
    }
    chartwindow().historyadd(code);
    chartwindow().upperpanes().chart.cls();
    store::dailypriceload(slot, platform::today());
    store::minutebarload(slot);
    store::minutebarloadx(slot);
    store::minutebarloady(slot);
    return true;
}

}  // namespace

bool secondstockkind(int code) { return code >= 910 && code <= 940; }

chartwindowhost* setchartwindowhost(chartwindowhost* host)
{
    chartwindowhost* previous = installedhost;
    installedhost = host;
    return previous;
}

chartwindowhost& chartwindow()
{
    if (installedhost == nullptr) {
        throw std::logic_error("chart procedure used before the chart window was installed");
    }
    return *installedhost;
}

bool chartwindowinstalled() { return installedhost != nullptr; }

const std::vector<menucheck>& chartmenuchecks() { return checks; }

void chartmenucheck(chartmenu menu, int index)
{
    checks.push_back({menu, index});
    chartwindow().menuchecksupdate();
}

void chartmenuchecksclear()
{
    checks.clear();
    if (installedhost != nullptr) {
        installedhost->menuchecksupdate();
    }
}

bool lowerpanehidden() { return settings::mainchartshare == 1.0F; }

void dailychartredraw()
{
    dailychartdraw(chartwindow().upperpanes(), dailychartinputsfromstore(), store::displayendindex);
}

void chartopen(std::int32_t code)
{
    int slot = 0;
    if (!openstock(code, slot)) {
        return;
    }
    simulationsignalload(store::currentstockcode);
    dailychartredraw();
    if (settings::charttype == 0) {
        settings::charttype = settings::startcharttype;
        if (secondstockkind(settings::charttype)) {
            secondstockloadkeepingend(store::secondstockcode, false);
        }
    }
    if (settings::chartsubtype == 0) {
        settings::chartsubtype = settings::chartsub_select;
    }
    if (!lowerpanehidden()) {
        openlowerpane(openkind::today);
    }
    openshow();
}

void chartopendate(std::int32_t code, platform::DateTime date)
{
    int slot = 0;
    if (!openstock(code, slot)) {
        return;
    }
    if (store::secondstockindex != 0) {
        if (const int secondslot = store::masterrowslot(store::secondstockindex); secondslot != -999) {
            store::dailypriceloadsecond(secondslot, platform::today());
            store::minutebarloadsecond(secondslot);
        }
    }
    simulationsignalload(store::currentstockcode);
    if (settings::charttype == 0) {
        settings::charttype = settings::chart2_defalt;
    }
    if (settings::chartsubtype == 0) {
        settings::chartsubtype = settings::chartsub_select;
    }
    store::displayendindex = store::displayendchoose(indicators::viewendfordatedaily(date));
    if (settings::charttype == 120 || secondstockkind(settings::charttype)) {
        const int secondend = store::displayendchoose(indicators::viewendfordatesecond(date));
        store::displayendindex = std::max(store::displayendindex, secondend);
    }
    dailychartredraw();
    if (!lowerpanehidden()) {
        openlowerpane(openkind::date);
    }
    openshow();
}

int weeklyendfordisplay()
{
    return firstpageend(indicators::weekbarofdate(displayenddate()), store::weeklycount, false);
}

int monthlyendfordisplay()
{
    return firstpageend(indicators::monthbarofdate(displayenddate()), store::monthlycount, true);
}

}  // namespace qarn::chart
