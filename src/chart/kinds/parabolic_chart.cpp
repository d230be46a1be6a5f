/*
 * Computes the stop-and-reverse value of each shown bar, sorts the stretches between neighbouring
 * bars into buy, sell or none, and draws them with the candles. computevalues fills the values,
 * sides and range that the scale and the bar drawing rely on. The captions instead read the shared
 * chart state, which only a screen drawing updates.
 */
#include "chart/kinds/parabolic_chart.h"

#include <vector>

#include "chart/chart_frame.h"
#include "chart/lower_frame.h"
#include "indicators/parabolic.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

/// Where the segment from a bar to the next runs.
enum class sarside { none, buy, sell };

lowerframestyle parabolicstyle()
{
    lowerframestyle style = patternframestyle();
    style.zerorange = zerorangerule::print;
    return style;
}

class parabolicchart : public lowerchartkind {
public:
    int code() const override { return 160; }
    std::string title() const override { return "【パラボリック】"; }
    const lowerframestyle& style() const override
    {
        // Built on the first call and kept, so the returned reference stays valid.
        static const lowerframestyle style = parabolicstyle();
        return style;
    }

    void computevalues(const lowerframe& frame) override
    {
        const int n = frame.count();
        sar_.assign(static_cast<std::size_t>(n) + 1, novalue);
        for (int k = n; k >= 1; --k) {
            sar_[k] = indicators::sardaily(frame.offset(k), -999);
            range_.takebar(frame.bar(k));
            range_.takevalue(sar_[k]);
        }
        sides_.assign(static_cast<std::size_t>(n) + 1, sarside::none);
        // A separate pass, because each side needs the value of the following bar as well; the
        // last bar has no successor and stays at none.
        for (int k = 1; k < n; ++k) {
            sides_[k] = side(frame, k);
        }
        if (!frame.print()) {
            keepnewestsegments(n);
        }
    }

    /// The range of the shown highs, positive lows and SAR values.
    lowerscale scale(const lowerframe&) const override { return range_.scale(); }

    /// "SARB:" and "SARS:" with the values of the last screen drawing.
    std::array<lowerlegend, 2> legends(const lowerframe&) const override
    {
        std::array<lowerlegend, 2> result{lowerlegend{"", settings::chartup_color},
                                          lowerlegend{"", settings::chartdown_color}};
        if (settings::current_check == 1) {
            result[0].text = "SARB:" + pricelabel(chartstate.latestvalues.sarbvalue, 3);
            result[1].text = "SARS:" + pricelabel(chartstate.latestvalues.sarsvalue, 3);
        }
        return result;
    }

    void drawbar(lowerframe& frame, int k) override
    {
        // The count is tested first, as the segment reads slot k + 1. The candle is drawn even
        // where there is no segment, and after it.
        if (k < frame.count() && sides_[k] != sarside::none) {
            frame.drawsegment(k, sar_[k], sar_[k + 1],
                              sides_[k] == sarside::buy ? settings::chartup_color : settings::chartdown_color);
        }
        frame.drawcandle(k);
    }

private:
    /// The sell side when the SAR stands above both bars' highs, the buy side when below
    /// both lows, strictly; else no segment.
    sarside side(const lowerframe& frame, int k) const
    {
        // Without this test a missing value would be compared as if it were a price.
        if (sar_[k] == novalue || sar_[k + 1] == novalue) {
            return sarside::none;
        }
        const store::dailybar& bar = frame.bar(k);
        const store::dailybar& next = frame.bar(k + 1);
        // Both ends must agree. With highs 100 and 104, lows 96 and 99 and SAR values 105 and 95,
        // the sell test fails at 104 against 95 and the buy test at 96 against 105, which leaves
        // the gap of a reversal.
        if (bar.high < sar_[k] && next.high < sar_[k + 1]) {
            return sarside::sell;
        }
        if (bar.low > sar_[k] && next.low > sar_[k + 1]) {
            return sarside::buy;
        }
        return sarside::none;
    }

    /// The SAR at the end of each side's newest segment, -999 for a side without one.
    void keepnewestsegments(int n) const
    {
        latestvaluesrecord& latest = chartstate.latestvalues;
        // Both are cleared first, so that a side absent from this window does not keep the value
        // of an earlier drawing.
        latest.sarbvalue = novaluemoney;
        latest.sarsvalue = novaluemoney;
        // Going forward, later segments overwrite earlier ones. With 6 bars, buy segments at 2 and
        // 3 and a sell segment at 5, the buy value is that of bar 4 and the sell value that of bar
        // 6.
        for (int k = 1; k < n; ++k) {
            if (sides_[k] == sarside::buy) {
                latest.sarbvalue = moneyof(sar_[k + 1]);
            } else if (sides_[k] == sarside::sell) {
                latest.sarsvalue = moneyof(sar_[k + 1]);
            }
        }
    }

    // Indexed by bar number from 1, like the sides; slot 0 is unused.
    std::vector<float> sar_;
    std::vector<sarside> sides_;
    pricerange range_;
};

}  // namespace

void parabolicchartdraw(platform::Canvas& pane, int& displayendindex)
{
    parabolicchart chart;
    lowerchartdraw(pane, chart, displayendindex);
}

void parabolicchartprint(platform::Canvas& page, int& displayendindex)
{
    parabolicchart chart;
    lowerchartprint(page, chart, displayendindex);
}

}  // namespace qarn::chart
