/*
 * Lays out the lower pane of the minute charts and draws its frame: grids, time marks and scale
 * labels. A minutepane splits its height into a price band above a volume band, for a window or
 * for a band of a printed page, and the drawing functions read their positions from it. Its scale
 * ends and volume top must be filled in, and the volume band dropped if unused, before the grids
 * and labels are drawn.
 */
#include "minutechart/minute_pane.h"

#include <cmath>

#include "chart/chart_frame.h"
#include "chart/lower_frame.h"
#include "common/session_time.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::minutechart {

namespace {

constexpr std::size_t labeldigits = 8;
/// The minute grids start their step search at 10^-1, so that a range below 5 gets steps
/// below 1.
constexpr int gridexponent = -1;

// Right-aligns the text in the margin that start() opens left of the plot, four units wide.
void label(const minutepane& pane, double y, const std::string& text, double unit)
{
    chart::printright(pane.canvas, chart::scalelabelx(pane.canvas, -4 * unit, labeldigits), y, text, labeldigits);
}

}  // namespace

minutepane::minutepane(platform::Canvas& pane, double layoutunit)
    : canvas(pane), width(pane.width()), height(pane.height()), unit(layoutunit)
{
    // Seven tenths go to prices and the rest to volume. Taking the rest from the rounded part
    // keeps the sum right: 1001 splits into 701 and 300.
    priceheight = static_cast<int>(platform::roundHalfEven(height * 0.7));
    volumeheight = static_cast<int>(platform::roundHalfEven(height - priceheight));
    labels = {1.5 * unit, 0, unit};
}

minutepane::minutepane(platform::Canvas& page, printedpage printed)
    : canvas(page), print(true), incolour(printed.incolour)
{
    // The page is shared, so the height and unit come from the band set aside for the lower chart;
    // just the width is the page's own.
    const chart::lowerprintband band = chart::lowerprintpage(page);
    width = page.width();
    height = band.lower;
    unit = band.unit;
    titlerow = band.lower + band.gap;
    priceheight = static_cast<int>(platform::roundHalfEven(height * 0.7));
    // The rest is cut to a whole number here, not rounded as on screen: 300.8 gives 300.
    volumeheight = static_cast<int>(height - priceheight);
    labels = {unit, -unit / 4, unit};
}

void minutepane::start() const
{
    // A page also carries the daily chart, so it is neither cleared nor rescaled. On screen the
    // scale puts 0,0 at the plot's lower left with y growing upwards, and leaves four units at the
    // left and one at the right and bottom for labels.
    if (!print) {
        canvas.setBackColor(chart::colourof(settings::chartbase_color));
        canvas.cls();
        canvas.setScale(-4 * unit, priceheight + volumeheight, width + unit, -unit);
    }
    canvas.setForeColor(colour(settings::chartchar_color));
    canvas.setDrawStyle(platform::LineStyle::Solid);
}

void minutepane::dropvolumeband()
{
    // Prices take the whole height and the volume band comes out as 0, so sums of the two heights
    // still give the top of the pane.
    priceheight = static_cast<int>(platform::roundHalfEven(height));
    volumeheight = static_cast<int>(platform::roundHalfEven(height - priceheight));
}

// The gate matters in print alone; on screen the setting's colour is used as it is.
platform::Color minutepane::colour(std::int32_t setting, std::int32_t gate) const
{
    return print ? chart::printcolourof(setting, incolour, gate) : chart::colourof(setting);
}

void minutescalefinish(double& top, double& bottom)
{
    // Moves equal ends apart by a tenth each: 1000 becomes 1100 and 900. The absolute value keeps
    // the order for negative prices: -50 becomes -45 and -55.
    if (top == bottom) {
        top += std::fabs(top) / 10;
        bottom -= std::fabs(bottom) / 10;
    }
    // Still equal when both were 0, as a tenth of 0 moves nothing; a fixed range then keeps the
    // scale's height from being 0.
    if (top == bottom) {
        top = 100;
        bottom = -100;
    }
}

void minutepricegrid(const minutepane& pane, platform::Color line)
{
    platform::Canvas& canvas = pane.canvas;
    const double u = pane.unit;
    // Kept 1.5u above the volume band, clear of the price scale's bottom label there.
    const double floor = pane.volumeheight + 1.5 * u;
    const double step = chart::pricegridstep(pane.top - pane.bottom, gridexponent);
    canvas.setForeColor(pane.colour(settings::chartchar_color));
    canvas.setDrawStyle(platform::LineStyle::Dot);
    for (double level = chart::firstgridprice(pane.bottom, step); level < pane.top; level += step) {
        const double y = pane.y(level);
        canvas.line(0, y, pane.width, y, line);
        // The line is drawn at each level, but its label is left out near the ends. With a unit of
        // 100 and bands of 700 and 300, a label's height must lie between 450 and 900.
        if (y + u / 2 > floor && y + u / 2 < pane.priceheight + pane.volumeheight - u) {
            label(pane, y + u / 2, chart::pricelabel(chart::moneyof(level), 3), u);
        }
    }
}

void minutevolumegrid(const minutepane& pane, platform::Color text, platform::Color line)
{
    platform::Canvas& canvas = pane.canvas;
    const double u = pane.unit;
    const double step = chart::volumegridstep(pane.volumetop, pane.volumetop, gridexponent);
    canvas.setForeColor(text);
    canvas.setDrawStyle(platform::LineStyle::Dot);
    // The levels are summed in money, so that steps of 0.001 stay exact.
    const platform::Money increment = chart::moneyof(step);
    for (platform::Money money = increment; platform::moneyToDouble(money) < pane.volumetop; money += increment) {
        const double level = platform::moneyToDouble(money);
        const double y = pane.yv(level);
        const double raised = y + u / 2;
        // Unlike the price grid, a level without room for its label loses its line too. With a
        // unit of 100, a band of 600 and a ceiling of 150, the label's height must lie between 150
        // and 450.
        if (raised > 1.5 * u && raised < pane.volumeheight - pane.labels.volumeceiling) {
            label(pane, raised, platform::formatNumber(level), u);
            canvas.line(0, y, pane.width, y, line);
        }
    }
}

void minutetimemark(const minutepane& pane, int p, double barwidth, platform::DateTime time, bool hourwindow,
                    platform::Color line)
{
    platform::Canvas& canvas = pane.canvas;
    const double row = pane.labels.timerow;
    // Position 1 gets a label but no line, since its left edge is the pane's own border.
    if (p == 1) {
        // The label of the window's start, at the left edge, where the pane has room for it.
        if (firsttimelabelfits(pane)) {
            const std::string clock = clocktext(time);
            chart::printat(canvas, 0, row, hourwindow ? platform::formatDate(time).substr(5) + " " + clock : clock);
        }
        return;
    }
    const platform::TimeOfDay clock = platform::timeOfDay(time);
    // Bars that do not start on a full hour get no mark, so 10:05 is passed over and 11:00 is
    // drawn.
    if (clock.minute != 0) {
        return;
    }
    // Left edge of the bar, with positions counted from 1: position 13 with bars 30 wide gives
    // 360.
    const double x = (p - 1) * barwidth;
    canvas.setDrawStyle(platform::LineStyle::Dot);
    canvas.line(x, pane.height, x, 0, line);
    canvas.setDrawStyle(platform::LineStyle::Solid);
    // Outside an hour window just the hours divisible by 3 are written, though each full hour has
    // its line. The last three time units stay free so the text does not run over the right edge.
    if ((clock.hour % 3 == 0 || hourwindow) && x < pane.width - 3 * pane.labels.timeunit) {
        chart::printat(canvas, x, row, clocktext(time));
    }
}

void minutescalelabels(const minutepane& pane, const std::string& toplabel, const std::string& bottomlabel,
                       platform::Color text, platform::Color volumetext)
{
    const double m = pane.unit;
    pane.canvas.setForeColor(text);
    label(pane, pane.priceheight + pane.volumeheight, toplabel, m);
    // Half a unit above the band's border, while the volume top goes half a unit below it, so the
    // two do not overlap.
    label(pane, pane.volumeheight + m / 2, bottomlabel, m);
    pane.canvas.setDrawStyle(platform::LineStyle::Solid);
    // A volume top of 0 means the volume band was dropped, so its label and caption would fall
    // among the prices.
    if (pane.volumetop != 0) {
        pane.canvas.setForeColor(volumetext);
        // The top as money, to four decimals: the float volume 35.9 reads 35.9.
        const double top = platform::moneyToDouble(chart::moneyof(pane.volumetop));
        label(pane, pane.volumeheight - m / 2, platform::formatNumber(top), m);
        chart::printat(pane.canvas, -4 * m, m / 2, " 出来高");
        pane.canvas.setForeColor(text);
    }
}

bool firsttimelabelfits(const minutepane& pane)
{
    // A pane no wider than three time units skips the first label unless its labels ask for it in
    // any case.
    return pane.labels.firsttimealways || 0 < pane.width - 3 * pane.labels.timeunit;
}

std::string clocktext(platform::DateTime time) { return platform::formatTime(time).substr(0, 5); }

std::string sessionclocktext(platform::DateTime time) { return common::hourplus24upto8(clocktext(time)); }

}  // namespace qarn::minutechart
