#include "chart/kinds/volumeprice_chart.h"

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/lower_frame.h"
#include "indicators/volumes.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

constexpr std::int32_t nobox = -999;

lowerframestyle volumepricestyle()
{
    lowerframestyle style = patternframestyle();
    style.zerorange = zerorangerule::print;
    style.monthlines = false;
    style.legendalignment = captionalignment::centre;
    return style;
}

class volumepricechart : public lowerchartkind {
public:
    int code() const override { return 130; }
    std::string title() const override { return "【出来高対応チャート】"; }
    const lowerframestyle& style() const override
    {
        static const lowerframestyle style = volumepricestyle();
        return style;
    }

    void computevalues(const lowerframe& frame) override
    {
        const int n = frame.count();
        float total = 0;
        for (int k = 1; k <= n; ++k) {
            if (!frame.bar(k).empty()) {
                total += frame.bar(k).volume;
                ++withdata_;
            }
        }
        widths_.reset(static_cast<std::size_t>(n));
        for (int k = n; k >= 1; --k) {
            const store::dailybar& bar = frame.bar(k);
            widths_[k] = nobox;
            if (!bar.empty() && total > 0) {
                // A day holding most of a wide window's volume is wider than 16 bits hold.
                widths_[k] = static_cast<std::int32_t>(
                    platform::roundHalfEven(frame.slot() * withdata_ / total * bar.volume));
            }
            range_.takebar(bar);
        }
        share_ = n > 0 ? indicators::volumesharedaily(n, frame.offset(n), -999) : -999;
        if (!frame.print()) {
            chartstate.volumepricewidths = widths_;
            chartstate.latestvalues.volumepricelastshare = moneyof(share_);
        }
    }

    /// The range of the shown highs and positive lows; a window without a low above 0 has
    /// no scale.
    lowerscale scale(const lowerframe&) const override { return range_.scale(); }

    std::array<lowerlegend, 2> legends(const lowerframe&) const override
    {
        lowerlegend legend{"", settings::chartup_color};
        if (settings::current_check == 1) {
            legend.text = "出来高比率：" + pricelabel(moneyof(share_), 3);
        }
        return {legend, lowerlegend{}};
    }

    /// Bar k's box after the boxes before it, which start after the room of the bars
    /// without data, and the month line at its right edge.
    void drawbar(lowerframe& frame, int k) override
    {
        const double x0 = (frame.count() - withdata_) * frame.slot();
        if (widths_[k] != nobox) {
            left_ = static_cast<long long>(platform::roundHalfEven(edge_));
            edge_ += widths_[k];
        }
        const store::dailybar& bar = frame.bar(k);
        if (bar.empty()) {
            return;
        }
        if (k < frame.count() && frame.monthchangesafter(k)) {
            drawmonthline(frame, x0 + edge_, frame.bar(k + 1).date);
        }
        drawbox(frame, bar, x0 + static_cast<double>(left_), x0 + edge_);
    }

private:
    /// The month line with its label where the label keeps clear of the right edge and
    /// more than 3 units right of the label before it (and right of the pane's left edge).
    void drawmonthline(lowerframe& frame, double x, platform::DateTime date)
    {
        const double unit = frame.unit();
        const bool clear = !labelwritten_ || x > static_cast<double>(lastlabel_) + 3 * unit;
        const bool labelled = x < frame.width() - 3 * unit && clear && x > static_cast<double>(lastlabel_);
        frame.drawmonthline(x, date, labelled);
        if (labelled) {
            lastlabel_ = static_cast<long long>(platform::roundHalfEven(x));
            labelwritten_ = true;
        }
    }

    /// A falling day filled in the falling colour; any other day outlined in the rising
    /// colour, filled as the candles' rising bodies are.
    static void drawbox(lowerframe& frame, const store::dailybar& bar, double left, double right)
    {
        platform::Canvas& canvas = frame.canvas();
        const double low = frame.y(bar.low);
        const double high = frame.y(bar.high);
        if (bar.open > bar.close) {
            canvas.filledBox(left, low, right, high, frame.colour(settings::chartdown_color));
            return;
        }
        const platform::Color up = frame.colour(settings::chartup_color);
        if (risingbodyfilled(frame.print(), chartstate.printincolour)) {
            canvas.filledBox(left, low, right, high, up);
        } else {
            canvas.box(left, low, right, high, up);
        }
    }

    platform::Table<std::int32_t> widths_;
    int withdata_ = 0;
    float share_ = -999;
    pricerange range_;
    double edge_ = 0;     // the right edge of the boxes placed so far, from the data area's left
    long long left_ = 0;  // the current box's left edge, as a whole number
    long long lastlabel_ = 0;  // where the last month label stands, 0 before the first
    bool labelwritten_ = false;
};

}  // namespace

void volumepricechartdraw(platform::Canvas& pane, int& displayendindex)
{
    volumepricechart chart;
    lowerchartdraw(pane, chart, displayendindex);
}

void volumepricechartprint(platform::Canvas& page, int& displayendindex)
{
    volumepricechart chart;
    lowerchartprint(page, chart, displayendindex);
}

}  // namespace qarn::chart
