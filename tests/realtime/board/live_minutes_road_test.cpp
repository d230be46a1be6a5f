// The minutes a live day is recorded in, as a user opens the quote window before the
// session and leaves it running: each trade goes into the minute the window's clock shows
// when it comes, however long ago the window opened, and while another window's run lets
// events through.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/minute_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

#include <array>

#include "quote_window_road.h"

#include <QAction>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "chart/kinds/price_table.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "support/yielding_notifier.h"

#include <chrono>
#include <thread>
#include <vector>

namespace qarn::realtime {
namespace {

using platform::timeSerial;
using Cells = std::array<float, 5>;

class LiveMinutesRoad : public QuoteWindowRoad {
protected:
    /// The quote window opened at 08:58 of the first trading day and its acquisition started.
    void acquireonthemorning()
    {
        day = firsttradingday();
        clock->set(day + timeSerial(8, 58, 0));
        ASSERT_NE(openwindow(), nullptr);
        notifier.queueAnswer(platform::Answer::Yes);
        QTest::mouseClick(window->run_cmd, Qt::LeftButton);
        settle();
    }
    /// The clock moved to the time of the day and the window's one-second timer run.
    void ticktill(double time)
    {
        clock->set(day + time);
        window->Timer1_Timer();
    }
    /// A trade of 1302 at the price, the day's volume as the feed counts it.
    void trade(const char* price, const char* volume)
    {
        server.push("RSS|1302.T", "現在値", price);
        const float before = quoterows[1].tickcount;
        server.push("RSS|1302.T", "出来高", volume);
        for (int wait = 0; wait < 250 && quoterows[1].tickcount == before; ++wait) {
            QTest::qWait(20);
        }
        ASSERT_EQ(quoterows[1].tickcount, before + 1) << "the trade at " << price << " came";
    }
    Cells minute(int slot) const
    {
        const int dataslot = store::stockmaster[store::stockmasterrow(1302)].dataslot;
        return todayminute(store::minutefilepath(settings::minutefolder, settings::minutefilecount, ".dat"), dataslot,
                           slot);
    }

    platform::DateTime day = 0;
};

TEST_F(LiveMinutesRoad, EachTradeGoesIntoTheMinuteTheWindowsClockShows)
{
    serve({"RSS|1302.T"});
    startwithlist("1302,\r\n");
    ASSERT_NO_FATAL_FAILURE(acquireonthemorning());

    ticktill(timeSerial(9, 0, 48));
    trade("101", "300");
    ticktill(timeSerial(9, 2, 5));
    trade("104", "500");
    trade("103", "900");
    EXPECT_EQ(minute(1), (Cells{100, 101, 100, 101, 0.3f})) << "the opening minute starts from the day's range";
    EXPECT_EQ(minute(2)[4], -1) << "09:01 had no trade";
    EXPECT_EQ(minute(3), (Cells{104, 104, 103, 103, 0.6f}));
}

TEST_F(LiveMinutesRoad, TheMinuteTableOpensOnTheLiveDaysNewestTrade)
{
    serve({"RSS|1302.T"});
    store.build();
    minutedays(store, home, 0, 2);  // 1302 traded each morning to 11:29
    startwithlist("1302,\r\n", 1302);
    QAction* minutetable = menupath({"チャート２(&C)", "株価データ(&D)", "分足(&Y)"});
    QAction* dailytable = menupath({"チャート２(&C)", "株価データ(&D)", "日足(&D)"});
    ASSERT_NE(minutetable, nullptr);
    ASSERT_NE(dailytable, nullptr);
    const auto* grid = chart()->findChild<QTableWidget*>("MSFlexGrid1");
    const auto lastrow = [grid](int column) { return grid->item(grid->rowCount() - 1, column)->text().toStdString(); };
    const auto compactday = [](platform::DateTime date) { return platform::formatDateCompact(date).substr(2); };
    minutetable->trigger();
    settle();
    EXPECT_EQ(lastrow(0), compactday(store.date(store.daycount())) + " 11:25");

    ASSERT_NO_FATAL_FAILURE(acquireonthemorning());
    ticktill(timeSerial(9, 5, 10));
    trade("101", "300");
    ASSERT_EQ(minute(6)[3], 101) << "09:05 recorded";

    dailytable->trigger();
    minutetable->trigger();
    settle();
    EXPECT_EQ(lastrow(0), compactday(day) + " 09:05") << "the table opens on today's newest trade";
    EXPECT_EQ(lastrow(4), chart::tablenumber(101, 3));
    look("minute_table_live_day", chart());
}

// 株価更新 imports today's prices during the session, stock by stock, while the window's
// timers go on: the trades that come while it lets events through go into their minutes,
// the chart stays as it was (a redisplay then loaded the chart stock's days from the store the
// import was making, without today's), and the redisplay after it shows today as imported.
TEST_F(LiveMinutesRoad, TradesThatComeDuringAnImportAreRecordedAndTheRedisplayWaitsForItsEnd)
{
    serve({"RSS|1302.T"});
    store.kanaindex();  // which an import of a day updates
    startwithlist("1302,\r\n");  // the chart on 1305, which does not trade
    ASSERT_NO_FATAL_FAILURE(acquireonthemorning());
    settings::realtimesettings.RealRssReshowTime = 1;  // the chart redisplayed every second
    settings::realtimesettings.RealChartReshowOption = 0;
    store::minutedisplayday = settings::minutefilecount;  // its minutes shown on the live day
    ticktill(timeSerial(9, 0, 48));
    trade("101", "300");
    // The chart stock's days as the chart draws them.
    const auto closes = [] {
        std::vector<float> days;
        for (int d = 1; d <= static_cast<int>(store::dailybars.size()); ++d) {
            days.push_back(store::dailybars[d].close);
        }
        return days;
    };
    const std::vector<float> shown = closes();
    ASSERT_FALSE(shown.empty());
    std::string prices = platform::formatDateCompact(day) + "\r\n";
    for (int s = 1; s <= store.stockcount(); ++s) {
        prices += std::to_string(store.code(s)) + ",1,\"銘柄\",1500,1510,1490,1505,1000\r\n";
    }
    testing::writeBytes(home / "today.txt", platform::cp932FromUtf8(prices));

    testing::YieldingNotifier during;
    bool traded = false;
    std::vector<float> shownduring;
    during.onyield = [&] {
        if (!traded) {
            traded = true;
            ticktill(timeSerial(9, 2, 5));
            trade("104", "500");
            trade("103", "900");
            ticktill(timeSerial(9, 2, 7));
            shownduring = closes();
        }
    };
    {
        const platform::NotifierScope scope(during);
        std::this_thread::sleep_for(std::chrono::milliseconds(60));  // the import's pace is due
        onnextmodal(updatefrom((home / "today.txt").string()));
        choose("kabuka_update");
    }
    ASSERT_TRUE(traded) << "the import let no events through";
    ASSERT_FALSE(during.shown().empty());
    EXPECT_EQ(during.shown().back().text, "株価更新が終了しました。");
    EXPECT_EQ(shownduring, shown) << "the chart was redisplayed from the store the import was making";
    EXPECT_EQ(minute(3), (Cells{104, 104, 103, 103, 0.6f})) << "the trades that came during the import";

    ticktill(timeSerial(9, 2, 9));
    std::vector<float> imported = shown;
    imported.back() = 1505;  // today's day as the import stored it
    EXPECT_EQ(closes(), imported) << "the redisplay after the import";
    EXPECT_EQ(minute(3), (Cells{104, 104, 103, 103, 0.6f}));
}

}  // namespace
}  // namespace qarn::realtime
