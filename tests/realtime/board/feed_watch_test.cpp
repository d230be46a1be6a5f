/*
 * Checks the watchdog that relinks quote rows whose data has stopped, by setting a test clock and
 * the rows' change times and then calling feedwatch. A row quiet too long in its session is
 * relinked inside that call; a row whose close moves without its volume is counted there and
 * relinked later by closeonlyrelink. Results are read from the shared quoterows, from global flags
 * and counters, and from dated trace files. Later tests cover the order program, a simulated day,
 * lost DDE messages and an unwritable trace. The clock must be set before rows are stamped,
 * because the stamps come from it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "common/number_helpers.h"
#include "realtime/board/feed_watch.h"
#include "realtime/feed/board_fixture.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/feed/quote_links.h"
#include "realtime/orders/order_program.h"
#include "support/recording_order_library.h"

namespace qarn::realtime {
namespace {

using platform::dateSerial;
using platform::timeSerial;
using strings = std::vector<std::string>;

// The same day is spelled out in the trace file names (_20261217) and in the expected 2026/12/17
// lines, so a new date has to be changed there too.
const platform::DateTime watchday = dateSerial(2026, 12, 17);

// Board rows: index, spreadsheet currency, Nikkei futures, stock, terminal.
constexpr int indexrow = 1;
// Row numbers count from 1, as quoterows does; board() counts from 0, so the lost-message test
// passes watchedstockrow - 1.
constexpr int currencyrow = 2;
constexpr int futuresrow = 3;
constexpr int watchedstockrow = 4;
constexpr int terminalrow = 5;

// Each reason ends with the symbol of the relinked row in full-width brackets, so comparing the
// text also proves which row was relinked.
const std::string indexreason = "日経２２５,TOPIX,JASDAQ指数の場合、５分間終値が更新されなかった。（N225）";
const std::string currencyreason = "為替の場合、、５分間終値が更新されなかった。（USD/JPY.R）";
const std::string futuresreason = "日経２２５先物と日経２２５ミニの場合、２分間終値が更新されなかった。（N225.FUT01.OS）";
const std::string closeonlyreason =
    "日経２２５,TOPIX,JASDAQ指数、為替以外で終値のみ変更されていて、出来高が変更されていない場合の再接続指示。（7203.T）";

class FeedWatchTest : public testing::BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        master({1001, 1006, 1061, 1073, 7203});
        // The order of this list decides the board rows: 1001 becomes row 1 and 1073 row 5,
        // matching the row constants. The master list above is in code order instead.
        loadcodes({1001, 1061, 1006, 7203, 1073});
        for (const char* topic : {"RSS|N225", "RSS|USD/JPY.R", "RSS|N225.FUT01.OS", "RSS|7203.T"}) {
            serve(topic);
        }
        // The terminal row gets its prices from MT4 topics, so it is answered here and not in the
        // RSS loop. The answers must be in place before rsslinkconnect links the rows.
        server.answer("MT4|BID", "DJ30", "35000");
        server.answer("MT4|ASK", "DJ30", "35001");
        rsslinkconnect(static_cast<std::int16_t>(quoterowcount));
    }

    /// Every row changed just now, its last price and volume together.
    void allfresh()
    {
        for (int row = 1; row <= quoterowcount; ++row) {
            fresh(row);
        }
    }
    void fresh(int row)
    {
        // One reading of the clock goes into all three times, so the row is neither quiet nor has
        // a close newer than its volume.
        quoterow& r = quoterows[row];
        r.lastupdatetime = r.volumechangetime = r.lastpricetime = platform::now();
    }

    /// The lines of a trace file of today in the application folder.
    strings trace(const std::string& name) const
    {
        // A missing file gives an empty list, so a test can check that nothing was traced without
        // knowing whether the file was created.
        const std::filesystem::path path = temp / "app" / (name + "_20261217.txt");
        if (!std::filesystem::exists(path)) {
            return {};
        }
        strings lines;
        for (const std::string& line : common::textfilelines(path)) {
            lines.push_back(platform::utf8FromCp932(line));
        }
        return lines;
    }
    // Builds three lines for each entry: a rule of 67 dashes, the time and the reason. Comparing
    // the whole list therefore checks order and count as well as text.
    static strings retryentries(const std::vector<std::pair<std::string, std::string>>& entries)
    {
        strings lines;
        for (const auto& [time, reason] : entries) {
            lines.insert(lines.end(), {std::string(67, '-'), "リトライ時刻:" + time, "リトライ内容:" + reason});
        }
        return lines;
    }
    void cleartraces() { std::filesystem::remove(temp / "app" / "RssRetryPrint_20261217.txt"); }
};

TEST_F(FeedWatchTest, RowsThatStoodStillTooLongInTheirSessionAreRelinked)
{
    // The cases sit on the limits. An index quiet for exactly 300 seconds is relinked (14:55:00 to
    // 15:00:00) but not for 299; for futures the limits are 120 and 119 seconds. Session ends are
    // inclusive at 11:30:00, 15:00:00 and 15:10:00, while 03:00:00 is already outside the futures'
    // night. The currency case with "- 1" was last changed the day before: by time of day alone it
    // would be two minutes quiet, below the limit, so the date must count.
    const struct {
        const char* name;
        int row;
        platform::DateTime pass;
        platform::DateTime lastchange;
        const std::string* reason;  // null: not relinked
    } cases[] = {
        {"index at the end of the morning", indexrow, timeSerial(11, 30, 0), timeSerial(11, 24, 59), &indexreason},
        {"index after the morning", indexrow, timeSerial(11, 30, 1), timeSerial(11, 25, 0), nullptr},
        {"index in the midday break", indexrow, timeSerial(12, 29, 59), timeSerial(12, 0, 0), nullptr},
        {"index at the close", indexrow, timeSerial(15, 0, 0), timeSerial(14, 55, 0), &indexreason},
        {"index quiet under five minutes", indexrow, timeSerial(10, 0, 0), timeSerial(9, 55, 1), nullptr},
        {"currency at night", currencyrow, timeSerial(3, 0, 0), timeSerial(2, 55, 0), &currencyreason},
        {"currency at noon", currencyrow, timeSerial(12, 0, 0), timeSerial(11, 55, 0), &currencyreason},
        {"currency a day and two minutes quiet", currencyrow, timeSerial(12, 0, 0), timeSerial(11, 58, 0) - 1,
         &currencyreason},
        {"futures after the day session", futuresrow, timeSerial(15, 11, 0), timeSerial(15, 9, 0), nullptr},
        {"futures at the day session's end", futuresrow, timeSerial(15, 10, 0), timeSerial(15, 8, 0), &futuresreason},
        {"futures in the evening", futuresrow, timeSerial(16, 32, 0), timeSerial(16, 30, 0), &futuresreason},
        {"futures late at night", futuresrow, timeSerial(2, 59, 59), timeSerial(2, 57, 59), &futuresreason},
        {"futures after the night session", futuresrow, timeSerial(3, 0, 0), timeSerial(2, 50, 0), nullptr},
        {"futures quiet under two minutes", futuresrow, timeSerial(10, 0, 0), timeSerial(9, 58, 1), nullptr},
        {"a stock is never relinked for quiet", watchedstockrow, timeSerial(10, 0, 0), timeSerial(9, 0, 0), nullptr},
    };
    for (const auto& c : cases) {
        clock.set(watchday + c.pass);
        // Restamping every row leaves the row under test as the only quiet one. It also matters
        // because the clock jumps backwards between cases, which would leave stamps from the
        // future.
        allfresh();
        quoterows[c.row].lastupdatetime = watchday + c.lastchange;
        // Volume and price times move together, so the close-only check sees no gap and cannot
        // disturb this case.
        quoterows[c.row].volumechangetime = quoterows[c.row].lastpricetime = watchday + c.lastchange;
        cleartraces();
        feedwatch();
        if (c.reason != nullptr) {
            EXPECT_EQ(trace("RssRetryPrint"), retryentries({{platform::formatTime(watchday + c.pass), *c.reason}})) << c.name;
            // The relink stamps the row with the current time, which restarts its quiet period;
            // otherwise the next pass would relink it again.
            EXPECT_EQ(quoterows[c.row].lastupdatetime, platform::now()) << c.name;
        } else {
            EXPECT_TRUE(trace("RssRetryPrint").empty()) << c.name;
        }
        EXPECT_FALSE(watchdogrelink) << c.name;
        EXPECT_TRUE(quoteboard.timerrunning()) << c.name;
        EXPECT_EQ(quoteboard.caption(), captionconnected) << c.name;  // relinks leave the caption alone
    }
}

TEST_F(FeedWatchTest, TheCloseChangingAloneTenTimesQueuesARelinkOneRowPerTick)
{
    // A close 6 seconds newer than the volume counts and one 4 seconds newer does not. At 15:10,
    // 02:00 and 08:59 nothing is counted. In the last case a plain comparison would put 23:00 22
    // hours after 01:00 and count it; the expected 0 fits a night time read as 25:00, later than
    // 23:00.
    const struct {
        const char* name;
        platform::DateTime pass;
        platform::DateTime volume;
        platform::DateTime close;
        int count;
    } cases[] = {
        {"close 6 seconds after the volume", timeSerial(10, 0, 10), timeSerial(10, 0, 0), timeSerial(10, 0, 6), 1},
        {"close 4 seconds after", timeSerial(10, 0, 10), timeSerial(10, 0, 0), timeSerial(10, 0, 4), 0},
        {"evening: only the close moves", timeSerial(15, 10, 0), timeSerial(10, 0, 0), timeSerial(15, 9, 0), 0},
        {"night", timeSerial(2, 0, 0), timeSerial(10, 0, 0), timeSerial(1, 59, 0), 0},
        {"08:59", timeSerial(8, 59, 0), timeSerial(10, 0, 0), timeSerial(8, 58, 0), 0},
        {"a night volume time counts after the evening", timeSerial(10, 0, 0), timeSerial(1, 0, 0),
         timeSerial(23, 0, 0), 0},
    };
    for (const auto& c : cases) {
        clock.set(watchday + c.pass);
        allfresh();
        // The count builds up over passes, so it is cleared to make each expected value the result
        // of one pass. The last case leaves it at 0, where the ten passes below start.
        quoterows[watchedstockrow].closeonlycount = 0;
        quoterows[watchedstockrow].volumechangetime = watchday + c.volume;
        quoterows[watchedstockrow].lastpricetime = watchday + c.close;
        feedwatch();
        EXPECT_EQ(quoterows[watchedstockrow].closeonlycount, c.count) << c.name;
    }

    // Ten passes out of step for the stock and the futures row, traced row by row.
    retrytraceswitch = true;
    cleartraces();
    strings stocktrace;
    for (int pass = 1; pass <= 10; ++pass) {
        // The volume time stays at 11:00:00 while the close is stamped now, so the gap grows from
        // 10 to 100 seconds and each pass counts once.
        clock.set(watchday + timeSerial(11, 0, pass * 10));
        allfresh();
        for (int row : {futuresrow, watchedstockrow}) {
            quoterows[row].volumechangetime = watchday + timeSerial(11, 0, 0);
        }
        feedwatch();
        // The flag goes up on the tenth pass and not before. Both rows reach ten together, which
        // leaves two relinks waiting behind a single flag.
        EXPECT_EQ(closeonlyrelinkpending, pass == 10) << pass;
        stocktrace.push_back("2026/12/17," + platform::formatTime(platform::now()) +
                             ",出来高更新時刻：11:00:00,終値更新時刻：" + platform::formatTime(platform::now()) +
                             ",ＲＳＳエラーカウンタ：" + std::to_string(pass));
    }
    // The trace file is named after the symbol without its dots: 7203.T gives rss7203T.
    EXPECT_EQ(trace("rss7203T"), stocktrace);
    EXPECT_EQ(trace("rssN225FUT01OS").size(), 10u);
    // feedwatch has only queued the relinks; the retry trace is written when closeonlyrelink
    // carries them out.
    EXPECT_TRUE(trace("RssRetryPrint").empty());

    clock.set(watchday + timeSerial(11, 2, 0));
    closeonlyrelink();  // the futures row first, in board order
    EXPECT_EQ(quoterows[futuresrow].closeonlycount, 0);
    EXPECT_EQ(quoterows[futuresrow].volumechangetime, platform::now());
    EXPECT_EQ(quoterows[watchedstockrow].closeonlycount, 10);
    // The flag stays up because the stock still has its count of 10. Even after the last row is
    // relinked it takes one more call, which finds no row due, to lower it.
    EXPECT_TRUE(closeonlyrelinkpending);
    clock.set(watchday + timeSerial(11, 2, 1));
    closeonlyrelink();
    EXPECT_EQ(quoterows[watchedstockrow].closeonlycount, 0);
    closeonlyrelink();
    EXPECT_FALSE(closeonlyrelinkpending);
    EXPECT_EQ(trace("RssRetryPrint"),
              retryentries({{"11:02:00", "日経２２５,TOPIX,JASDAQ指数、為替以外で終値のみ変更されていて、出来高が変更されていない場合の"
                                         "再接続指示。（N225.FUT01.OS）"},
                            {"11:02:01", closeonlyreason}}));
    EXPECT_TRUE(quoteboard.timerrunning());
}

TEST_F(FeedWatchTest, TheEleventhFuturesRelinkTellsTheOrderProgram)
{
    testing::RecordingOrderLibrary library;
    orderprogramreset();
    settings::DadiVudeAppPath = testing::RecordingOrderLibrary::folder();
    settings::orderlibrary_file = testing::RecordingOrderLibrary::filename;
    library.script(1, {0});
    for (int relink = 1; relink <= 11; ++relink) {
        clock.set(watchday + timeSerial(10, relink * 3, 0));
        allfresh();
        // Exactly two minutes of quiet is enough for a futures relink, and the times used, 10:03
        // to 10:33, all lie in the day session.
        quoterows[futuresrow].lastupdatetime = platform::now() - timeSerial(0, 2, 0);
        feedwatch();
        // The count runs from 1 to 10 with no call to the library. The eleventh relink sets it
        // back to 0 and makes two calls, the probe first and then the relink message.
        EXPECT_EQ(futuresrelinkcount, relink == 11 ? 0 : relink) << relink;
        EXPECT_EQ(library.calls().size(), relink == 11 ? 2u : 0u) << relink;
    }
    const std::vector<testing::RecordingOrderLibrary::Call> calls = library.calls();
    EXPECT_EQ(calls[0][0], ordermessage::probe);
    EXPECT_EQ(calls[1][0], ordermessage::futuresrelinks);
    // The order program's state lives outside this test, so it is reset before and after, here
    // while the library object still exists.
    orderprogramreset();
}

TEST_F(FeedWatchTest, ASimulatedTradingDayTracesEveryRelinkInOrder)
{
    // Every 30 seconds from 08:59:30 to 15:30:00 the live rows change, then the watchdog
    // passes and, while a close-only relink is pending, the timer's tick runs it.
    const auto at = [](int hour, int minute, int second) { return (hour * 60 + minute) * 60 + second; };
    // Tells whether a row's data changes at second t of the day. The index last changes at
    // 14:49:30, the currency pauses after 12:00:00 until 12:10:30, and the futures stop after
    // 15:00:00.
    const auto live = [&](int row, int t) {
        switch (row) {
        case indexrow:
            return t < at(14, 50, 0);
        case currencyrow:
            return t <= at(12, 0, 0) || t > at(12, 10, 0);
        case futuresrow:
            return t <= at(15, 0, 0);
        default:
            return true;
        }
    };
    for (int t = at(8, 59, 30); t <= at(15, 30, 0); t += 30) {
        clock.set(watchday + timeSerial(t / 3600, t / 60 % 60, t % 60));
        for (int row = 1; row <= quoterowcount; ++row) {
            if (!live(row, t)) {
                continue;
            }
            // Ten steps, 13:00:30 to 13:05:00, move the stock's close but not its volume, just
            // enough to reach the count of ten on the last one.
            const bool closeonly = row == watchedstockrow && t > at(13, 0, 0) && t <= at(13, 5, 0);
            quoterow& r = quoterows[row];
            r.lastupdatetime = r.lastpricetime = platform::now();
            if (!closeonly) {
                r.volumechangetime = platform::now();
            }
        }
        feedwatch();
        // One call is made per step, so after the relink at 13:05:00 the flag is still up, and the
        // call at 13:05:30 lowers it.
        if (closeonlyrelinkpending) {
            closeonlyrelink();
        }
    }
    // Each relink restarts the quiet period. The index, last changed at 14:49:30, is due at
    // 14:54:30 and 14:59:30; the next would be 15:04:30, after its close. The futures repeat every
    // two minutes until 15:10:00, five relinks, too few to reach the order program.
    EXPECT_EQ(trace("RssRetryPrint"), retryentries({{"12:05:00", currencyreason},
                                                    {"12:10:00", currencyreason},
                                                    {"13:05:00", closeonlyreason},
                                                    {"14:54:30", indexreason},
                                                    {"14:59:30", indexreason},
                                                    {"15:02:00", futuresreason},
                                                    {"15:04:00", futuresreason},
                                                    {"15:06:00", futuresreason},
                                                    {"15:08:00", futuresreason},
                                                    {"15:10:00", futuresreason}}));
    EXPECT_FALSE(closeonlyrelinkpending);
    EXPECT_TRUE(trace("DdeErrPrint").empty());
    EXPECT_EQ(quoteboard.linkedcells(), 12u + 9u + 14u + 13u + 3u);  // every row still linked
}

TEST_F(FeedWatchTest, ALostLinkIsTracedAndAsksWhetherToEnd)
{
    int shutdowns = 0;
    // The hook holds a reference to the local counter, so it has to be cleared before the test
    // returns.
    feedshutdownhook = [&] { ++shutdowns; };
    watchdogrelink = true;
    autotimerswitch = false;
    allmeigaraddeconnectswitch = true;
    linkingsymbol = "7203.T";
    // The answer must be queued first, because ddeerrortrace asks its question before it returns.
    notifier.queueAnswer(platform::Answer::No);
    ddeerrortrace("295", "メッセージが失われました");
    // One error writes eight lines, with the flags set above as True or False. watchdogrelink
    // appears under the name autotimerddeconnectswitch.
    EXPECT_EQ(trace("DdeErrPrint"), (strings{std::string(67, '-'), "エラー時刻:10:00:00", "エラー番号:295",
                                             "エラー内容:メッセージが失われました",
                                             "autotimerddeconnectswitchフラグ：True", "autotimerswitchフラグ:False",
                                             "allmeigaraddeconnectswitchフラグ:True", "エラー銘柄のSymbol:7203.T"}));
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ(ＤＤＥメッセージ消失)");
    EXPECT_EQ(notifier.shown()[0].text, lostmessagequestion());
    EXPECT_EQ(notifier.shown()[0].buttons, platform::QuestionButtons::YesNo);
    EXPECT_FALSE(feedclosing);
    EXPECT_EQ(shutdowns, 0);

    ddeerrortrace("282", "応答がありません");  // any other error asks nothing
    EXPECT_EQ(notifier.shown().size(), 1u);
    // Error 282 is still traced, eight more lines making 16, although it asks nothing.
    EXPECT_EQ(trace("DdeErrPrint").size(), 16u);

    notifier.queueAnswer(platform::Answer::Yes);
    ddeerrortrace("295", "メッセージが失われました");
    EXPECT_TRUE(feedclosing);
    EXPECT_EQ(shutdowns, 1);
    feedshutdownhook = nullptr;
    watchdogrelink = false;
}

TEST_F(FeedWatchTest, AMessageLostOnALinkReachesTheTrace)
{
    notifier.queueAnswer(platform::Answer::No);
    server.lose("RSS|7203.T", "現在値");
    // The loss arrives through pollpushes, so the loop polls until the question appears, giving up
    // after 200 tries of 5 ms, about one second.
    for (int i = 0; i < 200 && notifier.shown().empty(); ++i) {
        quoteboard.pollpushes();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(trace("DdeErrPrint")[2], "エラー番号:295");
    // Besides being traced, the lost message leaves the cell's link in mode 0.
    EXPECT_EQ(board(watchedstockrow - 1)[celllast].link.mode(), 0);
}

TEST_F(FeedWatchTest, AnUnwritableTraceIsSaidOnceAndThePassGoesOn)
{
    // The folder does not exist, so writing the trace fails. Noon is a time when the currency row
    // is watched, and five minutes of quiet makes it due in both passes.
    settings::appfolder = (temp / "missing" / "folder").string() + "/";
    clock.set(watchday + timeSerial(12, 0, 0));
    for (int pass = 0; pass < 2; ++pass) {
        allfresh();
        quoterows[currencyrow].lastupdatetime = platform::now() - timeSerial(0, 5, 0);
        feedwatch();
        EXPECT_EQ(quoterows[currencyrow].lastupdatetime, platform::now()) << "relinked all the same";
    }
    // Two passes failed to write, but one message is shown, so a lasting fault does not bring up a
    // new message on every pass.
    ASSERT_EQ(notifier.shown().size(), 1u);
    EXPECT_EQ(notifier.shown()[0].text, "トレースファイル（" + settings::appfolder + "RssRetryPrint_20261217.txt）に書き込めません。");
}

}  // namespace
}  // namespace qarn::realtime
