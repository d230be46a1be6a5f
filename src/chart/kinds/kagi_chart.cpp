/*
 * Draws the kagi line as a staircase over the shown bars, as kind 100 of the lower pane.
 * computevalues has the indicator fill one level per bar and count the turns, then gathers the
 * price range from the bars themselves. scale, legends and drawbar read those results, so they
 * depend on it having run. The range and the data flag only ever widen or turn true, and a new
 * chart object per drawing gives them their starting values.
 */
#include "chart/kinds/kagi_chart.h"

#include <algorithm>

#include "chart/lower_frame.h"
#include "indicators/kagi.h"
#include "platform/table.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

lowerframestyle kagistyle()
{
    lowerframestyle style;
    style.printtopmargin = 0;
    style.labelwidth = 8;
    style.printgridreachestop = false;
    style.gridlabels = scalelabelform::nearest;
    style.endlabels = scalelabelform::nearest;
    style.legendalignment = captionalignment::centre;
    style.widenflatrange = true;
    return style;
}

class kagichart : public lowerchartkind {
public:
    int code() const override { return 100; }
    std::string title() const override { return "【かぎ足チャート】"; }
    const lowerframestyle& style() const override
    {
        static const lowerframestyle style = kagistyle();
        return style;
    }

    void computevalues(const lowerframe& frame) override
    {
        const int n = frame.count();
        // With the line off levels_ stays unfilled, and drawbar must test lineshown() before it
        // reads a level. The stored turn count then also keeps its earlier value.
        if (lineshown()) {
            // The builder's window ends at the display end plus the offset.
            turns_ = indicators::kagiturncountdaily(n, settings::key_teiritu, frame.lastbar() - store::displayendindex,
                                                    levels_, -999);
            // Printing leaves the count kept from the screen untouched.
            if (!frame.print()) {
                chartstate.latestvalues.kagilastturncount = platform::Money{turns_} * platform::moneyScale;
            }
        }
        // The range comes from highs and lows, not from the kagi levels, so the scale is the same
        // with the line on or off.
        for (int k = 1; k <= n; ++k) {
            const store::dailybar& bar = frame.bar(k);
            highest_ = std::max(highest_, bar.high);
            // A low of 0 or less is passed over, or a bar without prices would pull the bottom of
            // the scale down to 0.
            if (bar.low > 0 && bar.low < lowest_) {
                lowest_ = bar.low;
            }
            withdata_ = withdata_ || !bar.empty();
        }
    }

    /// The range of the shown highs and lows; a window without data has no scale at all.
    lowerscale scale(const lowerframe&) const override
    {
        // With no positive low in the window lowest_ is still 1e9 and lies above highest_, which
        // this test catches as well. The true flag marks the scale as empty, so the 1 and 0 are
        // mere placeholders.
        if (!withdata_ || lowest_ > highest_) {
            return {1, 0, 0, true};
        }
        return {highest_, lowest_};
    }

    std::array<lowerlegend, 2> legends(const lowerframe&) const override
    {
        // The colour is set even when the text stays empty. A shown legend reads, for 3 percent
        // and 4 turns, "かぎ足：3%  転換数：4".
        lowerlegend legend{"", settings::key_color};
        if (lineshown() && settings::current_check == 1) {
            legend.text = "かぎ足：" + std::to_string(settings::key_teiritu) + "%" + "  転換数：" + std::to_string(turns_);
        }
        return {legend, lowerlegend{}};
    }

    /// The horizontal stroke from bar k's centre to the next one's at bar k's level, and
    /// the vertical stroke there up or down to the next level.
    void drawbar(lowerframe& frame, int k) override
    {
        // The order of the tests matters: the level is looked up only once the line is known to be
        // on and a next bar to exist.
        if (!lineshown() || k >= frame.count() || levels_[k] == novalue) {
            return;
        }
        const platform::Color colour = frame.colour(settings::key_color);
        const double x = frame.centre(k + 1);
        const double level = frame.y(levels_[k]);
        frame.canvas().line(frame.centre(k), level, x, level, colour);
        // Levels 500, 500, 530 give a flat stroke from bar 1 to bar 2, then another at 500 to bar
        // 3's centre and a rise to 530 there. If the next level is novalue, the flat stroke stands
        // alone.
        if (levels_[k + 1] != novalue && levels_[k + 1] != levels_[k]) {
            frame.canvas().line(x, level, x, frame.y(levels_[k + 1]), colour);
        }
    }

private:
    static bool lineshown() { return settings::key_check == 1; }

    platform::Table<float> levels_;
    int turns_ = 0;
    float highest_ = -999;
    // Starts far above the prices so that the first positive low replaces it, as -999 does from
    // below for the high.
    float lowest_ = 1e9;
    bool withdata_ = false;
};

}  // namespace

void kagichartdraw(platform::Canvas& pane, int& displayendindex)
{
    kagichart chart;
    lowerchartdraw(pane, chart, displayendindex);
}

void kagichartprint(platform::Canvas& page, int& displayendindex)
{
    kagichart chart;
    lowerchartprint(page, chart, displayendindex);
}

}  // namespace qarn::chart
