#include "chart/kinds/correlation_chart.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "chart/chart_frame.h"
#include "chart/lower_frame.h"
#include "formula/minute/minute_pairing.h"
#include "indicators/correlation.h"
#include "indicators/date_mapping.h"
#include "indicators/indicator_tables.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"

namespace qarn::chart {

namespace {

using Money = platform::Money;

lowerframestyle correlationstyle()
{
    lowerframestyle style;
    style.topmargin = 0;
    style.labelwidth = 8;
    style.printlabelwidth = 7;
    style.gridreachestop = false;
    style.gridlabels = scalelabelform::nearest;
    style.printgridlabels = scalelabelform::plain;
    style.endlabels = scalelabelform::nearest;
    style.printendlabels = scalelabelform::floored;
    style.monthlines = false;
    return style;
}

/// The α, β and γ routines of one kind of bar, with the offset of the display end.
struct samplesource {
    float (*alpha)(int n, int m, int offset, int dflt);
    float (*beta)(int n, int m, int offset, int dflt);
    float (*gamma)(int n, int m, int offset, int dflt);
    int offset;
};

/// The routines of the data type; a type other than 2 to 4 reads as daily, the default.
std::optional<samplesource> samplesof(int datatype, int lastbar)
{
    using namespace indicators;
    switch (datatype) {
    case 2:
        return samplesource{correlationalphaweekly, correlationbetaweekly, correlationgammaweekly,
                            weekbarofdate(store::dailybars[lastbar].date) - store::weeklycount};
    case 3:
        return samplesource{correlationalphamonthly, correlationbetamonthly, correlationgammamonthly,
                            monthbarofdate(store::dailybars[lastbar].date) - store::monthlycount};
    case 4:
        return std::nullopt;
    default:
        return samplesource{correlationalphadaily, correlationbetadaily, correlationgammadaily,
                            lastbar - store::newestdayindex};
    }
}

/// α, β and γ of the minute pairs (each value's deviation from the mean of its n closes)
/// ending at the minute chart's last shown slot of its shown day; a pairing that cannot be
/// made has none.
std::array<float, 3> minutesamples(int n, int m)
{
    if (chartstate.minuteendslot == 0) {
        chartstate.minuteendslot = settings::barsperday;
    }
    const std::int32_t offset =
        chartstate.minuteendslot + settings::barsperday * (store::minutedisplayday - settings::minutefilecount - 1);
    formula::EvaluationContext context;
    std::array<float, 3> values{};
    const auto routines = {formula::correlationalphaminute, formula::correlationbetaminute,
                           formula::correlationgammaminute};
    std::size_t i = 0;
    for (const auto routine : routines) {
        const formula::MinuteValue value = routine(context, static_cast<std::int16_t>(n),
                                                   static_cast<std::int16_t>(m), offset, 0, -999);
        values[i++] = value ? *value : novalue;
    }
    return values;
}

/// The line's height at x: α plus β·x rounded to four decimals, as a 32-bit float.
float lineat(Money alpha, Money beta, float x)
{
    return static_cast<float>(platform::moneyToDouble(alpha + moneyof(platform::moneyToDouble(beta) * x)));
}

class correlationchart : public lowerchartkind {
public:
    int code() const override { return 180; }
    std::string title() const override { return "【変化率相関チャート】"; }
    const lowerframestyle& style() const override
    {
        static const lowerframestyle style = correlationstyle();
        return style;
    }
    const store::BarTable& shownrows() const override { return store::secondbars; }
    int daterangecount(const lowerframe& frame) const override { return std::min(frame.count(), pairs()); }

    void computevalues(const lowerframe& frame) override
    {
        if (!frame.print()) {
            chartstate.lowercaptions.label(9).text.clear();
        }
        takesamples(frame.lastbar());
        for (int i = 1; i <= static_cast<int>(x_.size()) - 1; ++i) {
            xmax_ = std::max(xmax_, x_[i]);
            xmin_ = std::min(xmin_, x_[i]);
            ymax_ = std::max(ymax_, y_[i]);
            ymin_ = std::min(ymin_, y_[i]);
        }
        placeline();
        widenflatrange();
    }

    lowerscale scale(const lowerframe&) const override { return {ymax_, ymin_}; }

    std::array<lowerlegend, 2> legends(const lowerframe&) const override
    {
        std::array<lowerlegend, 2> result{lowerlegend{"", settings::correlation_color},
                                          lowerlegend{"", settings::correlation_color}};
        if (settings::correlation_check == 1 && settings::current_check == 1) {
            result[0].text = "α値:" + pricelabel(alpha_, 3);
            result[1].text = "β値:" + pricelabel(beta_, 3);
        }
        return result;
    }

    /// The grid of the partner's values: dotted lines across the plot at the multiples
    /// of the 2-5-10 step of their range, labelled below clear of the right edge.
    void drawbeforebars(lowerframe& frame) override
    {
        platform::Canvas& canvas = frame.canvas();
        const auto step = static_cast<float>(pricegridstep(xmax_ - xmin_));
        canvas.setDrawStyle(platform::LineStyle::Dot);
        for (auto level = static_cast<float>(firstgridprice(xmin_, step)); level < xmax_; level += step) {
            const double x = xof(frame, level);
            canvas.line(x, 0, x, frame.height(), frame.colour(settings::chartline_color));
            if (x < frame.width() - 4 * frame.unit()) {
                frame.text(x, 0, platform::formatNumber(level), settings::chartchar_color);
            }
        }
        canvas.setDrawStyle(platform::LineStyle::Solid);
    }

    /// Pair k's cross, pushed inwards by its half-size at the plot's edges.
    void drawbar(lowerframe& frame, int k) override
    {
        if (k > pairs() || xmax_ == xmin_ || ymax_ == ymin_ || xmin_ == novalue || ymin_ == novalue) {
            return;
        }
        const float x = x_[k];
        const float y = y_[k];
        if (x == novalue || y == novalue) {
            return;
        }
        const double s = frame.slot();
        const double sv = s * (ymax_ - ymin_) / frame.height();
        double dx = 0;
        double dy = 0;
        if (x == xmin_) {
            dx = s;
        }
        if (x == xmax_) {
            dx = -s;
        }
        if (y <= ymin_ + sv) {
            dy = s;
        }
        if (y == ymax_) {
            dy = -s;
        }
        const double cx = xof(frame, x) + dx;
        const double cy = frame.y(y) + dy;
        const platform::Color colour = frame.colour(settings::correlationplot_color);
        frame.canvas().line(cx - s, cy + s, cx + s, cy - s, colour);
        frame.canvas().line(cx - s, cy - s, cx + s, cy + s, colour);
    }

    /// The least-squares line between its ends.
    void drawafterbars(lowerframe& frame) override
    {
        if (!linedrawn_ || settings::correlation_check != 1 || xmax_ == xmin_ || ymax_ == ymin_ ||
            xmin_ == novalue || ymin_ == novalue) {
            return;
        }
        frame.canvas().line(xof(frame, left_[0]), frame.y(left_[1]), xof(frame, right_[0]), frame.y(right_[1]),
                            frame.colour(settings::correlation_color));
    }

private:
    static int pairs() { return settings::correlationplot_number; }

    double xof(const lowerframe& frame, double value) const
    {
        return (value - xmin_) * frame.width() / (xmax_ - xmin_);
    }

    /// α, β and γ at the display end, each call refilling the samples, which are read
    /// right after the last one.
    void takesamples(int lastbar)
    {
        const int n = settings::correlationplot_idouheikin;
        const int m = pairs();
        float alpha = novalue;
        float beta = novalue;
        float gamma = novalue;
        if (const auto source = samplesof(settings::correlationplot_datatype, lastbar)) {
            alpha = source->alpha(n, m, source->offset, -999);
            beta = source->beta(n, m, source->offset, -999);
            gamma = source->gamma(n, m, source->offset, -999);
        } else {
            const std::array<float, 3> values = minutesamples(n, m);
            alpha = values[0];
            beta = values[1];
            gamma = values[2];
        }
        x_.assign(1, 0);
        y_.assign(1, 0);
        for (std::size_t i = 1; i <= indicators::correlationsamplex.size(); ++i) {
            x_.push_back(indicators::correlationsamplex[i]);
            y_.push_back(indicators::correlationsampley[i]);
        }
        alpha_ = moneyof(alpha);
        beta_ = moneyof(beta);
        latestvaluesrecord& latest = chartstate.latestvalues;
        latest.correlationalpha = alpha_;
        latest.correlationbeta = beta_;
        latest.correlationgamma = moneyof(gamma);
    }

    /// The line's ends at the partner's extremes, an end below the lowest value moved
    /// along the line to it; a flat line (β 0) has no such point and is left out.
    void placeline()
    {
        left_ = {xmin_, lineat(alpha_, beta_, xmin_)};
        right_ = {xmax_, lineat(alpha_, beta_, xmax_)};
        for (std::array<float, 2>* end : {&left_, &right_}) {
            if ((*end)[1] >= ymin_) {
                continue;
            }
            if (beta_ == 0) {
                linedrawn_ = false;
                return;
            }
            const auto x = static_cast<float>((ymin_ - platform::moneyToDouble(alpha_)) / platform::moneyToDouble(beta_));
            *end = {x, lineat(alpha_, beta_, x)};
        }
    }

    /// A flat range grows by a tenth of its value each way; 0 to 0 becomes 0 to 100.
    void widenflatrange()
    {
        if (ymax_ == ymin_) {
            const float widening = std::abs(ymax_) / 10;
            ymax_ += widening;
            ymin_ -= widening;
        }
        if (ymax_ == 0 && ymin_ == 0) {
            ymax_ = 100;
        }
    }

    std::vector<float> x_;  // the samples 1 .. m
    std::vector<float> y_;
    Money alpha_ = 0;
    Money beta_ = 0;
    float xmax_ = -9999;
    float xmin_ = 9999;
    float ymax_ = -9999;
    float ymin_ = 9999;
    std::array<float, 2> left_{};   // the line's ends (x, y)
    std::array<float, 2> right_{};
    bool linedrawn_ = true;
};

}  // namespace

void correlationchartdraw(platform::Canvas& pane, int& displayendindex)
{
    correlationchart chart;
    lowerchartdraw(pane, chart, displayendindex);
}

void correlationchartprint(platform::Canvas& page, int& displayendindex)
{
    correlationchart chart;
    lowerchartprint(page, chart, displayendindex);
}

}  // namespace qarn::chart
