/*
 * Computes and draws the time-zone and retracement figures that follow the mouse over the daily
 * chart. A press draws the first figure with the exclusive-or pen, a move draws the new one and
 * then the old one again to erase it, and a release erases the last one and restores the pen. To
 * make that possible, the positions last drawn are kept in chartstate and drag() beside the newly
 * computed ones. Bars are counted from 1 at the left edge, and uppergeometry converts them to
 * pixels and to daily rows.
 */
#include "chart/upper_pane_figures.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "common/common_tables.h"
#include "indicators/extremes.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

using Canvas = platform::Canvas;
using LineStyle = platform::LineStyle;

using indicators::nodefault;
constexpr int retracementlines = 10;
constexpr std::array<float, 7> rangeratios{0.0f, 0.236f, 0.382f, 0.5f, 0.618f, 0.764f, 1.0f};
// The order matters: levelcolour takes the first five entries as the lines above the cursor and
// the rest as those below it.
constexpr std::array<float, retracementlines> cursorratios{0.236f,  0.382f,  0.5f,    0.618f,  0.764f,
                                                           -0.236f, -0.382f, -0.5f, -0.618f, -0.764f};



double priceof(platform::Money money) { return platform::moneyToDouble(money); }

platform::Money moneyrounded(double price) { return moneyof(price); }

// ---- Time zones ------------------------------------------------------------------------

/// The zone bars right of the bar that fall inside the pane; the first four steps are
/// too close to the bar to be drawn.
void zonesof(const uppergeometry& g, int bar)
{
    // A step counts the bar itself as 1. With the steps 1, 2, 3, 5, 8, 13 and bar 50 of 60, the
    // fifth step gives zone 57, while the sixth gives 62 and is dropped as past the pane.
    for (int k = 0; k < fibonaccicount; ++k) {
        const int zone = chartstate.fibonaccisteps[static_cast<std::size_t>(k)] + bar - 1;
        chartstate.fibonaccibars[static_cast<std::size_t>(k)] = k < 4 || zone > g.bars ? nodefault : zone;
    }
}

void zonelines(const uppergeometry& g, int bar, const std::array<int, fibonaccicount>& zones)
{
    barline(g, bar);
    for (const int zone : zones) {
        if (zone != nodefault) {
            barline(g, zone);
        }
    }
}

// ---- Retracement -----------------------------------------------------------------------

struct pricescale {
    double high;
    double low;
    double span() const { return high - low; }
};

/// The highest high and lowest low of the n bars ending at the bar, the scale's bounds
/// where there is none.
std::pair<double, double> extremes(const uppergeometry& g, int n, int bar, const pricescale& scale)
{
    // The offset counts from the newest row: 0 when the bar shows that row, -5 when it lies five
    // rows earlier.
    const int offset = g.rowof(bar) - store::newestdayindex;
    const float hi = indicators::highestpricedaily(n, offset, nodefault);
    const float lo = indicators::lowestpricedaily(n, offset, nodefault);
    return {hi == nodefault ? scale.high : hi, lo == nodefault ? scale.low : lo};
}

/// The line positions for the cursor at the bar and y into drag().retracementlevels.
void levelsof(const uppergeometry& g, int bar, double y, const pricescale& scale)
{
    auto& levels = drag().retracementlevels;
    // The range figure has only seven lines, so the last three of the ten slots must hold
    // nodefault.
    levels.fill(nodefault);
    const double usable = g.height - g.margin;
    if (chartstate.fibonaccimode) {
        // The bar number doubles as the count of bars, so the range covers the bars from the left
        // edge to the cursor; y plays no part in this mode.
        const auto [hi, lo] = extremes(g, bar, bar, scale);
        for (std::size_t k = 0; k < rangeratios.size(); ++k) {
            levels[k] = static_cast<float>(g.height * (lo - scale.low) / scale.span() +
                                           rangeratios[k] * usable * (hi - lo) / scale.span());
        }
        return;
    }
    const auto [hi, lo] = extremes(g, g.bars, bar, scale);
    // Inverts the price scale. With a scale from 100 to 200, margin 20 and height 120, y 70 is the
    // price 150. If the shown bars range from 130 to 180, the 0.5 line has a share of 0.25, which
    // puts it at y 95 and price 175.
    const double cursorprice = priceof(moneyrounded(scale.low + scale.span() * (y - g.margin) / usable));
    for (std::size_t k = 0; k < cursorratios.size(); ++k) {
        const double share = (hi - lo) / scale.span() * cursorratios[k];
        const platform::Money price = moneyrounded(cursorprice + scale.span() * share);
        const double at = usable * share + y;
        // A line is dropped when it falls to the margin or below, when its price passes the top of
        // the scale, or when its price rounds to zero.
        const bool shown = at > g.margin && priceof(price) <= scale.high && std::round(priceof(price)) != 0;
        levels[k] = shown ? static_cast<float>(at) : static_cast<float>(nodefault);
    }
}

void horizontal(const uppergeometry& g, double y, std::int32_t colour)
{
    g.pane.setDrawStyle(LineStyle::DashDot);
    g.pane.line(0, y, g.width, y, colourof(colour));
    g.pane.setDrawStyle(LineStyle::Solid);
}

std::int32_t levelcolour(std::size_t k)
{
    if (chartstate.fibonaccimode) {
        return settings::chartup_color;
    }
    return k < 5 ? settings::chartup_color : settings::chartdown_color;
}

/// Draws the lines at the positions, each above the margin and not none (the cursor
/// line at y too when y is above the margin); drawing the same figure again erases it.
void retracementlines_draw(const uppergeometry& g, const std::array<float, 10>& levels, double y)
{
    // The mode decides which lines are drawn, so it must be the same when a figure is erased as
    // when it was drawn.
    const std::size_t count = chartstate.fibonaccimode ? rangeratios.size() : cursorratios.size();
    if (!chartstate.fibonaccimode && y > g.margin) {
        horizontal(g, y, settings::chartline_color);
    }
    for (std::size_t k = 0; k < count; ++k) {
        if (levels[k] != nodefault && (chartstate.fibonaccimode || levels[k] > g.margin)) {
            horizontal(g, levels[k], levelcolour(k));
        }
    }
}

std::optional<pricescale> dailyscale()
{
    const pricescale scale{priceof(common::dailyscalehigh), priceof(common::dailyscalelow)};
    // levelsof divides by the span, so callers go no further without a scale.
    if (scale.span() == 0) {
        return std::nullopt;  // a scale without height places no line
    }
    return scale;
}

}  // namespace

void label4(const std::string& text) { chartstate.dailycaptions.labels[4].text = text; }

// ---- Geometry --------------------------------------------------------------------------

std::optional<uppergeometry> uppergeometryof(Canvas& pane)
{
    const int bars = common::fittedbarcount(settings::barsshown, store::newestdayindex);
    const double width = pane.width();
    // Rules out a division by zero here and a zero bar width in barunder.
    if (bars <= 0 || width <= 0) {
        return std::nullopt;
    }
    return uppergeometry{pane, width, pane.height(), chartstate.layoutunit / 21.0, bars, width / bars};
}

int uppergeometry::barunder(double x) const
{
    // With bars 10 pixels wide, x 25 is bar 3. Positions outside the pane are clamped to the first
    // or last bar, so a drag beyond the edge stays on a valid bar.
    return std::clamp(static_cast<int>(std::floor(x / barwidth)) + 1, 1, bars);
}

// The last bar shows displayendindex: with 60 bars ending at row 300, bar 1 is row 241. The result
// can be below 1, which dailyrowdata turns into nullptr.
int uppergeometry::rowof(int bar) const { return store::displayendindex - bars + bar; }

const store::dailybar* dailyrowdata(int row)
{
    // The tests run from left to right, so the row is read only after it is known to be in range
    // and present.
    if (row < 1 || row > store::newestdayindex || !store::dailybars.contains(row) || store::dailybars[row].empty()) {
        return nullptr;
    }
    return &store::dailybars[row];
}

const store::dailybar* uppergeometry::data(int bar) const { return dailyrowdata(rowof(bar)); }

bool labeldate(const uppergeometry& g, int bar)
{
    const store::dailybar* data = g.data(bar);
    if (data != nullptr) {
        label4(shortdatelabel(data->date));
    }
    return data != nullptr;
}

void xorstart(Canvas& pane)
{
    // Must be paired with xorend. A second start before the end would store the exclusive-or pen
    // as the mode to restore.
    drag().readoutupperdrawmode = pane.drawMode();
    pane.setDrawMode(platform::DrawMode::XorPen);
}

void xorend(Canvas& pane)
{
    pane.setDrawMode(drag().readoutupperdrawmode);
    pane.setDrawStyle(LineStyle::Solid);
}

void barline(const uppergeometry& g, int bar)
{
    // The centre of the bar: bar 3 at 10 pixels a bar gives x 25.
    const double x = (bar - 1) * g.barwidth + g.barwidth / 2;
    g.pane.setDrawStyle(LineStyle::DashDot);
    g.pane.line(x, g.height, x, 0, colourof(settings::chartmoveline_color));
    g.pane.setDrawStyle(LineStyle::Solid);
}

// ---- Time zones ------------------------------------------------------------------------

void timezonepress(const uppergeometry& g, int bar)
{
    zonesof(g, bar);
    chartstate.fibonaccibarsdrawn = chartstate.fibonaccibars;
    // On a bar without data the drag never starts: timezonemode is not set here and the pen stays
    // as it was.
    if (!labeldate(g, bar)) {
        return;
    }
    xorstart(g.pane);
    zonelines(g, bar, chartstate.fibonaccibars);
    drag().readoutcursorslot = bar;
    drag().timezonemode = true;
}

void timezonemove(const uppergeometry& g, int bar)
{
    // Over a bar without data the earlier figure and its date stay as they are.
    if (!labeldate(g, bar)) {
        return;
    }
    zonesof(g, bar);
    // The exclusive-or pen makes the order of the two drawings irrelevant. When the bar has not
    // changed they cancel out and the figure stays visible.
    zonelines(g, bar, chartstate.fibonaccibars);
    zonelines(g, drag().readoutcursorslot, chartstate.fibonaccibarsdrawn);
    chartstate.fibonaccibarsdrawn = chartstate.fibonaccibars;
    drag().readoutcursorslot = bar;
}

void timezonerelease(const uppergeometry& g)
{
    label4("");
    // The last figure has to be erased while the exclusive-or pen is still set, so this comes
    // before xorend.
    zonelines(g, drag().readoutcursorslot, chartstate.fibonaccibarsdrawn);
    xorend(g.pane);
}

// ---- Retracement -----------------------------------------------------------------------

void retracementpress(const uppergeometry& g, int bar, double y)
{
    const std::optional<pricescale> scale = dailyscale();
    if (y <= g.margin || !scale || g.data(bar) == nullptr) {
        return;
    }
    levelsof(g, bar, y, *scale);
    drag().drawnretracementlevels = drag().retracementlevels;
    xorstart(g.pane);
    retracementlines_draw(g, drag().retracementlevels, y);
    drag().dragy = static_cast<float>(y);
    drag().retracementmode = true;
}

void retracementmove(const uppergeometry& g, int bar, double y)
{
    const std::optional<pricescale> scale = dailyscale();
    if (!scale) {
        return;
    }
    levelsof(g, bar, y, *scale);
    retracementlines_draw(g, drag().retracementlevels, y);
    // The old figure is repeated with its own y, because that value decides whether and where the
    // cursor line was drawn.
    retracementlines_draw(g, drag().drawnretracementlevels, drag().dragy);
    drag().drawnretracementlevels = drag().retracementlevels;
    drag().dragy = static_cast<float>(y);
}

void retracementrelease(const uppergeometry& g)
{
    label4("");
    retracementlines_draw(g, drag().drawnretracementlevels, drag().dragy);
    xorend(g.pane);
}

}  // namespace qarn::chart
