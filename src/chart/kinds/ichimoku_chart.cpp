/*
 * Plots five indicator lines, a hatched cloud between the two spans and the daily candles as kind
 * 110 of the lower pane. computevalues fills one array per line and gathers the price range in the
 * same pass; scale returns that range, and drawbar joins neighbouring slots. Each entry point
 * makes a new chart object, which matters because the range is gathered but never reset. The view
 * ahead uses the same class and hands the frame an additional slot count.
 */
#include "chart/kinds/ichimoku_chart.h"

#include <vector>

#include "chart/chart_frame.h"
#include "chart/lower_frame.h"
#include "indicators/ichimoku.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

/// The five lines in the order they are computed, kept and widen the range.
enum line { base, conversion, span1, span2, lagging, linecount };

lowerframestyle ichimokustyle()
{
    lowerframestyle style = patternframestyle();
    style.zerorange = zerorangerule::print;
    return style;
}

class ichimokuchart : public lowerchartkind {
public:
    int code() const override { return 110; }
    std::string title() const override { return "【一目均衡表チャート】"; }
    const lowerframestyle& style() const override
    {
        static const lowerframestyle style = ichimokustyle();
        return style;
    }

    void computevalues(const lowerframe& frame) override
    {
        const int n = frame.count();
        for (std::vector<float>& values : lines_) {
            // Slots count from 1, so the arrays hold one entry more than the window and entry 0
            // stays unused. novalue remains wherever nothing is computed, as for the base line of
            // a slot ahead.
            values.assign(static_cast<std::size_t>(n) + 1, novalue);
        }
        for (int k = n; k >= 1; --k) {
            if (linesshown()) {
                computelines(frame, k);
                // Kept on screen only, so printing leaves the stored values alone. The places
                // follow the enum's order; reordering the enum would change which line a place
                // holds. When slot n lies ahead, the base, conversion and lagging lines enter as
                // novalue.
                if (k == n && !frame.print()) {
                    for (int i = 0; i < linecount; ++i) {
                        chartstate.latestvalues.ichimokulatestvalues[static_cast<std::size_t>(i)] = moneyof(lines_[i][k]);
                    }
                }
            }
            // The bar counts towards the range even when the lines are switched off, so the
            // candles still have a scale.
            range_.takebar(frame.bar(k));
            for (int i = 0; i < linecount && linesshown(); ++i) {
                range_.takevalue(lines_[i][k]);
            }
        }
    }

    /// The range of the shown highs, positive lows and line values.
    lowerscale scale(const lowerframe&) const override { return range_.scale(); }

    std::array<lowerlegend, 2> legends(const lowerframe&) const override { return {}; }

    /// The segments from slot k to the next and the cloud line on their border under
    /// slot k's candle.
    void drawbar(lowerframe& frame, int k) override
    {
        using namespace settings;
        // The segments read slot k + 1, which for the last slot would lie past the end of the
        // arrays.
        if (linesshown() && k < frame.count()) {
            frame.drawsegment(k, lines_[base][k], lines_[base][k + 1], ichimokukijyun_color);
            frame.drawsegment(k, lines_[conversion][k], lines_[conversion][k + 1], ichimokutenkan_color);
            frame.drawsegment(k, lines_[span1][k], lines_[span1][k + 1], ichimokusenkou1_color);
            frame.drawsegment(k, lines_[span2][k], lines_[span2][k + 1], ichimokusenkou2_color);
            drawcloud(frame, k);
            frame.drawsegment(k, lines_[lagging][k], lines_[lagging][k + 1], ichimokuchikou_color);
        }
        // Outside the condition, so the candle is also drawn at the last slot and with the lines
        // off.
        frame.drawcandle(k);
    }

private:
    static bool linesshown() { return settings::ichimoku_check == 1; }

    /// The five values at slot k; a slot ahead has only the leading spans.
    void computelines(const lowerframe& frame, int k)
    {
        using namespace settings;
        const int offset = frame.offset(k);
        if (!frame.isahead(k)) {
            lines_[base][k] = indicators::ichimokulinedaily(ichimokukijyun_number, offset, -999);
            lines_[conversion][k] = indicators::ichimokulinedaily(ichimokutenkan_number, offset, -999);
        }
        // Both spans are handed ichimokusenkou1_number, the same setting the view ahead uses as
        // its count of added slots. Giving span 2 a shift of its own would mean revisiting that
        // count.
        lines_[span1][k] = indicators::leadingspan1daily(ichimokukijyun_number, ichimokutenkan_number,
                                                         ichimokusenkou1_number, offset, -999);
        lines_[span2][k] = indicators::leadingspan2daily(ichimokusenkou2_number, ichimokusenkou1_number, offset, -999);
        if (!frame.isahead(k)) {
            lines_[lagging][k] = indicators::laggingspandaily(ichimokuchikou_number, offset, -999);
        }
    }

    /// One vertical line at the border after slot k between the spans' midpoints there, in
    /// the colour of the span on top (span 1 when they are equal).
    void drawcloud(lowerframe& frame, int k)
    {
        const std::vector<float>& first = lines_[span1];
        const std::vector<float>& second = lines_[span2];
        // The border value needs both neighbours of both spans; averaging with the novalue mark
        // would give a meaningless height.
        if (first[k] == novalue || first[k + 1] == novalue || second[k] == novalue || second[k + 1] == novalue) {
            return;
        }
        // The border lies midway between two centres, so the mean of the two values is where the
        // segment crosses it. With slots 10 wide and k = 3 the centres are 25 and 35 and x is 30;
        // a span going from 100 to 110 is met at 105.
        const double x = k * frame.slot();
        // The colour goes by the values at slot k, not by the midpoints the line is drawn between.
        const std::int32_t colour = first[k] >= second[k] ? settings::ichimokusenkou1_color : settings::ichimokusenkou2_color;
        frame.canvas().line(x, frame.y((first[k] + first[k + 1]) / 2), x, frame.y((second[k] + second[k + 1]) / 2),
                            frame.colour(colour));
    }

    std::array<std::vector<float>, linecount> lines_;
    pricerange range_;
};

}  // namespace

void ichimokuchartdraw(platform::Canvas& pane, int& displayendindex)
{
    ichimokuchart chart;
    lowerchartdraw(pane, chart, displayendindex);
}

void ichimokuchartprint(platform::Canvas& page, int& displayendindex)
{
    ichimokuchart chart;
    lowerchartprint(page, chart, displayendindex);
}

void ichimokuchartaheaddraw(platform::Canvas& pane, int& displayendindex)
{
    // The fourth argument adds the slots ahead for this drawing; displayendindex itself is not
    // written here.
    ichimokuchart chart;
    lowerchartdraw(pane, chart, displayendindex, settings::ichimokusenkou1_number);
}

}  // namespace qarn::chart
