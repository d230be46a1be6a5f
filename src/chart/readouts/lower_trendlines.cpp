#include "chart/readouts/lower_trendlines.h"

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "chart/trendline_drag.h"
#include "chart/trendline_edit.h"
#include "common/chart_source.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

/// Where the lines of the chart kind shown go: the series their points map onto, their
/// table, and whether every release writes the table's record.
struct lowertrendkind {
    int series = common::seriesweekly;
    trendlinetable table = trendlinetable::daily;
    bool saveeveryrelease = false;
};

lowertrendkind shownkind()
{
    switch (settings::charttype) {
    case 30: return {common::seriesmonthly};
    case 910: return {common::seriessecond, trendlinetable::second, true};
    case 35: return {common::seriesminute, trendlinetable::minute, true};
    default: return {};
    }
}

/// The price area's bottom and height as the chart's last drawing left them: the weekly
/// and monthly charts' above their sub-chart, the minute chart's above its volume strip,
/// the second-stock chart's the whole pane.
struct pricearea {
    double bottom = 0;
    int height = 0;
};

pricearea priceareaof(int series, const platform::Canvas& pane)
{
    switch (series) {
    case common::seriesminute: return {static_cast<double>(chartstate.minutepricebase), chartstate.minutepriceheight};
    case common::seriessecond: return {0, static_cast<int>(platform::roundHalfEven(pane.height()))};
    default: return {static_cast<double>(chartstate.subpaneheight), chartstate.pricepaneheight};
    }
}

trendlinearea shownarea()
{
    const lowertrendkind kind = shownkind();
    platform::Canvas& pane = chartwindow().lowerpanes().chart;
    const pricearea area = priceareaof(kind.series, pane);
    return {pane,
            kind.series,
            static_cast<int>(platform::roundHalfEven(pane.width())),
            area.bottom,
            area.height,
            chartstate.drag.readoutdrawmode,
            kind.table};
}

}  // namespace

void lowertrendpress(const paneevent& event)
{
    if (event.button == leftbutton) {
        trendlinepress(shownarea(), event.x, event.y);
    } else if (event.button == rightbutton && trendlinedropnewest(shownkind().table)) {
        chartredraw();
    }
}

void lowertrendband(const paneevent& event) { trendlinemove(shownarea(), event.x, event.y); }

void lowertrendcommit(const paneevent&)
{
    const lowertrendkind kind = shownkind();
    if (!trendlinerelease(shownarea()) && kind.saveeveryrelease) {
        trendlinetablesave(kind.table);
    }
}

}  // namespace qarn::chart
