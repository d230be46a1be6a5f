/*
 * Describes the weekly and monthly charts as rows of data and callbacks, which the shared period
 * renderer turns into drawings. A fresh row is built for each drawing or print, so it picks up the
 * settings, bar counts and split index of that moment. Bars, margins, scale limits and regression
 * results are passed by address instead and stay tied to the shared store and chart state. Weekly
 * and monthly results go to separate fields, so neither chart overwrites the other's.
 */
#include "chart/kinds/period_kinds.h"

#include <array>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/markers.h"
#include "common/chart_source.h"
#include "common/common_tables.h"
#include "indicators/averages.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace qarn::chart {

namespace {

/// The legend values of the newest shown bar: an average or the envelope only while it
/// is on, the margin balances always.
void publish(const periodnewest& newest, const periodlines& lines, std::array<platform::Money, 3>& averages,
             std::array<platform::Money, 2>& envelope, std::array<platform::Money, 2>& margin)
{
    publishlines(newest, lines, averages, envelope);
    // The sell balance comes first, then the buy balance; readers of the array depend on this
    // order.
    margin = {moneyof(newest.margin.sellbalance), moneyof(newest.margin.buybalance)};
}

void publishweekly(const periodnewest& newest)
{
    // The switches are read from the settings again here, not taken from the row being drawn.
    latestvaluesrecord& latest = chartstate.latestvalues;
    publish(newest, weeklylines(), latest.weeklyaverages, latest.weeklyenvelope, latest.weeklymargin);
}

void publishmonthly(const periodnewest& newest)
{
    latestvaluesrecord& latest = chartstate.latestvalues;
    publish(newest, monthlylines(), latest.monthlyaverages, latest.monthlyenvelope, latest.monthlymargin);
}

periodrow weeklyrow()
{
    periodrow row;
    row.code = 20;
    row.title = "【週足チャート】";
    row.bars = &store::weeklybars;
    row.count = store::weeklycount;
    row.margins = &store::marginbars;
    row.lines = weeklylines();
    row.marks = timemarks::quarters;
    // Both settings must agree: the general one may be any nonzero value, while the chart's own
    // must be exactly 1. With 2 and 1 the scale is fixed, with 1 and 2 it is not.
    row.fixedscale = settings::FixKabukaScale != 0 && settings::FixKabukaWChart == 1;
    row.scalehigh = &common::weeklyscalehigh;
    row.scalelow = &common::weeklyscalelow;
    row.trendseries = common::seriesweekly;
    row.trendinkbymoveline = true;
    row.splitindex = store::currentsplitindex;
    row.split = splitmarkweekly;
    // The renderer gets the address of the weekly field; the monthly row has its own, although
    // both rows use the same split index.
    row.splitkind = &chartstate.splitkindweekly;
    row.regression = &chartstate.weeklyregression;
    row.publish = publishweekly;
    return row;
}

periodrow monthlyrow()
{
    periodrow row;
    row.code = 30;
    row.title = "【月足チャート】";
    row.bars = &store::monthlybars;
    row.count = store::monthlycount;
    row.margins = &store::monthlymarginbars;
    row.lines = monthlylines();
    row.marks = timemarks::years;
    // The general switch is shared with the weekly chart, but the second one is the monthly
    // chart's own.
    row.fixedscale = settings::FixKabukaScale != 0 && settings::FixKabukaMChart == 1;
    row.scalehigh = &common::monthlyscalehigh;
    row.scalelow = &common::monthlyscalelow;
    row.trendseries = common::seriesmonthly;
    row.trendinkbymoveline = true;
    row.splitindex = store::currentsplitindex;
    row.split = splitmarkmonthly;
    row.splitkind = &chartstate.splitkindmonthly;
    row.regression = &chartstate.monthlyregression;
    row.publish = publishmonthly;
    return row;
}

}  // namespace

periodlines monthlylines()
{
    using namespace settings;
    // The entries are matched by position alone. Position i in the first three lists belongs to
    // the same average, so a swap within one list would still compile but pair an average with the
    // wrong period or colour.
    return {{monthidou1_check, monthidou2_check, monthidou3_check},
            {monthidou1_number, monthidou2_number, monthidou3_number},
            {monthidou1_color, monthidou2_color, monthidou3_color},
            monthkairi_check,
            monthkairi_ritu,
            monthkairi_color,
            indicators::movingaveragemonthly,
            indicators::maenvelopemonthly};
}

periodlines weeklylines()
{
    using namespace settings;
    // Same order as in monthlylines(); a change to the fields of periodlines has to be followed in
    // both.
    return {{weekidou1_check, weekidou2_check, weekidou3_check},
            {weekidou1_number, weekidou2_number, weekidou3_number},
            {weekidou1_color, weekidou2_color, weekidou3_color},
            weekkairi_check,
            weekkairi_ritu,
            weekkairi_color,
            indicators::movingaverageweekly,
            indicators::maenvelopeweekly};
}

void weeklychartdraw(const chartpanes& panes, const periodchartinputs& inputs, int lastbar)
{
    periodpanedraw(panes.chart, weeklyrow(), inputs, lastbar);
}

void monthlychartdraw(const chartpanes& panes, const periodchartinputs& inputs, int lastbar)
{
    periodpanedraw(panes.chart, monthlyrow(), inputs, lastbar);
}

void weeklychartprint(platform::Canvas& page, const periodchartinputs& inputs, int lastbar)
{
    // Printing calls the renderer directly, not through periodpanedraw as the screen does, and
    // nothing here catches a failure.
    periodchartrender(page, nullptr, weeklyrow(), inputs, {true, false}, lastbar);
}

void monthlychartprint(platform::Canvas& page, const periodchartinputs& inputs, int lastbar)
{
    periodchartrender(page, nullptr, monthlyrow(), inputs, {true, false}, lastbar);
}

}  // namespace qarn::chart
