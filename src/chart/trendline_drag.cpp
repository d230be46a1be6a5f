/*
 * Turns mouse positions into a line held as dates and prices, with a pixel copy of its ends for
 * the rubber band. Press, move and release share the record returned by drag() and must come in
 * that order. Press switches the pane to the exclusive-or pen, move needs that pen to erase by
 * drawing twice, and release restores the old mode before handing the line to trendlineadd.
 */
#include "chart/trendline_drag.h"

#include "chart/chart_state.h"
#include "chart/chart_frame.h"
#include "chart/chart_window.h"
#include "chart/trendline_edit.h"
#include "common/chart_mapping.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

constexpr int unmapped = -999;


/// The date and price under the cursor; false when either lies outside the chart.
bool pointat(const trendlinearea& area, double x, double y, platform::DateTime& date, platform::Money& price)
{
    date = common::chartxtodate(static_cast<float>(x), area.series, area.width, unmapped);
    price = common::chartytoprice(static_cast<float>(y - area.bottom), area.series, area.height, unmapped);
    return date != unmapped && price != novaluemoney;
}

// The ends are kept as whole pixels, so the erasing pass covers the very points that were drawn. A
// half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
int wholepixel(double position) { return static_cast<int>(platform::roundHalfEven(position)); }

void segment(const trendlinearea& area)
{
    const dragstaterecord& d = drag();
    area.pane.line(d.trendlinex[0], d.trendliney[0], d.trendlinex[1], d.trendliney[1],
                   colourof(settings::charttrendline_color));
}

bool mapped(float position) { return position != unmapped; }

}  // namespace

void trendlinepress(const trendlinearea& area, double x, double y)
{
    platform::DateTime date = unmapped;
    platform::Money price = novaluemoney;
    if (!pointat(area, x, y, date, price)) {
        return;
    }
    dragstaterecord& d = drag();
    d.trendlinedates = {date, unmapped};
    d.trendlineprices = {price, novaluemoney};
    d.trendlinex = {wholepixel(x), unmapped};
    d.trendliney = {wholepixel(y), unmapped};
    area.pane.setDrawStyle(platform::LineStyle::Solid);
    // The mode has to be read before the next line changes it, or the release would put the
    // exclusive-or pen back.
    area.keptmode = area.pane.drawMode();
    area.pane.setDrawMode(platform::DrawMode::XorPen);
    d.trendlinemode = true;
}

void trendlinemove(const trendlinearea& area, double x, double y)
{
    dragstaterecord& d = drag();
    // A second drawing of the same segment removes it, so this must happen before the end is
    // overwritten. Right after the press the end is unmapped and there is nothing to erase.
    if (d.trendlinex[1] != unmapped && d.trendliney[1] != unmapped) {
        segment(area);
    }
    // The end is cleared before the cursor is tested, so a release after the cursor has left the
    // chart finds no end and adds nothing.
    d.trendlinedates[1] = unmapped;
    d.trendlineprices[1] = novaluemoney;
    d.trendlinex[1] = d.trendliney[1] = unmapped;
    platform::DateTime date = unmapped;
    platform::Money price = novaluemoney;
    if (!pointat(area, x, y, date, price)) {
        return;
    }
    d.trendlinedates[1] = date;
    d.trendlineprices[1] = price;
    d.trendlinex[1] = wholepixel(x);
    d.trendliney[1] = wholepixel(y);
    segment(area);
}

bool trendlinerelease(const trendlinearea& area)
{
    area.pane.setDrawMode(area.keptmode);
    const dragstaterecord& d = drag();
    const auto x = [&](platform::DateTime date) { return common::datetochartx(date, area.series, area.width, unmapped); };
    const auto y = [&](platform::Money price) { return common::pricetocharty(price, area.series, area.height, unmapped); };
    const bool placed = d.trendlinex[1] != unmapped && d.trendliney[1] != unmapped && mapped(x(d.trendlinedates[0])) &&
                        mapped(y(d.trendlineprices[0])) && mapped(x(d.trendlinedates[1])) &&
                        mapped(y(d.trendlineprices[1]));
    const bool added =
        placed && trendlineadd(area.table, {d.trendlinedates[0], d.trendlineprices[0], d.trendlinedates[1],
                                            d.trendlineprices[1]});
    chartredraw();
    return added;
}

}  // namespace qarn::chart
