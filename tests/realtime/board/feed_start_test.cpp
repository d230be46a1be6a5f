// The start of acquisition as a user runs it from the quote window's 実行 button, on a
// store of fifty stocks, against the loopback quote server or the feed program the button
// starts; and the day files the window leaves when it closes.

#include "feed_program_road.h"
#include "quote_window_road.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <thread>
#include <unistd.h>

#include "app/mdiform1_form.h"
#include "app/qt_signal_close.h"
#include "common/weekday_names.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/quote_link.h"
#include "platform/registry.h"
#include "realtime/board/feed_start.h"
#include "realtime/board/stored_day_redisplay.h"
#include "realtime/feed/feed_program.h"
#include "realtime/feed/quote_window_state.h"
#include "realtime/relay/computer_list.h"
#include "realtime/relay/network_form.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "store/day_append.h"
#include "store/ramdisk_copy.h"
#include "store/screening_files.h"
#include "support/recording_order_library.h"

namespace qarn::realtime {
namespace {

using platform::timeSerial;

// Adds to the window road the steps shared by the starts: a list the server can answer, a press of
// the button, and the store's day count as the measure of whether today was added.
class FeedStartRoad : public QuoteWindowRoad {
protected:
    /// Opens the quote window on the list of 1302 and 1303.
    void openlinkable()
    {
        // The server's items and the stock list have to name the same codes, and both have to be
        // in place before the window opens on them.
        serve({"RSS|1302.T", "RSS|1303.T"});
        startwithlist("1302,\r\n1303,\r\n");
        // A failed ASSERT leaves this helper only; the calling test goes on and records further
        // failures.
        ASSERT_NE(openwindow(), nullptr);
        // computer No.1's relay end on a port of its own, apart from other tests running
        settings::relay_localaddress = "127.0.0.1";
        // Port 0 lets the system pick a free port; pricemailslotport tells which one it became.
        settings::relay_port = 0;
    }
    void run()
    {
        QTest::mouseClick(window->run_cmd, Qt::LeftButton);
        settle();
    }
    // A start that gets as far as counting today raises this by one; a refused start leaves it
    // alone.
    int storeddays() const { return store::masterheader.daysinlastblock; }
};

TEST_F(FeedStartRoad, AStartOnAWeekdayLinksTheBoardAndRecordsTheFirstTrade)
{
    openlinkable();
    const platform::DateTime day = firsttradingday();
    clock->set(day + timeSerial(10, 0, 0));
    const int days = storeddays();
    // The question comes up while the click is being handled, so its answer has to be waiting
    // beforehand.
    notifier.queueAnswer(platform::Answer::Yes);
    run();
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ（リアルタイム株価取得準備）");
    // rfind at position 0 checks the beginning only: the date, the weekday and the text that joins
    // them.
    EXPECT_EQ(notifier.shown()[0].text.rfind(platform::formatDate(day) + "（" + common::weekdayname(day) + ")の", 0), 0u);
    EXPECT_EQ(storeddays(), days + 1);  // today counted
    EXPECT_TRUE(pricemailslotisopen());  // computer No.1 receives
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(captionconnected));
    EXPECT_TRUE(window->run_cmd->isEnabled());
    EXPECT_TRUE(feedacquiring);  // the stored-day redisplay is refused from now on
    EXPECT_EQ(window->boardlabel(celllast, 0)->text(), QStringLiteral("100"));

    // Taken after the start, so that the count compared below holds nothing but the pushed trade.
    const float before = quoterows[1].tickcount;
    server.push("RSS|1302.T", "出来高", "300");
    // Waits at most 100 times 20 ms, 2 seconds. qWait keeps the event loop running, which the
    // arriving quote needs; a plain sleep would block it.
    for (int wait = 0; wait < 100 && quoterows[1].tickcount == before; ++wait) {
        QTest::qWait(20);
    }
    // One pushed volume counts as exactly one tick. Entry 1 here is the line that the board's
    // labels call row 0.
    EXPECT_EQ(quoterows[1].tickcount, before + 1);
    EXPECT_EQ(window->boardlabel(cellvolume, 0)->text(), QStringLiteral("300"));
}

TEST_F(FeedStartRoad, TheWeekendAndAStoredDayStopAManualStart)
{
    openlinkable();
    // the store's newest day holds its confirmed prices
    clock->set(store.date(store.daycount()) + timeSerial(10, 0, 0));
    const int days = storeddays();
    // No answer is queued, because the refusal comes before the question.
    run();
    EXPECT_EQ(notifier.shown().back().text, "確定株価で本日（" + platform::formatDate(store.date(store.daycount())) +
                                                "）の株価が更新されているため、\r\nリアルタイム株価データは取得できません。");
    EXPECT_EQ(storeddays(), days);

    const platform::DateTime friday = [&] {
        platform::DateTime day = firsttradingday();
        // Weekdays count from Sunday as 1, so 6 is Friday.
        while (platform::weekday(day) != 6) {
            day += 1;
        }
        return day;
    }();
    clock->set(friday + 1 + timeSerial(10, 0, 0));
    run();
    EXPECT_EQ(notifier.shown().back().title, "株ぽるてむ（休業日チェック）");
    EXPECT_EQ(notifier.shown().back().text,
              "土曜日のため、証券市場は開いていません。\r\n土曜日はリアルタイム株価データは取得できません。");
    EXPECT_EQ(storeddays(), days);

    // 02:00 on Saturday is still Friday's session: it goes ahead to the question
    clock->set(friday + 1 + timeSerial(2, 0, 0));
    notifier.queueAnswer(platform::Answer::No);
    run();
    EXPECT_EQ(notifier.shown().back().title, "株ぽるてむ（リアルタイム株価取得準備）");
    // The day is counted although the answer was No: the store takes it in before the question is
    // asked.
    EXPECT_EQ(storeddays(), days + 1);
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(captionnotconnected));  // No links nothing
    EXPECT_TRUE(window->run_cmd->isEnabled());
    EXPECT_EQ(notifier.unusedAnswers(), 0u);
}

TEST_F(FeedStartRoad, WithoutRowsNothingStarts)
{
    startwithlist("");
    // Queued so that a wrongly asked question would consume it; finding it unused at the end
    // proves that none came up.
    notifier.queueAnswer(platform::Answer::Yes);  // not asked
    ASSERT_NE(openwindow(), nullptr);
    run();
    EXPECT_EQ(notifier.shown().back().text, "リアルタイム株価データ取得銘柄を設定して下さい。");
    EXPECT_EQ(notifier.unusedAnswers(), 1u);
    EXPECT_TRUE(window->run_cmd->isEnabled());
}

TEST_F(FeedStartRoad, AFileThatCannotBeReadEndsTheStartWithItsMessage)
{
    openlinkable();
    clock->set(firsttradingday() + timeSerial(10, 0, 0));
    std::filesystem::remove(store::newestscreeningfilepath());
    // A folder under the file's name exists but cannot be read as a file, which makes the start
    // fail midway and not at a check for a missing file.
    std::filesystem::create_directory(store::newestscreeningfilepath());  // unreadable as a file
    run();
    ASSERT_FALSE(notifier.shown().empty());
    // Only the fixed first line is compared; the cause that follows it may differ.
    EXPECT_EQ(notifier.shown().back().text.rfind("リアルタイム株価データの取得を開始できませんでした。\r\n", 0), 0u);
    // The button and its flag have to come back after a failure too, or the user could not try
    // again.
    EXPECT_TRUE(window->run_cmd->isEnabled());
    EXPECT_TRUE(runcommandenabled);
}

TEST_F(FeedStartRoad, AnotherComputerSendsTheHelloAndAFailedOneStopsTheStart)
{
    openlinkable();
    // Gives the name typed into the chooser its address, so PC1 leads back to this machine.
    testing::writeBytes(std::filesystem::path(settings::settingsfolder) / computerlistfile, "PC1 127.0.0.1\r\n");
    settings::realtimesettings.RealFileSelectMode = 1;  // every computer takes the whole list
    window->RealComputerNumber_Text->setText("2");
    // Setting the text in code does not move the focus, so the handler that takes over the number
    // is called by hand.
    window->RealComputerNumber_Text_LostFocus();
    clock->set(firsttradingday() + timeSerial(10, 0, 0));
    // Prepares the answer to the next dialog and has to run before the start, since the dialog
    // opens inside it. It serves one dialog, which is why the second start below calls it again.
    // The cast to a reference throws if some other dialog appears.
    const auto name = [this](const char* computer) {
        onnextmodal([computer](QWidget& modal) {
            auto& chooser = dynamic_cast<network_Form&>(modal);
            chooser.computer_Text()->setText(computer);
            chooser.Command1_Click();
        });
    };

    // computer No.1 answers: this copy listens as it would there
    settings::relay_localaddress = "127.0.0.1";
    settings::relay_port = 0;
    ASSERT_TRUE(openpricemailslot());
    // The slot was opened on port 0; the port it really got is put into the settings, so that the
    // hello goes to it.
    settings::relay_port = pricemailslotport();
    settings::relay_hellotimeout = 2000;
    // The start keeps this thread busy while it waits for the hello to be taken, so the receiving
    // side needs a thread of its own.
    std::thread no1([] {
        std::string message;
        for (int wait = 0; wait < 1000 && message.empty(); ++wait) {  // until the hello comes, 10 s at most
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            readpricemailslot(message);
        }
    });
    name("PC1");
    notifier.queueAnswer(platform::Answer::Yes);
    run();
    // Joined before anything else is checked: destroying a running std::thread would end the
    // program, and the slot closed further down is no longer being read.
    no1.join();
    EXPECT_EQ(relayenabled, -1);
    EXPECT_EQ(notifier.shown().back().title, "株ぽるてむ（リアルタイム株価取得準備）");
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(captionconnected));

    // no answer: the warning, no question, the button usable again
    closepricemailslot();
    // With the slot closed nobody will answer, and a timeout of 0 saves the wait.
    settings::relay_hellotimeout = 0;
    window->RealComputerNumber_Text_LostFocus();  // the board unlinked again
    name("PC1");
    run();
    EXPECT_EQ(notifier.shown().back().text, relayhellowarning());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(captionnotconnected));
    EXPECT_TRUE(window->run_cmd->isEnabled());
    // The one Yes went to the first start; the second stopped before its question.
    EXPECT_EQ(notifier.unusedAnswers(), 0u);
}

TEST_F(FeedStartRoad, AWindowOpenAcrossMidnightCountsTheNewDayAtTheMorningRestart)
{
    openlinkable();
    const platform::DateTime first = firsttradingday();
    clock->set(first + timeSerial(10, 0, 0));
    notifier.queueAnswer(platform::Answer::Yes);
    run();
    // Taken after the first start, so it already includes the first day.
    const int days = storeddays();
    clock->set(nextweekday(first) + timeSerial(8, 20, 0));
    // Both switches are set as the scheduler sets them for a start of its own, and the click
    // handler is called directly in place of a mouse click.
    autotimerswitch = true;
    allmeigaraddeconnectswitch = true;
    window->run_cmd_Click();
    EXPECT_EQ(storeddays(), days + 1);
    EXPECT_EQ(store::tradingdayappendeddate, nextweekday(first));
    // The start puts the switch back itself, so the next press of the button counts as a manual
    // one again.
    EXPECT_FALSE(autotimerswitch);
    EXPECT_TRUE(window->Timer1->isActive());
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(captionconnected));
    // Nothing was queued for the restart, and nothing was needed.
    EXPECT_EQ(notifier.unusedAnswers(), 0u);  // a restart asks nothing
}

using FeedProgramStartRoad = FeedProgramRoad;

TEST_F(FeedProgramStartRoad, ANewInstallationStartsTheFeedProgramBesideItAndAStartWithoutOneSaysWhichBoxToFill)
{
    // Done before the window opens, because the box takes its default when no stored path is
    // found.
    std::filesystem::remove(platform::registry().file());  // nothing stored yet
    openonfeed("1302,\r\n");
    // the recorded day the feed program replays at once
    tickfile("tick1302.csv", std::string("1302,\"銘柄2\"\r\n") + tickfileheader +
                                 "2024/01/04,09:00:00,2500,10,2501,2500,5,3,9,9\r\n");
    feedsettings("day=2024/01/04\r\nspeed=1000000\r\n");
    EXPECT_EQ(window->RSS_Text->text(), feedprogrambeside());
    window->SSTab1->setCurrentIndex(1);
    look("rss_feed_program", window);
    clock->set(firsttradingday() + timeSerial(10, 0, 0));

    // an emptied box and a program that is not there: said, no question, ready for the next
    const std::string missing = testing::RecordingOrderLibrary::folder() + "gone/qarnfeed";
    // An empty path and a path to nothing go through the same check and have to leave the window
    // equally ready for the next try.
    for (const std::string& program : {std::string(), missing}) {
        window->RSS_Text->setText(QString::fromStdString(program));
        // The number of messages beforehand shows that each try adds exactly one, the message
        // about the program, with no question after it.
        const std::size_t shown = patient.shown().size();
        run();
        ASSERT_EQ(patient.shown().size(), shown + 1) << program;
        EXPECT_EQ(patient.shown().back().text, feedprogrammissingmessage(program));
        EXPECT_NE(patient.shown().back().text.find("「ＲＳＳ（リアルタイムスプレッドシート）：」の欄"), std::string::npos);
        EXPECT_FALSE(feedprocesshandle.started());
        EXPECT_TRUE(window->run_cmd->isEnabled());
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(captionnotconnected));
    }

    window->RSS_Text->setText(feedprogrambeside());
    patient.queueAnswer(platform::Answer::Yes);
    run();
    EXPECT_TRUE(feedprocesshandle.isRunning());
    EXPECT_EQ(patient.shown().back().title, "株ぽるてむ（リアルタイム株価取得準備）");
    EXPECT_EQ(window->windowTitle(), QString::fromUtf8(captionconnected));
    // The price of the single recorded trade, which shows that the value came from the started
    // program and its tick file.
    EXPECT_EQ(window->boardlabel(celllast, 0)->text(), QStringLiteral("2500"));
    QTest::mouseClick(window->end_cmd, Qt::LeftButton);
    settle();
    EXPECT_TRUE(feedprocesshandle.isRunning());  // kept until the program ends
}

TEST_F(FeedProgramStartRoad, TheFeedProgramBesideItStaysADefaultUntilTheUserNamesAnother)
{
    std::filesystem::remove(platform::registry().file());  // nothing stored yet
    const auto closewindow = [this] {
        QTest::mouseClick(window->end_cmd, Qt::LeftButton);
        settle();
    };
    openonfeed("1302,\r\n");
    EXPECT_EQ(window->RSS_Text->text(), feedprogrambeside());
    closewindow();
    // The untouched default is not written on closing. A stored copy would pin the path and no
    // longer move with the program.
    EXPECT_EQ(testing::readBytes(platform::registry().file()).find("RealtimeSpreadSheetFile"), std::string::npos)
        << "the default follows the program's folder";

    ASSERT_NE(openwindow(), nullptr);
    // The path need not exist: no start is made, and closing just stores what the box holds.
    window->RSS_Text->setText("/opt/bridge/qarnfeed");
    closewindow();
    EXPECT_EQ(platform::registry().value(settings::registryapplication, "Common", "RealtimeSpreadSheetFile"),
              "/opt/bridge/qarnfeed");
}

/// The futures row 1006 (stock 3's code) on the board, closed at a time of day.
class ClosingRoad : public FeedStartRoad {
protected:
    void openat(double time)
    {
        // Index 2 is the third stock. It gets its futures code before the list naming 1006 is
        // opened.
        store.stockcode(2, 1006);
        serve({"RSS|N225.FUT01.OS"});
        startwithlist("1006,\r\n");
        ASSERT_NE(openwindow(), nullptr);
        clock->set(firsttradingday() + time);
        // Shows the new time on the window by hand, since the clock was moved after the window had
        // opened.
        window->clockshow();
        window->Rss_Blink_Combo->setCurrentIndex(5);
        // Called by hand so that the chosen blink count reaches the settings; a later test reads
        // it back as 5.
        window->Rss_Blink_Combo_Click();
    }
    void closeat(double time)
    {
        openat(time);
        QTest::mouseClick(window->end_cmd, Qt::LeftButton);
        settle();
    }
    bool written(const char* name) const { return std::filesystem::exists(settings::systemfolder + name); }
};

TEST_F(ClosingRoad, ClosingAt1544WritesTheDayFileAndSavesTheSettings)
{
    closeat(timeSerial(15, 44, 0));
    EXPECT_FALSE(feedacquiring);
    EXPECT_TRUE(written("1006TodayData.txt"));
    EXPECT_FALSE(written("1006TodayEveningData.txt"));
    // Zeroed in memory first, so the 5 found afterwards can only have been loaded from what
    // closing stored.
    settings::realtimesettings.RealBlinkCount = 0;
    settings::registrygroupload(21);
    EXPECT_EQ(settings::realtimesettings.RealBlinkCount, 5);
}

TEST_F(ClosingRoad, ClosingAt1545WritesTheEveningFileToo)
{
    // One minute later than the test before, and the evening file is added while the day file is
    // still written: 15:45:00 itself already counts as evening.
    closeat(timeSerial(15, 45, 0));
    EXPECT_TRUE(written("1006TodayData.txt"));
    EXPECT_TRUE(written("1006TodayEveningData.txt"));
}

TEST_F(ClosingRoad, ASignalEndsTheProgramAsItsCloseAndTheQuoteWindowWritesItsDayFile)
{
    openat(timeSerial(15, 44, 0));
    app::SignalClose signalclose(testing::MainWindowRoad::window());
    // Has to be in force before the signal is raised, as SIGTERM would otherwise end the test
    // program itself.
    signalclose.watch();
    std::raise(SIGTERM);
    // The signal is turned into a close in the event loop, so the window is still there until
    // events have run.
    settle();
    EXPECT_EQ(rss_Form::current(), nullptr);
    EXPECT_TRUE(written("1006TodayData.txt"));
    EXPECT_FALSE(std::filesystem::exists(home / "qarn.act"));
    EXPECT_FALSE(testing::MainWindowRoad::window().isVisible());
}

}  // namespace
}  // namespace qarn::realtime
