/*
 * Runs one lower-pane chart from the bar window to the finished border, on screen or on a printed
 * page. run() copies the shown rows, sets up the coordinates, lets the kind compute its values,
 * and only then asks it for the scale and legends that depend on them. Both media put y = 0 at the
 * plot's bottom and height_ at its top, so the kinds draw with the same calls in either. On screen
 * the title and legends go into chartstate.lowercaptions; in print they are written on the page.
 */
#include "chart/lower_frame.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "chart/chart_frame.h"
#include "chart/daily_captions.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/system_tables.h"

namespace qarn::chart {

using Color = platform::Color;
using LineStyle = platform::LineStyle;

namespace {

/// The points a print raises the font by for the title row.

std::string scalelabeltext(double value, scalelabelform form)
{
    // The forms part at halves and below zero: 2.5 gives 2 as nearest, while -2.5 gives -2
    // truncated and -3 floored.
    switch (form) {
    case scalelabelform::nearest:
        return std::to_string(static_cast<long long>(platform::roundHalfEven(value)));
    case scalelabelform::truncated:
        return std::to_string(static_cast<long long>(std::trunc(value)));
    case scalelabelform::floored:
        return std::to_string(static_cast<long long>(std::floor(value)));
    // The limit is tested before rounding, so 9.99 stays below ten and keeps its decimals.
    case scalelabelform::nearestfromten:
        if (value >= 10) {
            return std::to_string(static_cast<long long>(platform::roundHalfEven(value)));
        }
        return platform::formatSingle(static_cast<float>(value));
    case scalelabelform::plain:
        break;
    }
    return platform::formatNumber(value);
}

}  // namespace

lowerframe::lowerframe(platform::Canvas& canvas, bool print) : canvas_(canvas), print_(print) {}

// The order matters: offsets need newest_ and the window, the kind's values need both and slot_,
// and the scale and legends need the values. The grid comes before the bars so that they paint
// over its lines.
void lowerframe::run(lowerchartkind& kind, int lastbar, int ahead)
{
    newest_ = kind.newestrow();
    // A named local, so that it lives until the run ends, whether by return or by exception.
    const barsshownfit fit(newest_);
    n_ = fit.count();
    ahead_ = std::clamp(ahead, 0, n_);
    settings::charttype = static_cast<std::int16_t>(kind.code());
    fitwindow(lastbar, kind.shownrows());
    if (print_) {
        setpage(kind);
    } else {
        setscreen(kind);
    }
    // Without bars the kind computes nothing, yet its scale() and legends() are still called and
    // must cope with their initial state.
    if (n_ > 0) {
        kind.computevalues(*this);
    }
    setscale(kind);
    writelegends(kind.legends(*this), kind.style());
    const lowerframestyle& style = kind.style();
    drawgrid(style);
    kind.drawbeforebars(*this);
    const int datedbars = kind.daterangecount(*this);
    timemarker marker(style.marks);
    for (int k = 1; k <= n_; ++k) {
        // No separator stands at the edge of the days to come or among them.
        if (k < n_ && style.monthlines && !isahead(k + 1)) {
            drawtimemark(k, marker);
        }
        kind.drawbar(*this, k);
        // The first bar with data starts the range; the flag keeps later bars from writing it
        // again. It is not reset, so a frame object serves one run.
        if (!daterangewritten_ && k <= datedbars && !bars_[k].empty()) {
            daterangewritten_ = true;
            writedaterange(k, style);
        }
    }
    kind.drawafterbars(*this);
    drawendlabels(style);
    canvas_.setDrawStyle(LineStyle::Solid);
    // The left and bottom edges are drawn last, over whatever bars touch them.
    const Color line = colour(settings::chartline_color);
    canvas_.line(0, 0, width_, 0, line);
    canvas_.line(0, height_, 0, 0, line);
    // Reached only when nothing above threw.
    if (!print_) {
        chartstate.lowercaptions.paneshown = true;
    }
}

/// The shown window: n slots ending ahead slots after lastbar, lastbar held inside the
/// daily rows; the slots ahead hold empty rows, and so do the days another series on the
/// day axis has no row for (a second stock that could not be loaded has none).
void lowerframe::fitwindow(int lastbar, const store::BarTable& rows)
{
    // Holding the last bar at n_ or later keeps the window from starting before row 1. std::clamp
    // needs n_ to be no greater than newest_.
    lastbar_ = n_ > 0 ? std::clamp(lastbar, n_, newest_) : lastbar;
    // One element more than the bars, because slots count from 1 and element 0 stays unused.
    bars_.assign(static_cast<std::size_t>(n_) + 1, store::dailybar{});
    for (int k = 1; k <= n_ - ahead_; ++k) {
        // With 5 slots, 2 of them ahead, and last bar 100, slots 1 to 3 take rows 98, 99 and 100.
        const int row = lastbar_ + ahead_ - n_ + k;
        if (rows.contains(row)) {
            bars_[k] = rows[row];
        }
    }
    for (int k = n_ - ahead_ + 1; k <= n_; ++k) {
        bars_[k] = {0, 0, 0, 0, 0, -1};
    }
}

void lowerframe::setscale(const lowerchartkind& kind)
{
    // From here the order is widening, zero rule, step, as each works on the result of the one
    // before. An empty scale skips them all.
    scale_ = kind.scale(*this);
    if (scale_.empty) {
        return;
    }
    const lowerframestyle& style = kind.style();
    // A flat 500 becomes 450 to 550. A range of 0 to 0 has no magnitude to widen by and is left to
    // the zero rule below.
    if (style.widenflatrange && scale_.top == scale_.bottom) {
        const double tenth = std::abs(scale_.top) / 10;  // a negative value still gets its top above
        scale_.top += tenth;
        scale_.bottom -= tenth;
    }
    const bool zerotohundred = style.zerorange == zerorangerule::always || (print_ && style.zerorange == zerorangerule::print);
    if (zerotohundred && scale_.top == 0 && scale_.bottom == 0) {
        scale_.top = 100;
    }
    // Derived last, so that the step fits the widened range; a step given by the kind is kept.
    if (scale_.step == 0) {
        scale_.step = pricegridstep(scale_.top - scale_.bottom);
    }
}

void lowerframe::setscreen(const lowerchartkind& kind)
{
    lowercaptionsrecord& captions = chartstate.lowercaptions;
    captions.written = true;
    captions.windowcaption = windowcaption();
    // The captions live in chartstate beyond this run, so texts this chart does not set are
    // cleared, or those of an earlier chart would remain.
    captions.label(6).text.clear();
    if (kind.style().secondsection) {
        captions.label(6) = marketsectioncaption(store::secondlistingcode);
    }
    captions.label(12).text.clear();
    captions.label(7).text = kind.title();
    captions.label8alignment = kind.style().legendalignment;

    unit_ = chartstate.layoutunit;
    width_ = canvas_.width();
    height_ = canvas_.height();
    slot_ = n_ > 0 ? width_ / n_ : 0;
    canvas_.setBackColor(colourof(settings::chartbase_color));
    canvas_.cls();
    canvas_.setForeColor(colourof(settings::chartchar_color));
    canvas_.setDrawStyle(LineStyle::Solid);
    // The top value is the larger one, which makes y grow upward. Four units on the left hold the
    // scale labels, and one below the plot holds the month labels, whose upper edge is at y = 0.
    canvas_.setScale(-4 * unit_, height_ + kind.style().topmargin * unit_, width_ + unit_, -unit_);
}

lowerprintband lowerprintpage(platform::Canvas& page)
{
    const double pageheight = page.height();
    const float share = settings::mainchartshare;
    lowerprintband band;
    band.gap = platform::roundHalfEven(panegapfraction * pageheight);
    band.lower = platform::roundHalfEven((1 - share - panegapfraction) * pageheight);
    // With a share of 0 the formula would give a negative height of one gap, hence the separate
    // case.
    band.upper = share != 0 ? platform::roundHalfEven((share - panegapfraction) * pageheight) : 0;
    band.unit = platform::moneyToDouble(moneyof(21 * page.fontSize()));
    // Zero lies at the lower band's bottom edge, with one gap and one unit beneath it; the upper
    // band starts above the lower one and the gaps.
    page.setScale(-4 * band.unit, 3 * band.gap + band.upper + band.lower, page.width(), -(band.gap + band.unit));
    return band;
}

/// The band below the daily chart: the gap g, the band's height PH below the upper band's
/// UH, the print unit U = 21 x the font size, and the title row at g above the band.
void lowerframe::setpage(const lowerchartkind& kind)
{
    const lowerprintband band = lowerprintpage(canvas_);
    width_ = canvas_.width();
    gap_ = band.gap;
    height_ = band.lower;
    unit_ = band.unit;
    slot_ = n_ > 0 ? width_ / n_ : 0;
    canvas_.setDrawStyle(LineStyle::Solid);

    const double fontsize = canvas_.fontSize();
    if (kind.style().secondsection) {
        const int listing = store::secondlistingcode;
        text(-4 * unit_, gap_ + height_, marketsectionname(listing), marketsectioncolour(listing));
    }
    // The raised size is for the title alone. It must be put back, since lowerprintpage derives
    // the print unit from the page's font size.
    canvas_.setFontSize(fontsize + titlefontraise);
    text(unit_, gap_ + height_, kind.title(), settings::chartchar_color);
    canvas_.setFontSize(fontsize);
}

void lowerframe::writelegends(const std::array<lowerlegend, 2>& legends, const lowerframestyle& style)
{
    if (!print_) {
        for (int i = 0; i < 2; ++i) {
            captionlabel& label = chartstate.lowercaptions.label(i == 0 ? 8 : 11);
            label.text = legends[i].text;
            // Reset first, so that a legend without a colour does not keep the one an earlier
            // chart left.
            label.color.reset();
            if (legends[i].colour) {
                label.color = colourof(*legends[i].colour);
            }
        }
        return;
    }
    std::array<lowerlegend, 2> printed = legends;
    // The joined line is drawn in the first legend's colour and the second's is dropped. With the
    // first legend empty nothing is joined, and the second keeps its own place.
    if (style.printlegendjoin != nullptr && !printed[0].text.empty()) {
        printed[0].text += style.printlegendjoin + printed[1].text;
        printed[1].text.clear();
    }
    const double fontsize = canvas_.fontSize();
    for (int i = 0; i < 2; ++i) {
        if (printed[i].text.empty()) {
            continue;
        }
        canvas_.setFontSize(fontsize + titlefontraise);
        // Reads the font size after it was raised, so this line must stay below setFontSize.
        const double shiftunit = style.printlegendshiftraised ? 21 * canvas_.fontSize() : unit_;
        text(width_ / 2 - (i == 0 ? style.printlegendshift * shiftunit : 0), gap_ + height_, printed[i].text,
             printed[i].colour.value_or(settings::chartchar_color));
        canvas_.setFontSize(fontsize);
    }
}

double lowerframe::y(double value) const
{
    // Linear, with the bottom at 0 and the top at height_: on a scale of 100 to 300 and a height
    // of 50, 150 lies at 12.5. Values outside the scale are not held back and land outside the
    // plot. setscale must have run before.
    return (value - scale_.bottom) * height_ / (scale_.top - scale_.bottom);
}

Color lowerframe::colour(std::int32_t setting) const
{
    return print_ ? printcolourof(setting, chartstate.printincolour) : colourof(setting);
}

void lowerframe::text(double x, double y, const std::string& text, std::int32_t colour)
{
    canvas_.setForeColor(this->colour(colour));
    printat(canvas_, x, y, text);
}

std::size_t lowerframe::labelwidth(const lowerframestyle& style) const
{
    // A print width counts only when the style sets one; otherwise the screen's is used.
    return print_ ? style.printlabelwidth.value_or(style.labelwidth) : style.labelwidth;
}

void lowerframe::printlabel(double y, double value, scalelabelform form, std::size_t width)
{
    canvas_.setForeColor(colour(settings::chartchar_color));
    printright(canvas_, scalelabelx(canvas_, -4 * unit_, width), y, scalelabeltext(value, form), width);
}

void lowerframe::drawgrid(const lowerframestyle& style)
{
    if (scale_.empty) {
        return;
    }
    // On a scale of 0 to 100 in steps of 25, the grid ends at 100 when it reaches the top and at
    // 75 when it does not.
    const bool reachestop = print_ ? style.printgridreachestop : style.gridreachestop;
    const bool tested = print_ || !style.gridlabelsunfitted;
    const Color line = colour(settings::chartline_color);
    const auto drawlevel = [&](double level) {
        if (style.gridlines) {
            canvas_.line(0, y(level), width_, y(level), line);
        }
        // Half a unit up, because the text hangs down from its y and should straddle the level.
        const double labely = y(level) + unit_ / 2;
        // Leaves room for the end labels. With a unit of 10 and a height of 200, only levels with
        // y between 10 and 185 are labelled; the line of a level outside that is still drawn.
        if (!tested || (labely > 1.5 * unit_ && labely < height_ - unit_)) {
            printlabel(labely, level, print_ ? style.printgridlabels.value_or(style.gridlabels) : style.gridlabels,
                       labelwidth(style));
        }
    };
    canvas_.setDrawStyle(LineStyle::Dot);
    if (style.moneylevels) {
        const platform::Money step = moneyof(static_cast<float>(scale_.step));
        const platform::Money top = moneyof(static_cast<float>(scale_.top));
        // A step too small for four decimals turns into 0 and would never advance the level, so
        // the loop then draws nothing.
        for (platform::Money level = moneyof(firstgridprice(scale_.bottom, static_cast<float>(scale_.step)));
             step > 0 && (reachestop ? level <= top : level < top); level += step) {
            drawlevel(platform::moneyToDouble(level));
        }
    } else {
        const auto step = static_cast<float>(scale_.step);
        // Narrowed to float like the levels: against a double top of 0.1, the float level 0.1 is
        // slightly larger and would miss the <= test.
        const auto top = static_cast<float>(scale_.top);
        for (auto level = static_cast<float>(firstgridprice(scale_.bottom, step));
             reachestop ? level <= top : level < top; level += step) {
            drawlevel(level);
        }
    }
    // The kind draws next on the same canvas and would otherwise inherit the dotted style.
    canvas_.setDrawStyle(LineStyle::Solid);
}

void lowerframe::drawtimemark(int k, timemarker& marker)
{
    // The right edge of bar k. The next bar is read too, so k must be below n_, which run()
    // ensures. One marker is passed through all calls, in rising order of k.
    const double x = k * slot_;
    const timemark mark = marker.after(k, bars_[k].date, bars_[k + 1].date, x < width_ - 3 * unit_);
    if (mark.boundary) {
        drawboundary(x, mark.label);
    }
    // Tested apart from the boundary, since a left label may come without one.
    if (!mark.leftlabel.empty()) {
        text(0, 0, mark.leftlabel, settings::chartchar_color);
    }
}

bool lowerframe::monthchangesafter(int k) const
{
    // Only month numbers are compared, so bars exactly a year apart count as the same month. For
    // the last slot bar(k + 1) throws, so callers test k against count() first.
    return platform::calendarDate(bar(k).date).month != platform::calendarDate(bar(k + 1).date).month;
}

void lowerframe::drawmonthline(double x, platform::DateTime date, bool labelled)
{
    drawboundary(x, labelled ? yearmonthlabel(date) : std::string());
}

void lowerframe::drawboundary(double x, const std::string& label)
{
    canvas_.setDrawStyle(LineStyle::Dot);
    canvas_.line(x, height_, x, 0, colour(settings::chartline_color));
    canvas_.setDrawStyle(LineStyle::Solid);
    if (!label.empty()) {
        text(x, 0, label, settings::chartchar_color);
    }
}

void lowerframe::writedaterange(int k, const lowerframestyle& style)
{
    // The range ends at the last shown bar, before any days to come.
    const std::string range = daterangelabel(bars_[k], bars_[n_ - ahead_]);
    if (print_) {
        text(width_ - style.printdateshift * unit_, gap_ + height_, range, settings::chartchar_color);
    } else {
        chartstate.lowercaptions.label(10).text = range;
    }
}

void lowerframe::drawendlabels(const lowerframestyle& style)
{
    if (scale_.empty) {
        return;
    }
    const double top = height_ + (print_ ? style.printtopmargin : style.topmargin) * unit_;
    const scalelabelform form = print_ ? style.printendlabels.value_or(style.endlabels) : style.endlabels;
    // Falls back in steps: the end labels' own print width, then the general print width, then the
    // screen's.
    const std::size_t width = print_ ? style.printendlabelwidth.value_or(labelwidth(style)) : labelwidth(style);
    printlabel(top, scale_.top, form, width);
    printlabel(unit_ / 2, scale_.bottom, form, width);
}

void lowerframe::drawcandle(int k) { drawcandle(k, scale_.top, scale_.bottom); }

void lowerframe::drawcandle(int k, double top, double bottom)
{
    const store::dailybar& bar = bars_.at(static_cast<std::size_t>(k));
    if (bar.empty()) {
        return;
    }
    const int percent = settings::chartgappercent;
    // The gap is taken from both sides: a slot of 10 at 20 percent leaves a body 6 wide. A setting
    // outside 1 to 30 gives no gap, so the body always keeps at least 40 percent of the slot.
    const double gap = percent >= 1 && percent <= 30 ? slot_ * percent / 100 : 0;
    // Maps prices by the passed range, not by y(), so a candle can stand on a scale other than the
    // pane's.
    chart::drawcandle(canvas_, bar, {(k - 1) * slot_ + gap, k * slot_ - gap, centre(k),
                                           [&](double v) { return (v - bottom) * height_ / (top - bottom); }},
                      {colour(settings::chartup_color), colour(settings::chartdown_color),
                       risingbodyfilled(print_, chartstate.printincolour)});
}

void lowerframe::drawsegment(int k, float from, float to, std::int32_t colour)
{
    // One missing value leaves out two segments, the one leading to it and the one leaving it, so
    // the line shows a break there.
    if (from != -999 && to != -999) {
        canvas_.line(centre(k), y(from), centre(k + 1), y(to), this->colour(colour));
    }
}

void lowerchartdraw(platform::Canvas& pane, lowerchartkind& kind, int lastbar, int ahead)
{
    try {
        // Each call makes a new frame, because a frame keeps its state after a run.
        lowerframe(pane, false).run(kind, lastbar, ahead);
    } catch (const std::exception&) {
        // The drawing ends where it stands; what was drawn stays in the pane.
    }
}

void lowerchartprint(platform::Canvas& page, lowerchartkind& kind, int lastbar)
{
    // Nothing is caught here, unlike on screen, so the caller learns that the page is incomplete.
    lowerframe(page, true).run(kind, lastbar);
}

void pricerange::takebar(const store::dailybar& bar)
{
    top = std::max(top, bar.high);
    // The test for above 0 keeps the zeros of a bar without data from pulling the bottom down to
    // 0.
    if (bar.low > 0 && bar.low < bottom) {
        bottom = bar.low;
    }
}

// Needs no test for -999, as the top starts at 0 and only rises; with negative values alone it
// therefore stays 0.
void pricerange::takeabove(float value) { top = std::max(top, value); }

void pricerange::takebelow(float value)
{
    // Unlike a bar's low, a value may be 0 or negative here; only the -999 mark is passed over.
    if (value != -999 && value < bottom) {
        bottom = value;
    }
}

void pricerange::takevalue(float value)
{
    takeabove(value);
    takebelow(value);
}

lowerscale pricerange::scale() const
{
    // True while nothing has lowered the bottom from its start of 100000000. The returned 1 to 0
    // range still has a height, so y() does not divide by zero if a kind draws regardless.
    if (bottom > top) {
        return {1, 0, 0, true};
    }
    return {top, bottom};
}

// Slots ahead are counted as well, but they are empty and cannot start the date range.
int lowerchartkind::daterangecount(const lowerframe& frame) const { return frame.count(); }

lowerframestyle patternframestyle()
{
    // Returned by value, so a kind can adjust its own copy without affecting the others.
    lowerframestyle style;
    style.topmargin = 0;
    style.printtopmargin = 0;
    style.labelwidth = 8;
    style.gridreachestop = false;
    style.printgridreachestop = false;
    style.gridlabels = scalelabelform::nearest;
    style.endlabels = scalelabelform::nearest;
    style.widenflatrange = true;
    return style;
}

std::string linelegend(const std::string& shortname, int period, float value)
{
    // A value of -999 is written out like any other; leaving the legend out is up to the caller.
    return shortname + std::to_string(period) + ":" + pricelabel(moneyof(value), 3);
}

}  // namespace qarn::chart
