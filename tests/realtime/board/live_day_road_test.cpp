// A live day as a user records it: the quote window opened before the session, 実行 starting
// qarnfeed on a recorded day, the clock moving over the first minutes of the session while
// the day is served, and then the files the user relies on: the tick and quote-tick lines,
// today's minute slots, today's daily bar and the tick run in qarn.rtw.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/daily_blocks.h"
#include "store/minute_files.h"
#include "store/realtime_work.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

#include <array>

namespace {
using Cells = std::array<float, 5>;
}  // namespace

#include "feed_program_road.h"

#include <QLineEdit>

#include <functional>
#include <sstream>

#include "platform/files.h"

namespace qarn::realtime {
namespace {

using platform::timeSerial;

/// The day recorded on 2024/01/04 and served again: 1302's quotes before the opening (the
/// ask side first, as the cells change one by one) and four trades over five minutes; a
/// quote line of 1303, not on the board, starts the replay a few minutes earlier.
const std::string recordedquotes = "2024/01/04,08:59:30,2501,0,5,0,9,0\r\n"
                                   "2024/01/04,08:59:30,2501,2499,5,3,9,7\r\n";
const std::string recordedtrades = "2024/01/04,09:00:30,2500,10,2501,2499,5,3,9,7\r\n"
                                   "2024/01/04,09:02:10,2510,1.5,2511,2509,1,2,6,8\r\n"
                                   "2024/01/04,09:02:50,2490,2,2491,2489,1.25,4,6.25,9\r\n"
                                   "2024/01/04,09:04:20,2495,0.5,2496,2494,2,2,4,5\r\n";

class LiveDayRoad : public FeedProgramRoad {
protected:
    /// The clock moved to the time of the day and the window's one-second timer run.
    void ticktill(int hour, int minute, int second)
    {
        clock->set(day + timeSerial(hour, minute, second));
        window->Timer1_Timer();
    }
    /// Lets events run until the condition holds (ten seconds at most).
    static bool waitfor(const std::function<bool()>& done)
    {
        for (int wait = 0; wait < 2000 && !done(); ++wait) {
            QTest::qWait(5);
        }
        return done();
    }
    static std::string text(boardcell cell) { return quoteboard.row(0)[cell].text(); }
    /// Today's lines of a tick file (CR LF kept) with the recorded day's date in place of today's.
    std::string todaylines(const std::string& name) const
    {
        std::istringstream lines(platform::utf8FromCp932Lenient(
            platform::readFileBytes(store::tickfilefolder() + name).value_or("")));
        const std::string today = platform::formatDate(day);
        std::string found;
        for (std::string line; std::getline(lines, line);) {
            if (line.rfind(today, 0) == 0) {
                found += "2024/01/04" + line.substr(today.size()) + "\n";
            }
        }
        return found;
    }
    Cells minute(const char* extension, int slot) const
    {
        return todayminute(store::minutefilepath(settings::minutefolder, settings::minutefilecount, extension),
                           dataslot, slot);
    }
    std::string rtwrecord() const
    {
        const std::string bytes = platform::readFileBytes(store::realtimeworkpath()).value_or("");
        const std::size_t at = static_cast<std::size_t>(dataslot - 1) * store::realtimeworkrecordlength;
        return bytes.size() < at + store::realtimeworkrecordlength ? std::string()
                                                                   : bytes.substr(at, store::realtimeworkrecordlength);
    }

    platform::DateTime day = 0;
    int dataslot = 0;
};

TEST_F(LiveDayRoad, ARecordedDayServedAgainIsRecordedAsTheUserReliesOn)
{
    openonfeed("1302,\r\n", 1302);
    day = firsttradingday();
    dataslot = store::stockmaster[store::stockmasterrow(1302)].dataslot;
    tickfile("kehaitick1302.csv", std::string("1302,\"銘柄2\"\r\n") +
                                      "日付,時刻,売り気配値,買い気配値,売り気配数量（売買単位）,買い気配数量（売買単位）,"
                                      "売り気配総数量（売買単位）,買い気配総数量（売買単位）\r\n" +
                                      recordedquotes);
    tickfile("tick1302.csv", std::string("1302,\"銘柄2\"\r\n") + tickfileheader + recordedtrades);
    tickfile("kehaitick1303.csv", "1303,\"銘柄3\"\r\n2024/01/04,08:55:00,3001,2999,1,1,1,1\r\n");
    feedsettings("day=2024/01/04\r\nspeed=40\r\n");  // a recorded minute in a second and a half
    window->RSS_Text->setText(feedprogrambeside());
    QAction* minutechart = menupath({"チャート２(&C)", "分足チャート(&Y)", "出来高補助チャート(&N)"});
    ASSERT_NE(minutechart, nullptr);
    minutechart->trigger();  // the chart follows every quote of 1302
    clock->set(day + timeSerial(8, 58, 0));
    patient.queueAnswer(platform::Answer::Yes);
    window->Label1_MouseDown(2, 3);  // the tick files written
    patient.queueAnswer(platform::Answer::Yes);
    run();
    ASSERT_TRUE(feedprocesshandle.isRunning());
    ASSERT_EQ(window->windowTitle(), QString::fromUtf8(captionconnected));
    const std::string rtwbefore = rtwrecord();

    ticktill(8, 59, 30);
    ASSERT_TRUE(waitfor([&] { return !text(cellbidquantity1).empty(); })) << "the quotes before the opening";
    const float before = quoterows[1].tickcount;
    struct Trade {
        int minute, second;
    };
    for (const Trade t : {Trade{0, 30}, Trade{2, 10}, Trade{2, 50}, Trade{4, 20}}) {
        ticktill(9, t.minute, t.second);
        const float expected = quoterows[1].tickcount + 1;
        ASSERT_TRUE(waitfor([&] { return quoterows[1].tickcount == expected; })) << "the trade at 09:0" << t.minute;
    }
    ASSERT_EQ(quoterows[1].tickcount, before + 4);
    look("live_day_minute_chart");

    // the tick and quote-tick lines give back the recorded day
    EXPECT_EQ(todaylines("kehaitick1302.csv"), recordedquotes);
    EXPECT_EQ(todaylines("tick1302.csv"), recordedtrades);

    // today's minutes: 09:00 from the opening's quotes and first trade, 09:02 two trades
    EXPECT_EQ(minute(".dat", 1), (Cells{2500, 2500, 2500, 2500, 10}));
    EXPECT_EQ(minute(".dat", 2)[4], -1) << "09:01 had no trade";
    EXPECT_EQ(minute(".dat", 3), (Cells{2510, 2510, 2490, 2490, 3.5f}));
    EXPECT_EQ(minute(".dat", 4)[4], -1);
    EXPECT_EQ(minute(".dat", 5), (Cells{2495, 2495, 2495, 2495, 0.5f}));
    const auto quotes = [&](int slot) {
        const Cells cells = minute(".da1", slot);
        return std::array<float, 4>{cells[0], cells[1], cells[2], cells[3]};
    };
    EXPECT_EQ(quotes(1), (std::array<float, 4>{5, 9, 3, 7}));
    EXPECT_EQ(quotes(3), (std::array<float, 4>{1.25f, 6.25f, 4, 9}));
    EXPECT_EQ(quotes(5), (std::array<float, 4>{2, 4, 2, 5}));
    // average, the minute's last-price updates and trades, the best ask and bid
    EXPECT_EQ(minute(".da2", 1), (Cells{2500, 1, 1, 2501, 2499}));
    EXPECT_EQ(minute(".da2", 3), (Cells{(1.5f * 2510 + 2.0f * 2490) / 3.5f, 2, 2, 2491, 2489}));
    EXPECT_EQ(minute(".da2", 5), (Cells{2495, 1, 1, 2496, 2494}));

    // today's daily bar
    const store::dailyslot bar =
        store::readdailyblock(store::masterheader.lastblockfile, dataslot).days[static_cast<std::size_t>(
            store::masterheader.daysinlastblock - 1)];
    EXPECT_EQ((Cells{bar.open, bar.high, bar.low, bar.close, bar.volume}), (Cells{2500, 2510, 2490, 2495, 14}));

    // the tick run: up, down (back to 0), up again
    ASSERT_EQ(rtwbefore.size(), store::realtimeworkrecordlength);
    store::realtimeworkrecord after = store::decoderealtimeworkrecord(
        std::span(reinterpret_cast<const std::uint8_t*>(rtwbefore.data()), rtwbefore.size()));
    after.tickrun = 1;
    const platform::Bytes expected = store::encoderealtimeworkrecord(after);
    EXPECT_EQ(rtwrecord(), std::string(expected.begin(), expected.end()));
}

}  // namespace
}  // namespace qarn::realtime
