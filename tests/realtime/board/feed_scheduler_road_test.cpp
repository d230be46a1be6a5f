// The quote window's timer and replay tools as a user meets them: a recorded day replayed
// by 株価更新 in its first display mode, the timer stepping through the ticks ten times a
// second, and 再表示 refused while quotes are acquired.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/minute_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace {
/// The close of a stock's minute in a .dat file, read before Qt's "slots" keyword.
float storedclose(const std::string& path, int dataslot, int minute)
{
    return qarn::store::readminutestock(path, dataslot, true).slots[static_cast<std::size_t>(minute - 1)].cells[qarn::store::datclose];
}
}  // namespace

#include "quote_window_road.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTabWidget>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <filesystem>

#include "app/mdiform1_form.h"
#include "common/instance_marker.h"
#include "platform/encoding.h"
#include "platform/run_hold.h"
#include "realtime/board/quote_window.h"
#include "realtime/board/rss_form.h"
#include "realtime/board/stored_day_redisplay.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/tick_state.h"
#include "settings/settings.h"
#include "store/ramdisk_copy.h"
#include "support/minute_fixture.h"
#include "support/yielding_notifier.h"

namespace qarn::realtime {
namespace {

class QuoteReplayRoad : public QuoteWindowRoad {
protected:
    void SetUp() override
    {
        startwithlist("1302,\r\n1303,\r\n", 1302);
        ASSERT_NE(openwindow(), nullptr);
    }
    /// Today's minute file holds the day; the recorded trades of 1302 every ten seconds from
    /// 09:00, and a stock list of it.
    void recordday(int trades)
    {
        testing::MinuteDayFiles files(minutes, 60);
        const platform::DateTime today = platform::dateOnly(platform::now());
        for (int n = 1; n <= settings::minutefilecount; ++n) {
            files.date(n, today - settings::minutefilecount + n);
        }
        files.write();
        std::string lines = "1302,\"銘柄\"\r\n日付,時刻,約定値,約定数量（千株）\r\n";
        for (int t = 0; t < trades; ++t) {
            lines += platform::formatDate(today) + "," + platform::formatTime(platform::timeSerial(9, 0, 10 * t)) + "," +
                     std::to_string(1000 + t % 5) + ",1\r\n";
        }
        const std::filesystem::path tickfile = store::tickfilefolder() + "tick1302.csv";
        std::filesystem::create_directories(tickfile.parent_path());
        testing::writeBytes(tickfile, platform::cp932FromUtf8Replacing(lines));
        testing::writeBytes(home / "replay.txt", "1302,\r\n");
    }

    testing::TempFolder minutes;
};

TEST_F(QuoteReplayRoad, TheFirstDisplayModeStepsTheRecordedDayOnTheTimer)
{
    recordday(40);
    window->rss_update_Text->setText(QString::fromStdString((home / "replay.txt").string()));
    notifier.queueInput("1");
    QTest::mouseClick(window->rss_update_Command, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    QTest::mouseClick(window->rss_update_Command, Qt::LeftButton);
    settle();
    EXPECT_EQ(window->Timer1->interval(), 100) << "the redisplay interval is 0: ten steps a second";
    EXPECT_FALSE(window->rss_update_Command->isEnabled());
    EXPECT_FALSE(window->ProgressBar1->isHidden());
    for (int step = 0; step < 20; ++step) {
        window->Timer1_Timer();
    }
    EXPECT_EQ(window->now_time_Label->text(), QStringLiteral("09:03:10")) << "the clock shows the replayed tick";
    EXPECT_EQ(window->rss_update_meigara_Label->text(), QStringLiteral("銘柄コード：1302"));
    EXPECT_EQ(window->ProgressBar1->value(), 50);
    window->SSTab1->setCurrentIndex(1);
    look("rss_replay", window);
    for (int step = 0; step < 21; ++step) {
        window->Timer1_Timer();
    }
    EXPECT_EQ(window->Timer1->interval(), 1000);
    EXPECT_TRUE(window->rss_update_Command->isEnabled());
    EXPECT_TRUE(window->ProgressBar1->isHidden());
    const int dataslot = store::stockmaster[store::stockmasterrow(1302)].dataslot;
    EXPECT_EQ(storedclose(store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".dat"), dataslot, 1), 1000)
        << "09:00 ends on its sixth trade";
}

// The replay loads the recorded day, and steps it on the timer, letting events through: a
// close of the quote window then (which deletes it) waits, the main window's 終了 says why
// the program goes on, and the day ends stored as an undisturbed replay stores it.
TEST_F(QuoteReplayRoad, TheWindowStaysWhileTheReplayLetsEventsThrough)
{
    recordday(40);
    window->rss_update_Text->setText(QString::fromStdString((home / "replay.txt").string()));
    notifier.queueInput("1");
    QTest::mouseClick(window->rss_update_Command, Qt::RightButton, Qt::ShiftModifier | Qt::ControlModifier);
    const QPointer<rss_Form> quote(window);
    testing::YieldingNotifier during;
    bool loading = true;
    int closes = 0;  // once while the day loads, once while a step stores it
    during.onyield = [&] {
        if (quote && closes < (loading ? 1 : 2)) {
            ++closes;
            quote->close();
            MainWindowRoad::window().close();
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    const platform::NotifierScope scope(during);
    QTest::mouseClick(window->rss_update_Command, Qt::LeftButton);
    settle();
    ASSERT_TRUE(quote) << "the quote window was deleted under its replay's load";
    ASSERT_EQ(closes, 1);
    loading = false;
    for (int step = 0; step < 41 && quote; ++step) {
        window->Timer1_Timer();  // the step of the day's first tick lets events through too
    }
    ASSERT_TRUE(quote) << "the quote window was deleted under a replay step";
    EXPECT_EQ(closes, 2);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(MainWindowRoad::window().isVisible());
    EXPECT_TRUE(window->rss_update_Command->isEnabled()) << "the replay ended";
    const int dataslot = store::stockmaster[store::stockmasterrow(1302)].dataslot;
    EXPECT_EQ(storedclose(store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".dat"), dataslot, 1), 1000);
    const std::string said = platform::runworkingclosetext("株価更新");
    EXPECT_EQ(std::count_if(during.shown().begin(), during.shown().end(), [&](const auto& box) { return box.text == said; }),
              2);
}

TEST_F(QuoteReplayRoad, TheRedisplayIsRefusedWhileQuotesAreAcquired)
{
    feedacquiring = true;
    QTest::mouseClick(window->rss_reshow_Command, Qt::LeftButton);
    settle();
    ASSERT_FALSE(messagetexts().empty());
    EXPECT_EQ(messagetexts().back(), redisplayrefused);
    EXPECT_TRUE(window->rss_reshow_Command->isEnabled());
}

}  // namespace
}  // namespace qarn::realtime
