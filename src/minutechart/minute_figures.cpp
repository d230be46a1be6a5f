/*
 * Decides which minute slots show as candles, and draws those candles, the stored trend lines and
 * the M-point figures. Trend lines and figures share fittedline, where the fitter cuts a segment
 * to the shown window and leaves its ends in the common::trendline globals, from which they are
 * mapped to the pane. Both callers hold an xorpen while they draw, so the canvas gets its former
 * draw mode back when they return.
 */
#include "minutechart/minute_figures.h"

#include "chart/chart_frame.h"
#include "common/chart_mapping.h"
#include "common/common_tables.h"
#include "common/trendline_clip.h"
#include "formula/mpoint_minute.h"
#include "minutechart/minute_pane.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace qarn::minutechart {

namespace {

using platform::Color;
using platform::DateTime;
using Money = platform::Money;

/// On screen draws in the XOR pen while it lives, then gives the pane its draw mode back;
/// on paper the lines are drawn plain.
class xorpen {
public:
    explicit xorpen(const minutepane& pane) : canvas_(pane.canvas), kept_(pane.canvas.drawMode())
    {
        if (!pane.print) {
            canvas_.setDrawMode(platform::DrawMode::XorPen);
        }
    }
    // Runs on paper too, where the constructor left the mode alone, so it puts back the mode that
    // was already set.
    ~xorpen() { canvas_.setDrawMode(kept_); }
    xorpen(const xorpen&) = delete;
    xorpen& operator=(const xorpen&) = delete;

private:
    // Held by reference, so the pane's canvas has to outlive the pen.
    platform::Canvas& canvas_;
    platform::DrawMode kept_;
};

/// The line through the two points, fitted into the shown window; nothing when no part of
/// it shows, or (with ownslots) when an end lies on no shown slot.
void fittedline(const minutepane& pane, const common::minutelinefitter& fitter, DateTime date1, Money price1,
                DateTime date2, Money price2, Color colour, bool ownslots)
{
    // Leaves the cut ends in the globals read below, so no other clip may come between this call
    // and the drawing.
    if (!fitter.clip(date1, price1, date2, price2)) {
        return;
    }
    // Halves go to the even number: a width of 300.5 gives 300, and 301.5 gives 302.
    const int width = static_cast<int>(platform::roundHalfEven(pane.width));
    const float x1 = fitter.x(common::trendlinefirstdate, width, -999);
    const float x2 = fitter.x(common::trendlinelastdate, width, -999);
    // A negative x means the end lies on no shown slot. Without ownslots the segment is drawn all
    // the same.
    if (ownslots && (x1 < 0 || x2 < 0)) {
        return;
    }
    // The mapping covers the price area alone, so volumeheight is added to reach the pane's own
    // coordinate. Paper has a mapping of its own.
    const auto y = [&pane](Money price) {
        const auto map = pane.print ? common::pricetochartyprint : common::pricetocharty;
        return map(price, common::seriesminute, pane.priceheight, -999) + pane.volumeheight;
    };
    pane.canvas.line(x1, y(common::trendlinefirstprice), x2, y(common::trendlinelastprice), colour);
}

}  // namespace

bool minutecandleshown(const store::minutebar& bar, bool eveningdataoff)
{
    // Any volume other than -1 counts as traded, 0 included, whatever the prices are.
    if (bar.volume != -1) {
        return true;
    }
    if (bar.close == 0) {
        return false;
    }
    // The clock text has to match exactly: an untraded slot with a close of 500 shows at 12:30 but
    // not at 12:31. At 16:30 it shows only while eveningdataoff is false.
    const std::string time = sessionclocktext(bar.datetime);
    return time == "09:00" || time == "12:30" || (time == "16:30" && !eveningdataoff);
}

void minutecandle(const minutepane& pane, const store::minutebar& bar, int p, double barwidth, double gap,
                  const chart::printcolourtable& colours)
{
    // With p 3, barwidth 10 and gap 1 the body runs from 21 to 29 and the middle is 25. The gap
    // narrows both sides alike, so it does not move the middle.
    const chart::candleplace place{(p - 1) * barwidth + gap, p * barwidth - gap, (p - 1) * barwidth + barwidth / 2,
                                   [&pane](double price) { return pane.y(price); }};
    // In black print a rising body is always an outline.
    const chart::candlestyle style{pane.colour(colours.rising), pane.colour(colours.falling),
                                   chart::risingbodyfilled(pane.print, pane.incolour, *colours.rising.gate)};
    // drawcandle takes a daily bar, so the slot's values are carried over in that type, its time
    // as the date.
    const store::dailybar candle{bar.datetime, bar.open, bar.high, bar.low, bar.close, bar.volume};
    chart::drawcandle(pane.canvas, candle, place, style);
}

void minutetrendlinesdraw(const minutepane& pane, const chart::printcolourtable& colours, bool ownslots)
{
    // Leaves before the pen is made, so the draw mode is not touched when there are no lines.
    if (store::minutetrendlinecount < 1) {
        return;
    }
    const xorpen pen(pane);
    const Color colour = pane.colour(colours.trendlines);
    const common::minutelinefitter fitter;
    // Lines are numbered from 1 without gaps: the loop ends at the first number the table does not
    // hold, whatever the count says.
    for (int i = 1; i <= store::minutetrendlinecount && store::minutetrendlines.contains(i); ++i) {
        const store::trendline& line = store::minutetrendlines[i];
        fittedline(pane, fitter, line.startdate, line.startprice, line.enddate, line.endprice, colour, ownslots);
    }
}

void minutempointdraw(const minutepane& pane, formula::EvaluationContext& context, int dayfile,
                      const chart::printcolourtable& colours)
{
    const xorpen pen(pane);
    // Counted in bars from day file minutefilecount, which gives 0; with 60 files, day file 58
    // gives -2 times barsperday.
    const std::int32_t offset = (dayfile - settings::minutefilecount) * settings::barsperday;
    const common::minutelinefitter fitter;
    // Direction 0 takes the bottom colour and 1 the top colour. Each search's list is drawn before
    // the next search runs in the same context, so the two kinds keep their own colours.
    for (std::int16_t direction : {std::int16_t{0}, std::int16_t{1}}) {
        formula::mpointvalueminute(store::MinuteSeries::base, 480, direction, 2, offset, -999, context.barindex,
                                   context.mpoint);
        const Color colour = pane.colour(direction == 0 ? colours.bottomfigures : colours.topfigures);
        for (const formula::mpointbreakentry& found : context.mpoint.mpointbreaklist) {
            const Money a = chart::moneyof(found.m1price);
            const Money b = chart::moneyof(found.breakprice);
            const Money c = chart::moneyof(found.losscutprice);
            // Segments are fitted one by one, so a pattern partly outside the window still shows
            // those whose ends lie on shown slots.
            fittedline(pane, fitter, found.m1time, a, found.m2time, b, colour, true);
            fittedline(pane, fitter, found.m2time, b, found.m3time, c, colour, true);
            fittedline(pane, fitter, found.m3time, c, found.breaktime, b, colour, true);
        }
    }
}

}  // namespace qarn::minutechart
