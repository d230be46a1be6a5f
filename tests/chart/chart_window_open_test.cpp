// Opening a stock in the chart window: what is loaded, drawn, checked and remembered.

#include "chart/chart_window.h"
#include "chart_window_fixture.h"
#include "store/system_tables.h"

namespace qarn::chart::testing {
namespace {

using OpenTest = ChartWindowTest;

TEST_F(OpenTest, OpensTheStoreBuildersStockAtItsNewestDay)
{
    data.stocks(3).days(300).open();
    chartopen(data.code(2));

    EXPECT_EQ(store::currentstockcode, data.code(2));
    EXPECT_EQ(store::newestdayindex, 300);
    EXPECT_EQ(store::displayendindex, 300);
    EXPECT_EQ(window.history, std::vector<std::int32_t>{data.code(2)});
    EXPECT_EQ(window.shown, 1);
    EXPECT_FALSE(window.upper.shown().empty()) << "the daily chart is drawn in the upper pane";
    // charttype 0 takes the kind stored at start-up, chartsubtype 0 the default sub-kind.
    EXPECT_EQ(settings::charttype, 40);
    EXPECT_EQ(settings::chartsubtype, 1);
    EXPECT_EQ(drawn, (std::vector<kindcall>{{40, 0, 300}}));
    EXPECT_EQ(chartmenuchecks(), (std::vector<menucheck>{{chartmenu::chart, 40}}));
}

TEST_F(OpenTest, AnUnknownCodeLeavesTheChartAndClearsTheChecks)
{
    data.stocks(3).days(300).open();
    openstock(2, 40);
    chartopen(9999);

    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].text, "銘柄コード：9999が見つかりません。");
    EXPECT_EQ(store::currentstockcode, data.code(2));
    EXPECT_EQ(window.history.size(), 1u);
    EXPECT_TRUE(drawn.empty());
    EXPECT_TRUE(chartmenuchecks().empty());
}

TEST_F(OpenTest, EachKindIsDrawnAtItsOwnPositionAndChecked)
{
    data.stocks(3).days(300).open();
    struct Case {
        const char* name;
        int code;
        int subkind;
        int pricetable;
        kindcall expected;
        std::vector<menucheck> checks;
    };
    const std::vector<Case> cases = {
        {"daily price table", 10, 1, 0, {10, 1, 300}, {{chartmenu::chartdata, 1}}},
        {"weekly chart", 20, 2, 0, {20, 1, -1}, {{chartmenu::wchartsubchart, 2}}},
        {"monthly composite", 30, 3, 0, {30, 3, -1}, {{chartmenu::mchartsubchart, 3}}},
        {"minute chart at the newest minute day", 35, 1, 0, {35, 1, 3}, {{chartmenu::tchartsubchart, 1}}},
        {"formula chart", 820, 1, 0, {820, 0, 300}, {{chartmenu::chart, 820}}},
        {"spread chart", 920, 1, 0, {920, 0, 300}, {{chartmenu::secondchart, 2}, {chartmenu::chart, 920}}},
        {"spread table", 940, 1, 3, {940, 0, 300}, {{chartmenu::secondchart, 4}, {chartmenu::chart, 940}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        settings::pricetablechoice = static_cast<std::int16_t>(c.pricetable);
        openstock(2, c.code, c.subkind);
        chartopen(data.code(2));
        ASSERT_TRUE(lastdrawn());
        kindcall expected = c.expected;
        if (expected.position == -1) {
            expected.position = c.code == 20 ? store::weeklycount : store::monthlycount;
        }
        EXPECT_EQ(*lastdrawn(), expected);
        EXPECT_EQ(chartmenuchecks(), c.checks);
    }
    // Kind 940 always shows the daily table choice and scrolls to the display end.
    EXPECT_EQ(settings::pricetablechoice, 1);
    EXPECT_EQ(window.scroll, (std::pair<int, int>{300, 300}));
}

TEST_F(OpenTest, TheIndexDivergenceChartTakesTheMarketIndexAsSecondStock)
{
    data.stocks(3).days(300).open();
    openstock(2, 120);
    EXPECT_EQ(store::secondstockcode, 1001);
    EXPECT_EQ(store::displayendindex, 300);
    EXPECT_FALSE(store::secondbars.empty());
}

TEST_F(OpenTest, WithTheLowerPaneHiddenOnlyTheDailyChartIsDrawn)
{
    data.stocks(3).days(300).open();
    settings::mainchartshare = 1.0F;
    for (const auto& [code, checks] : std::vector<std::pair<int, std::vector<menucheck>>>{
             {20, {}}, {10, {}}, {50, {{chartmenu::chart, 50}}}}) {
        SCOPED_TRACE(code);
        openstock(2, code);
        chartopen(data.code(2));
        EXPECT_TRUE(drawn.empty());
        EXPECT_EQ(chartmenuchecks(), checks);
    }
}

TEST_F(OpenTest, OpeningAtADateEndsTheDailyChartThere)
{
    data.stocks(3).days(300).open();
    settings::barsshown = 60;
    settings::charttype = 40;
    chartopendate(data.code(3), data.date(150));
    EXPECT_EQ(store::displayendindex, 150);
    EXPECT_EQ(*lastdrawn(), (kindcall{40, 0, 150}));
    EXPECT_EQ(window.history.back(), data.code(3));
}

// The weekly chart shows barsshown lowered in steps of 10 while it exceeds the weeks; the
// first-page rule lowers in steps of 60. On a short history its end is raised so that the
// weekly window never starts before the first week.
TEST_F(OpenTest, AShortHistoryNeverShowsAWeeklyWindowBeforeTheFirstWeek)
{
    data.stocks(3).days(60).open();
    openstock(2, 40);
    ASSERT_GE(store::weeklycount, 10);
    ASSERT_LT(store::weeklycount, 20);
    settings::barsshown = 240;
    store::displayendindex = 5;  // a day of the first week

    mnu_wchartsubchart_Click(1);
    // 240 lowered by 10 to 10 weeks: the window is weeks 1 to 10, not weeks -8 to 1.
    EXPECT_EQ(store::weeklydisplayendindex, 10);
    EXPECT_EQ(*lastdrawn(), (kindcall{20, 1, 10}));

    settings::charttype = 20;
    chartopendate(data.code(2), data.date(3));
    EXPECT_GE(store::weeklydisplayendindex, 10);
}

TEST_F(OpenTest, AMonthlyChartOfFewMonthsEndsAtItsLastMonth)
{
    data.stocks(3).days(60).open();
    openstock(2, 40);
    settings::barsshown = 60;
    store::displayendindex = 5;
    mnu_mchartsubchart_Click(1);
    EXPECT_EQ(store::monthlydisplayendindex, store::monthlycount);
}

// A start whose stock master holds neither the market index nor the saved second stock
// loads no second stock. A stock opened then in a saved kind drawn over the second stock's
// days shows that kind's frame, its days without data, and prints it.
TEST_F(OpenTest, AKindOverTheSecondStocksDaysWithNoSecondStockShowsAndPrintsItsFrame)
{
    resetchartkinds();  // the kinds' own drawings
    data.stocks(3).days(60).stockcode(1, 1000).open();
    settings::secondstockcode = settings::correlation_meigaracode = 1001;
    for (const int code : {180, 910, 920, 930}) {
        SCOPED_TRACE(code);
        settings::startcharttype = static_cast<std::int16_t>(code);
        settings::charttype = 0;
        chartstate.lowercaptions = {};
        chartopen(data.code(2));
        ASSERT_TRUE(store::secondbars.empty());
        EXPECT_EQ(settings::charttype, code);
        EXPECT_TRUE(chartstate.lowercaptions.paneshown) << "the frame is drawn whole";
        EXPECT_FALSE(window.lower.shown(platform::DrawKind::Line).empty());

        RecordingCanvas page(794, 1123);
        EXPECT_NO_THROW(chartprint(page));
        EXPECT_FALSE(page.shown(platform::DrawKind::Line).empty());
    }
}

}  // namespace
}  // namespace qarn::chart::testing
