// The quote window as a user meets it: opened from the chart window's リアル株価 menu and
// its key on a store of fifty stocks, its board showing the stock list, its timer running
// the scheduler's tick, and closed again.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/minute_files.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QTabWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

#include "app/mdiform1_form.h"
#include "chart/command_host.h"
#include "chart/window/chart_form.h"
#include "chart/work_lists.h"
#include "common/instance_marker.h"
#include "minutechart/tooltip2_form.h"
#include "quote_window_road.h"
#include "realtime/board/quote_window.h"
#include "realtime/board/rss_form.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/orders/deal_form.h"
#include "realtime/recording/chart_reshow.h"
#include "realtime/recording/tick_state.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "store/ramdisk_copy.h"
#include "support/main_window_road.h"
#include "support/yielding_notifier.h"

namespace qarn::realtime {
namespace {

TEST_F(QuoteWindowRoad, OpensFromItsItemWithTheListAndGivesTheItemsBackWhenClosed)
{
    startwithlist("1001,\r\n1302,\r\n1303,\r\n");
    ASSERT_TRUE(item("mnu_rss_select")->isEnabled());
    int ticks = 0;
    // The scheduler's command is replaced before the window opens, so every tick of the window's
    // timer lands in this counter instead of running the feed.
    quotewindowcommands().Timer1_Timer = [&ticks] { ++ticks; };
    ASSERT_NE(openwindow(), nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(captionnotconnected));
    // Three list lines give three rows. The board has more labels than that, and the ones past the
    // count keep their placeholder text, as index 3 shows below.
    EXPECT_EQ(quoterowcount, 3);
    EXPECT_EQ(window->boardlabel(cellcode, 0)->text(), QStringLiteral("1001"));
    EXPECT_EQ(window->boardlabel(cellcode, 2)->text(), QStringLiteral("1303"));
    EXPECT_EQ(window->boardlabel(cellcode, 3)->text(), QStringLiteral("コード"));  // an unused row
    EXPECT_EQ(window->titlelabel(titlelast, 42)->text(), QStringLiteral("現在値"));
    for (const char* name : {"mnu_daily_select", "mnu_rss_select", "mnu_real_select"}) {
        EXPECT_FALSE(item(name)->isEnabled()) << name;
    }
    for (QPushButton* tool : {window->rss_update_Command, window->rss_reshow_Command, window->admput_Command,
                              window->analysis_item_Command, window->Mpoint_Command, window->hold_kabu_Command,
                              window->tick_Command}) {
        EXPECT_TRUE(tool->isEnabled()) << tool->objectName().toStdString();
    }
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_EQ(window->Timer1->interval(), 1000);
    const int ticked = ticks;  // the running timer may have ticked already on a busy machine
    // The handler is called directly, so the check does not wait for the 1000 ms interval. No
    // events run between reading the counter and the comparison, which is why exactly one more
    // tick can be expected.
    window->Timer1_Timer();
    EXPECT_EQ(ticks, ticked + 1);
    look("rss_form", window);

    QTest::mouseClick(window->end_cmd, Qt::LeftButton);
    settle();
    EXPECT_EQ(rss_Form::current(), nullptr);
    for (const char* name : {"mnu_daily_select", "mnu_rss_select", "mnu_real_select"}) {
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    }
}

TEST_F(QuoteWindowRoad, TheKeyOpensOneWindowOnly)
{
    startwithlist("1302,\r\n");
    bindkey(5, 9055);
    QTest::keyClick(chart(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);
    settle();
    ASSERT_NE(rss_Form::current(), nullptr);
    QTest::keyClick(chart(), Qt::Key_F5, Qt::ControlModifier | Qt::ShiftModifier);  // already open
    settle();
    // rss_Form::current() gives one window at most, so it could not show a duplicate. Counting the
    // chart's children by object name would find a second window opened by the second key press.
    EXPECT_EQ(chart()->findChildren<QWidget*>("rss_Form").size(), 1);
}

TEST_F(QuoteWindowRoad, ACopyThatDoesNotHoldTheApplicationFolderCannotOpenIt)
{
    startwithlist("1302,\r\n");
    // The flag is cleared after the start, so the program comes up as usual and it is the opening
    // of the quote window that is refused.
    common::ownsappfolder = false;
    EXPECT_EQ(openwindow(), nullptr);
}

// Walks through the settings controls in one window, because the values set on the way are what
// the closing has to save. The settings are then cleared and read back from the registry group.
TEST_F(QuoteWindowRoad, TheSettingsTabChangesTheFeedSettingsAndGroup21IsSavedAtClosing)
{
    startwithlist("1302,\r\n1303,\r\n");
    ASSERT_NE(openwindow(), nullptr);
    EXPECT_EQ(window->DaytimeFilecount_Combo->count(), 9997);
    EXPECT_EQ(window->DaytimeFilecount_Combo->currentText(), QStringLiteral("0003"));
    EXPECT_FALSE(window->FullDaytimeFilecount_Combo->isEnabled());  // no full-day folder
    EXPECT_EQ(window->Rss_Blink_Combo->currentIndex(), 3);

    // a plain right click asks nothing; a special click asks and colours the caption
    QTest::mouseClick(window->Label1, Qt::RightButton);
    // The answer is queued after the plain click on purpose: that click must not use one up. The
    // count of unused answers near the end would show a question that was never asked.
    notifier.queueAnswer(platform::Answer::Yes);
    QTest::mouseClick(window->Label1, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    // The switch is kept as -1 when on, whereas the check box further down is kept as 1. Code
    // comparing either of them has to use the matching value.
    EXPECT_EQ(settings::realtimesettings.RealPutTickDataSwitch, -1);
    EXPECT_EQ(window->Label1->text(), QStringLiteral("リアル株価取得＆値動き出力銘柄ファイル"));
    EXPECT_EQ(window->Label1->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(notifier.shown().back().text.find("tickディレクトリ（"), 0u);

    notifier.queueAnswer(platform::Answer::Yes);
    QTest::mouseDClick(window->RSS_Label[3], Qt::LeftButton);
    EXPECT_FALSE(quotewindow.openingreshownormal);

    // the computer number: 0 is 1, a number beyond 16 bits keeps the one before
    for (const auto& [typed, shown] : {std::pair{"0", "1"}, std::pair{"2", "2"}, std::pair{"70000", "2"}}) {
        // The focus handler is called directly. The pairs depend on their order: 70000 shows 2
        // only because the pair before it left 2 in use.
        window->RealComputerNumber_Text->setText(typed);
        window->RealComputerNumber_Text_LostFocus();
        EXPECT_EQ(window->RealComputerNumber_Text->text(), QString(shown)) << typed;
    }
    // Number 1 is put back before the rows are counted, and the board then holds both stocks of
    // the list.
    window->RealComputerNumber_Text->setText("1");
    window->RealComputerNumber_Text_LostFocus();
    EXPECT_EQ(quoterowcount, 2);

    // the same count asks nothing; another answered No chooses the count in use again
    window->DaytimeFilecount_Combo->setCurrentIndex(0);
    // Entry 0 is 0003, the count already in use, so no answer is queued for this call.
    window->DaytimeFilecount_Combo_Click();
    window->DaytimeFilecount_Combo->setCurrentIndex(9996);
    notifier.queueAnswer(platform::Answer::No);
    window->DaytimeFilecount_Combo_Click();
    // The question states the disk space needed. The list starts at 0003 and has 9997 entries, so
    // index 9996 is 9999 files, and 9999 times 24 MB makes the 239976 MB looked for here.
    EXPECT_NE(notifier.shown().back().text.find("約239976ＭＢ"), std::string::npos);
    EXPECT_EQ(window->DaytimeFilecount_Combo->currentIndex(), 0);
    // Answering No has to leave the setting as well as the combo box alone; a changed setting with
    // the old entry shown would make the two disagree.
    EXPECT_EQ(settings::minutefilecount, 3);

    // the days of the minute chart: more than the minute files refused, 2 taken
    notifier.queueInput("10");
    QTest::mouseClick(window->RSS_Label[2], Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(settings::DaytimeFileViewcount, 3);
    notifier.queueInput("2");
    QTest::mouseClick(window->RSS_Label[2], Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    EXPECT_EQ(settings::DaytimeFileViewcount, 2);

    window->Rss_Reshow_Combo->setCurrentIndex(16);
    window->Rss_Reshow_Combo_Click();
    // The combo box holds an index into the table of intervals: entry 16 means 300 seconds. The
    // registry keeps the index, so 16 and not 300 is expected after the reload.
    EXPECT_EQ(reshowinterval(), 300);
    window->RssTechnicalAlwaysView_Check->setChecked(true);
    QTest::mouseClick(window->end_cmd, Qt::LeftButton);
    settle();
    // Every queued answer must have been taken by now. One left over would mean that a step above
    // did not ask its question.
    EXPECT_EQ(notifier.unusedAnswers(), 0u);

    // closed: the group reads back as the window left it
    settings::realtimesettings = {};
    // The settings in memory were emptied just before, so the values checked below are what this
    // load brings and not what the window left behind in memory.
    settings::registrygroupload(21);
    EXPECT_EQ(settings::realtimesettings.RealPutTickDataSwitch, -1);
    EXPECT_EQ(settings::realtimesettings.RealRssReshowTime, 16);
    EXPECT_EQ(settings::realtimesettings.RssTechnicalAlwaysView_Check, 1);
}

// Follows the minute files through two folders: the home folder, where they start and must end up,
// and the RAM disk, where the program works. Closing the window has to copy the newest day and the
// tick file back and take the popup down.
TEST_F(QuoteWindowRoad, ClosingUnloadsTheMinutePopupAndCopiesTheRamDiskFilesHome)
{
    // The program works on a RAM disk; the chart window shows the minute chart of 1305's
    // three minute days.
    testing::TempFolder ramdisk;
    const std::string ram = ramdisk.path().string() + "/";
    // The RAM disk is named in the ini file before the start, since the start is what moves the
    // minute folder there.
    testing::writeBytes(home / "qarn.ini", "[Bus]\r\nramdisk_dir =" + ram + "\r\n");
    // The store is built ahead of the start because minutedays() takes its slots, dates and
    // closing prices from it.
    store.build();
    const std::string disk = home.path().string() + "/";
    minutedays(store, home, 0);
    startwithlist("1305,\r\n");
    ASSERT_EQ(settings::minutefolder, ram);
    QAction* minutechart = menupath({"チャート２(&C)", "分足チャート(&Y)", "出来高補助チャート(&N)"});
    ASSERT_NE(minutechart, nullptr);
    minutechart->trigger();
    settle();
    ASSERT_NE(openwindow(), nullptr);
    EXPECT_EQ(settings::minutefolder, ram);  // the folders stay where the start put them
    // The home folder is remembered separately while the minute folder points at the RAM disk. It
    // is the target of the copy made at closing.
    EXPECT_EQ(store::savedminutefolder, disk);

    // the latest minute's figures shown by the window's redisplay, each second at 10:00
    clockonnextweekday();
    window->SSTab1->setCurrentIndex(1);
    settle();
    QCheckBox* always = window->RssTechnicalAlwaysView_Check;
    // By default QTest clicks the centre of a widget, and a wide check box reacts only on its box
    // and text. A point half the height in from the left edge hits the box.
    QTest::mouseClick(always, Qt::LeftButton, {}, QPoint(always->height() / 2, always->height() / 2));  // on the box
    ASSERT_TRUE(always->isChecked());
    window->Rss_Reshow_Combo->setCurrentIndex(1);
    window->Rss_Reshow_Combo_Click();
    // One tick is run by hand, so the popup must come from the window's own redisplay and not from
    // a mouse over the chart.
    window->Timer1_Timer();
    minutechart::Tooltip2_Form* popup = minutechart::minuteinfopopupwindow();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    lookwith("rss_minute_popup", popup);

    // the day recorded on the RAM disk meanwhile
    minutedays(store, ramdisk, 10);
    const std::string tick = "1305,\"銘柄5\"\r\n";
    testing::writeBytes(ramdisk / "tick1305.csv", tick);

    QTest::mouseClick(window->end_cmd, Qt::LeftButton);
    settle();
    EXPECT_EQ(minutechart::minuteinfopopupwindow(), nullptr);
    for (const char* extension : {".dat", ".da1", ".da2"}) {
        const std::string name = store::minutefilepath("", 3, extension);
        // The bytes are compared inside EXPECT_TRUE, so a failure prints the file name instead of
        // two whole binary files.
        EXPECT_TRUE(testing::readBytes(disk + name) == testing::readBytes(ram + name)) << name;
    }
    // The tick file lay at the top of the RAM disk but goes into the tick folder at home.
    EXPECT_EQ(testing::readBytes(home / "tick" / "tick1305.csv"), tick);
    EXPECT_EQ(settings::minutefolder, ram);
}

/// The quote window over a quote server that answers every item of the listed stocks.
class QuoteCellRoad : public QuoteWindowRoad {
protected:
    void SetUp() override
    {
        // The server has to know the items before the window opens, because the opening links the
        // listed rows to it.
        serve({"RSS|1302.T", "RSS|1303.T"});
        startwithlist("1302,\r\n1303,\r\n");
        ASSERT_NE(openwindow(), nullptr);
    }
    // Clicks a cell by column and zero-based row, then lets the resulting events finish, so
    // callers can check the outcome at once. With this list, index 0 is 1302 and index 1 is 1303.
    void press(boardcell column, int index, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseClick(window->boardlabel(column, index), button, modifiers);
        settle();
    }
};

TEST_F(QuoteCellRoad, AClickOpensTheRowsStockInTheChartWindowAndMinimisesTheWindow)
{
    const std::int32_t before = chart::chartstockrealcode();
    press(celllast, 5, Qt::LeftButton);  // an empty row
    EXPECT_EQ(chart::chartstockrealcode(), before);
    EXPECT_FALSE(window->isMinimized());
    // Shift by itself runs no command, so this press counts as an ordinary click on the row.
    press(celllast, 1, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(chart::chartstockrealcode(), 1303);
    EXPECT_TRUE(window->isMinimized());
}

TEST_F(QuoteCellRoad, AClickShowsTheRowsStockInTheChartsCaptionsTitleAndStatusBarAtOnce)
{
    const auto statustexts = [this] {
        std::vector<std::string> texts;
        for (int panel = 1; panel <= 10; ++panel) {
            // The call is qualified because the member named window in QuoteWindowRoad hides the
            // function of that name in its base.
            texts.push_back(testing::MainWindowRoad::window().statuspanel(panel)->text().toStdString());
        }
        return texts;
    };
    const std::vector<std::string> before = statustexts();
    press(celllast, 1, Qt::LeftButton);
    ASSERT_EQ(chart::chartstockrealcode(), 1303);
    EXPECT_EQ(chart()->windowTitle(), QStringLiteral("チャート銘柄：銘柄3(1303)"));
    EXPECT_EQ(chart()->findChild<QLabel*>("Label3")->text(), QStringLiteral("銘柄3（1303）"));
    // The texts are taken before the explicit redraw below. Taken after it, they would be right
    // even if the click had not updated the status bar.
    const std::vector<std::string> clicked = statustexts();
    EXPECT_NE(clicked, before) << "the status bar left on the stock before";
    // The words the chart shows of 1303 when it redraws on its own.
    chart::commands().chartredraw();
    // The click and a full redraw must agree on the words; otherwise the status bar would change
    // at the next redraw with the stock unchanged.
    EXPECT_EQ(clicked, statustexts());
    look("board_click_chart_words");
}

TEST_F(QuoteCellRoad, ShiftAndCtrlShowTheSymbolSwitchTheHighAndLowColumnsAndRelinkARow)
{
    const Qt::KeyboardModifiers shiftctrl = Qt::ShiftModifier | Qt::ControlModifier;
    press(cellname, 0, Qt::LeftButton, shiftctrl);
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].text, "銘柄2（1302）のＤＤＥティッカーシンボルは 1302.T です。");
    EXPECT_FALSE(window->isMinimized());  // no click follows a press that ran a command
    // The opening price column has no command for these keys, so the press falls through to the
    // ordinary click and minimises the window. It is restored below for the presses that follow.
    press(cellopen, 0, Qt::LeftButton, shiftctrl);
    EXPECT_EQ(notifier.shown().size(), 1u);  // no command: the click alone
    EXPECT_TRUE(window->isMinimized());
    window->showNormal();
    notifier.queueAnswer(platform::Answer::Yes);
    press(cellhigh, 0, Qt::LeftButton, shiftctrl);
    EXPECT_TRUE(tickstate.highlowquantities);
    notifier.queueAnswer(platform::Answer::No);
    // Either column switches both: Yes on the high cell turned the quantities on, and No on the
    // low cell of another row turns them off.
    press(celllow, 1, Qt::LeftButton, shiftctrl);
    EXPECT_FALSE(tickstate.highlowquantities);

    notifier.queueAnswer(platform::Answer::No);
    // The requests so far are counted so that the two presses below can be told apart: No must add
    // none, Yes must add some.
    const std::size_t asked = server.asked().size();
    press(cellvolume, 1, Qt::RightButton, shiftctrl);
    EXPECT_EQ(notifier.shown().back().text, "銘柄3（1303)を再接続しますか？");
    EXPECT_EQ(server.asked().size(), asked);
    notifier.queueAnswer(platform::Answer::Yes);
    press(cellvolume, 1, Qt::RightButton, shiftctrl);
    ASSERT_GT(server.asked().size(), asked);
    for (std::size_t i = asked; i < server.asked().size(); ++i) {
        // rfind with position 0 tests for a prefix. The assertion before the loop matters, as a
        // loop over no new requests would pass without checking anything.
        EXPECT_EQ(server.asked()[i].rfind("RSS|1303.T", 0), 0u) << server.asked()[i];  // row 2 alone
    }
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(captionconnected));
}

// The relink lets events through after each step: a close meanwhile, by its 終了 or its
// close box, waits for the links, which the window's closing would drop.
TEST_F(QuoteCellRoad, TheWindowStaysWhileARowIsRelinkedAndClosesAfterwards)
{
    const Qt::KeyboardModifiers shiftctrl = Qt::ShiftModifier | Qt::ControlModifier;
    const struct {
        const char* way;
        std::function<void(rss_Form&)> close;
    } ways[] = {
        {"its 終了", [](rss_Form& form) { form.end_cmd->click(); }},
        {"its close box", [](rss_Form& form) { form.close(); }},
    };
    // A QPointer turns null when its object is deleted, so the checks can notice a deleted window
    // without touching freed memory.
    const QPointer<rss_Form> watched(window);
    for (const auto& way : ways) {
        testing::YieldingNotifier during;
        during.queueAnswer(platform::Answer::Yes);
        bool acted = false;
        bool greyed = false;
        bool stayed = false;
        during.onyield = [&] {
            // The relink yields several times, but the close is tried at the first yield only. The
            // flag is set before anything else because processEvents() below could lead back into
            // this function.
            if (std::exchange(acted, true)) {
                return;
            }
            greyed = !window->end_cmd->isEnabled();
            way.close(*window);
            QApplication::processEvents();
            // processEvents() does not deliver deferred deletions in a nested call like this. They
            // are sent explicitly, so a window that had scheduled its own deletion would really be
            // gone before the next line looks.
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            stayed = watched && watched->isVisible();
        };
        const std::size_t asked = server.asked().size();
        {
            // The yielding notifier is in force for this press alone; the scope puts the previous
            // one back before the checks.
            const platform::NotifierScope scope(during);
            press(cellvolume, 1, Qt::RightButton, shiftctrl);
        }
        // This comes first because stayed and greyed are set inside the yield. Without one they
        // would be false for the wrong reason.
        ASSERT_TRUE(acted) << way.way << ": the relink let no events through";
        ASSERT_TRUE(watched) << way.way << ": the window was deleted under the relink";
        EXPECT_TRUE(greyed) << way.way << ": 終了 usable during the relink";
        EXPECT_TRUE(stayed) << way.way << ": the window closed under the relink";
        EXPECT_TRUE(window->end_cmd->isEnabled()) << way.way << ": 終了 given back after the relink";
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(captionconnected)) << way.way;
        EXPECT_GT(server.asked().size(), asked) << way.way << ": the row was not linked again";
    }
    // The refused closes must not leave the window stuck, so a normal press has to close it now.
    QTest::mouseClick(window->end_cmd, Qt::LeftButton);
    settle();
    EXPECT_EQ(rss_Form::current(), nullptr) << "終了 closes the window once the relink has ended";
}

TEST_F(QuoteCellRoad, CtrlAndAltOpenTheOrderWindowForTheRowsStock)
{
    const struct {
        Qt::KeyboardModifiers modifiers;
        const char* caption;
    } cases[] = {{Qt::ControlModifier, "株ぽるてむ（売買注文：新規注文）"},
                 {Qt::AltModifier, "株ぽるてむ（売買注文：返済注文）"},
                 {Qt::ControlModifier | Qt::AltModifier, "株ぽるてむ（売買注文：キャンセル注文）"}};
    for (const auto& c : cases) {
        QString caption;
        // The handler is registered before the press, because a modal window opened by the press
        // is up while the press is still running.
        onnextmodal([&](QWidget& modal) { caption = modal.windowTitle(); });
        press(cellchange, 0, Qt::LeftButton, c.modifiers);
        EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    }
    EXPECT_EQ(orderstockcode, 1302);
    QString opened;
    onnextmodal([&](QWidget& modal) { opened = modal.windowTitle(); });
    // With the right button the same key opens no order window, so the handler does not run and
    // the text stays empty.
    press(cellchange, 0, Qt::RightButton, Qt::ControlModifier);
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_FALSE(window->isMinimized());
}

}  // namespace
}  // namespace qarn::realtime
