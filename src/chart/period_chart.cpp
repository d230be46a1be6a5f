/*
 * Draws one period's price chart with averages, envelopes, sub-chart and trend lines, on a screen
 * pane or a printed page. A first walk over the shown bars copies them into slots 1 to n and
 * widens the scales; the scales and heights are then settled, and a second walk draws bar by bar
 * through the same price-to-height mapping. The drawing also writes to shared state: captions,
 * pane heights, the row's scale and published line values. Screen and print part in many places,
 * mainly so that a print leaves the screen's values as they were.
 */
#include "chart/period_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <string>

#include "chart/chart_frame.h"
#include "chart/daily_captions.h"
#include "chart/lower_frame.h"
#include "chart/markers.h"
#include "chart/priceband_panel.h"
#include "common/chart_mapping.h"
#include "common/common_tables.h"
#include "common/trendline_clip.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::chart {

using Canvas = platform::Canvas;
using Color = platform::Color;
using LineStyle = platform::LineStyle;
using Money = platform::Money;

namespace {

/// The share of a lower pane's height the price area takes above a sub-chart.
constexpr double priceareashare = 0.7;
/// The points a print raises the font by for its title.
constexpr std::int32_t white = 16777215;

/// The least-squares line through the closes of the newest shown bars.
struct leastsquares {
    bool made = false;
    Money a = novaluemoney;
    Money b = novaluemoney;
    // xmin and xmax are the first and last fitted positions, and x1, q1 and x2, q2 the two ends of
    // the line after clipping. The starting values leave xmin above xmax until at least one bar is
    // fitted.
    double xmin = 100000000;
    double xmax = 0;
    double x1 = 0, x2 = 0;
    Money q1 = 0, q2 = 0;
    bool valid() const { return made && a != novaluemoney; }
};

/// The ranges of the sub-chart below a lower pane's price area.
struct subchartranges {
    // The top starts at 0 and the bottom far up, so the first bar walked brings both to real
    // values; the margin range below starts the same way.
    Money volumetop = 0;
    Money volumebottom = moneyof(99999999);
    float margintop = 0;
    float marginbottom = 100000000;
    bool volume = true;   ///< sub-kind 1, else the margin balances
    bool present = false;
};

// The line's value a + b * x: with a 1000, b 2.5 and x 4 it is 1010. The product is taken in
// double and only then turned into Money.
Money valueat(Money a, Money b, double x) { return a + moneyof(platform::moneyToDouble(b) * x); }

std::string wholenumber(double value)
{
    // A half goes to the even neighbour, so 2.5 is written as 2 and 3.5 as 4.
    return std::to_string(static_cast<long long>(platform::roundHalfEven(value)));
}

/// The sub-chart's grid step: the price rule, or with fine the volume rule's finer steps.
double subgridstep(double range, double top, bool fine)
{
    return fine ? volumegridstep(range, top) : pricegridstep(range);
}

// One object serves one drawing. The scales only widen and the time marker only moves on, and draw
// resets neither, so a second call would start from the first one's ranges. Row and inputs are
// held by reference and must outlive the object.
class periodchartrenderer {
public:
    periodchartrenderer(Canvas& canvas, Canvas* bandpanel, const periodrow& row, const periodchartinputs& inputs,
                        periodlayout layout)
        : canvas_(canvas), bandpanel_(bandpanel), row_(row), inputs_(inputs), layout_(layout)
    {
    }

    void draw(int lastbar)
    {
        const barsshownfit fit(row_.count);
        n_ = fit.count();
        if (row_.code != 0) {
            settings::charttype = static_cast<std::int16_t>(row_.code);
        }
        // The upper pane returns before anything is cleared or written. A lower pane goes on
        // without bars, to clear its old picture and draw the empty frame.
        if (n_ <= 0 && row_.upperpane) {
            return;  // no day to show
        }
        // The last bar is held between n_ and the row count so that the window is full: with 300
        // days, 60 shown and 20 asked for, it ends at 60 and covers rows 1 to 60.
        lastbar_ = n_ > 0 ? std::clamp(lastbar, n_, row_.count) : 0;
        // Slots count from 1, hence the extra element. Slot 0 stays an empty bar, and with a
        // single bar shown it serves as the day before in the data panel.
        bars_.assign(n_ + 1, store::dailybar{});
        margins_.assign(n_ + 1, store::marginbar{});
        for (auto& line : lines_) {
            line.assign(n_ + 1, novalue);
        }
        signalkinds_.assign(n_ + 1, 0);
        sub_.volume = settings::chartsubtype == 1;
        // The geometry comes first because the heading and the screen's scale are placed by its
        // area and units.
        setgeometry();
        if (layout_.print) {
            printheading();
        } else {
            setscreen();
        }
        canvas_.setForeColor(colour(settings::chartchar_color));
        if (n_ > 0) {
            collect();
        }
        // Both have to run after the first walk and before anything is placed by price: y divides
        // by hi_ - lo_, and the sub-chart may still give its height back to the price area.
        finishscale();
        finishsubchart();
        drawgrid();
        drawsubgrid();
        for (int k = 1; k <= n_; ++k) {
            drawbar(k);
        }
        if (settings::ShowTrendline != 0) {
            drawtrendlines();
        }
        if (settings::ShowTrendline != 0 || fitalways()) {
            drawleastsquares();
        }
        drawframe();
        if (row_.upperpane && chartstate.pricebandshown) {
            drawpriceband();
        }
        if (!layout_.print && row_.upperpane) {
            dailydatapanelwrite(bars_[n_], bars_[n_ - 1]);
        }
        if (!layout_.print && !row_.upperpane) {
            // Set at the very end, so a drawing broken off by an exception does not mark the pane
            // as shown.
            chartstate.lowercaptions.paneshown = true;
        }
    }

private:
    /// The flipped screen chart makes and draws its least-squares line in every drawing
    /// and clips it at the high; the others only with trend lines shown, clipped at the low.
    bool fitalways() const { return layout_.flipped && !layout_.print; }

    // ---- geometry --------------------------------------------------------------------

    void setgeometry()
    {
        width_ = canvas_.width();
        const double height = canvas_.height();
        if (layout_.print && row_.upperpane) {
            const double fontsize = canvas_.fontSize();
            // The text unit is 21 times the font size, so a size of 10 gives 210.
            unit_ = 21 * fontsize;
            gap_ = platform::roundHalfEven(height * panegapfraction);
            area_ = (settings::mainchartshare - panegapfraction) * height;
            // Heights count upwards from 0 at the chart's bottom line. The four units left of 0
            // hold the scale labels, the three gaps above the chart the heading, and the rest of
            // the page lies below 0.
            canvas_.setScale(-4 * unit_, area_ + 3 * gap_, width_, printbottom());
        } else if (layout_.print) {
            const lowerprintband band = lowerprintpage(canvas_);
            unit_ = band.unit;
            gap_ = band.gap;
            area_ = band.lower;
        } else {
            unit_ = chartstate.layoutunit;
            area_ = height;
        }
        priceh_ = area_;
        if (row_.margins != nullptr) {
            // A height of 1001 gives 701 for the prices and 300 for the sub-chart. The area is
            // added up again from the rounded parts, so the two always meet without a gap.
            priceh_ = platform::roundHalfEven(area_ * priceareashare);
            subh_ = layout_.print ? area_ - priceh_ : platform::roundHalfEven(area_ - priceh_);
            area_ = priceh_ + subh_;
        }
        slot_ = n_ > 0 ? width_ / n_ : 0;
        const int percent = settings::chartgappercent;
        // A percentage outside 1 to 30 counts as no gap. The gap is taken off both sides: a slot
        // of 10 with 20 percent leaves 2 on the left and right and a candle 6 wide.
        bargap_ = percent >= 1 && percent <= 30 ? slot_ * percent / 100 : 0;
    }

    /// The page's bottom edge by the upper pane's share; a share the view menus do not set
    /// takes the row of the nearest one.
    double printbottom() const
    {
        const double share = settings::mainchartshare;
        const double u = area_, g = gap_, t = unit_;
        const std::array<double, 4> shares{1.0, 0.7, 0.6, 0.5};
        // A share of 0.8 is nearer to 0.7 than to 1.0 and takes its row. The exact comparisons
        // below hold because nearest is copied out of this array and not calculated.
        const double nearest = *std::min_element(shares.begin(), shares.end(), [&](double l, double r) {
            return std::abs(l - share) < std::abs(r - share);
        });
        if (nearest == 1.0) {
            return -(g + t);
        }
        if (nearest == 0.7) {
            return 3 * g - u - t;
        }
        if (nearest == 0.6) {
            return -(u + g + t);
        }
        return -(u + 5 * g + t);
    }

    void setscreen()
    {
        // The background colour must be set before the clearing, which fills the pane with it.
        canvas_.setBackColor(colourof(settings::chartbase_color));
        canvas_.cls();
        if (row_.upperpane) {
            dailycaptionswrite();
        } else {
            lowercaptionsrecord& captions = chartstate.lowercaptions;
            captions.written = true;
            captions.windowcaption = windowcaption();
            // Texts left by the chart shown before are emptied first, so a row without a heading
            // does not keep another stock's market and name.
            for (int label : {6, 8, 11, 12}) {
                captions.label(label).text.clear();
            }
            captions.label(7).text = row_.title;
            if (row_.heading) {
                captions.label(6) = marketsectioncaption(row_.heading->listingcode);
                captions.label(8) = {row_.heading->name, colourof(row_.heading->namecolour)};
                captions.label(9) = {};
            }
            captions.label8alignment = row_.heading ? captionalignment::centre : captionalignment::left;
            canvas_.setDrawStyle(LineStyle::Solid);
        }
        // Four units on the left are kept for the scale labels, one on the right, and one below 0
        // for the dates along the bottom.
        canvas_.setScale(-4 * unit_, area_, width_ + unit_, -unit_);
    }

    // With slots 10 wide, slot 3 runs from 20 to 30 and its centre is 25.
    double centre(int k) const { return (k - 1) * slot_ + slot_ / 2; }
    double left(int k) const { return (k - 1) * slot_ + bargap_; }

    double y(double price) const
    {
        // With a sub-chart of 300, a price area of 700 and a scale from 900 to 1100, a price of
        // 1000 lies at 300 + 700 * 100 / 200 = 650. Flipping mirrors that in the whole area of
        // 1000, to 350. The two ends of the scale must differ.
        const double upright = subh_ + priceh_ * (price - lo_) / (hi_ - lo_);
        return layout_.flipped ? area_ - upright : upright;
    }

    double yvolume(Money volume) const
    {
        // The bottom value lies on the base line and the top value at subh_: with a height of 300
        // and a range from 2000 to 8000, a volume of 5000 reaches 150. The balances below are
        // placed in the same way.
        return subh_ * platform::moneyToDouble(volume - sub_.volumebottom) /
               platform::moneyToDouble(sub_.volumetop - sub_.volumebottom);
    }

    double ymargin(float balance) const
    {
        return subh_ * (balance - sub_.marginbottom) / (sub_.margintop - sub_.marginbottom);
    }

    Color colour(std::int32_t setting) const
    {
        return layout_.print ? printcolourof(setting, chartstate.printincolour) : colourof(setting);
    }

    /// The trend and regression lines' colour: in print by the colour rule, for some rows
    /// tested on the moving-line colour as well.
    Color trendcolour() const
    {
        const bool black = layout_.print && row_.trendinkbymoveline && settings::chartmoveline_color == white;
        return black ? platform::rgb(0, 0, 0) : colour(settings::charttrendline_color);
    }

    void vertical(double x, Color colour) { canvas_.line(x, area_, x, 0, colour); }

    template <typename Draw>
    void withstyle(LineStyle style, Draw draw)
    {
        // The style goes back to solid and not to what it was before, so these calls must not be
        // nested.
        canvas_.setDrawStyle(style);
        draw();
        canvas_.setDrawStyle(LineStyle::Solid);
    }

    // ---- the first walk: values and the scales -----------------------------------------

    /// The row's bar of day i; a day its table has no row for (a second stock that could not
    /// be loaded has none) reads as a day without data.
    store::dailybar barof(int i) const { return row_.bars->contains(i) ? (*row_.bars)[i] : store::dailybar{}; }

    void collect()
    {
        const periodlines& lines = row_.lines;
        // The walk begins with the newest bar. With 300 days, the window ending at 280 and 60
        // shown, row 280 is slot 60 with offset -20, and row 221 is slot 1 with offset -79.
        for (int i = lastbar_; i >= lastbar_ - n_ + 1; --i) {
            const int k = i - lastbar_ + n_;
            const int offset = i - row_.count;
            for (int j = 0; j < 3; ++j) {
                // A line that is not ticked keeps novalue in its slots, so it neither widens the
                // scale nor gets a segment.
                if (lines.checks[j] == 1) {
                    lines_[j][k] = lines.average(lines.periods[j], offset, -999);
                }
            }
            // The envelope runs at plus and minus the percentage around the first average's
            // period, whether or not that average itself is ticked.
            if (lines.envelopecheck == 1) {
                lines_[3][k] = lines.envelope(lines.periods[0], lines.envelopepercent, offset, -999);
                lines_[4][k] = lines.envelope(lines.periods[0], -lines.envelopepercent, offset, -999);
            }
            bars_[k] = barof(i);
            if (row_.margins != nullptr && row_.margins->contains(i)) {
                margins_[k] = (*row_.margins)[i];
            }
            // The lookup is made only when there are signals; of its two results just the kind is
            // kept, and 0 means none.
            if (row_.upperpane && chartstate.simulationsignalcount != 0) {
                platform::DateTime date = 0;
                std::int16_t kind = 0;
                simulationsignalfind(bars_[k].date, date, kind);
                signalkinds_[k] = kind;
            }
            // The bar and its line values must already be in slot k, since the widening reads them
            // from there.
            widen(k);
            if (row_.margins != nullptr) {
                widensub(k);
            }
            // The fit is made once, on the first step of the walk. Its ends are therefore clipped
            // against the range of the newest bar and the fitted closes, before the older bars
            // widen the scale.
            if (i == lastbar_ && (settings::ShowTrendline != 0 || fitalways())) {
                fitleastsquares();
            }
        }
        // A print leaves the published values alone, so they go on describing what the screen
        // shows. The newest slot of each line is passed on, including novalue for those not
        // ticked.
        if (!layout_.print && row_.publish != nullptr) {
            periodnewest newest{{}, margins_[n_]};
            for (int j = 0; j < 5; ++j) {
                newest.lines[j] = lines_[j][n_];
            }
            row_.publish(newest);
        }
    }

    void widen(int k)
    {
        const store::dailybar& bar = bars_[k];
        hi_ = std::max(hi_, bar.high);
        // A low of 0 or less is passed over, so a day without data does not pull the scale down to
        // 0.
        if (bar.low > 0 && bar.low < lo_) {
            lo_ = bar.low;
        }
        for (const auto& line : lines_) {
            if (line[k] > hi_) {
                hi_ = line[k];
            }
            // Without the test for novalue an average that has none would become the bottom of the
            // scale.
            if (line[k] < lo_ && line[k] != novalue) {
                lo_ = line[k];
            }
        }
    }

    void widensub(int k)
    {
        const Money volume = moneyof(bars_[k].volume);
        sub_.volumetop = std::max(sub_.volumetop, volume);
        // A volume of 0 counts for the bottom here, unlike a low of 0 in the price scale.
        if (volume >= 0 && volume < sub_.volumebottom) {
            sub_.volumebottom = volume;
        }
        // Sell and buy balances share one range, so their two lines can be compared by height.
        for (const float balance : {margins_[k].sellbalance, margins_[k].buybalance}) {
            sub_.margintop = std::max(sub_.margintop, balance);
            sub_.marginbottom = std::min(sub_.marginbottom, balance);
        }
    }

    void fitleastsquares()
    {
        // A ratio below 1 would divide by zero: it counts as 1.
        const int ratio = settings::usabledivisor<int>(settings::trendlineratio);
        // The share of the window that is fitted: 60 bars with ratio 2 give 30, and 5 bars give 2,
        // because 2.5 rounds to the even number.
        const int count = static_cast<int>(platform::roundHalfEven(static_cast<double>(n_) / ratio));
        const int offset = lastbar_ - row_.count;
        // A fit function that is not set gives no value; without an intercept the line is not
        // valid and is left undrawn.
        auto fitted = [&](const periodfitfunction& fit) {
            return fit ? moneyof(fit(count, offset, -999)) : novaluemoney;
        };
        fit_.made = true;
        fit_.a = fitted(inputs_.regressionintercept);
        fit_.b = fitted(inputs_.regressionslope);
        if (row_.regression != nullptr) {
            const bool correlated = layout_.print && inputs_.regressioncorrelation;
            *row_.regression = {fit_.a, fit_.b, correlated ? fitted(inputs_.regressioncorrelation) : novaluemoney};
        }
        if (count >= 1) {
            fit_.xmin = 1;
            fit_.xmax = count;
        }
        // The fitted closes must be in the range before the ends are clipped below, since the clip
        // takes its bound from hi_ or lo_.
        if (fit_.a != novaluemoney) {
            for (int i = lastbar_ - count + 1; i <= lastbar_; ++i) {
                const float close = barof(i).close;
                hi_ = std::max(hi_, close);
                lo_ = std::min(lo_, close);
            }
        }
        fit_.x1 = fit_.xmin;
        fit_.q1 = valueat(fit_.a, fit_.b, fit_.x1);
        fit_.x2 = fit_.xmax;
        fit_.q2 = valueat(fit_.a, fit_.b, fit_.x2);
        clipend(fit_.x1, fit_.q1);
        clipend(fit_.x2, fit_.q2);
    }

    /// Moves an end of the fitted line along it to the bound on the chart area's lower
    /// edge when it lies beyond: the low upright, the high on the flipped screen. A flat
    /// line never meets the bound and stays as it is.
    void clipend(double& x, Money& q) const
    {
        if (fit_.b == 0 || fit_.b == novaluemoney) {
            return;
        }
        const bool high = fitalways();
        const Money bound = moneyof(high ? hi_ : lo_);
        // With a 900, b 10 and a low of 950, the end at x 1 has the value 910 and lies below the
        // bound; it moves along the line to x 5, where the value is 950.
        if (high ? q > bound : q < bound) {
            x = platform::moneyToDouble(bound - fit_.a) / platform::moneyToDouble(fit_.b);
            q = valueat(fit_.a, fit_.b, x);
        }
    }

    void finishscale()
    {
        fixed_ = row_.fixedscale;
        // The fixed scale replaces everything the walk has collected. Segments and candles that do
        // not fit into it are then left out and not cut off.
        if (fixed_) {
            hi_ = settings::FixKabukaTakane;
            lo_ = settings::FixKabukaYasune;
        }
        // A lower pane without any bar with data or value draws the empty frame.
        emptyscale_ = !row_.upperpane && lo_ > hi_;
        // A flat scale at 500 becomes 450 to 550, and one at 0 becomes 0 to 100.
        if (hi_ == lo_) {
            hi_ = hi_ + hi_ / 10;
            lo_ = lo_ - lo_ / 10;
            if (hi_ == lo_) {
                hi_ = lo_ + 100;  // a flat scale at 0 still needs a height to divide by
            }
        }
        // The margin is a percentage of each price and not of the range: 800 to 1000 with a margin
        // of 5 becomes 760 to 1050.
        if (row_.upperpane) {
            hi_ = hi_ + hi_ * settings::daymargin / 100;
            lo_ = lo_ - lo_ * settings::daymargin / 100;
            if (lo_ < 0) {
                lo_ = 0;
            }
        }
        // The screen's range is left where the trend lines' price mapping can find it. A print
        // skips this and lends its own range only while its trend lines are drawn.
        if (!layout_.print && row_.scalehigh != nullptr) {
            *row_.scalehigh = moneyof(hi_);
            *row_.scalelow = moneyof(lo_);
        }
    }

    /// Widens the sub-chart's flat ranges and decides whether it shows; without it the
    /// price area fills the pane.
    void finishsubchart()
    {
        if (row_.margins == nullptr) {
            return;
        }
        // A flat range at 100 becomes 90 to 110. One at 0 stays 0 to 0, which the tests below take
        // as nothing to show.
        if (sub_.margintop == sub_.marginbottom) {
            sub_.margintop += sub_.margintop / 10;
            sub_.marginbottom -= sub_.marginbottom / 10;
        }
        if (sub_.volumetop == sub_.volumebottom) {
            sub_.volumetop += sub_.volumetop / 10;
            sub_.volumebottom -= sub_.volumebottom / 10;
        }
        // The zero base comes after the flat range was widened, so a single volume of 100 gives a
        // scale from 0 to 110.
        if (settings::dekidaka_zero_base_check == 1) {
            sub_.volumebottom = 0;
        }
        if (sub_.volume) {
            sub_.present = n_ > 0 && !(sub_.volumetop == 0 && sub_.volumebottom == 0);
        } else {
            sub_.present = n_ > 0 && !(sub_.margintop == 0 && sub_.marginbottom == 0);
            chartstate.marginsubchartshown = sub_.present;
        }
        if (!sub_.present) {
            // With heights of 700 and 300 the prices now take the full 1000. The area's total does
            // not change, so the scale set on the canvas still fits.
            priceh_ = platform::roundHalfEven(priceh_ + subh_);
            subh_ = 0;
        }
        if (!layout_.print) {
            chartstate.pricepaneheight = static_cast<int>(priceh_);
            chartstate.subpaneheight = static_cast<int>(subh_);
        }
    }

    // ---- the grids and the frame -------------------------------------------------------

    std::string pricetext(double price) const
    {
        return row_.upperpane ? pricelabel(moneyof(price), 3) : wholenumber(price);
    }

    double labelx() const { return scalelabelx(canvas_, -4 * unit_, 8); }

    void drawgrid()
    {
        // Without values lo_ is still above hi_, so there is no range to take a step from.
        if (emptyscale_) {
            return;
        }
        const double step = pricegridstep(hi_ - lo_);
        const Color line = colour(settings::chartline_color);
        // The print's lowest label keeps clear of the page's bottom line, not of the
        // price area's.
        const double lowest = (layout_.print ? 0 : subh_) + 1.5 * unit_;
        withstyle(LineStyle::Dot, [&] {
            for (double p = firstgridprice(lo_, step); p < hi_; p += step) {
                canvas_.line(0, y(p), width_, y(p), line);
                const double labely = y(p) + unit_ / 2;
                // A label too near the end labels is left out while its line is still drawn. On a
                // screen with unit 20 and heights 300 and 700, label positions between 330 and 980
                // are printed.
                if (labely < subh_ + priceh_ - unit_ && labely > lowest) {
                    printright(canvas_, labelx(), labely, pricetext(p), 8);
                }
            }
        });
    }

    /// The sub-chart's dotted grid: a level gets its label and its line only where the
    /// label fits between the sub-chart's bottom and top labels.
    void drawsubgrid()
    {
        if (!sub_.present) {
            return;
        }
        // The print places a label half the window's layout unit above its level.
        const double raise = layout_.print ? chartstate.layoutunit / 2.0 : unit_ / 2;
        // With a height of 300 and unit 20, the screen keeps level labels between 30 and 270, and
        // a print those up to 280.
        const double highest = subh_ - (layout_.print ? 1 : 1.5) * unit_;
        canvas_.setForeColor(colour(settings::chartsubchar_color));
        const Color line = colour(settings::chartsubline_color);
        const auto level = [&](double at, const std::string& text) {
            const double labely = at + raise;
            if (labely > 1.5 * unit_ && labely < highest) {
                printright(canvas_, labelx(), labely, text, 8);
                canvas_.line(0, at, width_, at, line);
            }
        };
        withstyle(LineStyle::Dot, [&] {
            if (sub_.volume) {
                const double top = platform::moneyToDouble(sub_.volumetop);
                const double bottom = platform::moneyToDouble(sub_.volumebottom);
                const Money step = moneyof(subgridstep(top - bottom, top, true));
                // A step that came out as 0 in Money would never reach the top; testing it in the
                // condition ends the loop at once.
                for (Money v = moneyof(firstgridprice(bottom, platform::moneyToDouble(step)));
                     step > 0 && v < sub_.volumetop; v += step) {
                    level(yvolume(v), platform::formatNumber(platform::moneyToDouble(v)));
                }
            } else {
                const auto step =
                    static_cast<float>(subgridstep(sub_.margintop - sub_.marginbottom, sub_.margintop, false));
                for (auto v = static_cast<float>(firstgridprice(sub_.marginbottom, step)); v < sub_.margintop;
                     v += step) {
                    level(ymargin(v), wholenumber(v));
                }
            }
        });
        canvas_.setForeColor(colour(settings::chartchar_color));
    }

    void drawframe()
    {
        canvas_.setForeColor(colour(settings::chartchar_color));
        if (!emptyscale_) {
            // On the flipped chart the low lies at the upper edge, so the two end labels change
            // places.
            const double top = layout_.flipped ? lo_ : hi_;
            const double bottom = layout_.flipped ? hi_ : lo_;
            printright(canvas_, labelx(), subh_ + priceh_, pricetext(top), 8);
            printright(canvas_, labelx(), subh_ + unit_ / 2, pricetext(bottom), 8);
        }
        drawsublabels();
        const Color line = colour(settings::chartline_color);
        canvas_.line(0, 0, width_, 0, line);
        canvas_.line(0, area_, 0, 0, line);
    }

    void drawsublabels()
    {
        if (!sub_.present || (sub_.volume && sub_.volumetop == 0)) {
            return;
        }
        const std::string top = sub_.volume ? platform::formatNumber(platform::moneyToDouble(sub_.volumetop))
                                             : wholenumber(sub_.margintop);
        canvas_.setForeColor(colour(settings::chartsubchar_color));
        printright(canvas_, labelx(), subh_ - unit_ / 2, top, 8);
        printat(canvas_, -4 * unit_, unit_ / 2, sub_.volume ? " 出来高" : " 信用残");
        canvas_.setForeColor(colour(settings::chartchar_color));
    }

    void printheading()
    {
        const double y = area_ + gap_;
        const double fontsize = canvas_.fontSize();
        if (row_.heading) {
            const int listing = row_.heading->listingcode;
            canvas_.setForeColor(colour(marketsectioncolour(listing)));
            printat(canvas_, -4 * unit_, y, marketsectionname(listing));
        }
        // The title and the name are printed larger. The size is put back at the end because the
        // labels that follow are laid out for the normal one.
        canvas_.setFontSize(fontsize + titlefontraise);
        canvas_.setForeColor(colour(settings::chartchar_color));
        printat(canvas_, unit_, y, row_.title);
        if (row_.heading) {
            canvas_.setForeColor(colour(row_.heading->namecolour));
            // The name starts six character widths left of the middle, a fixed distance that does
            // not depend on its length.
            printat(canvas_, width_ / 2 - 6 * 21 * (fontsize + titlefontraise), y, row_.heading->name);
        }
        canvas_.setFontSize(fontsize);
    }

    // ---- the second walk: per bar ---------------------------------------------------

    void drawbar(int k)
    {
        // Time marks and line segments look at slot k + 1, which the last bar does not have.
        if (k < n_) {
            drawtimemark(k);
            drawsegments(k);
        }
        drawdatelines(k);
        drawsplitlines(k);
        drawcandle(k);
        // The range is written once, at the oldest shown bar that has data, so empty days at the
        // start do not appear in it.
        if (!daterangedone_ && !bars_[k].empty()) {
            daterangedone_ = true;
            writedaterange(k);
        }
        if (row_.upperpane) {
            drawsimulationmarks(k);
        }
        if (sub_.present) {
            drawsubbar(k);
        }
    }

    void drawtimemark(int k)
    {
        const double x = k * slot_;
        // The mark stands on the edge between slots k and k + 1. Its label needs three units of
        // room: at width 600 and unit 20 it is written only left of 540.
        const timemark mark = timemarker_.after(k, bars_[k].date, bars_[k + 1].date, x < width_ - 3 * unit_);
        if (mark.boundary) {
            drawboundary(x, mark.label);
        }
        if (!mark.leftlabel.empty()) {
            printat(canvas_, 0, 0, mark.leftlabel);
        }
    }

    void drawboundary(double x, const std::string& label)
    {
        withstyle(LineStyle::Dot, [&] { vertical(x, colour(settings::chartline_color)); });
        if (!label.empty()) {
            printat(canvas_, x, 0, label);
        }
    }

    bool segmentshown(float from, float to) const
    {
        // A segment needs a value at both ends: an average that has none on the next bar
        // (a window beginning on a bar without data) breaks the line there.
        if (from == novalue || to == novalue) {
            return false;
        }
        if (!fixed_) {
            return true;
        }
        // On a fixed scale both ends must lie inside; a segment with one end outside is dropped as
        // a whole.
        auto inside = [&](float value) { return value >= lo_ && value <= hi_; };
        return inside(from) && inside(to);
    }

    void drawsegments(int k)
    {
        const periodlines& lines = row_.lines;
        // The order must match the slots of lines_: three averages, then the upper and the lower
        // envelope, which share one check and one colour.
        const std::array<int, 5> shown{lines.checks[0], lines.checks[1], lines.checks[2], lines.envelopecheck,
                                       lines.envelopecheck};
        const std::array<std::int32_t, 5> colours{lines.colours[0], lines.colours[1], lines.colours[2],
                                                  lines.envelopecolour, lines.envelopecolour};
        for (int j = 0; j < 5; ++j) {
            if (shown[j] == 1 && segmentshown(lines_[j][k], lines_[j][k + 1])) {
                canvas_.line(centre(k), y(lines_[j][k]), centre(k + 1), y(lines_[j][k + 1]), colour(colours[j]));
            }
        }
    }

    bool onlistdate(platform::DateTime date) const
    {
        // The list counts only while its current entry is for the stock on the chart; otherwise
        // another stock's dates would be marked here.
        const int position = chartstate.serialposition;
        if (chartstate.listentrydate == 0 || position == 0 || !chartstate.seriallist.contains(position)) {
            return false;
        }
        const seriallistentry& entry = chartstate.seriallist[position];
        if (entry.code != store::currentstockcode) {
            return false;
        }
        // At most the first 100 further dates of the entry are compared.
        const std::size_t count = std::min<std::size_t>(entry.moredates.size(), 100);
        return std::count(entry.moredates.begin(), entry.moredates.begin() + count, date) > 0;
    }

    void drawdatelines(int k)
    {
        if (settings::entryday_check != 1) {
            return;
        }
        const Color line = colour(row_.markedcolour);
        // A marked date of 0 means none and must not match a bar whose date is 0 as well.
        if (row_.markeddate != 0 && bars_[k].date == row_.markeddate) {
            withstyle(LineStyle::DashDot, [&] { vertical(centre(k), line); });
        }
        if (row_.upperpane && onlistdate(bars_[k].date)) {
            withstyle(LineStyle::DashDot, [&] { vertical(centre(k), line); });
        }
    }

    void drawsplitlines(int k)
    {
        using namespace settings;
        if (bunkatsu_auto_check != 1 || bunkatsu_line_chart != 1 || row_.splitindex == -999 || bars_[k].empty() ||
            !row_.split(bars_[k], row_.splitindex)) {
            return;
        }
        const Color line = colour(*row_.splitkind == 1 ? chartup_color : chartdown_color);
        // The two lines enclose the bar: with slots of 10 and a gap of 2, slot 3 gets them at 22
        // and 32.
        vertical(left(k), line);
        vertical(k * slot_ + bargap_, line);
    }

    void drawcandle(int k)
    {
        const store::dailybar& bar = bars_[k];
        // On a fixed scale a candle is drawn only when its low and high both fit; it is not cut at
        // the edge.
        if (bar.empty() || (fixed_ && !(lo_ <= bar.low && hi_ >= bar.high))) {
            return;
        }
        // The daily chart's print fills its rising bodies as the screen does.
        const candlestyle style{colour(settings::chartup_color), colour(settings::chartdown_color),
                                risingbodyfilled(layout_.print && !row_.upperpane, chartstate.printincolour)};
        // The namespace is needed because this method hides the shared function of the same name.
        // The mapping goes along as a function, so scale and flipping stay in y.
        chart::drawcandle(canvas_, bar, {left(k), k * slot_ - bargap_, centre(k), [this](double p) { return y(p); }},
                          style);
    }

    void writedaterange(int k)
    {
        const std::string text = daterangelabel(bars_[k], bars_[n_]);
        if (!layout_.print) {
            (row_.upperpane ? chartstate.dailycaptions.labels[5] : chartstate.lowercaptions.label(10)).text = text;
            return;
        }
        const Color kept = canvas_.foreColor();
        canvas_.setForeColor(colour(settings::chartchar_color));
        printat(canvas_, width_ - 13 * unit_, area_ + gap_, text);
        canvas_.setForeColor(kept);
    }

    void drawsimulationmarks(int k)
    {
        if (!chartstate.simulationmarksshown || signalkinds_[k] == 0) {
            return;
        }
        const Color line = colour(signalkinds_[k] == 1 ? settings::chartup_color : settings::chartdown_color);
        withstyle(LineStyle::Dot, [&] {
            vertical(left(k), line);
            vertical(k * slot_ + bargap_, line);
        });
    }

    void drawsubbar(int k)
    {
        if (sub_.volume) {
            if (sub_.volumetop != 0 && !bars_[k].empty()) {
                // The column takes the middle half of its slot: slot 3 with a width of 10 is
                // filled from 22.5 to 27.5.
                canvas_.filledBox((k - 1) * slot_ + slot_ / 4, yvolume(moneyof(bars_[k].volume)),
                                  (k - 1) * slot_ + 3 * slot_ / 4, 0, colour(settings::dekidakachart_color));
            }
            return;
        }
        const store::marginbar& here = margins_[k];
        const Color sell = colour(settings::chartsinyouurizan_color);
        const Color buy = colour(settings::chartsinyoukaizan_color);
        if (k < n_) {
            const store::marginbar& next = margins_[k + 1];
            canvas_.line(centre(k), ymargin(here.sellbalance), centre(k + 1), ymargin(next.sellbalance), sell);
            canvas_.line(centre(k), ymargin(here.buybalance), centre(k + 1), ymargin(next.buybalance), buy);
        }
        // The part up to the smaller balance takes its colour, the part between the two
        // the larger one's; equal balances count as a larger sell balance. A print colours
        // both parts only where the larger balance's colour prints as itself.
        const bool buylarger = here.buybalance > here.sellbalance;
        const std::int32_t larger = buylarger ? settings::chartsinyoukaizan_color : settings::chartsinyouurizan_color;
        const bool black = layout_.print && colour(larger) != colourof(larger);
        const Color ink = platform::rgb(0, 0, 0);
        const double x = centre(k);
        canvas_.line(x, ymargin(here.buybalance), x, ymargin(here.sellbalance), black ? ink : buylarger ? buy : sell);
        const float smaller = buylarger ? here.sellbalance : here.buybalance;
        canvas_.line(x, 0, x, ymargin(smaller), black ? ink : buylarger ? sell : buy);
    }

    // ---- trend lines, the least-squares line, the price band --------------------------

    void drawtrendlines()
    {
        // The mode is kept and put back at the end, or the least-squares line and the frame drawn
        // afterwards would use the exclusive-or pen too.
        const platform::DrawMode kept = canvas_.drawMode();
        if (!layout_.print) {
            canvas_.setDrawMode(platform::DrawMode::XorPen);  // drawing a line again removes it
        }
        // A print places the lines on its own scale, not on the one the screen left.
        const bool ownscale = layout_.print && row_.scalehigh != nullptr;
        // The screen's range is set aside here and put back after the loop, so printing does not
        // shift the mapping the open chart relies on.
        const Money screenhigh = ownscale ? *row_.scalehigh : 0;
        const Money screenlow = ownscale ? *row_.scalelow : 0;
        if (ownscale) {
            *row_.scalehigh = moneyof(hi_);
            *row_.scalelow = moneyof(lo_);
        }
        const Color line = trendcolour();
        for (const periodtrendline& trend : inputs_.trendlines) {
            // The clip leaves the visible part in shared variables, which the next call
            // overwrites, so the line must be drawn before the loop goes on.
            if (!common::trendlineclip(trend.startdate, trend.startprice, trend.enddate, trend.endprice,
                                       row_.trendseries)) {
                continue;
            }
            canvas_.line(trendx(common::trendlinefirstdate), trendy(common::trendlinefirstprice),
                         trendx(common::trendlinelastdate), trendy(common::trendlinelastprice), line);
        }
        if (ownscale) {
            *row_.scalehigh = screenhigh;
            *row_.scalelow = screenlow;
        }
        canvas_.setDrawMode(kept);
    }

    double trendx(platform::DateTime date) const
    {
        const int width = static_cast<int>(platform::roundHalfEven(width_));
        return layout_.print ? common::datetochartxprint(date, row_.trendseries, width, -999)
                             : common::datetochartx(date, row_.trendseries, width, -999);
    }

    double trendy(Money price) const
    {
        // The mapping knows only the price area's height; the sub-chart's height is added
        // afterwards, or the result mirrored on the flipped chart.
        const int height = static_cast<int>(platform::roundHalfEven(priceh_));
        const double v = layout_.print ? common::pricetochartyprint(price, row_.trendseries, height, -999)
                                       : common::pricetocharty(price, row_.trendseries, height, -999);
        return layout_.flipped ? area_ - v : subh_ + v;
    }

    void drawleastsquares()
    {
        // Equal ends of the scale or a fit over a single position would divide by zero below.
        if (!fit_.valid() || hi_ == lo_ || fit_.xmax == fit_.xmin) {
            return;
        }
        const double span = fit_.xmax - fit_.xmin;
        // The fitted positions are spread over the whole width, xmin at the left edge and xmax at
        // the right. With width 600 and positions 1 to 30, an end clipped to 8 lies at 600 * 7 /
        // 29, about 145.
        const double x1 = width_ * (fit_.x1 - fit_.xmin) / span;
        const double x2 = width_ * (fit_.x2 - fit_.xmin) / span;
        withstyle(LineStyle::DashDot, [&] {
            canvas_.line(x1, y(platform::moneyToDouble(fit_.q1)), x2, y(platform::moneyToDouble(fit_.q2)),
                         trendcolour());
        });
    }

    void drawpriceband()
    {
        const store::dailybar& last = bars_[n_];
        // Only a close below the open takes the falling colour; an unchanged day counts as rising.
        const Color line = colour(last.open > last.close ? settings::chartdown_color : settings::chartup_color);
        canvas_.line(0, y(last.close), width_, y(last.close), line);
        // A print puts the band on the same page, a fifth of the chart's width. The screen has a
        // separate panel for it, which may be null and is then left out.
        if (layout_.print) {
            pricebandvolumeprint(canvas_, lastbar_, static_cast<float>(width_ / 5), static_cast<float>(area_));
        } else if (bandpanel_ != nullptr) {
            pricebandvolumedaily(*bandpanel_, lastbar_);
        }
    }

    Canvas& canvas_;
    Canvas* bandpanel_;
    const periodrow& row_;
    const periodchartinputs& inputs_;
    periodlayout layout_;

    int n_ = 0;
    int lastbar_ = 0;
    double width_ = 0;   // W: the chart area's width
    double area_ = 0;    // the chart area's height: price area and sub-chart
    double priceh_ = 0;  // the price area's height above the sub-chart
    double subh_ = 0;    // the sub-chart's height, 0 without one
    double unit_ = 1;    // the layout unit on screen, the text unit in print
    double gap_ = 0;     // print: the gap between the title row and the chart
    double slot_ = 0;
    double bargap_ = 0;

    std::vector<store::dailybar> bars_;
    std::vector<store::marginbar> margins_;
    std::array<std::vector<float>, 5> lines_;  // averages 1 to 3, upper and lower envelope
    std::vector<std::int16_t> signalkinds_;
    // hi_ and lo_ start the wrong way round, so the first bar with data sets both; still being so
    // after the walk is how an empty lower pane is recognised.
    float hi_ = 0;
    float lo_ = 100000000;
    bool fixed_ = false;
    bool emptyscale_ = false;
    subchartranges sub_;
    leastsquares fit_;
    bool daterangedone_ = false;
    // It remembers the last marked month between calls, so the bars must be passed to it from
    // oldest to newest, as the second walk does.
    timemarker timemarker_{row_.marks};
};

}  // namespace

void publishlines(const periodnewest& newest, const periodlines& lines, std::array<Money, 3>& averages,
                  std::array<Money, 2>& envelope)
{
    for (int j = 0; j < 3; ++j) {
        // Only ticked lines are written; the others keep the value they had before.
        if (lines.checks[j] == 1) {
            averages[j] = moneyof(newest.lines[j]);
        }
    }
    if (lines.envelopecheck == 1) {
        envelope = {moneyof(newest.lines[3]), moneyof(newest.lines[4])};
    }
}

timemark timemarker::after(int k, platform::DateTime here, platform::DateTime next, bool labelroom)
{
    const platform::CalendarDate from = platform::calendarDate(here);
    const platform::CalendarDate to = platform::calendarDate(next);
    timemark mark;
    switch (marks_) {
    case timemarks::months:
        mark.boundary = from.month != to.month;
        break;
    case timemarks::quarters:
        // The first month change is marked, and from it every third month.
        mark.boundary = from.month != to.month && (lastmarkedmonth_ == 0 || to.month - lastmarkedmonth_ == 3 ||
                                                   to.month - lastmarkedmonth_ == -9);
        // The difference of -9 covers the turn of the year: after a mark at November the next
        // falls at February, 2 - 11. A mark at February is followed by one at May, 5 - 2 = 3.
        if (mark.boundary) {
            lastmarkedmonth_ = to.month;
        }
        break;
    case timemarks::years:
        mark.boundary = from.year != to.year;
        // A window that opens in January to April without a year change after its first bar gets
        // that year's number at the left edge.
        if (!mark.boundary && k == 1 && from.month <= 4) {
            mark.leftlabel = std::to_string(from.year);
        }
        if (mark.boundary && labelroom) {
            mark.label = std::to_string(to.year);
        }
        // Years return here, so the year-and-month label below is not written over theirs.
        return mark;
    }
    // Without room the boundary is still marked and just its text is left out.
    if (mark.boundary && labelroom) {
        mark.label = yearmonthlabel(next);
    }
    return mark;
}

void periodchartrender(Canvas& canvas, Canvas* bandpanel, const periodrow& row, const periodchartinputs& inputs,
                       periodlayout layout, int lastbar)
{
    periodchartrenderer(canvas, bandpanel, row, inputs, layout).draw(lastbar);
}

void periodpanedraw(Canvas& pane, const periodrow& row, const periodchartinputs& inputs, int lastbar)
{
    try {
        // A pane is drawn as an upright screen chart by the default layout, without a price band
        // panel. An exception goes no further than this call, while periodchartrender lets it
        // through to its caller.
        periodchartrender(pane, nullptr, row, inputs, {}, lastbar);
    } catch (const std::exception&) {
        // The drawing ends where it stands; what was drawn stays in the pane.
    }
}

}  // namespace qarn::chart
