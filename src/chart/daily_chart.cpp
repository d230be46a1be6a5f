#include "chart/daily_chart.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/daily_captions.h"
#include "chart/markers.h"
#include "chart/priceband_panel.h"
#include "common/chart_mapping.h"
#include "common/common_tables.h"
#include "common/trendline_clip.h"
#include "indicators/averages.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace qarn::chart {

using platform::Canvas;
using platform::Color;
using platform::LineStyle;
using platform::Money;

namespace {

/// Where the chart is drawn and which way up: the four layouts of one chart.
struct dailylayout {
    bool print = false;
    bool flipped = false;
    /// The flipped screen chart makes and draws its least-squares line in every drawing
    /// and clips it at the high; the others only with trend lines shown, clipped at the low.
    bool fitalways() const { return flipped && !print; }
};

/// The least-squares line through the closes of the newest shown bars.
struct leastsquares {
    bool made = false;
    Money a = novaluemoney;
    Money b = novaluemoney;
    double xmin = 100000000;
    double xmax = 0;
    double x1 = 0, x2 = 0;
    Money q1 = 0, q2 = 0;
    bool valid() const { return made && a != novaluemoney; }
};

Money valueat(Money a, Money b, double x) { return a + moneyof(platform::moneyToDouble(b) * x); }

class dailychartrenderer {
public:
    dailychartrenderer(Canvas& canvas, Canvas* bandpanel, const dailychartinputs& inputs,
                       dailylayout layout)
        : canvas_(canvas), bandpanel_(bandpanel), inputs_(inputs), layout_(layout)
    {
    }

    void draw(int lastbar)
    {
        const barsshownfit fit;
        n_ = fit.count();
        if (n_ <= 0) {
            return;  // no day to show
        }
        lastbar_ = std::clamp(lastbar, n_, store::newestdayindex);
        bars_.assign(n_ + 1, store::dailybar{});
        for (auto& line : lines_) {
            line.assign(n_ + 1, novalue);
        }
        signalkinds_.assign(n_ + 1, 0);
        setgeometry();
        if (layout_.print) {
            printheading();
        } else {
            canvas_.setBackColor(colourof(settings::chartbase_color));
            canvas_.cls();
            dailycaptionswrite();
            canvas_.setScale(-4 * unit_, area_, width_ + unit_, -unit_);
        }
        canvas_.setForeColor(colour(settings::chartchar_color));
        collect();
        finishscale();
        drawgrid();
        for (int k = 1; k <= n_; ++k) {
            drawbar(k);
        }
        if (settings::ShowTrendline != 0) {
            drawtrendlines();
        }
        if (settings::ShowTrendline != 0 || layout_.fitalways()) {
            drawleastsquares();
        }
        drawframe();
        if (chartstate.pricebandshown) {
            drawpriceband();
        }
        if (!layout_.print) {
            dailydatapanelwrite(bars_[n_], bars_[n_ - 1]);
        }
    }

private:
    // ---- geometry --------------------------------------------------------------------

    void setgeometry()
    {
        width_ = canvas_.width();
        const double height = canvas_.height();
        if (layout_.print) {
            const double fontsize = canvas_.fontSize();
            unit_ = 21 * fontsize;
            gap_ = platform::roundHalfEven(height * panegapfraction);
            area_ = (settings::mainchartshare - panegapfraction) * height;
            canvas_.setScale(-4 * unit_, area_ + 3 * gap_, width_, printbottom());
        } else {
            unit_ = chartstate.layoutunit;
            area_ = height;
        }
        slot_ = width_ / n_;
        const int percent = settings::chartgappercent;
        bargap_ = percent >= 1 && percent <= 30 ? slot_ * percent / 100 : 0;
    }

    /// The page's bottom edge by the upper pane's share; a share the view menus do not set
    /// takes the row of the nearest one.
    double printbottom() const
    {
        const double share = settings::mainchartshare;
        const double u = area_, g = gap_, t = unit_;
        const std::array<double, 4> shares{1.0, 0.7, 0.6, 0.5};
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

    double centre(int k) const { return (k - 1) * slot_ + slot_ / 2; }
    double left(int k) const { return (k - 1) * slot_ + bargap_; }

    double y(double price) const
    {
        const double upright = area_ * (price - lo_) / (hi_ - lo_);
        return layout_.flipped ? area_ - upright : upright;
    }

    Color colour(std::int32_t setting) const
    {
        return layout_.print ? printcolourof(setting, chartstate.printincolour) : colourof(setting);
    }

    void vertical(double x, Color colour)
    {
        canvas_.line(x, area_, x, 0, colour);
    }

    void withstyle(LineStyle style, const std::function<void()>& draw)
    {
        canvas_.setDrawStyle(style);
        draw();
        canvas_.setDrawStyle(LineStyle::Solid);
    }

    // ---- the first walk: values and the price scale -----------------------------------

    void collect()
    {
        using namespace settings;
        const std::array<int, 3> checks{dayidou1_check, dayidou2_check, dayidou3_check};
        const std::array<int, 3> periods{dayidou1_number, dayidou2_number, dayidou3_number};
        for (int i = lastbar_; i >= lastbar_ - n_ + 1; --i) {
            const int k = i - lastbar_ + n_;
            const int offset = i - store::newestdayindex;
            for (int j = 0; j < 3; ++j) {
                if (checks[j] == 1) {
                    lines_[j][k] = indicators::movingaveragedaily(periods[j], offset, -999);
                }
            }
            if (daykairi_check == 1) {
                lines_[3][k] = indicators::maenvelopedaily(dayidou1_number, daykairi_ritu, offset, -999);
                lines_[4][k] = indicators::maenvelopedaily(dayidou1_number, -daykairi_ritu, offset, -999);
            }
            bars_[k] = store::dailybars[i];
            if (chartstate.simulationsignalcount != 0) {
                platform::DateTime date = 0;
                std::int16_t kind = 0;
                simulationsignalfind(bars_[k].date, date, kind);
                signalkinds_[k] = kind;
            }
            widen(k);
            if (i == lastbar_ && (ShowTrendline != 0 || layout_.fitalways())) {
                fitleastsquares();
            }
        }
        if (!layout_.print) {
            publishlines();
        }
    }

    void widen(int k)
    {
        const store::dailybar& bar = bars_[k];
        hi_ = std::max(hi_, bar.high);
        if (bar.low > 0 && bar.low < lo_) {
            lo_ = bar.low;
        }
        for (const auto& line : lines_) {
            if (line[k] > hi_) {
                hi_ = line[k];
            }
            if (line[k] < lo_ && line[k] != novalue) {
                lo_ = line[k];
            }
        }
    }

    void publishlines()
    {
        using namespace settings;
        const std::array<int, 3> checks{dayidou1_check, dayidou2_check, dayidou3_check};
        for (int j = 0; j < 3; ++j) {
            if (checks[j] == 1) {
                chartstate.dailymavalues[j] = moneyof(lines_[j][n_]);
            }
        }
        if (daykairi_check == 1) {
            chartstate.dailybandvalues = {moneyof(lines_[3][n_]), moneyof(lines_[4][n_])};
        }
    }

    void fitleastsquares()
    {
        // A ratio below 1 would divide by zero: it counts as 1.
        const int ratio = settings::usabledivisor<int>(settings::trendlineratio);
        const int count = static_cast<int>(platform::roundHalfEven(static_cast<double>(n_) / ratio));
        const int offset = lastbar_ - store::newestdayindex;
        auto fitted = [&](const dailyfitfunction& fit) {
            return fit ? moneyof(fit(count, offset, -999)) : novaluemoney;
        };
        fit_.made = true;
        fit_.a = fitted(inputs_.regressionintercept);
        fit_.b = fitted(inputs_.regressionslope);
        chartstate.dailyregression = {fit_.a, fit_.b};
        if (count >= 1) {
            fit_.xmin = 1;
            fit_.xmax = count;
        }
        if (fit_.a != novaluemoney) {
            for (int i = lastbar_ - count + 1; i <= lastbar_; ++i) {
                const float close = store::dailybars[i].close;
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
    /// edge when it lies beyond: the low upright, the high on the flipped screen.
    void clipend(double& x, Money& q) const
    {
        if (fit_.b == 0 || fit_.b == novaluemoney) {
            return;
        }
        const bool high = layout_.fitalways();
        const Money bound = moneyof(high ? hi_ : lo_);
        if (high ? q > bound : q < bound) {
            x = platform::moneyToDouble(bound - fit_.a) / platform::moneyToDouble(fit_.b);
            q = valueat(fit_.a, fit_.b, x);
        }
    }

    void finishscale()
    {
        using namespace settings;
        fixed_ = FixKabukaScale != 0 && FixKabukaChart == 1;
        if (fixed_) {
            hi_ = FixKabukaTakane;
            lo_ = FixKabukaYasune;
        }
        if (hi_ == lo_) {
            hi_ = hi_ + hi_ / 10;
            lo_ = lo_ - lo_ / 10;
            if (hi_ == lo_) {
                hi_ = lo_ + 100;  // a flat scale at 0 still needs a height to divide by
            }
        }
        hi_ = hi_ + hi_ * daymargin / 100;
        lo_ = lo_ - lo_ * daymargin / 100;
        if (lo_ < 0) {
            lo_ = 0;
        }
        if (!layout_.print) {
            common::dailyscalehigh = moneyof(hi_);
            common::dailyscalelow = moneyof(lo_);
        }
    }

    // ---- the frame ----------------------------------------------------------------------

    void drawgrid()
    {
        const double step = pricegridstep(hi_ - lo_);
        const Color line = colour(settings::chartline_color);
        withstyle(LineStyle::Dot, [&] {
            for (double p = firstgridprice(lo_, step); p < hi_; p += step) {
                canvas_.line(0, y(p), width_, y(p), line);
                const double labely = y(p) + unit_ / 2;
                if (labely < area_ - unit_ && labely > 1.5 * unit_) {
                    printright(canvas_, labelx(), labely, pricelabel(moneyof(p), 3), 8);
                }
            }
        });
    }

    double labelx() const { return scalelabelx(canvas_, -4 * unit_, 8); }

    void drawframe()
    {
        const double top = layout_.flipped ? lo_ : hi_;
        const double bottom = layout_.flipped ? hi_ : lo_;
        printright(canvas_, labelx(), area_, pricelabel(moneyof(top), 3), 8);
        printright(canvas_, labelx(), unit_ / 2, pricelabel(moneyof(bottom), 3), 8);
        const Color line = colour(settings::chartline_color);
        canvas_.line(0, 0, width_, 0, line);
        canvas_.line(0, area_, 0, 0, line);
    }

    void printheading()
    {
        const double y = area_ + gap_;
        const double fontsize = canvas_.fontSize();
        const int listing = store::currentlistingcode;
        canvas_.setForeColor(colour(marketsectioncolour(listing)));
        printat(canvas_, -4 * unit_, y, marketsectionname(listing));
        canvas_.setFontSize(fontsize + 4);
        canvas_.setForeColor(colour(settings::chartchar_color));
        printat(canvas_, unit_, y, "【日足チャート】");
        canvas_.setForeColor(colour(stocknamecolour()));
        printat(canvas_, width_ / 2 - 6 * 21 * (fontsize + 4), y, stocknameandcode());
        canvas_.setFontSize(fontsize);
    }

    // ---- the second walk: per bar ---------------------------------------------------

    void drawbar(int k)
    {
        if (k < n_) {
            drawmonthboundary(k);
            drawsegments(k);
        }
        drawdatelines(k);
        drawsplitlines(k);
        drawcandle(k);
        if (!daterangedone_ && !bars_[k].empty()) {
            daterangedone_ = true;
            writedaterange(k);
        }
        drawsimulationmarks(k);
    }

    void drawmonthboundary(int k)
    {
        if (platform::calendarDate(bars_[k].date).month == platform::calendarDate(bars_[k + 1].date).month) {
            return;
        }
        const double x = k * slot_;
        withstyle(LineStyle::Dot, [&] { vertical(x, colour(settings::chartline_color)); });
        if (x < width_ - 3 * unit_) {
            printat(canvas_, x, 0, yearmonthlabel(bars_[k + 1].date));
        }
    }

    bool segmentshown(float from, float to) const
    {
        // A segment needs a value at both ends: an average that has none on the next bar
        // (a window beginning on a day without data) breaks the line there.
        if (from == novalue || to == novalue) {
            return false;
        }
        if (!fixed_) {
            return true;
        }
        auto inside = [&](float value) { return value >= lo_ && value <= hi_; };
        return inside(from) && inside(to);
    }

    void drawsegments(int k)
    {
        using namespace settings;
        const std::array<int, 5> shown{dayidou1_check, dayidou2_check, dayidou3_check, daykairi_check,
                                       daykairi_check};
        const std::array<std::int32_t, 5> colours{dayidou1_color, dayidou2_color, dayidou3_color,
                                                  daykairi_color, daykairi_color};
        for (int j = 0; j < 5; ++j) {
            if (shown[j] == 1 && segmentshown(lines_[j][k], lines_[j][k + 1])) {
                canvas_.line(centre(k), y(lines_[j][k]), centre(k + 1), y(lines_[j][k + 1]),
                             colour(colours[j]));
            }
        }
    }

    bool onlistdate(platform::DateTime date) const
    {
        const int position = chartstate.serialposition;
        if (chartstate.listentrydate == 0 || position == 0 || !chartstate.seriallist.contains(position)) {
            return false;
        }
        const seriallistentry& entry = chartstate.seriallist[position];
        if (entry.code != store::currentstockcode) {
            return false;
        }
        const std::size_t count = std::min<std::size_t>(entry.moredates.size(), 100);
        return std::count(entry.moredates.begin(), entry.moredates.begin() + count, date) > 0;
    }

    void drawdatelines(int k)
    {
        if (settings::entryday_check != 1) {
            return;
        }
        const Color line = colour(settings::chartmoveline_color);
        if (bars_[k].date == chartstate.listentrydate) {
            withstyle(LineStyle::DashDot, [&] { vertical(centre(k), line); });
        }
        if (onlistdate(bars_[k].date)) {
            withstyle(LineStyle::DashDot, [&] { vertical(centre(k), line); });
        }
    }

    void drawsplitlines(int k)
    {
        using namespace settings;
        if (bunkatsu_auto_check != 1 || bunkatsu_line_chart != 1 || store::currentsplitindex == -999 ||
            bars_[k].empty() || !splitmarkdaily(bars_[k], store::currentsplitindex)) {
            return;
        }
        const Color line = colour(chartstate.splitkinddaily == 1 ? chartup_color : chartdown_color);
        vertical(left(k), line);
        vertical(k * slot_ + bargap_, line);
    }

    void drawcandle(int k)
    {
        const store::dailybar& bar = bars_[k];
        if (bar.empty() || (fixed_ && !(lo_ <= bar.low && hi_ >= bar.high))) {
            return;
        }
        const candlestyle style{colour(settings::chartup_color), colour(settings::chartdown_color),
                                settings::boxfillstyle_check == 1};
        chart::drawcandle(canvas_, bar, {left(k), k * slot_ - bargap_, centre(k), [this](double p) { return y(p); }},
                   style);
    }

    void writedaterange(int k)
    {
        const std::string text = daterangelabel(bars_[k], bars_[n_]);
        if (!layout_.print) {
            chartstate.dailycaptions.labels[5].text = text;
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

    // ---- trend lines, the least-squares line, the price band --------------------------

    void drawtrendlines()
    {
        const platform::DrawMode kept = canvas_.drawMode();
        if (!layout_.print) {
            canvas_.setDrawMode(platform::DrawMode::XorPen);  // drawing a line again removes it
        }
        const Color line = colour(settings::charttrendline_color);
        for (const dailytrendline& trend : inputs_.trendlines) {
            if (!common::trendlineclip(trend.startdate, trend.startprice, trend.enddate, trend.endprice,
                                       common::seriesdaily)) {
                continue;
            }
            canvas_.line(trendx(common::trendlinefirstdate), trendy(common::trendlinefirstprice),
                         trendx(common::trendlinelastdate), trendy(common::trendlinelastprice), line);
        }
        canvas_.setDrawMode(kept);
    }

    double trendx(platform::DateTime date) const
    {
        const int width = static_cast<int>(platform::roundHalfEven(width_));
        return layout_.print ? common::datetochartxprint(date, common::seriesdaily, width, -999)
                             : common::datetochartx(date, common::seriesdaily, width, -999);
    }

    double trendy(Money price) const
    {
        const int height = static_cast<int>(platform::roundHalfEven(area_));
        const double v = layout_.print ? common::pricetochartyprint(price, common::seriesdaily, height, -999)
                                       : common::pricetocharty(price, common::seriesdaily, height, -999);
        return layout_.flipped ? area_ - v : v;
    }

    void drawleastsquares()
    {
        if (!fit_.valid() || hi_ == lo_ || fit_.xmax == fit_.xmin) {
            return;
        }
        const double span = fit_.xmax - fit_.xmin;
        const double x1 = width_ * (fit_.x1 - fit_.xmin) / span;
        const double x2 = width_ * (fit_.x2 - fit_.xmin) / span;
        withstyle(LineStyle::DashDot, [&] {
            canvas_.line(x1, y(platform::moneyToDouble(fit_.q1)), x2, y(platform::moneyToDouble(fit_.q2)),
                         colour(settings::charttrendline_color));
        });
    }

    void drawpriceband()
    {
        const store::dailybar& last = bars_[n_];
        const Color line = colour(last.open > last.close ? settings::chartdown_color : settings::chartup_color);
        canvas_.line(0, y(last.close), width_, y(last.close), line);
        if (layout_.print) {
            pricebandvolumeprint(canvas_, lastbar_, static_cast<float>(width_ / 5), static_cast<float>(area_));
        } else if (bandpanel_ != nullptr) {
            pricebandvolumedaily(*bandpanel_, lastbar_);
        }
    }

    Canvas& canvas_;
    Canvas* bandpanel_;
    const dailychartinputs& inputs_;
    dailylayout layout_;

    int n_ = 0;
    int lastbar_ = 0;
    double width_ = 0;  // W: the chart area's width
    double area_ = 0;   // the chart area's height: the pane's H on screen, U in print
    double unit_ = 1;   // Y on screen, the text unit t in print
    double gap_ = 0;    // print: the gap g between the heading and the chart
    double slot_ = 0;
    double bargap_ = 0;

    std::vector<store::dailybar> bars_;
    std::array<std::vector<float>, 5> lines_;  // averages 1 to 3, upper and lower band
    std::vector<std::int16_t> signalkinds_;
    float hi_ = 0;
    float lo_ = 100000000;
    bool fixed_ = false;
    leastsquares fit_;
    bool daterangedone_ = false;
};

void drawonscreen(const dailychartpanes& panes, const dailychartinputs& inputs, int lastbar, bool flipped)
{
    try {
        dailychartrenderer(panes.chart, &panes.bandpanel, inputs, {false, flipped}).draw(lastbar);
    } catch (const std::exception&) {
        // The drawing ends where it stands; what was drawn stays in the pane.
    }
}

}  // namespace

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
    dailychartrenderer(page, nullptr, inputs, {true, false}).draw(lastbar);
}

void dailychartflippedprint(Canvas& page, const dailychartinputs& inputs, int lastbar)
{
    dailychartrenderer(page, nullptr, inputs, {true, true}).draw(lastbar);
}

}  // namespace qarn::chart
