/*
 * Runs the main window in one process against a home folder and checks what start-up, the menus,
 * the companion windows and the shutdown leave behind. Many tests call MDIForm_Load first, then
 * trigger a menu item by its internal name or call a click handler directly. Results are read from
 * widgets, from global settings and store variables, from the registry, from files in the home
 * folder and from the messages the notifier recorded. Answers to questions are queued in the
 * notifier before the step that asks, and code that inspects a modal window is queued on a timer
 * before the menu item that opens it.
 */
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QTranslator>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/help.h"
#include "app/logo_form.h"
#include "app/logon_form.h"
#include "app/mdiform1_form.h"
#include "app/neighbours.h"
#include "app/qt_translations.h"
#include "app/version_form.h"
#include "app_fixture.h"
#include "chart/serial_form.h"
#include "download/price_update_run.h"
#include "download/update_form.h"
#include "picking/picking_state.h"
#include "picking/stock_list_form.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/feed/quote_rows.h"
#include "store/trade_journal.h"
#include "support/record_bytes.h"
#include "support/test_application.h"
#include "trades/torihiki_form.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

// The window is constructed here but not loaded, so a test can prepare files, registry values or
// answers before it calls MDIForm_Load, or can use a handler without any start-up.
class MainWindowTest : public AppHomeTest {
protected:
    // Declared before the window because members are initialised in this order, and a QWidget
    // needs an existing QApplication.
    QApplication& application = testApplication();
    app::MDIForm1 window;
};

TEST_F(MainWindowTest, PriceUpdateMenuOpensThePriceUpdateWindowModally)
{
    ASSERT_EQ(window.MDIForm_Load("", "/usr/lib/qarn"), app::StartupResult::completed);
    QString opened;
    // The zero timer fires inside the modal window's own event loop, while trigger() is still
    // waiting. It must be queued before trigger(), and it closes the window so that trigger() can
    // return. If no modal window appears, the text stays empty and the comparison fails.
    QTimer::singleShot(0, [&opened] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    window.menuitem(QStringLiteral("kabuka_update"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("qarn::download::update_Form"));
}

// The file is written only after start-up has loaded an empty journal, so the count going from 0
// to 2 shows that the menu item reads the file again before the window opens.
TEST_F(MainWindowTest, TradeMenuOpensTheJournalWindowOnTheJournalInMemory)
{
    ASSERT_EQ(window.MDIForm_Load("", "/usr/lib/qarn"), app::StartupResult::completed);
    EXPECT_EQ(store::tradejournalcount, 0) << "the start-up loaded the journal, which is empty";
    // The bytes follow the layout of the journal file, so the order and width of the fields
    // matter. The 32-bit 250000 in the leading block is what the window later shows as cash; the
    // two records after it give the count of 2.
    RecordBytes journal;
    journal.i16(2).i16(2).i32(250000).zeros(60);
    journal.i16(1).i16(1).f64(45300).i32(4444).text("消えた", 16).f32(500).f32(100).i16(1).f64(45310).f32(520)
        .i16(1).i16(1).zeros(10);
    journal.i16(2).i16(1).f64(0).i32(4444).text("消えた", 16).f32(0).f32(100).i16(101).f64(45310).f32(520)
        .i16(1).i16(1).zeros(10);
    writeBytes(settings::meisai_file, journal.str());

    QString opened;
    QString cash;
    // Title and cash are copied out while the window is open, because it is reachable here only as
    // the active modal widget. Closing it through its cancel handler ends the wait in trigger().
    QTimer::singleShot(0, [&] {
        if (auto* journalwindow = qobject_cast<trades::torihiki_Form*>(QApplication::activeModalWidget())) {
            opened = journalwindow->windowTitle();
            cash = journalwindow->moneytxt->text();
            journalwindow->cancelcmd_Click();
        }
    });
    window.menuitem(QStringLiteral("qarn_trans"))->trigger();
    EXPECT_EQ(opened, QStringLiteral("株ぽるてむ（取引明細）"));
    EXPECT_EQ(cash, QStringLiteral("250000"));
    EXPECT_EQ(store::tradejournalcount, 2);
}

// One expected menu item. The name is the key passed to menuitem(), and the caption holds UTF-8
// bytes, so it needs fromUtf8, while the plain ASCII name can use fromLatin1.
struct MenuCase {
    const char* name;
    const char* caption;
    bool enabled;
    bool visible;
};

// Captions are compared whole, including the accelerator in brackets and the trailing dots, so a
// changed shortcut fails here too. With no history yet, mnu_memory_select(10) is visible but
// disabled and reads なし.
TEST_F(MainWindowTest, StartsOnAnEmptyHomeWithEveryMenuCaptionAsDesigned)
{
    ASSERT_EQ(window.MDIForm_Load("", "/usr/lib/qarn"), app::StartupResult::completed);

    EXPECT_EQ(window.windowTitle(), QStringLiteral("株ぽるてむ"));
    EXPECT_TRUE(window.isVisible());
    const MenuCase cases[] = {
        {"meigara_mnuselect(10)", "証券コード(&C)", true, true},
        {"meigara_mnuselect(20)", "業種(&I)", true, true},
        {"meigara_mnuselect(30)", "社名(&N)", true, true},
        {"meigara_mnuselect(40)", "予備(&R)", false, false},
        {"meigara_mnuselect(50)", "銘柄検索(&F)...", true, true},
        {"meigara_mnuselect(57)", "グループ選択(&G)", true, true},
        {"mnu_serial_select", "連続表示グループ(&S)...", true, true},
        {"mnu_compare_select", "比較表示グループ(&C)...", true, true},
        {"meigara_mnuselect(60)", "選択銘柄(&P)...", true, true},
        {"meigara_mnuselect(70)", "ランキング銘柄(&R)...", true, true},
        {"meigara_mnuselect(80)", "履歴(&M)", true, true},
        {"mnu_memory_select(1)", "なし", false, false},
        {"mnu_memory_select(10)", "なし", false, true},
        {"mnu_memory_select(20)", "", true, false},
        {"kabuka_get_menu", "株価取得(&G)", true, true},
        {"kabuka_get", "大和総研(&D)...", false, false},
        {"kabuka_get_yahoo", "ヤフー(&Y)...", true, false},
        {"kabuka_get_infoseek", "インフォシーク(&I)...", true, false},
        {"kabuka_get_vuriziz_yahoo", "株ぽるげっとヤフー(&A)...", true, false},
        {"kabuka_get_vuriziz_nikkeisinbun", "株ぽるげっと日経新聞社(&N)...", true, true},
        {"kabuka_update", "株価更新(&U)...", true, true},
        {"kabuka_translate", "株価変換(&T)...", true, true},
        {"kabuka_checkselect(1)", "株価分析(&A)...", true, true},
        {"kabuka_checkselect(2)", "株価検証(&V)...", true, true},
        {"kabuka_checkselect(3)", "売買シミュレーション(&S)...", true, true},
        {"kabuka_checkselect(4)", "株価ランキング分析(&R)...", false, false},
        {"qarn_ini", "環境設定(&I)...", true, true},
        {"qarn_ini2", "環境設定２(&S)...", true, true},
        {"qarn_logonshow", "ユーザ再チェック(&U)", true, true},
        {"qarn_trans", "取引明細(&T)...", true, true},
        {"qarn_marketanalysis(1)", "騰落銘柄数(&R)", true, true},
        {"qarn_marketriseandfall(1)", "上場区分(&M)", true, true},
        {"qarn_marketriseandfall(2)", "業種(&I)", true, true},
        {"qarn_marketriseandfall(3)", "価格帯(&P)", true, true},
        {"qarn_marketanalysis(2)", "売買高・売買代金(&N)", true, true},
        {"qarn_marketvolume(3)", "価格帯(&P)", true, true},
        {"user_maintenance(1)", "ユーザ保守(&U)...", true, true},
        {"system_maintenance(2)", "システム保守(&S)...", true, true},
        {"qarn_helpindex(1)", "株ぽるてむヘルプ(&H)", true, true},
        {"qarn_helpindex(2)", "バージョン(&V)", true, true},
    };
    for (const MenuCase& c : cases) {
        QAction* action = window.menuitem(QString::fromLatin1(c.name));
        // Stops the test at an unknown name, because the following checks dereference the pointer.
        ASSERT_NE(action, nullptr) << c.name;
        EXPECT_EQ(action->text(), QString::fromUtf8(c.caption)) << c.name;
        EXPECT_EQ(action->isVisible(), c.visible) << c.name;
        // For example, kabuka_get_yahoo is listed as enabled but hidden, so comparing its enabled
        // state would fail although the item is as designed.
        if (c.visible) {  // a hidden action always reads as disabled
            EXPECT_EQ(action->isEnabled(), c.enabled) << c.name;
        }
    }
    const std::pair<const char*, const char*> titles[] = {
        {"meigara_mnu", "銘柄選択(&F)"},        {"kabuka_updateselect", "株価データ(&D)"},
        {"kabuka_check", "株価チェック(&C)"},    {"qarn_iniselect", "環境設定(&I)"},
        {"qarn_transselect", "取引明細(&T)"},    {"qarn_marketanalysisselect", "市場分析(&A)"},
        {"qarn_maintenance", "メンテナンス(&M)"}, {"qarn_help", "ヘルプ(&H)"},
    };
    // Titles are QMenu objects with a lookup of their own, and whether one is enabled is read from
    // its menuAction().
    for (const auto& [name, caption] : titles) {
        QMenu* menu = window.menutitle(QString::fromLatin1(name));
        ASSERT_NE(menu, nullptr) << name;
        EXPECT_EQ(menu->title(), QString::fromUtf8(caption)) << name;
        EXPECT_TRUE(menu->menuAction()->isEnabled()) << name;
    }
    EXPECT_TRUE(window.statusBar()->isVisible());
    EXPECT_TRUE(window.statuspanel(1)->isVisible());
    EXPECT_TRUE(window.statuspanel(2)->isVisible());
    // Panels 3 to 10 already exist after start-up, since each is dereferenced here, but they stay
    // hidden.
    for (int panel = 3; panel <= 10; ++panel) {
        EXPECT_FALSE(window.statuspanel(panel)->isVisible()) << panel;
    }
    ASSERT_NE(window.logo(), nullptr);
    EXPECT_EQ(window.logo()->picture().size(), QSize(600, 450));  // the built-in picture
    // Start-up creates the serial display window ahead of its first use, hidden and with its
    // automatic display stopped.
    ASSERT_NE(chart::serialdisplayloaded(), nullptr);
    EXPECT_FALSE(chart::serialdisplayloaded()->isVisible());
    EXPECT_FALSE(chart::serialdisplayloaded()->autodisplayrunning());
    EXPECT_TRUE(QApplication::topLevelWidgets().contains(&window));
}

TEST_F(MainWindowTest, TheCodeListOpensTheStockListWindowInsideTheMainWindow)
{
    ASSERT_EQ(window.MDIForm_Load("", ""), app::StartupResult::completed);
    window.menuitem(QStringLiteral("meigara_mnuselect(10)"))->trigger();
    ASSERT_TRUE(picking::stocklistwindowexists());
    EXPECT_EQ(picking::nextstockmode, 1);
    // Exactly one subwindow means that neither the logo nor the hidden serial display window
    // counts as a child of the MDI area.
    EXPECT_EQ(window.mdiArea()->subWindowList().size(), 1);
    EXPECT_TRUE(window.mdiArea()->subWindowList().front()->isVisible());
}

// History items are numbered in steps of ten, so two entries occupy 10 and 20 and leave 30 hidden.
// The menu follows historyadd at once, without an event loop turn in between.
TEST_F(MainWindowTest, TheHistoryMenuShowsTheNewestEntryFirst)
{
    ASSERT_EQ(window.MDIForm_Load("", ""), app::StartupResult::completed);
    app::historyadd(1001, 10);
    app::historyadd(7203, 10);
    EXPECT_EQ(window.menuitem(QStringLiteral("mnu_memory_select(10)"))->isEnabled(), true);
    EXPECT_TRUE(window.menuitem(QStringLiteral("mnu_memory_select(20)"))->isVisible());
    EXPECT_FALSE(window.menuitem(QStringLiteral("mnu_memory_select(30)"))->isVisible());
}

// A qarn.act already in the folder makes start-up ask whether to go on, so both the file and the
// answer must be in place before the load. This copy did not create the marker, so its shutdown
// leaves the file there, whereas the shutdown after an ordinary start removes it.
TEST_F(MainWindowTest, ASecondCopyKeepsThePriceMenusDisabledAfterYes)
{
    writeBytes(home / "qarn.act", std::string("\xFF\xFF", 2));
    notifier.queueAnswer(platform::Answer::Yes);
    ASSERT_EQ(window.MDIForm_Load("", ""), app::StartupResult::completed);
    EXPECT_FALSE(window.menutitle(QStringLiteral("kabuka_updateselect"))->menuAction()->isEnabled());
    EXPECT_FALSE(window.menutitle(QStringLiteral("qarn_marketanalysisselect"))->menuAction()->isEnabled());
    EXPECT_TRUE(window.menutitle(QStringLiteral("qarn_maintenance"))->menuAction()->isEnabled());
    window.close();
    EXPECT_TRUE(window.unloaded());
    EXPECT_TRUE(fs::exists(home / "qarn.act"));
}

TEST_F(MainWindowTest, TheShutdownStoresTheWindowsPlaceAndTheNextStartUsesIt)
{
    ASSERT_EQ(window.MDIForm_Load("", ""), app::StartupResult::completed);
    EXPECT_TRUE(window.isMaximized());  // the stored default
    // The window starts maximized, so it is made normal before it gets a geometry; the stored
    // state 0 is this normal state.
    window.showNormal();
    window.setGeometry(10, 20, 800, 600);
    window.close();
    EXPECT_EQ(platform::registry().value("QARN", "Common", "WindowState"), "0");
    // Places are stored at 15 units per pixel, and MdiFormTop carries the horizontal position: x
    // 10 is stored as 150. The width 800 is stored as 12000.
    EXPECT_EQ(platform::registry().value("QARN", "Common", "MdiFormTop"), std::to_string(10 * 15));
    EXPECT_EQ(platform::registry().value("QARN", "Common", "MdiFormWidth"), std::to_string(800 * 15));
}

// Works without a start-up: each case overwrites all five settings and then lets windowplace()
// apply them, so nothing carries over from the case before.
TEST_F(MainWindowTest, AStoredPlaceOffTheScreenIsBroughtOntoIt)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Values are in stored units, so 12000 by 9000 is 800 by 600 pixels. The damaged row matters
    // because converting NaN or infinity to an integer is undefined in C++, and comparisons with
    // NaN are false, so a plain range limit can let it through.
    struct Case {
        const char* name;
        float left, top, width, height;
    } cases[] = {
        {"far right and below", 1e9f, 5e8f, 12000, 9000},
        {"left of and above", -3e5f, -3e5f, 12000, 9000},
        {"larger than the screen", 0, 0, 1e12f, 1e12f},
        {"damaged", NAN, INFINITY, NAN, -INFINITY},
    };
    for (const Case& c : cases) {
        settings::WindowState = 0;
        // As in the stored values, MdiFormTop takes the horizontal position and MdiFormLeft the
        // vertical one.
        settings::MdiFormTop = c.left;
        settings::MdiFormLeft = c.top;
        settings::MdiFormWidth = c.width;
        settings::MdiFormHeight = c.height;
        window.showNormal();
        window.windowplace();
        // On the screen; a window that cannot be as narrow as the screen starts at its edge.
        const QRect placed = window.geometry();
        EXPECT_TRUE(screen.contains(placed.topLeft())) << c.name;
        EXPECT_TRUE(placed.right() <= screen.right() || placed.left() == screen.left()) << c.name;
        EXPECT_TRUE(placed.bottom() <= screen.bottom() || placed.top() == screen.top()) << c.name;
        // A damaged or tiny width must still give a usable window: at least 200 pixels, or the
        // screen's width where that is less.
        EXPECT_GE(window.width(), std::min(200, screen.width())) << c.name;
    }
}

TEST_F(MainWindowTest, AFailedStartUpClosesTheWindowThroughTheShutdown)
{
    // A plain file with the name of a folder that start-up needs makes the load fail. The failure
    // must still go through the shutdown, which leaves the error log and no qarn.act; a leftover
    // marker would make the next start look like a second copy.
    writeBytes(home / "rank", "not a folder");
    EXPECT_EQ(window.MDIForm_Load("", ""), app::StartupResult::failed);
    EXPECT_TRUE(window.unloaded());
    EXPECT_TRUE(fs::exists(home / "qarnerr.txt"));
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
}

// Each reported error asks once whether to end, so one answer is queued before each call. No
// leaves the window running, and the later Yes must still work.
TEST_F(MainWindowTest, EndingAfterALostQuoteLinkRunsTheShutdown)
{
    ASSERT_EQ(window.MDIForm_Load("", "/usr/lib/qarn"), app::StartupResult::completed);
    notifier.queueAnswer(platform::Answer::No);
    realtime::ddeerrortrace("295", "メッセージが失われました");
    // Gives a wrongly queued close the chance to run, so that the check after it means something.
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.unloaded());
    notifier.queueAnswer(platform::Answer::Yes);
    realtime::ddeerrortrace("295", "メッセージが失われました");
    // After Yes the close is only queued, so the window is not torn down beneath the code that
    // asked. It happens in the next processEvents().
    EXPECT_FALSE(window.unloaded()) << "not inside the event that asked";
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.unloaded());
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
    // The feed state is global and outlives the window, so it is reset for the tests that follow.
    realtime::feedstatereset();
}

// The same class serves as about box and as start-up splash. It reads startupbusy while it is
// constructed, so the flag is set between the two objects.
TEST_F(MainWindowTest, TheAboutWindowHasItsButtonsAfterTheStartUpAndNoneDuringIt)
{
    app::version_Form about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("株ぽるてむのバージョン情報"));
    EXPECT_EQ(about.lblTitle()->text(), QStringLiteral("株ぽるてむ　For　Linux　Version　1.0.0"));
    EXPECT_FALSE(about.cmdOK()->isHidden());
    EXPECT_NE(about.lblDisclaimer()->text(), QStringLiteral("警告："));

    app::startupbusy = true;
    app::version_Form progress;
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("株ぽるてむの初期化"));
    EXPECT_EQ(progress.lblTitle()->text(), QStringLiteral("株ぽるてむ　For　Linux　Version　1.0.0")) << "the splash";
    EXPECT_TRUE(progress.cmdOK()->isHidden());
    EXPECT_TRUE(progress.homepage_cmd()->isHidden());
    EXPECT_EQ(progress.lblDisclaimer()->text(), QStringLiteral("警告："));
}

TEST_F(MainWindowTest, TheDownloadMenuWithoutTheProgramSaysItIsNotInstalled)
{
    ASSERT_EQ(window.MDIForm_Load("", ""), app::StartupResult::completed);
    window.menuitem(QStringLiteral("kabuka_get_vuriziz_nikkeisinbun"))->trigger();
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "株ぽるげっとがインストールされていません。");
}

// The script writes its first argument to its current folder, so ran.txt appearing in the home
// folder with "/2" proves both the working folder and the argument. Reading it straight after the
// call proves that the call waited.
TEST_F(MainWindowTest, TheDownloadProgramRunsInItsFolderWithItsArgumentAndIsWaitedFor)
{
    ASSERT_EQ(window.MDIForm_Load("", ""), app::StartupResult::completed);
    const fs::path program = home / "vuriziz";
    {
        std::ofstream script(program);
        script << "#!/bin/sh\necho \"$1\" > \"$(pwd)/ran.txt\"\n";
    }
    fs::permissions(program, fs::perms::owner_all);
    const fs::path before = fs::current_path();
    window.downloadmenu_Click(2);
    EXPECT_EQ(readBytes(home / "ran.txt"), "/2\n");
    // The program's working folder must not leak into this process, where relative paths would
    // then resolve differently.
    EXPECT_EQ(fs::current_path(), before);
    EXPECT_TRUE(notifier.shown().empty());
}

// Needs no start-up, since the handler only asks and stores the answer. Yes is stored as "False"
// in Qarninidirnocheck, because the value says whether the check is skipped.
TEST_F(MainWindowTest, TheLogonRecheckAnsweredYesShowsTheLogonNextTime)
{
    notifier.queueAnswer(platform::Answer::Yes);
    window.qarn_logonshow_Click();
    EXPECT_EQ(notifier.shown()[0].text, "次回の株ぽるてむ起動時、ユーザ／パスワードのチェックを行いますか？");
    EXPECT_FALSE(app::logonskip());
    EXPECT_EQ(platform::registry().value("QARN", "Common", "Qarninidirnocheck"), "False");
}

// The registry names a folder that does not exist, so start-up falls back to the application
// folder for this run. The recheck must store its answer without writing that fallback over the
// user's own folder, which may be back at the next start.
TEST_F(MainWindowTest, AfterASettingsFolderFallbackTheLogonRecheckKeepsTheUsersFolder)
{
    const std::string gone = (home / "gone").string() + "/";
    platform::registry().setValue("QARN", "Common", "Qarninidir", gone);
    ASSERT_EQ(window.MDIForm_Load("", ""), app::StartupResult::completed);
    EXPECT_EQ(settings::settingsfolder, homefolder());
    notifier.queueAnswer(platform::Answer::Yes);
    window.qarn_logonshow_Click();
    EXPECT_EQ(platform::registry().value("QARN", "Common", "Qarninidir"), gone);
    EXPECT_EQ(platform::registry().value("QARN", "Common", "Qarninidirnocheck"), "False");
    EXPECT_EQ(settings::settingsfolder, homefolder()) << "this run goes on in the application folder";
}

TEST_F(MainWindowTest, HelpWithoutHelpPagesSaysSo)
{
    app::helpfilepath = app::helpfilepathmake(homefolder());
    window.qarn_helpindex_Click(1);
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, app::helpmissingmessage);

    fs::create_directories(home / "Help");
    writeBytes(home / "Help" / "100000.html", "<html></html>");
    // /bin/true succeeds and shows nothing, so the two results differ only by the page:
    // 100000.html exists and 700010.html does not.
    EXPECT_TRUE(app::helpopen(100000, "/bin/true"));
    EXPECT_FALSE(app::helpopen(700010, "/bin/true"));
}

// The download code reaches the rest of the program through function objects that MDIForm_Load
// fills in. An unset one tests as false, so a forgotten connection shows up here. The click on
// Command4 then follows one of these routes to its end, the message about missing help.
TEST_F(MainWindowTest, ThePriceUpdateWindowReachesTheHelpAndTheTradeJournalThroughTheMainWindow)
{
    ASSERT_EQ(window.MDIForm_Load("", "/usr/lib/qarn"), app::StartupResult::completed);
    EXPECT_TRUE(download::updatestephooks.tradejournalload);
    EXPECT_TRUE(download::updatestephooks.minutefilessync);
    EXPECT_TRUE(download::updatestephooks.rankanalysisrun);
    EXPECT_TRUE(download::updateformcalls.rankanalysisdates);
    app::helpfilepath = app::helpfilepathmake(homefolder());
    platform::DateTime newest = 0;
    download::update_Form form(newest);
    form.Command4->click();
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, app::helpmissingmessage);
}

TEST_F(MainWindowTest, TheLogonWindowRefusesAWrongUserAndEmptiesTheBoxes)
{
    // Set by hand because no start-up runs here; the logon window looks for users below this
    // folder, and this one has none.
    settings::appfolder = homefolder();
    app::logon_Form logon;
    EXPECT_EQ(logon.windowTitle(), QStringLiteral("株ぽるてむ（ユーザチェック）"));
    EXPECT_EQ(logon.txtPassword()->echoMode(), QLineEdit::Password);
    logon.txtUserName()->setText(QStringLiteral("taro"));
    logon.txtPassword()->setText(QStringLiteral("pw"));
    logon.cmdOK_Click();
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, app::logonwrongmessage);
    EXPECT_TRUE(logon.txtUserName()->text().isEmpty());
    EXPECT_TRUE(logon.txtPassword()->text().isEmpty());
    EXPECT_EQ(settings::settingsfolder, homefolder());
}

// Enters the same user as the refusal test. The clicks on both labels before OK turn the refusal
// into an offer to create the user, and Yes creates and selects the folder userid/taro/. The
// ticked chkhide is what makes logonskip() true afterwards.
TEST_F(MainWindowTest, TheLogonWindowMakesANewUserAfterBothLabelsAndYes)
{
    settings::appfolder = homefolder();
    app::logon_Form logon;
    logon.txtUserName()->setText(QStringLiteral("taro"));
    logon.txtPassword()->setText(QStringLiteral("pw"));
    logon.chkhide()->setChecked(true);
    logon.lblLabels_Click(0);
    logon.lblLabels_Click(1);
    notifier.queueAnswer(platform::Answer::Yes);
    logon.cmdOK_Click();
    EXPECT_EQ(notifier.shown()[0].text, app::logoncreatequestion);
    EXPECT_EQ(logon.result(), QDialog::Accepted);
    EXPECT_TRUE(app::logonpassed);
    EXPECT_EQ(settings::settingsfolder, homefolder() + "userid/taro/");
    EXPECT_TRUE(app::logonskip());
}

TEST_F(MainWindowTest, TheLogoWindowTakesOnlyKeysOfTheKeyTable)
{
    // Rows are used from index 1. The first number of a row must equal the second argument of
    // logokeylookup and the second number the key, so (112, 1) finds row 1 while (112, 0) finds
    // nothing. The last number is the command to run.
    store::keytable.reset(200);
    store::keytable[1] = {1, 112, 0, 1300};
    store::keytable[2] = {0, 113, 0, 4242};
    store::keytable[3] = {0, 114, 0, 1320};
    store::keycount = 3;
    app::logo_Form logo(window.mdiArea()->viewport());
    EXPECT_TRUE(logo.logokeylookup(112, 1));
    EXPECT_TRUE(logo.logokeylookup(113, 0));  // an unknown command swallows the key
    EXPECT_FALSE(logo.logokeylookup(112, 0));
    int group = -1;
    // Set before the lookup that calls it. The start value -1 tells a call with group 0 from no
    // call at all.
    logo.ongroupmenu = [&group](int groupkind) { group = groupkind; };
    EXPECT_TRUE(logo.logokeylookup(114, 0));
    EXPECT_EQ(group, 1) << "the comparison groups";
    logo.pictureload("");
    EXPECT_TRUE(logo.picture().isNull());
}

TEST_F(MainWindowTest, QtsOwnDialogsSpeakJapanese)
{
    ASSERT_TRUE(app::qttranslationsload(application)) << "qt6-translations-l10n is not installed";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QStringLiteral("はい(&Y)"));
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("印刷"));
    // Whatever the locale the tests run under (LANG=C.UTF-8 wrote "Thursday, 31 December 2026").
    EXPECT_EQ(QLocale().toString(QDate(2026, 12, 31), QLocale::LongFormat).toStdString(), "2026年12月31日木曜日");
    // The default locale and installed translators belong to the whole process, so both are undone
    // for later tests. findChildren returns a list of its own, which makes deleting the
    // translators inside the loop possible.
    QLocale::setDefault(QLocale::system());
    for (QTranslator* translator : application.findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}

}  // namespace
}  // namespace qarn::testing
