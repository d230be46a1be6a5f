/*
 * Plots each shown bar as a point, its volume average across and its price average up, and joins
 * neighbouring points. computevalues() fills both series and widens two raw ranges. The price
 * range reaches the frame through scale(), while drawbeforebars() repairs the volume range into
 * volumeview_, which xof() needs for every horizontal position. The values must therefore be
 * computed first, and the volume grid drawn before the curve. With the chart's setting off, both
 * ranges become 0 to 100 and no curve or legend text appears.
 */
#include "chart/kinds/reversewatch_chart.h"

#include <algorithm>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/lower_frame.h"
#include "indicators/averages.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

using Money = platform::Money;

lowerframestyle reversewatchstyle()
{
    lowerframestyle style = patternframestyle();
    style.widenflatrange = false;  // the kind repairs its two ranges itself
    style.monthlines = false;
    style.printtopmargin = 0.5;
    style.printendlabels = scalelabelform::truncated;
    style.printlegendjoin = "          ";
    return style;
}

/// A range of averages as money: its high and its low.
struct moneyrange {
    // The high starts at 0 and the low far above real values, so the first positive value sets
    // both. A range that took nothing still has a high of 0, which is how repaired() recognises
    // it.
    Money high = 0;
    Money low = 99999999 * platform::moneyScale;

    void take(float value)
    {
        // A bar without an average must leave the range alone, or the marker would count as a
        // price or volume.
        if (value == novalue) {
            return;
        }
        high = std::max(high, moneyof(value));
        low = std::min(low, moneyof(value));
    }
    /// A single value widened by a tenth each way; an empty or switched-off range 0 to 100.
    moneyrange repaired(bool computed) const
    {
        // Works on a copy, so the raw range stays as taken and each call starts from the same
        // values. A flat range at 50 becomes 55 to 45.
        moneyrange result = *this;
        if (result.high == result.low) {
            result.high += static_cast<Money>(platform::roundHalfEven(result.high / 10.0));
            result.low -= static_cast<Money>(platform::roundHalfEven(result.low / 10.0));
        }
        // Comes after the widening because a flat range at 0 gains nothing from a tenth of itself.
        // Its high is still 0 here, so it ends as 0 to 100.
        if (!computed || result.high == 0) {
            result = {100 * platform::moneyScale, 0};
        }
        return result;
    }
    double highvalue() const { return platform::moneyToDouble(high); }
    double lowvalue() const { return platform::moneyToDouble(low); }
};

/// The volume grid's step: the price grid's, except that a range below 5 up to a high of
/// 10 takes the tenth power that shows its decimals.
double reversewatchvolumestep(double range, double high)
{
    // A range of 3 with a high of 8 gives a step of 1, and a range of 0.04 with a high of 0.08
    // gives 0.01. With a high of 12 the price grid's rule decides, however small the range is.
    if (range >= 5 || high > 10) {
        return pricegridstep(range);
    }
    if (high <= 0.01) {
        return 0.001;
    }
    if (high <= 0.1) {
        return 0.01;
    }
    return high <= 1 ? 0.1 : 1;
}

class reversewatchchart : public lowerchartkind {
public:
    int code() const override { return 140; }
    std::string title() const override { return "【逆ウォッチチャート】"; }
    const lowerframestyle& style() const override
    {
        static const lowerframestyle style = reversewatchstyle();
        return style;
    }

    void computevalues(const lowerframe& frame) override
    {
        const int n = frame.count();
        // Points are numbered from 1 to n as the frame numbers its bars, so element 0 is unused.
        prices_.assign(static_cast<std::size_t>(n) + 1, novalue);
        volumes_.assign(static_cast<std::size_t>(n) + 1, novalue);
        // Leaves before the latest values are touched, so with the chart off they keep what was
        // stored earlier. legends() tests the same setting and does not show them.
        if (!computed()) {
            return;
        }
        const int period = settings::reverse_number;
        for (int k = n; k >= 1; --k) {
            prices_[k] = indicators::movingaveragedaily(period, frame.offset(k), -999);
            volumes_[k] = indicators::volumeaveragedaily(period, frame.offset(k), -999);
            pricerange_.take(prices_[k]);
            volumerange_.take(volumes_[k]);
        }
        chartstate.latestvalues.reversewatchlastki = moneyof(prices_[n]);
        chartstate.latestvalues.reversewatchlastdi = moneyof(volumes_[n]);
    }

    lowerscale scale(const lowerframe&) const override
    {
        const moneyrange prices = pricerange_.repaired(computed());
        return {prices.highvalue(), prices.lowvalue()};
    }

    std::array<lowerlegend, 2> legends(const lowerframe&) const override
    {
        std::array<lowerlegend, 2> result{lowerlegend{"", settings::reverse_color},
                                          lowerlegend{"", settings::reverse_color}};
        if (computed() && settings::current_check == 1) {
            const std::string period = std::to_string(settings::reverse_number);
            result[0].text = "KI" + period + ":" + pricelabel(chartstate.latestvalues.reversewatchlastki, 3);
            result[1].text = "DI" + period + ":" + pricelabel(chartstate.latestvalues.reversewatchlastdi, 3);
        }
        return result;
    }

    /// The volume grid: dotted lines across the plot, labelled below it where the label
    /// keeps clear of the right edge.
    void drawbeforebars(lowerframe& frame) override
    {
        // Must be set before any call of xof(), here and later in drawbar().
        volumeview_ = volumerange_.repaired(computed());
        const double high = volumeview_.highvalue();
        const double low = volumeview_.lowvalue();
        const Money step = moneyof(reversewatchvolumestep(high - low, high));
        const platform::Color line = frame.colour(settings::chartline_color);
        frame.canvas().setDrawStyle(platform::LineStyle::Dot);
        // The bound is strict, so a grid value equal to the high, which would fall on the right
        // edge, gets no line.
        for (Money value = moneyof(firstgridprice(low, platform::moneyToDouble(step))); value < volumeview_.high;
             value += step) {
            const double x = xof(frame, platform::moneyToDouble(value));
            frame.canvas().line(x, 0, x, frame.height(), line);
            if (x < frame.width() - 4 * frame.unit()) {
                frame.text(x, 0, platform::formatNumber(platform::moneyToDouble(value)), settings::chartchar_color);
            }
        }
        frame.canvas().setDrawStyle(platform::LineStyle::Solid);
    }

    /// The curve's segment from point k to the next, and the "×" after the last one.
    void drawbar(lowerframe& frame, int k) override
    {
        // A point lacking either its own or the next average breaks the curve. Only the prices are
        // tested, not the volumes.
        if (!computed() || k >= frame.count() || prices_[k] == novalue || prices_[k + 1] == novalue) {
            return;
        }
        const double x = xof(frame, volumes_[k + 1]);
        const double y = frame.y(prices_[k + 1]);
        frame.canvas().line(xof(frame, volumes_[k]), frame.y(prices_[k]), x, y, frame.colour(settings::reverse_color));
        // With 60 bars this is reached at k = 59. The mark belongs to the last segment, so it is
        // left out when that segment is.
        if (k + 1 == frame.count()) {
            frame.text(x, y, "×", settings::chartchar_color);
        }
    }

private:
    static bool computed() { return settings::reverse_check == 1; }

    double xof(const lowerframe& frame, double volume) const
    {
        // With a view from 100 to 300 on a plot 400 wide, a volume of 150 lies at 50 * 400 / 200 =
        // 100.
        const double low = volumeview_.lowvalue();
        return (volume - low) * frame.width() / (volumeview_.highvalue() - low);
    }

    std::vector<float> prices_;
    std::vector<float> volumes_;
    moneyrange pricerange_;
    moneyrange volumerange_;
    moneyrange volumeview_;
};

}  // namespace

void reversewatchchartdraw(platform::Canvas& pane, int& displayendindex)
{
    // A new object for each drawing, because the ranges only ever widen and must start empty.
    reversewatchchart chart;
    lowerchartdraw(pane, chart, displayendindex);
}

void reversewatchchartprint(platform::Canvas& page, int& displayendindex)
{
    reversewatchchart chart;
    lowerchartprint(page, chart, displayendindex);
}

}  // namespace qarn::chart
