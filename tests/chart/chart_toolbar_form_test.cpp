// The chart window's toolbar offscreen: its buttons clicked with and without Ctrl, the
// pressed states they show, and chart_move_Timer paging while a button is held.

#include <QAction>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>

#include "chart/chart_toolbar.h"
#include "chart/window/chart_form.h"
#include "chart_window_fixture.h"
#include "platform/encoding.h"
#include "support/test_application.h"

namespace qarn::chart::testing {
namespace {

// Opens a real chart_Form on the second stock and finds the toolbar and the paging timer by their
// object names. The tests send mouse events to the buttons, then compare the buttons' checked
// states with the timer and the shared chart state and settings.
class ToolbarFormTest : public ChartWindowTest {
protected:
    void SetUp() override
    {
        ChartWindowTest::SetUp();
        qarn::testing::testApplication();
        resetchartkinds();  // the lower pane's charts as they are built now
        // The side list starts hidden, so the first click on button 20 has to show it.
        settings::ChartList = 0;
        data.stocks(3).days(300).open();
        form = std::make_unique<chart_Form>();
        form->resize(1200, 800);
        form->show();
        QApplication::processEvents();
        form->openstock(data.code(2));
        toolbar = form->findChild<QToolBar*>("Toolbar1");
        timer = form->findChild<QTimer*>("chart_move_Timer");
        // A failed ASSERT in SetUp keeps the test body from running, so the tests use both
        // pointers unchecked.
        ASSERT_NE(toolbar, nullptr);
        ASSERT_NE(timer, nullptr);
    }
    void TearDown() override
    {
        // The window goes first, while the tables and settings it works on still stand; the base
        // teardown then resets them.
        form.reset();
        ChartWindowTest::TearDown();
    }

    // Buttons count from 1 and the toolbar's actions from 0, with separators counted too: button 4
    // is the action at 3.
    QAction* action(int button) const { return toolbar->actions().at(button - 1); }
    void click(int button, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const
    {
        // The click goes to the widget the toolbar made for the action, so the modifiers travel
        // with the mouse events as they would from a user.
        QTest::mouseClick(toolbar->widgetForAction(action(button)), Qt::LeftButton, modifiers);
    }

    std::unique_ptr<chart_Form> form;
    QToolBar* toolbar = nullptr;
    QTimer* timer = nullptr;
};

TEST_F(ToolbarFormTest, ButtonsCarryTheirToolTipsWithSeparatorsBetweenTheGroups)
{
    ASSERT_EQ(toolbar->actions().size(), toolbarbuttoncount);
    for (int button = 1; button <= toolbarbuttoncount; ++button) {
        // The tooltip table has a place for each button number, and a null entry marks a
        // separator.
        const char* tip = toolbartooltips()[static_cast<std::size_t>(button - 1)];
        EXPECT_EQ(action(button)->isSeparator(), tip == nullptr) << button;
        if (tip != nullptr) {
            EXPECT_EQ(action(button)->toolTip().toStdString(), tip);
            EXPECT_TRUE(action(button)->isEnabled());
        }
    }
    EXPECT_EQ(action(26)->toolTip().toStdString(), "企業の決算広告ページ表示");
}

TEST_F(ToolbarFormTest, CtrlClickPagesContinuouslyUntilAPlainClickOrAPressInTheUpperPane)
{
    ASSERT_EQ(store::displayendindex, 300);
    click(4, Qt::ControlModifier);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 10);
    EXPECT_TRUE(action(4)->isChecked());
    // At 10 ms a tick, 80 ms is time for about eight steps of one bar. Timers are not exact, so
    // the test asks just for some movement that does not pass 240, the lowest end of a 240-bar
    // view.
    QTest::qWait(80);
    const int held = store::displayendindex;
    EXPECT_LT(held, 300);
    EXPECT_GE(held, 240);

    click(4);
    EXPECT_FALSE(action(4)->isChecked());
    // Wherever the held paging had got to, a page back stops at 240, so the result does not hang
    // on the timing above.
    EXPECT_EQ(store::displayendindex, 240) << "one page back";
    // The plain click raises the button but leaves the timer to stop itself at a later tick, so
    // the test waits before looking.
    QTest::qWait(40);
    EXPECT_FALSE(timer->isActive());

    click(5);
    EXPECT_FALSE(action(5)->isChecked()) << "a plain click leaves the button raised";
    EXPECT_EQ(store::displayendindex, 300);

    click(4, Qt::ControlModifier);
    // The press is sent without a release, and the timer is looked at with no wait: this way of
    // stopping acts at once.
    QTest::mousePress(form->findChild<QWidget*>("Picture1"), Qt::LeftButton);
    EXPECT_FALSE(timer->isActive()) << "a press in the upper pane ends it too";
    EXPECT_FALSE(action(4)->isChecked());
}

TEST_F(ToolbarFormTest, PressedStatesFollowFlipPanesAndSideList)
{
    click(23);
    EXPECT_TRUE(chartstate.dailychartflipped);
    EXPECT_TRUE(action(23)->isChecked());
    click(23);
    EXPECT_FALSE(action(23)->isChecked());

    click(18);
    EXPECT_EQ(settings::mainchartshare, 0.0F);
    EXPECT_TRUE(action(18)->isChecked());
    EXPECT_FALSE(action(17)->isChecked());
    // The second click brings back the split of 0.5 that held before the lower pane was enlarged.
    click(18);
    EXPECT_EQ(settings::mainchartshare, 0.5F);
    EXPECT_FALSE(action(18)->isChecked());

    const std::string serial = (folder / "serial.txt").string();
    // The list file is written, and its path set, before the click that fills the list from it.
    qarn::testing::writeBytes(serial, platform::cp932FromUtf8(std::to_string(data.code(3)) + ",x\r\n"));
    settings::serial_file = serial;
    click(20);
    EXPECT_TRUE(action(20)->isChecked());
    EXPECT_TRUE(form->findChild<QTableWidget*>("MSFlexGrid_List")->isVisible());
    EXPECT_EQ(form->findChild<QTableWidget*>("MSFlexGrid_List")->item(0, 0)->text().toStdString(),
              std::to_string(data.code(3)));
    click(20);
    EXPECT_FALSE(action(20)->isChecked());
    EXPECT_EQ(settings::ChartList, 0);
}

TEST_F(ToolbarFormTest, TheListMenuShowsAndHidesTheSideListAsTheButtonDoes)
{
    const std::string serial = (folder / "serial.txt").string();
    qarn::testing::writeBytes(serial, platform::cp932FromUtf8(std::to_string(data.code(3)) + ",x\r\n"));
    settings::serial_file = serial;
    auto* list = form->findChild<QTableWidget*>("MSFlexGrid_List");
    form->findChild<QAction*>("mnu_listView")->trigger();
    EXPECT_EQ(list->item(0, 0)->text().toStdString(), std::to_string(data.code(3))) << "the list is filled";
    // The setting holds -1 for a shown list and 0 for a hidden one.
    EXPECT_EQ(settings::ChartList, -1);
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(action(20)->isChecked());
    form->findChild<QAction*>("mnu_listhide")->trigger();
    EXPECT_EQ(settings::ChartList, 0);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(action(20)->isChecked());
}

// A row's colour set as a colour of the desktop's scheme (by its number) shows the desktop's
// colour, whatever colours the chart's own settings give the list.
TEST_F(ToolbarFormTest, TheSideListShowsARowInTheDesktopsColourItsSettingNames)
{
    const std::string serial = (folder / "serial.txt").string();
    qarn::testing::writeBytes(serial, platform::cp932FromUtf8(std::to_string(data.code(3)) + ",x\r\n"));
    settings::serial_file = serial;
    // In 32 bits this is 0x80000008: the top bit marks a scheme colour and the low bits hold its
    // number.
    settings::mnuchar_color = -2147483640;  // the scheme's colour 8, a text box's text
    settings::chartchar_color = 0xFF0000;   // blue
    form->findChild<QAction*>("mnu_listView")->trigger();
    auto* list = form->findChild<QTableWidget*>("MSFlexGrid_List");
    ASSERT_EQ(list->item(0, 0)->text().toStdString(), std::to_string(data.code(3)));
    // The expected colour is read from the palette, since it depends on the desktop the test runs
    // under.
    EXPECT_EQ(list->item(0, 1)->foreground().color().name(), QApplication::palette().color(QPalette::Text).name());
}

}  // namespace
}  // namespace qarn::chart::testing
