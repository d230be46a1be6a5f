/*
 * Works out a moving average and up to three pairs of bands for each shown bar, then draws them as
 * line segments with the candles. computevalues has to run first: it fills the value rows and the
 * price range that drawbar and scale read, and leaves the newest bar's values in chartstate. The
 * order of drawnlines ties the parts together, since a line's position there is also its row of
 * values. Settings decide which pairs are computed, drawn and counted in the range.
 */
#include "chart/kinds/bollinger_chart.h"

#include <vector>

#include "chart/chart_frame.h"
#include "chart/lower_frame.h"
#include "indicators/averages.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

lowerframestyle bollingerstyle()
{
    lowerframestyle style = patternframestyle();
    style.zerorange = zerorangerule::always;
    return style;
}

/// One line: the middle (pair 0) or a band of pair 1 to 3, above (side 1) or below (-1).
struct bollingerline {
    int pair;
    int side;
};

/// The lines in the order they are drawn.
constexpr std::array<bollingerline, 7> drawnlines{
    {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {1, -1}, {2, -1}, {3, -1}}};

bool pairshown(int pair)
{
    using namespace settings;
    const std::array<std::uint8_t, 4> checks{bollinger_check, bollinger_check1, bollinger_check2, bollinger_check3};
    return checks[static_cast<std::size_t>(pair)] == 1;
}

std::int32_t paircolour(int pair)
{
    using namespace settings;
    const std::array<std::int32_t, 4> colours{bollinger_color, bollingerhensa1_color, bollingerhensa2_color,
                                              bollingerhensa3_color};
    return colours[static_cast<std::size_t>(pair)];
}

platform::Money& latestvalue(const bollingerline& line)
{
    // Hands back a reference so that computevalues can write through it. Pair 0 ignores the side;
    // pairs 1 to 3 use elements 0 to 2, so {3, -1} is bollingerlastlower[2].
    latestvaluesrecord& latest = chartstate.latestvalues;
    if (line.pair == 0) {
        return latest.bollingerlastmiddle;
    }
    auto& side = line.side > 0 ? latest.bollingerlastupper : latest.bollingerlastlower;
    return side[static_cast<std::size_t>(line.pair - 1)];
}

class bollingerchart : public lowerchartkind {
public:
    int code() const override { return 150; }
    std::string title() const override { return "【ボリンジャーバンド】"; }
    const lowerframestyle& style() const override
    {
        static const lowerframestyle style = bollingerstyle();
        return style;
    }

    void computevalues(const lowerframe& frame) override
    {
        const int n = frame.count();
        for (std::vector<float>& values : values_) {
            // One element more than there are bars lets the bar number 1 to n be the index;
            // element 0 stays unused. A pair that is switched off keeps novalue throughout.
            values.assign(static_cast<std::size_t>(n) + 1, novalue);
        }
        const int widest = widestpair();
        for (int k = n; k >= 1; --k) {
            for (int pair = 0; pair <= 3; ++pair) {
                if (!pairshown(pair)) {
                    continue;
                }
                const indicators::bandpair sides = pairvalues(pair, frame.offset(k));
                values_[index(pair, 1)][k] = sides.above;
                values_[index(pair, -1)][k] = sides.below;
                // Bar n is the last one shown. A hidden pair skips this step, so its entry in
                // chartstate keeps whatever it held before.
                if (k == n) {
                    latestvalue({pair, 1}) = moneyof(sides.above);
                    latestvalue({pair, -1}) = moneyof(sides.below);
                }
            }
            range_.takebar(frame.bar(k));
            // The widest pair encloses the narrower ones, so it alone is enough for the range.
            // With nothing shown widest is -1, which index() cannot turn into a row.
            if (widest >= 0) {
                range_.takeabove(values_[index(widest, 1)][k]);
                range_.takebelow(values_[index(widest, -1)][k]);
            }
        }
    }

    /// The range of the shown highs, positive lows and the widest lines shown.
    lowerscale scale(const lowerframe&) const override { return range_.scale(); }

    std::array<lowerlegend, 2> legends(const lowerframe&) const override { return {}; }

    void drawbar(lowerframe& frame, int k) override
    {
        // Each segment runs from bar k to bar k + 1, so the last bar starts none and gets just its
        // candle.
        if (k < frame.count()) {
            for (std::size_t i = 0; i < drawnlines.size(); ++i) {
                if (pairshown(drawnlines[i].pair)) {
                    frame.drawsegment(k, values_[i][k], values_[i][k + 1], paircolour(drawnlines[i].pair));
                }
            }
        }
        frame.drawcandle(k);
    }

private:
    /// Both lines of a pair at the offset, the middle line on both sides of pair 0.
    static indicators::bandpair pairvalues(int pair, int offset)
    {
        const int n = settings::bollinger_number;
        if (pair == 0) {
            const float middle = indicators::movingaveragedaily(n, offset, -999);
            // Giving the middle line twice lets computevalues treat pair 0 like a band pair; both
            // sides land in the same row.
            return {middle, middle};
        }
        return indicators::bollingerbandpairdaily(n, pair, offset, -999);
    }

    /// The widest pair shown, 0 the middle line alone, -1 nothing.
    static int widestpair()
    {
        for (int pair = 3; pair >= 0; --pair) {
            if (pairshown(pair)) {
                return pair;
            }
        }
        return -1;
    }

    /// The row of a line in drawnlines (the middle line is both sides of pair 0).
    static std::size_t index(int pair, int side)
    {
        if (pair == 0) {
            return 0;
        }
        // Upper bands are rows 1 to 3 and lower bands rows 4 to 6: pair 2 below gives 2 + 3 = 5,
        // which is {2, -1} in drawnlines.
        return static_cast<std::size_t>(side > 0 ? pair : pair + 3);
    }

    std::array<std::vector<float>, drawnlines.size()> values_;
    // computevalues adds to this range without clearing it, so a chart object serves one drawing
    // or printing; both functions below make a new one for each call.
    pricerange range_;
};

}  // namespace

void bollingerchartdraw(platform::Canvas& pane, int& displayendindex)
{
    bollingerchart chart;
    lowerchartdraw(pane, chart, displayendindex);
}

void bollingerchartprint(platform::Canvas& page, int& displayendindex)
{
    bollingerchart chart;
    lowerchartprint(page, chart, displayendindex);
}

}  // namespace qarn::chart
