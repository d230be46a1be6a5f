// The chart window's key commands and its stock and display menus, offscreen: keys pressed
// on a real chart window go through the key table to the window's handlers, over the
// store builder's small data folder.

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>

#include <algorithm>
#include <iterator>
#include <memory>

#include "chart/key_commands.h"
#include "chart/window/chart_form.h"
#include "chart/window/qt_chart_menus.h"
#include "chart_window_fixture.h"
#include "picking/picking_hooks.h"
#include "picking/picking_state.h"
#include "picking/qt_stock_select_menu.h"
#include "platform/encoding.h"
#include "support/record_bytes.h"
#include "support/test_application.h"

namespace qarn::chart::testing {
namespace {

/// Each row binds an unmodified key to a command.
struct keyrow {
    // keys() copies keycode and command into the table, while the Qt key names the key the test
    // sends.
    Qt::Key key;
    int keycode;  ///< the stored virtual-key code of the key
    int command;
};

// Each test gets a fresh fixture, so the search counter starts at zero. Settings, the key table
// and the picking hooks are globals that outlive a test, which is why TearDown clears the ones
// these tests fill.
class FormKeysTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        // Qt needs an application object before any widget is created, so this comes ahead of the
        // form.
        qarn::testing::testApplication();
        ChartWindowTest::SetUp();
        settings::ChartList = 0;
        // Three stocks of 300 days each. The tests count on this: 300 is the last display index,
        // and code(2) and code(3) are neighbours in the master.
        data.stocks(3).days(300).open();
        form = std::make_unique<chart_Form>();
        // Stands in for the stock search: it counts the calls and answers 0, which means nothing
        // was picked.
        form->onpicksecondstock = [this] {
            ++secondsearches;
            return std::int32_t{0};
        };
        form->resize(1200, 800);
        form->show();
        // Delivers the pending show and resize events, so the window is laid out before a test
        // sends its first key.
        QApplication::processEvents();
        // Looked up by object name. The form owns the object, so the pointer is valid only until
        // form is reset.
        menus = form->findChild<chartmenus*>("chartmenus");
        ASSERT_NE(menus, nullptr);
    }
    void TearDown() override
    {
        // The form goes first, while the hooks and the menu source it may call are still in place.
        // Those hold lambdas that capture the fixture or a test's locals, so they must not survive
        // into the next test.
        form.reset();
        picking::pickinghooks().groupchoose = nullptr;
        picking::pickinghooks().help = nullptr;
        picking::menusource() = {};
        picking::resetpickingstate();
        store::keycount = 0;
        ChartWindowTest::TearDown();
    }

    // Replaces the whole key table. The rows start at 1, so keycount is both the number of
    // bindings and the index of the last one. The two zero fields leave the key unmodified, and
    // the largest command used here, 22100, fits the 16-bit field.
    void keys(const std::vector<keyrow>& table)
    {
        store::keytable.reset(200);
        for (std::size_t i = 0; i < table.size(); ++i) {
            store::keytable[static_cast<int>(i) + 1] = {0, static_cast<std::int16_t>(table[i].keycode), 0,
                                                        static_cast<std::int16_t>(table[i].command)};
        }
        store::keycount = static_cast<int>(table.size());
    }

    /// Binds F5 to the command and presses it on the window.
    void press(int command)
    {
        // Each call drops the previous binding, so F5 can serve one command after another. 116 is
        // the virtual-key code of F5. keyClick returns after the event is handled, so a test can
        // check the result at once.
        keys({{Qt::Key_F5, 116, command}});
        QTest::keyClick(form.get(), Qt::Key_F5);
    }

    std::unique_ptr<chart_Form> form;
    chartmenus* menus = nullptr;
    int secondsearches = 0;
};

TEST_F(FormKeysTest, KeysSwitchTheLowerPaneAndPageTheDailyChart)
{
    form->openstock(data.code(2));
    // These bindings are loaded together, so one test can move between the panes and page without
    // rebuilding the table.
    keys({{Qt::Key_F2, 113, 2010}, {Qt::Key_F3, 114, 3400}, {Qt::Key_F4, 115, 3592},
          {Qt::Key_Left, 37, 20000}, {Qt::Key_Right, 39, 20100}, {Qt::Key_Home, 36, 20020},
          {Qt::Key_End, 35, 20120}, {Qt::Key_Up, 38, 20010}});

    QTest::keyClick(form.get(), Qt::Key_F2);
    EXPECT_EQ(settings::charttype, 10);
    // Command 2010 selects chart type 10 with table choice 2, and the menu item of that choice
    // carries the check.
    EXPECT_EQ(settings::pricetablechoice, 2);
    EXPECT_TRUE(form->chartmenuaction(chartmenu::chartdata, 2)->isChecked());

    QTest::keyClick(form.get(), Qt::Key_F3);
    EXPECT_EQ(lastdrawn(), (kindcall{150, 0, 300}));
    EXPECT_TRUE(form->chartmenuaction(chartmenu::chart, 150)->isChecked());
    // The chart drawn by 3400 takes the pane from the price table, so the table's check has to go
    // as the chart's appears.
    EXPECT_FALSE(form->chartmenuaction(chartmenu::chartdata, 2)->isChecked());

    QTest::keyClick(form.get(), Qt::Key_F4);  // minute composite chart 4
    EXPECT_EQ(settings::chartsubtype, 6);
    EXPECT_TRUE(form->chartmenuaction(chartmenu::tchartsubchart, 6)->isChecked());

    // The paging keys move the daily chart even after a click in the lower pane.
    chartstate.pagingfocus = 0;
    QTest::keyClick(form.get(), Qt::Key_Left);
    EXPECT_EQ(chartstate.pagingfocus, 1);
    // Paging back moves the end by moveday but stops at barsshown, so a full window of bars
    // remains. With moveday 12 and barsshown 25, the end would go from 300 to 288.
    EXPECT_EQ(store::displayendindex, std::max(300 - settings::moveday, static_cast<int>(settings::barsshown)));
    QTest::keyClick(form.get(), Qt::Key_Right);
    EXPECT_EQ(store::displayendindex, 300);
    QTest::keyClick(form.get(), Qt::Key_Up);
    // Up steps back a single day, unlike Left, which goes by moveday.
    EXPECT_EQ(store::displayendindex, 299);
    QTest::keyClick(form.get(), Qt::Key_Home);
    // Home puts the end at barsshown, the earliest end that still fills the window.
    EXPECT_EQ(store::displayendindex, settings::barsshown);
    QTest::keyClick(form.get(), Qt::Key_End);
    EXPECT_EQ(store::displayendindex, 300);
}

TEST_F(FormKeysTest, KeysRunTheViewMenusAndTheirChecks)
{
    form->openstock(data.code(2));
    press(5010);
    EXPECT_EQ(settings::mainchartshare, 0.0F);
    EXPECT_TRUE(form->viewmenuaction("view_full", 2)->isChecked());
    press(5120);
    EXPECT_EQ(settings::mainchartshare, 0.7F);
    // The check for a share of 0 must clear when another share is chosen, even by key.
    EXPECT_FALSE(form->viewmenuaction("view_full", 2)->isChecked());
    press(5310);
    EXPECT_EQ(settings::barsshown, 120);
    EXPECT_TRUE(form->viewmenuaction("view_day", 2)->isChecked());

    // The display switches run their menu items, so menu and keys share the check marks.
    press(5373);
    // These switches store on as -1 and off as 0, so a comparison with 1 would fail.
    EXPECT_EQ(settings::ShowTrendline, -1);
    EXPECT_EQ(settings::ShowTrendlineExtension, -1);
    EXPECT_TRUE(menus->action("mnu_trend", 2)->isChecked());
    press(5375);
    EXPECT_EQ(settings::ShowTrendline, 0);
    EXPECT_EQ(settings::ShowTrendlineExtension, -1) << "hiding keeps the extension";
    EXPECT_TRUE(menus->action("mnu_trend", 3)->isChecked());
    EXPECT_FALSE(menus->action("mnu_trend", 2)->isChecked());
    press(5500);
    EXPECT_EQ(settings::pointandfigure_teiritu, 10);
    // This menu's items are indexed by the value they set, here 10.
    EXPECT_TRUE(menus->action("pandfnehaba", 10)->isChecked());
    press(5601);
    EXPECT_FALSE(chartstate.simulationmarksshown);
    EXPECT_TRUE(menus->action("simdateview", 2)->isChecked());
    press(5600);
    EXPECT_TRUE(chartstate.simulationmarksshown);

    // Without the price-scale dialog installed its item is disabled and its key does nothing.
    EXPECT_FALSE(menus->action("view_chart", 14)->isEnabled());
    // The count is taken just before the key, so a redraw of any kind would show up as a
    // difference.
    const std::size_t draws = drawn.size();
    press(5490);
    EXPECT_EQ(drawn.size(), draws);
}

TEST_F(FormKeysTest, SecondStockKeysLoadTheFixedCodeOnlyWhenNoneIsChosen)
{
    struct testcase {
        int check;
        std::string text;
        std::int32_t loaded;
    };
    const std::int32_t fixed = data.code(3);
    // Only the first case loads the fixed code. An unknown code, a text that is no number and a
    // switched-off setting all end at 1001.
    for (const testcase& c : {testcase{1, std::to_string(fixed), fixed}, testcase{1, "9999", 1001},
                              testcase{1, "abc", 1001}, testcase{0, std::to_string(fixed), 1001}}) {
        SCOPED_TRACE(c.text);
        form->openstock(data.code(2));
        settings::key_second_check = static_cast<std::uint8_t>(c.check);
        settings::key_second_Text = c.text;
        // Every pass has to start with no second stock, because the one loaded by the pass before
        // would keep the key from loading another.
        store::secondstockindex = 0;
        store::secondstockcode = 0;
        press(22100);
        EXPECT_EQ(store::secondstockcode, c.loaded);
        EXPECT_EQ(lastdrawn(), (kindcall{920, 0, 300}));
        EXPECT_TRUE(form->chartmenuaction(chartmenu::secondchart, 2)->isChecked());
        EXPECT_TRUE(form->chartmenuaction(chartmenu::chart, 920)->isChecked());
    }
    // With a second stock chosen the key draws it and loads nothing.
    settings::key_second_Text = std::to_string(fixed);
    // The last pass left 1001 chosen. The fixed code is now valid and switched on, so 1001 staying
    // in place shows that a chosen stock wins over it.
    settings::key_second_check = 1;
    press(22000);
    EXPECT_EQ(store::secondstockcode, 1001);
    EXPECT_EQ(lastdrawn(), (kindcall{910, 0, 300}));
    EXPECT_EQ(secondsearches, 0);
}

TEST_F(FormKeysTest, SecondStockChartKeysHandTheFixedCodeOrAsk)
{
    form->openstock(data.code(2));
    settings::key_second_check = 1;
    settings::key_second_Text = std::to_string(data.code(3));
    press(3700);
    EXPECT_EQ(secondsearches, 0);
    EXPECT_EQ(store::secondstockcode, data.code(3));
    EXPECT_TRUE(form->chartmenuaction(chartmenu::chart, 920)->isChecked());

    settings::key_second_check = 0;
    // Code(3) is still the second stock from the press before, yet this key asks again. The search
    // answers 0, so the earlier chart keeps its check.
    press(3600);
    EXPECT_EQ(secondsearches, 1) << "without a fixed code the stock search asks";
    EXPECT_TRUE(form->chartmenuaction(chartmenu::chart, 920)->isChecked()) << "nothing picked, nothing changed";
}

TEST_F(FormKeysTest, NextStockKeyFollowsTheListTheStockCameFrom)
{
    form->openstock(data.code(2));
    picking::nextstockmode = 0;  // the code list over all markets: stock-master order
    // From code(2) this key goes forward to code(3), and 20200 goes back again.
    press(20300);
    EXPECT_EQ(store::currentstockcode, data.code(3));
    press(20200);
    EXPECT_EQ(store::currentstockcode, data.code(2));
}

TEST_F(FormKeysTest, HistoryMenuOpensTheNewestFirst)
{
    QMenu* history = menus->action("meigara_mnuselect", 80)->menu();
    // Counts visible items only, since the menu may also hold hidden ones that the user doesn't
    // see.
    const auto shown = [history] {
        const QList<QAction*> all = history->actions();
        std::vector<QAction*> items;
        std::copy_if(all.begin(), all.end(), std::back_inserter(items), [](QAction* item) { return item->isVisible(); });
        return items;
    };
    // With no history to list, the menu shows a single disabled placeholder.
    ASSERT_EQ(shown().size(), 1u);
    EXPECT_EQ(shown().front()->text(), QString("なし"));
    EXPECT_FALSE(shown().front()->isEnabled());

    picking::menusource().history = [this] {
        return std::vector<picking::HistoryEntry>{{data.code(3), "C（1303）"}, {data.code(2), "B（1302）"}};
    };
    picking::stockselectmenusrefresh();
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1]->text(), QString("B（1302）"));
    // Both values are set to something that opening a stock from the history must undo, so the
    // checks below cannot pass by default.
    chartstate.listentrydate = 45000;
    chartstate.pagingfocus = 0;
    shown()[1]->trigger();
    EXPECT_EQ(store::currentstockcode, data.code(2));
    EXPECT_EQ(chartstate.listentrydate, 0);
    EXPECT_EQ(chartstate.pagingfocus, 1);
    // Index 30 lies past the two entries, so the current stock must stay as it is.
    menus->mnu_memory_select_Click(30);  // beyond the history: nothing
    EXPECT_EQ(store::currentstockcode, data.code(2));
}

TEST_F(FormKeysTest, GroupKeyOpensTheChosenGroupOnceTheGroupWindowExists)
{
    // Emitting aboutToShow by hand makes the menu update its items without popping up, so the
    // enabled state is current when read.
    const auto enabled = [this] {
        Q_EMIT menus->action("meigara_mnu")->menu()->aboutToShow();
        return menus->action("mnu_serial_select")->isEnabled();
    };
    EXPECT_FALSE(enabled());
    press(1310);  // no group window: nothing opens
    EXPECT_EQ(store::currentstockcode, 0);

    const std::string file = (folder / "serial.txt").string();
    // The file has a title line and then one stock per line. The code comes first and further
    // comma-separated fields are optional, as the two lines show. It is written in code page 932
    // because the title is Japanese.
    qarn::testing::writeBytes(file, platform::cp932FromUtf8("T:テスト\r\n" + std::to_string(data.code(3)) +
                                                            ",x,y\r\n" + std::to_string(data.code(2)) + "\r\n"));
    // Names the file and accepts group kind 0 alone, so the key must pass 0 for anything to open.
    picking::pickinghooks().groupchoose = [file](int groupkind) {
        settings::serial_file = file;
        return groupkind == 0;
    };
    EXPECT_TRUE(enabled());
    // A position of 2 and compare mode are left over on purpose: opening the group must start at
    // its first entry, code(3), and leave compare mode.
    chartstate.serialposition = 2;
    chartstate.comparemode = true;
    press(1310);
    EXPECT_EQ(store::currentstockcode, data.code(3));
    EXPECT_EQ(chartstate.serialposition, 1);
    EXPECT_FALSE(chartstate.comparemode);
    EXPECT_FALSE(menus->action("meigara_mnuselect", 60)->isEnabled()) << "the selected-stock window comes later";
}

TEST_F(FormKeysTest, HelpKeyAndMenuOpenTheChartWindowTopic)
{
    std::vector<int> topics;
    picking::pickinghooks().help = [&topics](int context) { topics.push_back(context); };
    press(9100);
    // Every action with this text is triggered, so the two topics expected below mean one call
    // from the key and exactly one from the menu.
    for (QAction* action : form->findChildren<QAction*>()) {
        if (action->text() == "ヘルプ(&H)") {
            action->trigger();
        }
    }
    EXPECT_EQ(topics, (std::vector<int>{800010, 800010}));
}

}  // namespace
}  // namespace qarn::chart::testing
