// The original charts drawn in the lower pane and printed through the kind table, their
// lines evaluated by a term lookup of the test's own.

#include <set>

#include "chart/chart_frame.h"
#include "chart/daily_captions.h"
#include "chart/kinds/formula_chart.h"
#include "lower_fixture.h"
#include "platform/dates.h"

namespace qarn::chart::testing {
namespace {

/// 値(0) is worth value at every bar; 欠(0) too, but it fails at the offsets in failing.
class chartterms : public formula::TermResolver {
public:
    double value = 50;
    std::set<int> failing;

    formula::TermOutcome lookup(std::string_view term, std::int32_t& offset, formula::EvaluationContext&) override
    {
        if (term == "欠(0)" && failing.contains(offset)) {
            return formula::TermOutcome::failed();
        }
        return formula::TermOutcome::of(value);
    }
};

/// Chart 1 with its first line 値(0) named X in red, the second off, scale mode 0, no
/// candles and the latest values shown; 60 days, all shown.
class FormulaChartTest : public LowerPaneTest {
protected:
    void SetUp() override
    {
        LowerPaneTest::SetUp();
        formulachartterms() = &terms;
        loadwave(60);
        settings::original1_check = 1;
        settings::original1_koumoku = "X";
        settings::original1_analysis = "値(0)";
        settings::original1_color = 255;
        settings::original2_check = 0;
        settings::original2_koumoku = "Y";
        settings::original2_analysis = "値(0)";
        settings::original2_color = 65280;
        settings::originalmaxminid = 0;
        settings::original_daychart_check = 0;
        settings::current_check = 1;
    }
    void TearDown() override
    {
        formulachartterms() = nullptr;
        LowerPaneTest::TearDown();
    }

    static double centre(int k) { return (k - 1) * W / 60 + W / 120; }

    /// The boxes of the candle bodies: outlined and filled.
    static std::pair<std::size_t, std::size_t> bodies(const RecordingCanvas& canvas)
    {
        return {canvas.shown(DrawKind::Box).size(), canvas.shown(DrawKind::FilledBox).size()};
    }

    chartterms terms;
};

TEST_F(FormulaChartTest, TitleLegendsScaleAndSegments)
{
    settings::original1_analysis = "50";
    settings::original_title = "ABC DEF";
    chartstate.logonusername = "yamada";
    drawkind(810);
    EXPECT_EQ(chartstate.lowercaptions.windowcaption, "ユーザ情報：yamada　チャート銘柄：" + store::currentcompanyname + "(" +
                                                          std::to_string(store::currentstockcode) + ")");
    EXPECT_EQ(label(7), "【ABC】");
    EXPECT_EQ(label(8), "X:50");
    EXPECT_EQ(label(11), "");
    EXPECT_EQ(chartstate.latestvalues.formulalatest[0], 50 * platform::moneyScale);
    // A flat 50 is drawn on 55 to 45, at the plot's middle.
    const std::vector<DrawCall> segments = lines(pane, 255);
    ASSERT_EQ(segments.size(), 59u);  // 60 bars shown of the 240 configured
    EXPECT_DOUBLE_EQ(segments.front().y1, H / 2);
    const std::vector<std::string> labels = scalelabels(pane);
    EXPECT_EQ(labels.front(), "46");  // the grid by 2 from 46, then the bounds
    EXPECT_EQ(std::vector<std::string>(labels.end() - 2, labels.end()), (std::vector<std::string>{"55", "45"}));

    settings::original_title.clear();
    drawkind(810);
    EXPECT_EQ(label(7), "【オリジナルチャート】");
}

TEST_F(FormulaChartTest, LatestValuesHiddenStillCarryTheColoursAndAreKept)
{
    settings::current_check = 0;
    settings::original2_check = 1;
    terms.value = 12.345;
    drawkind(810);
    EXPECT_EQ(label(8), "");
    EXPECT_EQ(label(11), "");
    EXPECT_EQ(chartstate.lowercaptions.label(8).color, colourof(255));
    EXPECT_EQ(chartstate.lowercaptions.label(11).color, colourof(65280));
    EXPECT_EQ(chartstate.latestvalues.formulalatest[0], 123500);
    EXPECT_EQ(chartstate.latestvalues.formulalatest[1], 123500);
}

TEST_F(FormulaChartTest, ASegmentIntoAFailedBarRunsDownToZero)
{
    settings::original1_analysis = "欠(0)";
    terms.failing = {-5};  // bar 55 of 60
    drawkind(810);
    const std::vector<DrawCall> segments = lines(pane, 255);
    ASSERT_EQ(segments.size(), 58u) << "the failed bar starts no segment";
    const double zero = (0 - 45) * H / 10;  // the value 0 far below the 55 to 45 plot, unclipped
    for (const DrawCall& segment : segments) {
        EXPECT_NE(segment.x1, centre(55));
        EXPECT_DOUBLE_EQ(segment.y2, segment.x1 == centre(54) ? zero : H / 2) << segment.x1;
    }
}

TEST_F(FormulaChartTest, MonthSeparatorsAndTheirLabels)
{
    drawkind(810);
    std::vector<double> expected;
    std::vector<std::string> months;
    for (int k = 1; k < 60; ++k) {
        const platform::DateTime next = store::dailybars[k + 1].date;
        if (platform::calendarDate(store::dailybars[k].date).month != platform::calendarDate(next).month) {
            expected.push_back(k * W / 60);
            months.push_back(yearmonthlabel(next));
        }
    }
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(separatorxs(pane), expected);
    std::vector<std::string> written;
    for (const DrawCall& call : pane.shown(DrawKind::Text)) {
        if (call.y1 == 0 && call.x1 >= 0) {
            written.push_back(call.text);
        }
    }
    EXPECT_EQ(written, months);
}

TEST_F(FormulaChartTest, CandlesOnTheirOwnRangeOrSharingTheAxis)
{
    settings::original_daychart_check = 1;
    float highest = 0;
    for (int k = 1; k <= 60; ++k) {
        highest = std::max(highest, store::dailybars[k].high);
    }
    const auto top = [this] {
        double y = 0;
        for (const DrawCall& wick : lines(pane, colourof(settings::chartup_color))) {
            y = std::max({y, wick.y1, wick.y2});
        }
        return y;
    };

    drawkind(810);  // mode 0: the axis is the line's alone
    EXPECT_DOUBLE_EQ(lines(pane, 255).front().y1, H / 2);
    EXPECT_EQ(scalelabels(pane).back(), "45");
    EXPECT_NEAR(top(), H, 1e-6) << "the candles fill the plot by their own range";

    settings::originalmaxminid = 1;  // mode 1: one range for both
    drawkind(810);
    EXPECT_DOUBLE_EQ(lines(pane, 255).front().y1, 0) << "50 is the shared range's bottom";
    const std::vector<std::string> labels = scalelabels(pane);
    EXPECT_EQ(std::vector<std::string>(labels.end() - 2, labels.end()),
              (std::vector<std::string>{std::to_string(static_cast<int>(highest)), "50"}));
    EXPECT_NEAR(top(), H, 1e-6);
}

TEST_F(FormulaChartTest, LabelsBeyondTheThirtyTwoBitRange)
{
    terms.value = 6e9;
    drawkind(810);
    const std::vector<std::string> labels = scalelabels(pane);
    EXPECT_EQ(std::vector<std::string>(labels.end() - 2, labels.end()),
              (std::vector<std::string>{"6600000000", "5400000000"}));
    EXPECT_EQ(labels.front(), "5600000000") << "the grid by 200000000";
}

TEST_F(FormulaChartTest, EachChartDrawsItsOwnLines)
{
    for (int code : {810, 820, 830}) {
        settings::original7_analysis = "30";
        drawkind(code);
    }
    EXPECT_FALSE(lines(pane, colourof(settings::original7_color)).empty());
}

TEST_F(FormulaChartTest, PrintedHeadingGridAndEndLabels)
{
    settings::originalmaxminid = 2;  // 0 to 100
    settings::original2_check = 1;
    chartstate.printincolour = true;
    page.setFontSize(9);
    printkind(810);

    const double g = platform::roundHalfEven(0.05 * page.height());
    const double heading = g + platform::roundHalfEven(0.45 * page.height());
    const double PW = page.width();
    const std::tuple<std::string, double, double, platform::Color> texts[] = {
        {"【サイコロジカルライン】", U, 13, 0},
        {"X:50", PW / 2 - 10 * U, 13, 255},
        {"Y:50", PW / 2, 13, 65280},
        {daterangelabel(store::dailybars[1], store::dailybars[60]), PW - 13 * U, 9, 0},
    };
    for (const auto& [text, x, size, colour] : texts) {
        bool found = false;
        for (const DrawCall& call : page.shown(DrawKind::Text)) {
            if (call.text == text) {
                found = true;
                EXPECT_DOUBLE_EQ(call.x1, x) << text;
                EXPECT_DOUBLE_EQ(call.y1, heading) << text;
                EXPECT_DOUBLE_EQ(call.font.size, size) << text;
                EXPECT_EQ(call.color, colour) << text;
            }
        }
        EXPECT_TRUE(found) << text;
    }
    EXPECT_DOUBLE_EQ(page.fontSize(), 9);

    // No grid line at the top in print (on screen there is one); the end labels end a
    // character further left than the grid's.
    EXPECT_EQ(gridys(page).size(), 4u);
    drawkind(810);
    EXPECT_EQ(gridys(pane).size(), 5u);
    expectprintedlabelcells();

    // Hidden latest values print nothing and are kept all the same.
    settings::current_check = 0;
    terms.value = 60;
    page.forget();
    printkind(810);
    for (const DrawCall& call : page.shown(DrawKind::Text)) {
        EXPECT_NE(call.text.rfind("X:", 0), 0u);
    }
    EXPECT_EQ(chartstate.latestvalues.formulalatest[0], 60 * platform::moneyScale);
}

TEST_F(FormulaChartTest, PrintedRisingBodiesAreFilledOnlyInColour)
{
    settings::original_daychart_check = 1;
    settings::boxfillstyle_check = 1;
    settings::chartup_color = 0;  // black rises: the colour a black print gives everything
    page.setFontSize(9);
    const std::pair<bool, std::pair<std::size_t, std::size_t>> cases[] = {
        {true, {0, 60}},    // colour: every body filled
        {false, {30, 30}},  // black: the rising ones hollow
    };
    for (const auto& [colour, expected] : cases) {
        chartstate.printincolour = colour;
        page.forget();
        printkind(810);
        EXPECT_EQ(bodies(page), expected) << (colour ? "colour" : "black");
    }
}

}  // namespace
}  // namespace qarn::chart::testing
