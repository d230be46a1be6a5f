// Paging and stepping of the chart window, with the upper and with the lower pane active.

#include "chart/chart_window.h"
#include "chart_window_fixture.h"
#include "store/stock_lookup.h"

namespace qarn::chart::testing {
namespace {

using PagingTest = ChartWindowTest;

// A name not listed here falls through without a move, so a misspelt name in a case table would
// look like a move that does nothing.
void runmove(const std::string& name)
{
    if (name == "pageback") chartpageback();
    else if (name == "stepback") chartstepback();
    else if (name == "pageforward") chartpageforward();
    else if (name == "stepforward") chartstepforward();
    else if (name == "firstpage") chartfirstpage();
    else if (name == "latestbar") chartlatestbar();
}

// The end stays between barsshown and 300. A page back from 300 aims at 300 - 120 = 180, which
// would leave fewer than 240 bars, so it stops at 240; a page forward from 250 aims at 370 and
// stops at 300. At either limit the move must draw nothing, not repeat the same picture.
TEST_F(PagingTest, UpperPaneMovesTheDailyWindowWithinBarsShownAndTheNewestBar)
{
    data.stocks(3).days(300).open();
    struct Case {
        const char* move;
        int from;
        int to;  // 0: nothing happens
    };
    // barsshown 240, moveday 120.
    const std::vector<Case> cases = {
        {"pageback", 300, 240},    {"pageback", 240, 0},      {"stepback", 300, 299},
        {"stepback", 241, 240},    {"stepback", 240, 0},      {"pageforward", 250, 300},
        {"pageforward", 297, 300}, {"pageforward", 300, 0},   {"stepforward", 299, 300},
        {"stepforward", 300, 0},   {"latestbar", 250, 300},   {"latestbar", 300, 0},
        {"firstpage", 300, 240},   {"firstpage", 240, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.move) + " from " + std::to_string(c.from));
        // Opening again gives each case a fresh chart. The upper pane still holds the calls of
        // that opening and has to forget them before the move is judged.
        openstock(2, 50);
        store::displayendindex = c.from;
        window.upper.forget();
        runmove(c.move);
        if (c.to == 0) {
            EXPECT_EQ(store::displayendindex, c.from);
            EXPECT_TRUE(drawn.empty());
            EXPECT_TRUE(window.upper.calls().empty()) << "nothing is redrawn";
        } else {
            EXPECT_EQ(store::displayendindex, c.to);
            EXPECT_EQ(drawn, (std::vector<kindcall>{{50, 0, c.to}}));
        }
    }
}

TEST_F(PagingTest, FirstPageStartsTheWindowAtTheFirstDayWithData)
{
    data.stocks(3).days(300).listedfrom(2, 100).open();
    settings::barsshown = 60;
    openstock(2, 40);
    chartfirstpage();
    // The stock has data from day 100, so a full window of 60 bars from there ends at 100 + 60 - 1
    // = 159, not at barsshown.
    EXPECT_EQ(store::displayendindex, 159);
    // A back move goes on while the bar just before the window has data, and no further.
    store::displayendindex = 170;
    chartpageback();  // moveday 120: to 60, and bar 110 before the window has data
    EXPECT_EQ(store::displayendindex, 60);
    chartstepback();  // the end is barsshown
    EXPECT_EQ(store::displayendindex, 60);
}

TEST_F(PagingTest, AStoredPageStepOfZeroOrLessPagesOneBar)
{
    data.stocks(3).days(300).open();
    // Both steps count as 1: a page back goes from 260 to 259 and a page forward returns to 260.
    // Taken as it stands, 0 would not move and -50 would page the wrong way.
    for (std::int16_t step : {0, -50}) {
        SCOPED_TRACE(step);
        settings::moveday = step;
        openstock(2, 50);
        store::displayendindex = 260;
        chartpageback();
        EXPECT_EQ(store::displayendindex, 259);
        chartpageforward();
        EXPECT_EQ(store::displayendindex, 260);
    }
}

TEST_F(PagingTest, AHistoryShorterThanBarsShownIsNeverReadPastItsEnd)
{
    data.stocks(3).days(50).open();  // barsshown 240 exceeds the history
    settings::moveday = 500;
    openstock(2, 40);
    // The moves run one after another without a reset, so each starts where the one before left
    // the end; only the bounds 1 and 50 are checked, not the exact stop.
    for (const char* move : {"pageback", "stepback", "pageforward", "stepforward", "firstpage", "latestbar"}) {
        SCOPED_TRACE(move);
        EXPECT_NO_THROW(runmove(move));
        EXPECT_GE(store::displayendindex, 1);
        EXPECT_LE(store::displayendindex, 50);
    }
    // A page back with a step larger than the end reads no bar before bar 1.
    settings::barsshown = 20;
    store::displayendindex = 40;
    // The step of 500 aims at 40 - 500 = -460, and the end is held at barsshown, 20.
    EXPECT_NO_THROW(chartpageback());
    EXPECT_EQ(store::displayendindex, 20);
}

TEST_F(PagingTest, TheSecondStocksChartFollowsOnlyWhenItIsNotKeptApart)
{
    data.stocks(3).days(300).open();
    window.picks.push_back(data.code(3));
    openstock(2, 40);
    mnu_chart_Click(910);
    ASSERT_EQ(settings::charttype, 910);
    chartstate.secondchartstays = true;
    store::displayendindex = 300;
    chartstate.seconddisplayendindex = 300;
    drawn.clear();

    chartstepback();
    EXPECT_EQ(store::displayendindex, 299);
    EXPECT_EQ(chartstate.seconddisplayendindex, 300);
    EXPECT_TRUE(drawn.empty());

    chartstate.pagingfocus = 0;
    // With pagingfocus 0 the lower pane is active and both ends move in spite of secondchartstays.
    // The second end goes from 300 straight to 298: it takes over the daily end and does not take
    // a step of its own, which would give 299.
    chartstepback();
    EXPECT_EQ(store::displayendindex, 298);
    EXPECT_EQ(chartstate.seconddisplayendindex, 298);
    EXPECT_EQ(drawn, (std::vector<kindcall>{{910, 0, 298}}));
}

TEST_F(PagingTest, LowerPaneWeeklyChartWithFewerWeeksThanBarsShown)
{
    data.stocks(3).days(120).open();
    openstock(2, 20, 1);
    chartstate.pagingfocus = 0;
    // The count depends on the calendar, so the test only requires more than 20 and fewer than 30
    // weeks: then lowering 240 by tens stops at 20.
    const int weeks = store::weeklycount;
    ASSERT_GT(weeks, 20);
    ASSERT_LT(weeks, 30);
    ASSERT_EQ(store::weeklydisplayendindex, weeks);

    chartpageback();  // barsshown 240 lowered to 20, and the step with it
    EXPECT_EQ(store::weeklydisplayendindex, 20);
    EXPECT_EQ(*lastdrawn(), (kindcall{20, 1, 20}));
    EXPECT_EQ(store::displayendindex, store::dailydateindex(store::weeklybars[20].date));
    EXPECT_EQ(settings::barsshown, 240);
    EXPECT_EQ(settings::moveday, 120);

    drawn.clear();
    chartpageback();  // the first window is shown
    EXPECT_TRUE(drawn.empty());

    const int dailyend = store::displayendindex;
    chartstepforward();
    EXPECT_EQ(store::weeklydisplayendindex, 21);
    EXPECT_EQ(store::displayendindex, dailyend) << "a step moves the weekly chart alone";
    chartpageforward();
    EXPECT_EQ(store::weeklydisplayendindex, weeks);
    drawn.clear();
    chartpageforward();
    chartstepforward();
    EXPECT_TRUE(drawn.empty());
}

TEST_F(PagingTest, LowerPaneMinuteChartMovesByDays)
{
    data.stocks(3).days(60).open();
    settings::minutefilecount = 5;
    settings::DaytimeFileViewcount = 3;
    openstock(2, 35, 1);
    chartstate.pagingfocus = 0;
    store::minutedisplayday = 5;

    chartpageback();
    EXPECT_EQ(store::minutedisplayday, 4);
    chartpageback();
    chartpageback();  // the oldest loaded day is 5 - 3 + 1
    EXPECT_EQ(store::minutedisplayday, 3);
    chartstate.minutemultiday = true;
    // Two days are now shown together, so the oldest possible end is one day later: days 3 and 4
    // end at 4. The page back therefore raises the day from 3 to 4 instead of lowering it.
    chartstate.minutemultidaydays = 2;
    chartpageback();
    EXPECT_EQ(store::minutedisplayday, 4);
    chartpageforward();
    chartpageforward();
    EXPECT_EQ(store::minutedisplayday, 5);
    drawn.clear();
    // Unlike the daily chart at its newest bar, a step at the newest minute day draws the chart
    // again at the same day.
    chartstepforward();
    EXPECT_EQ(drawn, (std::vector<kindcall>{{35, 1, 5}}));
}

TEST_F(PagingTest, LowerPaneOnAPriceTableOrWithTheLowerPaneHiddenDoesNothing)
{
    data.stocks(3).days(300).open();
    openstock(2, 10, 1);
    chartstate.pagingfocus = 0;
    store::displayendindex = 280;
    chartpageback();
    EXPECT_EQ(store::displayendindex, 280);
    EXPECT_TRUE(drawn.empty());

    openstock(2, 40);
    chartstate.pagingfocus = 0;
    // A share of 1.0 leaves no lower pane: with pagingfocus 0 the move is dropped, with 1 it still
    // pages the daily window from 300 to 240.
    settings::mainchartshare = 1.0F;
    chartpageback();
    EXPECT_EQ(store::displayendindex, 300);
    chartstate.pagingfocus = 1;
    chartpageback();
    EXPECT_EQ(store::displayendindex, 240);
    EXPECT_TRUE(drawn.empty()) << "only the daily window moves";
}

}  // namespace
}  // namespace qarn::chart::testing
