// The chart window's layout, in twips.

#include <gtest/gtest.h>

#include "chart/chart_layout.h"
#include "chart/chart_view.h"
#include "settings/settings.h"

namespace qarn::chart {
namespace {

// The toolbar leaves 10020 - 420 = 9600 twips of height, and a 32nd of that gives a layout unit of
// 300. The tests change single fields of this input, so their figures can be compared with the
// worked example.
chartlayoutinputs example()
{
    chartlayoutinputs in;
    in.width = 16200;
    in.height = 10020;
    in.toolbarheight = 420;
    in.mainchartshare = 0.5F;
    in.sidelistshown = true;
    return in;
}

// Positions are compared to half a twip, which absorbs rounding. The font is checked only when a
// size is given; the default of -1 skips it.
void expectplace(const placement& p, double left, double top, double width, double height, int font = -1)
{
    EXPECT_NEAR(p.left, left, 0.5);
    EXPECT_NEAR(p.top, top, 0.5);
    EXPECT_NEAR(p.width, width, 0.5);
    EXPECT_NEAR(p.height, height, 0.5);
    if (font >= 0) {
        EXPECT_EQ(p.fontsize, font);
    }
}

TEST(ChartWindowLayout, WorkedExample)
{
    const chartlayout l = chartwindowlayout(example());
    ASSERT_TRUE(l.complete);
    EXPECT_EQ(l.layoutunit, 300);
    // The side strip takes 10 units, 3000 twips. The captions' width also gives up 4 units of
    // margin: 16200 - 14 * 300 = 12000.
    EXPECT_EQ(l.sidewidth, 3000);
    EXPECT_EQ(l.captionwidth, 12000);
    expectplace(l.labels[0], 0, 420, 3000, 240, 11);
    expectplace(l.labels[1], 3000, 420, 3000, 480, 10);
    expectplace(l.labels[2], 4200, 420, 3600, 480, 16);
    expectplace(l.labels[3], 7800, 420, 4800, 480, 16);
    expectplace(l.labels[4], 12600, 420, 2400, 480, 12);
    expectplace(l.labels[5], 13800, 420, 2400, 480, 12);
    EXPECT_NEAR(l.labels[6].top, 5220, 0.5);
    EXPECT_NEAR(l.labels[12].left, l.labels[8].left, 0.5);
    // The upper pane starts below the caption strip, 420 + 480 = 900, and is 4320 high. It ends at
    // 5220, where the second strip begins; the lower pane follows at 5700 and ends at the window's
    // bottom, 10020.
    expectplace(l.picture1, 3000, 900, 13200, 4320, 10);
    expectplace(l.picture3, 4080, 900, 2400, 4020);
    EXPECT_NEAR(l.picture2.top, 5700, 0.5);
    EXPECT_NEAR(l.picture2.height, 4320, 0.5);
    EXPECT_NEAR(l.picture4.height, 4020, 0.5);
    // Ten rows share the 4020 of the inner pane, 402 each. The table itself is a fifth of a row
    // taller than its ten rows.
    EXPECT_EQ(l.pricetableheaderheight, 402);
    EXPECT_NEAR(l.pricetable.left, 4200, 0.5);
    EXPECT_NEAR(l.pricetable.width, 11430, 0.5);
    EXPECT_NEAR(l.pricetable.height, 10 * 402 + 402 / 5.0, 0.01);
    EXPECT_NEAR(l.pricescroll.left, 15660, 0.5);
    EXPECT_NEAR(l.pricescroll.width, 300, 0.5);
    // The list starts under its title, 420 + 240 = 660, and fills the rest of the height. Its
    // width is six sevenths of the strip, 3000 * 6 / 7, which the two visible columns split one to
    // two.
    expectplace(l.sidelist, 0, 660, 2571.4, 9360, 9);
    EXPECT_EQ(l.sidelistcolumns, (std::array<int, 3>{857, 1714, 0}));
    EXPECT_EQ(l.sidelistrowheight, 292);
    // A 1500th of the width: 16200 / 1500 = 10.8.
    EXPECT_DOUBLE_EQ(l.statusbarfontsize, 10.8);
}

// The status bar spans the main window: its font follows the workspace's width, whatever
// the chart window's.
TEST(ChartWindowLayout, TheStatusBarFontFollowsTheWorkspaceNotTheChartWindow)
{
    // A workspace width of 0 means there is none, and the window's own width is used. Otherwise
    // the workspace decides: 24000 / 1500 gives 16 even though the window is 30000 wide.
    struct row {
        const char* name;
        double width;
        double workspacewidth;
        double font;
    };
    const row rows[] = {
        {"maximised", 20490, 20490, 13.66},
        {"restored and narrowed to 400 pixels", 5880, 20490, 13.66},
        {"restored and widened past the workspace", 30000, 24000, 16},
        {"alone, its own width standing in", 16200, 0, 10.8},
        {"in a narrow main window", 9000, 9000, 6},
        {"alone and narrow", 5880, 0, 3.92},
    };
    for (const row& r : rows) {
        chartlayoutinputs in = example();
        in.width = r.width;
        in.workspacewidth = r.workspacewidth;
        EXPECT_DOUBLE_EQ(chartwindowlayout(in).statusbarfontsize, r.font) << r.name;
    }
}

TEST(ChartWindowLayout, SharesHideAndPlaceTheBlocks)
{
    chartlayoutinputs in = example();
    in.mainchartshare = 1.0F;
    chartlayout l = chartwindowlayout(in);
    EXPECT_FALSE(l.lowerblockvisible);
    EXPECT_FALSE(l.labels[7].visible);
    // With the upper block taking everything, the second caption strip is pushed to the window's
    // bottom edge and the lower panes get no height.
    EXPECT_NEAR(l.labels[6].top, 10020, 0.5);
    EXPECT_EQ(l.picture2.height, 0);
    EXPECT_EQ(l.picture4.height, 0);
    EXPECT_EQ(l.pricetable.height, 0);

    in.mainchartshare = 0.0F;
    l = chartwindowlayout(in);
    EXPECT_FALSE(l.upperblockvisible);
    EXPECT_EQ(l.picture1.height, 0);
    EXPECT_EQ(l.picture3.height, 0);
    // The reverse case: the second strip moves up to the toolbar's edge and the lower pane reaches
    // the bottom.
    EXPECT_NEAR(l.labels[6].top, 420, 0.5);
    EXPECT_NEAR(l.picture2.top + l.picture2.height, 10020, 0.5);
    EXPECT_EQ(l.pricetablerows, 28);

    in.mainchartshare = 0.6F;
    l = chartwindowlayout(in);
    // Each caption strip takes 480 of 9600, or 0.05. The lower pane gets what the share and its
    // own strip leave: 1 - 0.6 - 0.05 = 0.35.
    EXPECT_NEAR(l.picture2.height, 0.35 * 9600, 0.5);
}

TEST(ChartWindowLayout, ToolbarSideListAndTinyOrMinimisedWindows)
{
    chartlayoutinputs in = example();
    in.toolbarshown = false;
    in.sidelistshown = false;
    chartlayout l = chartwindowlayout(in);
    // The input still carries a height of 420; a hidden toolbar must count as 0, so the captions
    // move to the top.
    EXPECT_EQ(l.toolbarheight, 0);
    EXPECT_FALSE(l.sidelistvisible);
    EXPECT_FALSE(l.labels[0].visible);
    EXPECT_EQ(l.picture1.left, 0);
    EXPECT_NEAR(l.labels[1].top, 0, 0.5);

    in.height = 16;  // nearest(16 / 32) is 0
    l = chartwindowlayout(in);
    // The unit is held at 1 or more, so sizes derived from it don't collapse to zero.
    EXPECT_EQ(l.layoutunit, 1);

    in.minimised = true;
    l = chartwindowlayout(in);
    EXPECT_FALSE(l.complete);
    // Cleared again so that the zero height alone has to make the layout incomplete.
    in.minimised = false;
    in.height = 0;
    EXPECT_FALSE(chartwindowlayout(in).complete);
}

// Below the size at which the rule gives them 7 points, the captions, the panes (whose
// labels the charts draw in their font) and the side list keep 7 points; above it the rule
// stands, as the worked example shows.
TEST(ChartWindowLayout, FontsKeepTheReadableFloorInASmallWindow)
{
    chartlayoutinputs in = example();
    in.width = 6000;
    in.height = 4500;
    const chartlayout l = chartwindowlayout(in);
    ASSERT_TRUE(l.complete);
    // Confirms that the sample is small enough to need the floor. The height gives a unit of about
    // 127, and 127 / 21 is about 6 points; the caption width gives less than 4.
    EXPECT_LT(layoutfont(l.layoutunit / 21.0, l.captionwidth / 56 / 21, 1), 7) << "the rule alone gives less";
    for (std::size_t i = 0; i < l.labels.size(); ++i) {
        EXPECT_EQ(l.labels[i].fontsize, 7) << "Label" << i;
    }
    for (const placement* pane : {&l.picture1, &l.picture2, &l.picture3, &l.picture4, &l.pricetable, &l.sidelist}) {
        EXPECT_EQ(pane->fontsize, 7);
    }
}

// The smallest size: a unit whose four hold the text before the title and, beside the side
// strip and margins of that unit, the captions' width, one size whatever the height. A window
// taller than that at its smallest width narrows its unit instead, and the side list's title
// takes its line's height from the list rather than the window growing for it.
TEST(ChartWindowLayout, TheSmallestSizeLeavesTheCaptionsTheirRoom)
{
    chartlayoutinputs in = example();
    // A quarter of 835 is 208.75, so the smallest unit is 209, whose four hold 836. The height and
    // width below follow from that unit.
    in.needs.beforetitle = 835;
    in.needs.lineheight = 300;  // more than half a strip at the smallest height
    in.needs.captionwidth = 6000;
    const double height = chartsmallestheight(in.needs, 420);
    EXPECT_DOUBLE_EQ(height, 420 + 209 * 32.0);
    in.width = chartsmallestwidth(in.needs, true);
    EXPECT_DOUBLE_EQ(in.width, 6000 + 14 * 209.0);
    // At 40000 extra the height alone would give a unit of 1459, whose 14 exceed the whole width
    // of 8926. The unit has to come from the width there, or the captions would lose their room.
    for (const double taller : {0.0, 3000.0, 40000.0}) {
        in.height = height + taller;
        const chartlayout l = chartwindowlayout(in);
        ASSERT_TRUE(l.complete);
        EXPECT_GE(4 * l.layoutunit, in.needs.beforetitle) << taller;
        EXPECT_GE(l.captionwidth, in.needs.captionwidth) << taller;
        EXPECT_GE(l.labels[0].height, in.needs.lineheight) << taller;
        // The title may grow past its usual share of the strip, so the list must start where the
        // title really ends and still finish at the window's bottom.
        EXPECT_NEAR(l.sidelist.top, l.labels[0].top + l.labels[0].height, 0.5) << taller;
        EXPECT_NEAR(l.sidelist.top + l.sidelist.height, in.height, 0.5) << taller;
    }
    in.sidelistshown = false;
    // Without the strip's 10 units only the 4 units of margin remain, 6000 + 836 = 6836.
    EXPECT_DOUBLE_EQ(chartsmallestwidth(in.needs, false), 6000 + 4 * 209.0) << "no side strip";
    in.needs.lineheight = 100000;
    EXPECT_DOUBLE_EQ(chartsmallestheight(in.needs, 420), height) << "the side list's title holds no height";
    // Where the room is wide, the unit is the height's.
    in = example();
    in.needs.captionwidth = 6000;
    // At 300 the captions have 12000, twice what they need, so nothing narrows the unit.
    EXPECT_EQ(chartwindowlayout(in).layoutunit, 300);
}

TEST(ChartWindowLayout, SideListRowsAndSelectionByList)
{
    chartlayoutinputs in = example();
    in.listkind = sidelistkind::compare;
    in.listcount = 5;
    in.listposition = 3;
    chartlayout l = chartwindowlayout(in);
    EXPECT_EQ(l.sidelistrows, 56);
    // Position 3 of 5 in the compare list selects rows 4 to 5, while position 0 ends the selection
    // at row 1.
    EXPECT_EQ(l.selectionfirstrow, 4);
    EXPECT_EQ(l.selectionlastrow, 5);
    in.listposition = 0;
    l = chartwindowlayout(in);
    EXPECT_EQ(l.selectionlastrow, 1);
    in.listkind = sidelistkind::selected;
    in.listposition = 2;
    l = chartwindowlayout(in);
    EXPECT_EQ(l.sidelistrows, 50);
    // In the selected list the selection is row 1, though the position is 2.
    EXPECT_EQ(l.selectionfirstrow, 1);
    EXPECT_EQ(l.selectionlastrow, 1);
}

TEST(ChartWindowView, DisplayDaysAndSplitAnswers)
{
    // The caption shows count times unit in full-width digits, 5 * 25 = 125, while the access key
    // keeps its plain digit.
    EXPECT_EQ(displaydayscaption(1, 60), "６０日(&1)");
    EXPECT_EQ(displaydayscaption(5, 25), "１２５日(&5)");
    // Units from 2 to 100 are accepted. One step outside either end, an empty text or a text that
    // is no number gives no answer.
    EXPECT_EQ(displaydaysunit("2"), 2);
    EXPECT_EQ(displaydaysunit("100"), 100);
    EXPECT_FALSE(displaydaysunit("1"));
    EXPECT_FALSE(displaydaysunit("101"));
    EXPECT_FALSE(displaydaysunit(""));
    EXPECT_FALSE(displaydaysunit("abc"));
    settings::move_number = 0;
    displaydaysapply(1, 25);
    EXPECT_EQ(settings::barsshown, 25);
    // With move_number at 0 the paging step is half the bars shown, rounded down: 25 / 2 gives 12.
    EXPECT_EQ(settings::moveday, 12);
    // 1000 is the largest ratio accepted; a ratio below 1, such as 0.5, is refused like an empty
    // text.
    EXPECT_EQ(splitratioanswer("1000"), 1000.0F);
    EXPECT_FALSE(splitratioanswer("1001"));
    EXPECT_FALSE(splitratioanswer("0.5"));
    EXPECT_FALSE(splitratioanswer(""));
}

TEST(ChartWindowView, WindowPlacementOnTheWorkArea)
{
    // The odd size shows the rounding: halves are cut to 500 and 400, and the right and lower
    // places start at 100 + 500 and 50 + 400. A side that isn't halved keeps its full 1001 or 801.
    const windowrect area{100, 50, 1001, 801};
    EXPECT_EQ(windowplacement(1, area), (windowrect{100, 50, 500, 400}));
    EXPECT_EQ(windowplacement(4, area), (windowrect{600, 450, 500, 400}));
    EXPECT_EQ(windowplacement(6, area), (windowrect{600, 50, 500, 801}));
    EXPECT_EQ(windowplacement(8, area), (windowrect{100, 450, 1001, 400}));
}

}  // namespace
}  // namespace qarn::chart
