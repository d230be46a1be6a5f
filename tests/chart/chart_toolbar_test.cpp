// The chart window's toolbar without the window: what a click does with and without Ctrl
// and Shift, and the continuous paging of a held button, over a stock of the store
// builder's data and a host that records what the toolbar asks of the window.

#include "chart/chart_toolbar.h"
#include "chart/group_stepping.h"
#include "chart/pane_mouse.h"
#include "chart_window_fixture.h"
#include "commands_fixture.h"
#include "picking/picking_state.h"
#include "store/stock_lookup.h"

namespace qarn::chart::testing {
namespace {

// Records what the toolbar asks of the window, on top of what RecordingHost notes. Requests for
// the side list and the other charts are kept in order, while for the timer just the last state is
// kept. No real timer runs behind it.
class ToolbarHost : public RecordingHost {
public:
    void sidelistview(bool shown) override { sidelists.push_back(shown); }
    void otherchartspage(int keycode, bool scrolling) override { otherpages.emplace_back(keycode, scrolling); }
    void chartmovetimer(bool on) override { movetimer = on; }

    bool pressed(int button) const
    {
        bool state = false;
        // The whole record is walked so that the latest entry for the button wins; a button with
        // no entry counts as raised.
        for (const auto& [b, p] : buttons) {
            if (b == button) {
                state = p;
            }
        }
        return state;
    }

    std::vector<bool> sidelists;
    std::vector<std::pair<int, bool>> otherpages;
    bool movetimer = false;
};

// Calls the toolbar's procedures directly with stock 2 open at its newest bar, 300. Ticks are
// plain calls, so the positions after them are exact and no test waits.
class ToolbarTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        picking::resetpickingstate();
        // The earlier host is kept so that TearDown can put it back before this fixture's own host
        // is destroyed.
        previous = setcommandhost(&host);
        // The window's commands that some buttons run, as the window binds them.
        for (int command : {1300, 5000, 5010, 5100, 5110, 5120, 8000}) {
            // Each action captures its command number by value and the fixture by pointer, so
            // TearDown has to drop these actions before the fixture ends.
            setkeycommandaction(command, [this, command] { windowcommands.push_back(command); });
        }
        data.stocks(4).days(300).open();
        openstock(2, 50);
    }
    void TearDown() override
    {
        resetkeycommandactions();
        setcommandhost(previous);
        ChartWindowTest::TearDown();
    }

    /// A click on the button with the shift state held (1 Shift, 2 Ctrl, 3 both).
    static void click(int button, int shift = 0)
    {
        // The press comes before the click because it alone carries the shift state, which the
        // click then goes by.
        Toolbar1_MouseDown(shift);
        Toolbar1_ButtonClick(button);
    }
    static void ticks(int count)
    {
        // Each call stands for one firing of the timer.
        for (int i = 0; i < count; ++i) {
            chart_move_Timer_Timer();
        }
    }

    ToolbarHost host;
    std::vector<int> windowcommands;
    commandhost* previous = nullptr;
};

TEST_F(ToolbarTest, CtrlClickHoldsAPagingButtonThatStepsOneBarATickAndStopsAtTheEnds)
{
    struct Case {
        int button;
        int from;
        int after3ticks;
    };
    // barsshown 240, newest bar 300.
    const Case cases[] = {{4, 300, 297}, {4, 241, 240}, {4, 240, 240}, {5, 298, 300}, {5, 300, 300}};
    // From 241, the first tick back reaches 240 and the other two change nothing. From 298, two
    // ticks forward reach 300 and the third stays there.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.button) + " from " + std::to_string(c.from));
        store::displayendindex = c.from;
        // Cleared first, so that the 1 found after the click must come from the click.
        chartstate.pagingfocus = 0;
        click(c.button, 2);
        EXPECT_EQ(chartstate.pagingfocus, 1);
        EXPECT_EQ(store::displayendindex, c.from) << "the click itself does not move";
        ticks(3);
        EXPECT_EQ(store::displayendindex, c.after3ticks);
        EXPECT_TRUE(host.movetimer) << "the timer runs on at the ends";
        EXPECT_TRUE(host.pressed(c.button));
        EXPECT_FALSE(chartstate.toolbarctrldown) << "cleared when the click is done";
        // A press without Ctrl and one more tick close this case, so the next does not begin with
        // its button held.
        Toolbar1_MouseDown(0);
        ticks(1);
    }
}

TEST_F(ToolbarTest, APlainClickReleasesTheHeldButtonPagesOnceAndTheNextTickStopsTheTimer)
{
    store::displayendindex = 300;
    click(4, 2);
    ticks(2);
    click(4);
    EXPECT_FALSE(host.pressed(4));
    EXPECT_EQ(store::displayendindex, 240) << "a page back from 298";
    EXPECT_TRUE(host.movetimer);
    // This tick finds no button held: it stops the timer and moves nothing.
    ticks(1);
    EXPECT_FALSE(host.movetimer);
    EXPECT_EQ(store::displayendindex, 240);
}

TEST_F(ToolbarTest, ShiftCtrlLeavesTheHeldButtonHeldAndCtrlSwitchesToAnother)
{
    // The end index runs 280, 240 after the page back, 242 after two ticks of button 5, and 241
    // after one tick of button 4.
    store::displayendindex = 280;
    click(5, 2);
    click(4, 3);  // pages back once; paging forward goes on
    EXPECT_EQ(store::displayendindex, 240);
    EXPECT_TRUE(host.pressed(5));
    ticks(2);
    EXPECT_EQ(store::displayendindex, 242);
    click(4, 2);
    EXPECT_FALSE(host.pressed(5));
    EXPECT_TRUE(host.pressed(4));
    ticks(1);
    EXPECT_EQ(store::displayendindex, 241);
}

TEST_F(ToolbarTest, OtherCopiesPageByPagePlainlyAndByBarWhileHeld)
{
    // Button 15 pages at once with 39. The Ctrl click on 14 records nothing itself, its two ticks
    // give the two scrolling entries, and the Shift click adds one plain page with 37. The last
    // tick just stops the timer.
    click(15);
    click(14, 2);
    EXPECT_TRUE(chartstate.otherchartsheld);
    ticks(2);
    click(14, 1);  // Shift: released, and one page
    ticks(1);
    EXPECT_FALSE(host.movetimer);
    EXPECT_EQ(host.otherpages,
              (std::vector<std::pair<int, bool>>{{39, false}, {37, true}, {37, true}, {37, false}}));
}

TEST_F(ToolbarTest, APressInTheUpperPaneStopsTheAutomaticDisplayFirstThenTheHeldButton)
{
    // The held button is started first, because a Ctrl click on a paging button would end an
    // automatic display already running.
    click(5, 2);
    autodisplaystart(false);
    chartstate.pagingfocus = 0;
    // One press ends one thing, so with both running it takes two presses to stop them.
    EXPECT_TRUE(picture1pressstops());
    EXPECT_EQ(chartstate.pagingfocus, 1);
    EXPECT_FALSE(host.timeron);
    EXPECT_TRUE(host.movetimer) << "the held button waits for the next press";
    EXPECT_TRUE(host.pressed(5));

    EXPECT_TRUE(picture1pressstops());
    EXPECT_FALSE(host.movetimer);
    EXPECT_FALSE(host.pressed(5));

    click(15, 2);
    EXPECT_TRUE(picture1pressstops());
    EXPECT_FALSE(chartstate.otherchartsheld);
    // A tick after the release must add no page, which shows that the hold on the other charts is
    // really gone.
    ticks(1);
    EXPECT_TRUE(host.otherpages.empty());
}

TEST_F(ToolbarTest, ContinuousPagingStopsTheAutomaticDisplayAndShiftRunsItBackwards)
{
    click(21, 1);
    EXPECT_TRUE(host.timeron);
    EXPECT_TRUE(chartstate.grouplists.autodisplaybackward);
    click(21);
    EXPECT_FALSE(host.timeron);
    // Started again without Shift, the display runs forwards: the backward direction is not
    // carried over from the last run.
    click(21);
    EXPECT_FALSE(chartstate.grouplists.autodisplaybackward);
    EXPECT_TRUE(host.pressed(21));
    click(5, 2);
    EXPECT_FALSE(host.timeron);
    EXPECT_FALSE(host.pressed(21));
    EXPECT_TRUE(host.movetimer);
}

TEST_F(ToolbarTest, PaneButtonsEnlargeOrRestoreTheLastSplit)
{
    struct Case {
        int button;
        float share;
        float lastshare;
        int command;  // 拡大表示 5000, 5010; 分割表示 5100 50 %, 5110 60 %, 5120 70 %
    };
    // At 0.6 the window is split, so either button enlarges its own pane. A pane already full goes
    // back to the last split: 0.5 gives 5100, 0.55 gives 5110 and 0.7 gives 5120. Button 18 at 1.0
    // enlarges, since there the upper pane is the full one.
    const Case cases[] = {{17, 0.6F, 0.6F, 5000}, {18, 0.6F, 0.6F, 5010}, {17, 1.0F, 0.5F, 5100},
                          {17, 1.0F, 0.7F, 5120}, {18, 0.0F, 0.55F, 5110}, {18, 1.0F, 0.5F, 5010}};
    for (const Case& c : cases) {
        // The commands are just recorded and change no share, so each case sets its own starting
        // state.
        settings::mainchartshare = c.share;
        chartstate.lastpaneshare = c.lastshare;
        click(c.button);
        EXPECT_EQ(windowcommands.back(), c.command) << c.button << " at " << c.share;
    }
}

TEST_F(ToolbarTest, FlipTogglesTheDailyChartAndShiftCtrlAsksForBlindModeInstead)
{
    click(23);
    click(23);
    EXPECT_FALSE(chartstate.dailychartflipped);
    EXPECT_FALSE(host.pressed(23));
    // The answer is queued beforehand because the question is asked inside the click.
    notifier.queueAnswer(platform::Answer::Yes);
    click(23, 3);
    EXPECT_EQ(store::blindmode, -1);
    EXPECT_FALSE(chartstate.dailychartflipped);
    EXPECT_EQ(notifier.shown().back().text,
              "ブラインドモードで銘柄を表示しますか？\nはい　：銘柄名を目隠し表示する。\nいいえ：正式な銘柄名で表示する。");
    notifier.queueAnswer(platform::Answer::No);
    click(23, 3);
    EXPECT_EQ(store::blindmode, 0);
    // Two flips and two answered questions make four draws.
    EXPECT_EQ(host.dailydraws, 4);
}

TEST_F(ToolbarTest, ResultsPageTakesTheRealCodeAndOpensOnlyWebAddresses)
{
    // The first targetcode gives way to the stock's code, 1303, and the text from the second one
    // on is dropped.
    settings::ir_http_addr = "https://ir.example.com/targetcode/x?c=targetcode&dropped";
    // Blind mode is on to show that the page is still asked for with the stock's real code.
    store::blindmode = -1;
    store::currentstockselect(data.code(3));
    click(26);
    // An address of another scheme opens nothing, so the host's record keeps its single entry.
    settings::ir_http_addr = "file:///tmp/scode=";
    click(26);
    EXPECT_EQ(host.addresses, std::vector<std::string>{"https://ir.example.com/1303/x?c="});
}

TEST_F(ToolbarTest, SearchStepAndListButtonsReachTheirCommands)
{
    click(1);
    click(2);
    EXPECT_EQ(windowcommands, (std::vector<int>{1300, 8000}));

    settings::movetype_defalt = 3;
    picking::nextstockmode = 0;  // the stock came from a code list of all markets
    // The step goes from stock 2 to stock 3 of the builder's data.
    click(7);
    EXPECT_EQ(host.opened, (std::vector<RecordingHost::Opened>{{data.code(3), 0}}));

    click(12);
    EXPECT_EQ(notifier.shown().back().text, "選択銘柄が指定されていません。");

    // The button asks for the opposite of the setting. The recording host does not change the
    // setting itself, so the test sets it before each click.
    settings::ChartList = -1;
    click(20);
    settings::ChartList = 0;
    click(20);
    // The keys name the state they want: with the setting at 0 throughout, 6310 asks to hide and
    // 6300 to show.
    keycommandrun(6310);  // the keys of the side list do as the button
    keycommandrun(6300);
    EXPECT_EQ(host.sidelists, (std::vector<bool>{false, true, false, true}));
}

TEST(ToolbarTimer, IntervalIsTheSettingInSecondsOrTenMilliseconds)
{
    // At 100 seconds the interval is 100000 ms, past the range of the 16-bit setting, so the
    // product needs a wider type.
    for (const auto& [seconds, ms] : {std::pair{0, 10}, {2, 2000}, {100, 100000}}) {
        settings::daymovetimer = static_cast<std::int16_t>(seconds);
        EXPECT_EQ(chartmovetimerinterval(), ms);
    }
    // This test has no fixture to reset the settings for it.
    settings::resetsettings();
}

}  // namespace
}  // namespace qarn::chart::testing
