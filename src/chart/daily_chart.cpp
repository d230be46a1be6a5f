/*
 * Fills one row of settings, series and callbacks for the shared period-chart renderer and starts
 * it in one of four layouts. dailychartdraw and dailychartprint stop when mainchartshare is 0 and
 * otherwise pick upright or flipped from chartstate.dailychartflipped; the functions for a single
 * layout make neither test. The four layouts all end in render, which builds the row afresh, so a
 * changed setting or chart stock takes effect at the next drawing.
 */
#include "chart/daily_chart.h"

#include <array>
#include <exception>

#include "chart/chart_frame.h"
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

using Canvas = platform::Canvas;
using Money = platform::Money;

namespace {

// Handed to the renderer as the row's publish callback, so its parameters must fit that field. It
// asks dailylines again instead of receiving the row's copy.
void publishdailylines(const periodnewest& newest)
{
    publishlines(newest, dailylines(), chartstate.dailymavalues, chartstate.dailybandvalues);
}

/// The daily chart as a row of the period-chart renderer.
periodrow dailyrow()
{
    using namespace settings;
    periodrow row;
    row.title = "【日足チャート】";
    // Bars, scale ends, split kind and regression go in as addresses, while the count and the
    // marked date are taken as they stand now: build a new row for each drawing instead of keeping
    // one.
    row.bars = &store::dailybars;
    row.count = store::newestdayindex;
    row.lines = dailylines();
    row.marks = timemarks::months;
    row.fixedscale = FixKabukaScale != 0 && FixKabukaChart == 1;
    row.scalehigh = &common::dailyscalehigh;
    row.scalelow = &common::dailyscalelow;
    row.trendseries = common::seriesdaily;
    row.splitindex = store::currentsplitindex;
    row.split = splitmarkdaily;
    row.splitkind = &chartstate.splitkinddaily;
    row.regression = &chartstate.dailyregression;
    row.publish = publishdailylines;
    row.markeddate = chartstate.listentrydate;
    row.markedcolour = chartmoveline_color;
    row.heading = periodheading{store::currentlistingcode, stocknameandcode(), stocknamecolour()};
    row.upperpane = true;
    return row;
}

// Screen drawings pass the band panel, prints pass null. The layout's two flags are print, then
// flipped, so {true, false} is the upright print.
void render(Canvas& canvas, Canvas* bandpanel, const dailychartinputs& inputs, periodlayout layout, int lastbar)
{
    periodchartrender(canvas, bandpanel, dailyrow(), inputs, layout, lastbar);
}

void drawonscreen(const dailychartpanes& panes, const dailychartinputs& inputs, int lastbar, bool flipped)
{
    // Only the screen path catches; an exception during a print goes on to the caller of the print
    // function.
    try {
        render(panes.chart, &panes.bandpanel, inputs, {false, flipped}, lastbar);
    } catch (const std::exception&) {
        // The drawing ends where it stands; what was drawn stays in the pane.
    }
}

}  // namespace

periodlines dailylines()
{
    using namespace settings;
    // The values go by position, so the three switches, numbers and colours must list the averages
    // in the same order.
    return {{dayidou1_check, dayidou2_check, dayidou3_check},
            {dayidou1_number, dayidou2_number, dayidou3_number},
            {dayidou1_color, dayidou2_color, dayidou3_color},
            daykairi_check,
            daykairi_ritu,
            daykairi_color,
            indicators::movingaveragedaily,
            indicators::maenvelopedaily};
}

void dailychartdraw(const dailychartpanes& panes, const dailychartinputs& inputs, int lastbar)
{
    if (settings::mainchartshare == 0) {
        return;
    }
    if (chartstate.dailychartflipped) {
        dailychartflippeddraw(panes, inputs, lastbar);
    } else {
        dailychartuprightdraw(panes, inputs, lastbar);
    }
}

void dailychartuprightdraw(const dailychartpanes& panes, const dailychartinputs& inputs, int lastbar)
{
    drawonscreen(panes, inputs, lastbar, false);
}

void dailychartflippeddraw(const dailychartpanes& panes, const dailychartinputs& inputs, int lastbar)
{
    drawonscreen(panes, inputs, lastbar, true);
}

void dailychartprint(Canvas& page, const dailychartinputs& inputs, int lastbar)
{
    if (settings::mainchartshare == 0) {
        return;
    }
    if (chartstate.dailychartflipped) {
        dailychartflippedprint(page, inputs, lastbar);
    } else {
        dailychartuprightprint(page, inputs, lastbar);
    }
}

void dailychartuprightprint(Canvas& page, const dailychartinputs& inputs, int lastbar)
{
    render(page, nullptr, inputs, {true, false}, lastbar);
}

void dailychartflippedprint(Canvas& page, const dailychartinputs& inputs, int lastbar)
{
    render(page, nullptr, inputs, {true, true}, lastbar);
}

}  // namespace qarn::chart
