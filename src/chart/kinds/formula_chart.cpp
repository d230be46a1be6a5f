/*
 * Draws and prints the original charts 810, 820 and 830, which plot formula lines over the daily
 * bars and, where the chart's setting asks for it, candles. originalchart binds a code to its
 * settings by pointer, and formulachart wraps the result for the lower frame. computevalues
 * evaluates the formulas for the whole window and settles the axis; scale and drawbar read what it
 * left, so it has to run before them. A chart object lives for one drawing, while the resolver
 * held by formulachartterms and the latest values in chartstate outlive it.
 */
#include "chart/kinds/formula_chart.h"

#include <algorithm>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/formula_lines.h"
#include "chart/lower_frame.h"
#include "common/text_split.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

/// One original chart: its lines and the keys of its title, scale mode and candles.
struct originalkind {
    int code;
    // The title, scale mode and candle flag are pointers to the settings themselves, so they are
    // read when used and not when the kind is built.
    const std::string* titlekey;
    const char* defaulttitle;
    const std::uint8_t* scalemode;
    const std::uint8_t* candles;
    std::vector<formulaline> lines;
};

// The references are kept as addresses in the result, so the arguments must be objects that
// outlive the line, as the settings do; a temporary would leave a dangling pointer.
formulaline originalline(const std::uint8_t& check, const std::string& item, const std::string& formula,
                         const std::int32_t& colour, int number)
{
    return {&check, &item, &formula, &colour,
            &chartstate.latestvalues.formulalatest.at(static_cast<std::size_t>(number - 1))};
}

originalkind originalchart(int code)
{
    using namespace settings;
    // The numbers run on across the charts, 1 and 2, 3 and 4, 5 to 7, so that no two lines share a
    // place for their latest value.
    switch (code) {
    case 810:
        return {810, &original_title, "【オリジナルチャート】", &originalmaxminid, &original_daychart_check,
                {originalline(original1_check, original1_koumoku, original1_analysis, original1_color, 1),
                 originalline(original2_check, original2_koumoku, original2_analysis, original2_color, 2)}};
    case 820:
        return {820, &original_title2, "【オリジナルチャート２】", &originalmaxminid2, &original_daychart_check2,
                {originalline(original3_check, original3_koumoku, original3_analysis, original3_color, 3),
                 originalline(original4_check, original4_koumoku, original4_analysis, original4_color, 4)}};
    // An unknown code ends here too and reports itself as 830 through code().
    default:
        return {830, &original_title3, "【オリジナルチャート３】", &originalmaxminid3, &original_daychart_check3,
                {originalline(original5_check, original5_koumoku, original5_analysis, original5_color, 5),
                 originalline(original6_check, original6_koumoku, original6_analysis, original6_color, 6),
                 originalline(original7_check, original7_koumoku, original7_analysis, original7_color, 7)}};
    }
}

class formulachart : public lowerchartkind {
public:
    explicit formulachart(int code) : kind_(originalchart(code)) {}

    int code() const override { return kind_.code; }
    std::string title() const override
    {
        return kind_.titlekey->empty() ? kind_.defaulttitle : "【" + common::textbeforeblank(*kind_.titlekey) + "】";
    }
    const lowerframestyle& style() const override { return style_; }

    void computevalues(const lowerframe& frame) override
    {
        formula::EvaluationContext context;
        // Without a resolver set, the context keeps the one it was constructed with.
        if (formulachartterms() != nullptr) {
            context.resolver = formulachartterms();
        }
        // Entry n of series_.values and series_.ok belongs to kind_.lines[n]; drawbar relies on
        // this shared order.
        series_ = formulabarpass(kind_.lines, store::dailybars, store::newestdayindex, frame.lastbar(), frame.count(), candleson(), context);
        axis_ = series_.lineunion();
        const bool anyon = anylineon();
        applyscalemode(*kind_.scalemode, candleson(), anyon, axis_, series_.candles);
        // Decided before rangefinish touches the candles' range, so that the emptiness test sees
        // the range as applyscalemode left it.
        candlesshown_ = candleson() && !series_.candles.empty();
        rangefinish(series_.candles);
        rangefinish(axis_);
        // Placed after the finishing so that it replaces whatever axis came out: with no line on
        // the scale is 100 to -100, even when candles are shown.
        if (!anyon) {
            axis_ = {.max = 100 * platform::moneyScale, .min = -100 * platform::moneyScale};
        }
    }

    lowerscale scale(const lowerframe&) const override
    {
        // The step is given explicitly, since a step of 0 would make the frame choose its own.
        return {platform::moneyToDouble(axis_.max), platform::moneyToDouble(axis_.min),
                gridstepfind(axis_.max, axis_.min).step};
    }

    std::array<lowerlegend, 2> legends(const lowerframe&) const override
    {
        std::array<lowerlegend, 2> result;
        for (std::size_t i = 0; i < 2; ++i) {
            const formulaline& line = kind_.lines[i];
            result[i].colour = *line.colour;
            // A line that is off still passes its colour, but its empty text keeps the legend from
            // showing.
            if (line.on() && settings::current_check == 1) {
                result[i].text = *line.itemname + ":" + platform::formatNumber(platform::moneyToDouble(*line.latest));
            }
        }
        return result;
    }

    void drawbar(lowerframe& frame, int k) override
    {
        const auto p = static_cast<std::size_t>(k);
        // A segment reads slot k + 1, so the last bar starts none: with 60 bars the final segment
        // is drawn at k = 59.
        for (std::size_t n = 0; n < kind_.lines.size() && k < frame.count(); ++n) {
            // Only the starting bar's flag counts: a segment into a failed bar runs down to
            // its 0.
            if (kind_.lines[n].on() && series_.ok[n][p]) {
                frame.canvas().line(frame.centre(k), frame.y(platform::moneyToDouble(series_.values[n][p])),
                                    frame.centre(k + 1), frame.y(platform::moneyToDouble(series_.values[n][p + 1])),
                                    frame.colour(*kind_.lines[n].colour));
            }
        }
        // Stands outside the loop, so the last bar gets its candle as well. The candles are handed
        // their own range, which need not be the lines' axis.
        if (candlesshown_) {
            frame.drawcandle(k, platform::moneyToDouble(series_.candles.max), platform::moneyToDouble(series_.candles.min));
        }
    }

private:
    bool candleson() const { return *kind_.candles == 1; }
    bool anylineon() const
    {
        return std::any_of(kind_.lines.begin(), kind_.lines.end(), [](const formulaline& line) { return line.on(); });
    }

    originalkind kind_;
    lowerframestyle style_ = formulaframestyle();
    formulaseries series_;
    valuerange axis_{.max = 100 * platform::moneyScale, .min = -100 * platform::moneyScale};
    bool candlesshown_ = false;
};

void draworiginal(platform::Canvas& pane, int code, int lastbar)
{
    // A new chart starts with an empty series and the default axis. lastbar arrives by value, so
    // the caller's position is not changed.
    formulachart chart(code);
    lowerchartdraw(pane, chart, lastbar);
}

void printoriginal(platform::Canvas& page, int code, int lastbar)
{
    formulachart chart(code);
    lowerchartprint(page, chart, lastbar);
}

}  // namespace

lowerframestyle formulaframestyle()
{
    lowerframestyle style;
    style.labelwidth = 8;
    style.printendlabelwidth = 7;
    style.printgridreachestop = false;
    style.gridlabels = scalelabelform::nearest;
    style.endlabels = scalelabelform::nearest;
    return style;
}

formula::TermResolver*& formulachartterms()
{
    // The pointer is returned by reference, so a caller sets the resolver by plain assignment and
    // clears it with null. Nothing here owns it: it must live for as long as charts are drawn with
    // it.
    static formula::TermResolver* terms = nullptr;
    return terms;
}

// The returned lines still point at the settings and at chartstate, so a later change of a setting
// shows through them.
std::vector<formulaline> originalchartlines(int code) { return originalchart(code).lines; }

void originalchart1draw(platform::Canvas& pane, int& lastbar) { draworiginal(pane, 810, lastbar); }
void originalchart2draw(platform::Canvas& pane, int& lastbar) { draworiginal(pane, 820, lastbar); }
void originalchart3draw(platform::Canvas& pane, int& lastbar) { draworiginal(pane, 830, lastbar); }
void originalchart1print(platform::Canvas& page, int& lastbar) { printoriginal(page, 810, lastbar); }
void originalchart2print(platform::Canvas& page, int& lastbar) { printoriginal(page, 820, lastbar); }
void originalchart3print(platform::Canvas& page, int& lastbar) { printoriginal(page, 830, lastbar); }

}  // namespace qarn::chart
