// The redraw by chart kind, the chart-kind menus and the print dispatch.

#include "chart/chart_window.h"
#include "chart/chart_redraw.h"
#include "chart_window_fixture.h"

namespace qarn::chart::testing {
namespace {

using RedrawTest = ChartWindowTest;

// The minute kinds are drawn at minute day 3, whatever the daily end; the others follow the daily
// end of 280. A minute variant without a drawing leaves the lower pane alone, yet the daily chart
// is drawn in each case.
TEST_F(RedrawTest, TheLowerPaneIsRedrawnByItsKindAtItsPosition)
{
    data.stocks(3).days(300).open();
    struct Case {
        const char* name;
        int code;
        int subkind;
        std::vector<kindcall> expected;
    };
    const std::vector<Case> cases = {
        {"volume chart", 40, 1, {{40, 0, 280}}},
        {"composite chart", 840, 1, {{840, 0, 280}}},
        {"minute chart", 35, 1, {{35, 1, 3}}},
        {"minute composite 5", 35, 7, {{35, 7, 3}}},
        {"minute variant 2 draws nothing", 35, 2, {}},
        {"minute variant outside the table", 35, 9, {}},
        {"price-ratio chart", 930, 1, {{930, 0, 280}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openstock(2, 40);
        // The kind is written straight into the settings, so the redraw meets it without the
        // menu's or the opening's own steps, such as loading a second stock.
        settings::charttype = static_cast<std::int16_t>(c.code);
        settings::chartsubtype = static_cast<std::int16_t>(c.subkind);
        store::displayendindex = 280;
        window.upper.forget();
        chartredraw();
        EXPECT_EQ(drawn, c.expected);
        EXPECT_FALSE(window.upper.calls().empty());
        EXPECT_EQ(store::displayendindex, 280);
    }
}

TEST_F(RedrawTest, CodesWithoutAChartDrawOnlyTheDailyChart)
{
    data.stocks(3).days(300).open();
    for (int code : {0, 15, 850}) {
        SCOPED_TRACE(code);
        openstock(2, 40);
        settings::charttype = static_cast<std::int16_t>(code);
        window.upper.forget();
        chartredraw();
        EXPECT_TRUE(drawn.empty());
        EXPECT_FALSE(window.upper.calls().empty());
    }
}

TEST_F(RedrawTest, WithTheLowerPaneHiddenNothingOfItChanges)
{
    data.stocks(3).days(300).open();
    openstock(2, 910);
    settings::mainchartshare = 1.0F;
    // 7 differs from the daily end, so it shows whether the redraw copied 250 over it, as it does
    // with the pane visible and secondchartstays off.
    chartstate.seconddisplayendindex = 7;
    store::displayendindex = 250;
    chartredraw();
    EXPECT_TRUE(drawn.empty());
    EXPECT_EQ(chartstate.seconddisplayendindex, 7);
}

TEST_F(RedrawTest, TheSecondStocksChartKeepsItsPlaceWhenKeptApart)
{
    data.stocks(3).days(300).open();
    openstock(2, 910);
    store::displayendindex = 250;
    chartstate.secondchartstays = true;
    chartredraw();
    EXPECT_TRUE(drawn.empty());
    chartstate.secondchartstays = false;
    chartredraw();
    EXPECT_EQ(chartstate.seconddisplayendindex, 250);
    EXPECT_EQ(drawn, (std::vector<kindcall>{{910, 0, 250}}));
}

TEST_F(RedrawTest, TheSpreadTableReloadsTheKnownSecondStockWithoutAsking)
{
    data.stocks(3).days(300).open();
    // One pick is queued for the search window that the menu choice opens. The redraw must find
    // the second stock by itself: another search would raise the count to 2.
    window.picks.push_back(data.code(3));
    openstock(2, 40);
    mnu_chart_Click(940);
    ASSERT_EQ(window.searches, 1);
    store::displayendindex = 260;
    drawn.clear();

    chartredraw();
    EXPECT_EQ(window.searches, 1) << "the stock search window is not shown";
    EXPECT_EQ(store::secondstockcode, data.code(3));
    // 0 means that no code is left waiting after the reload.
    EXPECT_EQ(chartstate.pendingsecondcode, 0);
    EXPECT_EQ(store::displayendindex, 260) << "a handed-over code keeps the window where it was";
    EXPECT_EQ(drawn, (std::vector<kindcall>{{940, 0, 260}}));
    EXPECT_EQ(window.scroll, (std::pair<int, int>{260, 260}));
}

TEST_F(RedrawTest, ThePriceTableRedrawPutsTheDailyEndBack)
{
    data.stocks(3).days(300).open();
    openstock(2, 10, 1);
    // Choice 2 is the weekly table, whose row is a week index, while the daily end is a day index.
    // Once the table is drawn the daily end has to be back at 200, and weeklytableendindex keeps
    // the row that was drawn.
    settings::pricetablechoice = 2;
    store::displayendindex = 200;
    chartredraw();
    EXPECT_EQ(store::displayendindex, 200);
    ASSERT_TRUE(lastdrawn());
    EXPECT_EQ(lastdrawn()->code, 10);
    EXPECT_EQ(lastdrawn()->variant, 2);
    EXPECT_EQ(store::weeklytableendindex, lastdrawn()->position);
    EXPECT_EQ(window.scroll->first, store::weeklycount);
    EXPECT_EQ(chartmenuchecks(), (std::vector<menucheck>{{chartmenu::chartdata, 2}}));
}

TEST_F(RedrawTest, ChartMenusCheckOneChoiceAndAbandonAnUnpickedSecondStock)
{
    data.stocks(3).days(300).open();
    openstock(2, 40);
    mnu_chart_Click(70);
    EXPECT_EQ(chartmenuchecks(), (std::vector<menucheck>{{chartmenu::chart, 70}}));
    EXPECT_EQ(*lastdrawn(), (kindcall{70, 0, 300}));

    // No pick is queued, so the choice falls back to kind 70, with its check and the one drawing
    // so far unchanged.
    mnu_chart_Click(920);  // the search window is closed without a pick
    EXPECT_EQ(window.searches, 1);
    EXPECT_EQ(chartmenuchecks(), (std::vector<menucheck>{{chartmenu::chart, 70}}));
    EXPECT_EQ(drawn.size(), 1u);

    mnu_tchartsubchart_Click(2);
    EXPECT_EQ(chartmenuchecks(), (std::vector<menucheck>{{chartmenu::tchartsubchart, 2}}));
    EXPECT_EQ(drawn.size(), 1u) << "信用残補助チャート無効 draws nothing";

    // Kind 180 takes its second stock from the settings and needs no pick.
    mnu_chart_Click(180);
    EXPECT_EQ(store::secondstockcode, settings::correlation_meigaracode);

    // With the lower pane hidden the price table and weekly menus are ignored and 180 keeps its
    // check, but the second stock menu still sets its entry 3 and with it kind 930.
    settings::mainchartshare = 1.0F;
    mnu_chartdata_Click(1);
    mnu_wchartsubchart_Click(1);
    EXPECT_EQ(chartmenuchecks(), (std::vector<menucheck>{{chartmenu::chart, 180}}));
    mnu_secondchart_Click(3);
    // The comparison is in order: chosen from the menu the chart entry comes first, whereas
    // opening a stock in such a kind gives the secondchart entry first.
    EXPECT_EQ(chartmenuchecks(), (std::vector<menucheck>{{chartmenu::chart, 930}, {chartmenu::secondchart, 3}}));
}

TEST_F(RedrawTest, ThePrintTakesEachKindAtItsPrintPosition)
{
    data.stocks(3).days(300).open();
    RecordingCanvas page{1000, 1400};
    struct Case {
        int code;
        int subkind;
        float share;
        std::vector<kindcall> expected;
    };
    openstock(2, 40);
    // Three ends with different values show which one a kind prints at: 910 takes the second
    // stock's 111, 920 the daily 290 and the weekly chart 33.
    store::displayendindex = 290;
    chartstate.seconddisplayendindex = 111;
    store::weeklydisplayendindex = 33;
    const std::vector<Case> cases = {
        {910, 1, 0.5F, {{910, 0, 111}}},   {920, 1, 0.5F, {{920, 0, 290}}}, {20, 2, 0.5F, {{20, 1, 33}}},
        {35, 2, 0.5F, {}},                 {50, 1, 1.0F, {}},               {50, 1, 0.0F, {{50, 0, 290}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        settings::charttype = static_cast<std::int16_t>(c.code);
        settings::chartsubtype = static_cast<std::int16_t>(c.subkind);
        settings::mainchartshare = c.share;
        printed.clear();
        page.forget();
        chartprint(page);
        EXPECT_EQ(printed, c.expected);
        EXPECT_EQ(page.calls().empty(), c.share == 0.0F) << "the daily chart is printed unless hidden";
    }
}

}  // namespace
}  // namespace qarn::chart::testing

namespace qarn::chart::testing {
namespace {

TEST_F(RedrawTest, AResizeRedrawsEachKindUnderItsOwnCondition)
{
    // Kind 10 is redrawn even before a stock is opened, at its own row.
    settings::charttype = 10;
    // Table choice 2 reads weeklydisplayendindex, and the row drawn is stored as
    // weeklytableendindex: 17 in both.
    settings::pricetablechoice = 2;
    store::weeklydisplayendindex = 17;
    EXPECT_TRUE(lowerpaneresizeredraw());
    EXPECT_EQ(drawn, (std::vector<kindcall>{{10, 2, 17}}));
    EXPECT_EQ(store::weeklytableendindex, 17);

    drawn.clear();
    settings::charttype = 40;
    EXPECT_FALSE(lowerpaneresizeredraw());
    EXPECT_TRUE(drawn.empty()) << "no stock is shown";

    data.stocks(3).days(300).open();
    openstock(2, 940);
    // With no table row stored, the spread table is drawn at the daily end, 270.
    store::dailytableendindex = 0;
    store::displayendindex = 270;
    settings::mainchartshare = 1.0F;  // whatever the share
    EXPECT_TRUE(lowerpaneresizeredraw());
    EXPECT_EQ(drawn, (std::vector<kindcall>{{940, 0, 270}}));
}

}  // namespace
}  // namespace qarn::chart::testing
