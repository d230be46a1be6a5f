// The program as a user meets it: the main window started on a store of fifty stocks, and
// stocks opened the ways a user opens them, through the main window.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>

#include <algorithm>
#include <filesystem>

#include "app/logon_form.h"
#include "app/mdiform1_form.h"
#include "chart/chart_state.h"
#include "chart/serial_form.h"
#include "chart/window/chart_form.h"
#include "chart/window/qt_chart_menus.h"
#include "common/input_brand_form.h"
#include "picking/qt_stock_select_menu.h"
#include "picking/stock_list_form.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/registry.h"
#include "realtime/screening/orders/auto_pass.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/main_window_road.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

using Road = MainWindowRoad;

// Drives the main window by command line, menus, buttons and keys, and checks which stock is
// current, which window fills the workspace and what the status bar reads. The readout is seven
// panels: the date must match exactly, while the other six need their label and a digit, so a
// label without a value fails. The panels are blank while the code list is in front. Callbacks for
// modal windows are registered before the step that opens them, and settle lets pending events run
// before results are read. The steps of a test share the store's current stock, so their order
// matters.
void expectreadoutofday(platform::DateTime day, const std::vector<QString>& panels)
{
    ASSERT_EQ(panels.size(), 7U);
    EXPECT_EQ(panels[0], QString::fromStdString("日付 " + platform::formatDate(day)));
    const char* names[] = {"始値", "高値", "安値", "終値", "前日比", "出来高"};
    // Panel 0 is the date, so the labels are shifted by one: panel 1 goes with names[0], the
    // opening price.
    for (std::size_t i = 1; i < 7; ++i) {
        EXPECT_TRUE(panels[i].startsWith(QString::fromUtf8(names[i - 1]))) << panels[i].toStdString();
        EXPECT_TRUE(panels[i].contains(QRegularExpression("[0-9]"))) << panels[i].toStdString();
    }
}

TEST_F(Road, TheCommandLineStockFillsTheWorkspaceWithItsBarInTheStatusBar)
{
    start("/1305/");
    ASSERT_NE(chart(), nullptr);
    EXPECT_EQ(store::currentstockcode, 1305);
    EXPECT_TRUE(fillsworkspace(chart()));
    // Days are numbered from 1, so the day count is also the index of the newest day.
    expectreadoutofday(store.date(store.daycount()), readoutpanels());
    // The copies page each other's charts by this title.
    EXPECT_TRUE(window().windowTitle().startsWith(QStringLiteral("株ぽるてむ - [チャート銘柄："))) << window().windowTitle().toStdString();
    EXPECT_EQ(chart()->findChild<chart::serial_Form*>(), nullptr) << "the chart uses the serial window the start-up loaded";
}

TEST_F(Road, TheChartCaptionNamesTheUserWhoLoggedOn)
{
    // This has to be set before start, because the logon window handled below appears during the
    // start-up.
    platform::registry().setValue("QARN", "Common", "Qarninidirnocheck", "False");
    onnextmodal([this](QWidget& modal) {
        auto* logon = qobject_cast<app::logon_Form*>(&modal);
        ASSERT_NE(logon, nullptr) << modal.metaObject()->className();
        logon->txtUserName()->setText(QStringLiteral("taro"));
        logon->txtPassword()->setText(QStringLiteral("pw"));
        logon->lblLabels_Click(0);
        logon->lblLabels_Click(1);
        // The question about the folder comes up inside cmdOK_Click, so the answer is queued
        // before the call.
        notifier.queueAnswer(platform::Answer::Yes);  // make the user's folder
        logon->cmdOK_Click();
    });
    start("/1305/");
    // With a user logged on, the caption gains the user's name ahead of the stock part, separated
    // by a full-width space. In the test above the stock part comes first.
    EXPECT_TRUE(window().windowTitle().startsWith(QStringLiteral("株ぽるてむ - [ユーザ情報：taro　チャート銘柄：")))
        << window().windowTitle().toStdString();
}

TEST_F(Road, TheSearchOpensTheStockPickedInAWindowThatFillsTheWorkspace)
{
    start();
    onnextmodal(searchpick(1320));
    choose("meigara_mnuselect(50)");
    EXPECT_EQ(store::currentstockcode, 1320);
    EXPECT_TRUE(fillsworkspace(chart()));
    expectreadoutofday(store.date(store.daycount()), readoutpanels());
}

TEST_F(Road, TheCodeListFillsTheWorkspaceAndHidesTheReadoutUntilAStockIsShown)
{
    start("/1305/");
    choose("meigara_mnuselect(10)");
    ASSERT_TRUE(picking::stocklistwindowexists());
    picking::mnu_Form& list = picking::stocklistwindow();
    EXPECT_TRUE(fillsworkspace(&list));
    look("stock_list");
    // Seven default strings are compared, so the panels must still exist and be blank; a shorter
    // list would fail.
    EXPECT_EQ(readoutpanels(), std::vector<QString>(7));
    // Every code shows whole: the font is no wider than the code column leaves room for.
    const QTableWidget& grid = *list.MSFlexGrid1();
    // The width of the code's text plus a margin of 8 pixels must stay below the column width.
    EXPECT_LT(QFontMetrics(grid.font()).horizontalAdvance(list.celltext(1, 0)) + 8, grid.columnWidth(0));

    // Each row holds pairs of columns, so the second pair starts at column 2. The expected stock
    // is read from that same cell below, which keeps the test free of a fixed code.
    list.MSFlexGrid1_MouseDown(Qt::LeftButton, 1, 2);  // the second pair of the first row
    settle();
    EXPECT_EQ(store::currentstockcode, list.celltext(1, 2).toInt());
    EXPECT_TRUE(fillsworkspace(chart()));
    expectreadoutofday(store.date(store.daycount()), readoutpanels());
}

TEST_F(Road, ADigitTypedWhileTheSideListHasTheFocusOpensTheCodeBox)
{
    start("/1305/");
    auto* sidelist = chart()->findChild<QTableWidget*>(QStringLiteral("MSFlexGrid_List"));
    ASSERT_NE(sidelist, nullptr);
    ASSERT_TRUE(sidelist->isVisible());
    sidelist->setFocus();
    settle();
    // If the chart had the focus instead, the digit would open the box all the same and the test
    // would prove nothing about the side list.
    ASSERT_EQ(QApplication::focusWidget(), sidelist);

    QString carried;
    onnextmodal([&carried](QWidget& modal) {
        auto* box = qobject_cast<common::input_brand_Form*>(&modal);
        ASSERT_NE(box, nullptr) << modal.metaObject()->className();
        // The text is taken before the next line replaces it, as it shows that the digit that
        // opened the box was not lost.
        carried = box->input_Text()->text();
        box->input_Text()->setText(QStringLiteral("1333"));
        box->Command1()->click();
    });
    // A value other than 0 is needed here, or the later check for 0 would pass without anything
    // having cleared the mark.
    chart::chartstate.listentrydate = store.date(3);  // the mark of a stock stepped to from a list
    type(Qt::Key_1);
    EXPECT_EQ(carried, QStringLiteral("1"));
    EXPECT_EQ(store::currentstockcode, 1333);
    EXPECT_EQ(chart::chartstate.listentrydate, 0) << "a typed stock carries no list-entry mark";
    EXPECT_TRUE(fillsworkspace(chart()));
}

TEST_F(Road, TheThreeStockMenusShowOneHistoryAndTheSameKeys)
{
    start();
    // The entries written below reach index 13, so a shorter table is enlarged first; one that is
    // long enough keeps its other entries.
    if (store::keytable.size() < 200) {
        store::keytable.reset(200);
    }
    // The first field is 1 when Shift is held, the second is the key code, 112 for F1 and 113 for
    // F2, and the last selects the command.
    store::keytable[1] = {0, 112, 0, 1000};   // F1: the code lists
    store::keytable[2] = {0, 113, 0, 8000};   // F2: print
    store::keytable[13] = {1, 112, 0, 5490};  // Shift+F1: the price scale
    // The count has to reach the highest entry in use, here the Shift+F1 entry at index 13.
    store::keycount = 13;
    // The table was changed after the start-up, so the key captions of the main menu are renewed
    // by hand.
    window().mainmenukeycaptions();
    // The order matters for the history checked below, which puts the newest first: 1320 opened
    // last takes item 10, 1305 takes item 20, and item 30 stays hidden with two stocks opened.
    for (std::int32_t code : {1305, 1320}) {
        onnextmodal(searchpick(code));
        choose("meigara_mnuselect(50)");
    }
    choose("meigara_mnuselect(10)");
    picking::mnu_Form& list = picking::stocklistwindow();
    ASSERT_TRUE(fillsworkspace(&list));
    EXPECT_EQ(readoutpanels(), std::vector<QString>(7)) << "the chart behind the list shows no readout";

    for (const char* name : {"meigara_mnuselect(10)", "meigara_mnuselect(50)", "mnu_serial_select",
                             "meigara_mnuselect(60)", "meigara_mnuselect(70)", "mnu_memory_select(10)",
                             "mnu_memory_select(20)", "mnu_memory_select(30)"}) {
        QAction* main = window().menuitem(QLatin1String(name));
        QAction* inlist = list.stockmenu().item(QLatin1String(name));
        QAction* inchart = chart()->stockmenus().action(name);
        ASSERT_TRUE(main != nullptr && inlist != nullptr && inchart != nullptr) << name;
        // The main window's item is the reference; the list's and the chart's items must agree
        // with it in text, enabled state and visibility.
        for (QAction* other : {inlist, inchart}) {
            EXPECT_EQ(other->text(), main->text()) << name;
            EXPECT_EQ(other->isEnabled(), main->isEnabled()) << name;
            EXPECT_EQ(other->isVisible(), main->isVisible()) << name;
        }
    }
    // Qt shows what follows the tab character in a menu text as the shortcut, so the key name is
    // part of the text compared.
    EXPECT_EQ(window().menuitem(QStringLiteral("meigara_mnuselect(10)"))->text(), QStringLiteral("証券コード(&C)\tF1"));
    EXPECT_TRUE(window().menuitem(QStringLiteral("meigara_mnuselect(70)"))->isEnabled());
    EXPECT_TRUE(list.stockmenu().item(QStringLiteral("mnu_memory_select(10)"))->text().endsWith(QStringLiteral("（1320）")));
    EXPECT_TRUE(list.stockmenu().item(QStringLiteral("mnu_memory_select(20)"))->text().endsWith(QStringLiteral("（1305）")));
    EXPECT_FALSE(list.stockmenu().item(QStringLiteral("mnu_memory_select(30)"))->isVisible());

    // The chart window's own items show their keys from its first showing on.
    const auto chartitem = [this](const char* name) { return chart()->findChild<QAction*>(QLatin1String(name))->text(); };
    EXPECT_EQ(chartitem("view_chart(14)"), QStringLiteral("株価目盛りの設定(&S)... \tShift+F1"));
    EXPECT_EQ(chartitem("mnu_print_select"), QStringLiteral("印刷(&P)\tF2"));
    // No entry of the key table belongs to this item, so its text must have no tab.
    EXPECT_FALSE(chartitem("mnu_chart(40)").contains(QLatin1Char('\t')));

    // Choosing 1305 from the history moves it to the front: item 10, which read 1320, must read
    // 1305 at the end of the test.
    list.stockmenu().item(QStringLiteral("mnu_memory_select(20)"))->trigger();
    settle();
    EXPECT_EQ(store::currentstockcode, 1305);
    EXPECT_TRUE(fillsworkspace(chart()));
    expectreadoutofday(store.date(store.daycount()), readoutpanels());
    EXPECT_TRUE(childwindow(&list)->isVisible()) << "the list stays open behind the chart";
    EXPECT_TRUE(list.stockmenu().item(QStringLiteral("mnu_memory_select(10)"))->text().endsWith(QStringLiteral("（1305）")));
}

TEST_F(Road, TheMaximisedChartWindowsMenusTakeTheMenuBarAndAllFit)
{
    start("/1305/");
    look("chart_maximised");
    // This is a copy of the titles with the chart maximised; it does not follow later changes of
    // the menu bar.
    const std::vector<QString> titles = menutitles();
    for (const char* title : {"連続（比較）チャート", "管理ファイル(&A)", "シミュレーション売買", "その他(&O)",
                              "リアル株価(&Q)"}) {
        EXPECT_NE(std::find(titles.begin(), titles.end(), QString::fromUtf8(title)), titles.end()) << title;
    }
    // The count is compared, not mere presence, because a second stock menu beside the chart's
    // would otherwise go unnoticed.
    EXPECT_EQ(std::count(titles.begin(), titles.end(), QStringLiteral("銘柄選択(&F)")), 1);
    EXPECT_EQ(std::find(titles.begin(), titles.end(), QStringLiteral("株価データ(&D)")), titles.end())
        << "the main window's own menus give way";
    QMenuBar* bar = window().menuBar();
    for (QAction* action : bar->actions()) {
        if (action->isVisible()) {
            // QRect::right is the last pixel inside the rectangle, so in a bar 800 wide a menu
            // ending at 799 still fits. isValid turns down an empty rectangle, which has no place
            // on the bar.
            const QRect place = bar->actionGeometry(action);
            EXPECT_TRUE(place.isValid() && place.right() < bar->width()) << action->text().toStdString();
        }
    }

    // The chart's parent is the child window that holds it in the workspace. Hiding that takes the
    // chart away as a whole, and the main window's own menus must then return.
    chart()->parentWidget()->hide();
    settle();
    EXPECT_NE(std::find(titles.begin(), titles.end(), QStringLiteral("銘柄選択(&F)")), titles.end());
    const std::vector<QString> own = menutitles();
    EXPECT_NE(std::find(own.begin(), own.end(), QStringLiteral("株価データ(&D)")), own.end());
}

TEST_F(Road, NextAndPreviousStepFromTheShownStockBeforeAndAfterAPriceUpdate)
{
    store.kanaindex().marginweeks(4);  // what the import backs up
    start("/1305/");
    press("次");
    EXPECT_EQ(store::currentstockcode, 1306);
    press("前");
    ASSERT_EQ(store::currentstockcode, 1305);

    // A new day for the index and two stocks: the import ends on the last of them.
    const platform::DateTime day = platform::today();
    const fs::path file = home / "newday.txt";
    // The file is written in code page 932 with the date alone on its first line. Stock 1340 comes
    // last, so an import that left its last stock current would show 1340 where 1305 is expected
    // below.
    writeBytes(file, platform::cp932FromUtf8(platform::formatDateCompact(day) + "\r\n" +
                                             "1001,9,\"銘柄1\",1500,1510,1490,1505,1000\r\n" +
                                             "1305,1,\"銘柄5\",1500,1530,1480,1520,4000\r\n" +
                                             "1340,1,\"銘柄40\",1500,1510,1490,1505,3000\r\n"));
    onnextmodal(updatefrom(file.string()));
    choose("kabuka_update");
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "株価更新が終了しました。");

    EXPECT_EQ(store::currentstockcode, 1305);
    // The store's day count is still that of the days it was built with, so the one imported day
    // makes the newest index larger by one.
    EXPECT_EQ(store::newestdayindex, store.daycount() + 1);
    EXPECT_EQ(readoutpanels()[0], QString::fromStdString("日付 " + platform::formatDate(day)));
    // The imported file has no row for 1306, yet the step must still go there from 1305, as it did
    // before the update.
    press("次");
    EXPECT_EQ(store::currentstockcode, 1306);
    press("前");
    EXPECT_EQ(store::currentstockcode, 1305);
}

TEST_F(Road, AToolbarButtonsBoxIsShownOverAChartThatStillPaints)
{
    start("/1305/");
    // Starting from false makes the test fail if no box opens, since the callback alone can set it
    // to true.
    bool painting = false;
    onnextmodal([this, &painting](QWidget&) { painting = window().updatesEnabled(); });
    press("検");
    EXPECT_TRUE(painting);
    EXPECT_TRUE(window().updatesEnabled());
}

TEST_F(Road, TheAutomaticTradingsEndOfDayClosesTheMainWindow)
{
    start();
    // The hook is filled in by the start-up, so it is checked before the call below uses it.
    ASSERT_TRUE(realtime::screeningshutdownhook);
    realtime::screeningshutdownhook();
    EXPECT_TRUE(window().isVisible()) << "the window closes once the asking event has finished";
    // The close is still waiting in the event queue at this point; this pass delivers it.
    QApplication::processEvents();
    EXPECT_FALSE(window().isVisible());
}

}  // namespace
}  // namespace qarn::testing
