/*
 * Fills in a row for the shared period-chart renderer with the second stock's bars, scale, trend
 * lines and heading. Screen and print both build the row afresh, so it carries the settings and
 * the selected stock of that moment. The renderer hands the newest line values back through the
 * row's publish function.
 */
#include "chart/kinds/second_chart.h"

#include "chart/chart_state.h"
#include "chart/daily_captions.h"
#include "chart/markers.h"
#include "common/chart_source.h"
#include "common/common_tables.h"
#include "indicators/averages.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

/// The daily chart's averages and envelope over the second stock's closes.
periodlines secondlines()
{
    // Starts from the daily chart's lines and swaps just the two calculations, so whatever else
    // dailylines() sets is shared by both charts.
    periodlines lines = dailylines();
    lines.average = indicators::movingaveragesecond;
    lines.envelope = indicators::maenvelopesecond;
    return lines;
}

void publishsecondlines(const periodnewest& newest)
{
    latestvaluesrecord& latest = chartstate.latestvalues;
    // Uses the same line set as the row, so the values are matched to the lines they were computed
    // for, and stores them in the second stock's own fields.
    publishlines(newest, secondlines(), latest.secondaveragelast, latest.secondbandlast);
}

periodrow secondrow()
{
    periodrow row;
    row.code = 910;
    row.title = "【日足チャート２】";
    row.bars = &store::secondbars;
    row.count = store::newestdayindex;
    row.lines = secondlines();
    row.marks = timemarks::months;
    // Both the general switch and the one for this chart must be on.
    row.fixedscale = settings::FixKabukaScale != 0 && settings::FixKabukaChart2 == 1;
    row.scalehigh = &common::secondscalehigh;
    row.scalelow = &common::secondscalelow;
    row.trendseries = common::seriessecond;
    row.splitindex = store::secondsplitindex;
    row.split = splitmarkdaily;
    row.splitkind = &chartstate.splitkinddaily;
    row.publish = publishsecondlines;
    row.markeddate = chartstate.secondlistentrydate;
    row.markedcolour = settings::dekidakachart_color;
    row.heading = periodheading{store::secondlistingcode, secondnameandcode(),
                                stocknamecolourof(store::secondstockindex)};
    return row;
}

}  // namespace

void secondstockchartdraw(const chartpanes& panes, const periodchartinputs& inputs, int lastbar)
{
    periodpanedraw(panes.chart, secondrow(), inputs, lastbar);
}

void secondstockchartprint(platform::Canvas& page, const periodchartinputs& inputs, int lastbar)
{
    periodchartrender(page, nullptr, secondrow(), inputs, {true, false}, lastbar);
}

}  // namespace qarn::chart
