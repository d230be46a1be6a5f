// The original charts drawn in the lower pane through the kind table.

#include "chart/chart_frame.h"
#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {

class FormulaChartTest : public LowerPaneTest {};

TEST_F(FormulaChartTest, TitleLegendsScaleAndSegments)
{
    loadwave(60);
    settings::original1_check = 1;
    settings::original1_koumoku = "X";
    settings::original1_analysis = "50";
    settings::original2_check = 0;
    settings::originalmaxminid = 0;
    settings::original_daychart_check = 0;
    settings::current_check = 1;
    settings::original_title = "ABC DEF";
    drawkind(810);
    EXPECT_EQ(label(7), "【ABC】");
    EXPECT_EQ(label(8), "X:50");
    EXPECT_EQ(label(11), "");
    EXPECT_EQ(chartstate.latestvalues.formulalatest[0], 50 * platform::moneyScale);
    // A flat 50 is drawn on 55 to 45, at the plot's middle.
    const std::vector<DrawCall> segments = lines(pane, colourof(settings::original1_color));
    ASSERT_EQ(segments.size(), 59u);  // 60 bars shown of the 240 configured
    EXPECT_DOUBLE_EQ(segments.front().y1, H / 2);
    const std::vector<std::string> labels = scalelabels(pane);
    EXPECT_EQ(labels.front(), "46");  // the grid by 2 from 46, then the bounds
    EXPECT_EQ(std::vector<std::string>(labels.end() - 2, labels.end()), (std::vector<std::string>{"55", "45"}));

    settings::original_title.clear();
    drawkind(810);
    EXPECT_EQ(label(7), "【オリジナルチャート】");
}

TEST_F(FormulaChartTest, EachChartDrawsItsOwnLines)
{
    loadwave(60);
    for (int code : {810, 820, 830}) {
        settings::original7_analysis = "30";
        drawkind(code);
    }
    EXPECT_FALSE(lines(pane, colourof(settings::original7_color)).empty());
}

}  // namespace
}  // namespace qarn::chart::testing
