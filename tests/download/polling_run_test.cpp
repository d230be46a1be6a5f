/*
 * Drives the intraday polling by hand, with a fixed clock in place of a timer. pollingrunstart
 * checks the day and loads the codes into pollinglist; after that each pollingtick fetches one
 * stock or one batch, or waits, and returns the interval to the next tick and whether the run has
 * ended. The place in the list and the remaining wait live in globals of download, pollindex and
 * waitminutes, so a tick depends on the ones before it. Tests set the time with at(), serve the
 * pages and then count the requests the server saw.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/weekday_names.h"
#include "polling_fixture.h"
#include "store/minute_upkeep.h"

namespace qarn::testing {
namespace {

class PollingRun : public PollingFixture {
protected:
    void SetUp() override { setup(6); }
};

// Rolling makes file 3 the file of today and moves the former newest day down to file 2.
TEST_F(PollingRun, AStartOnANewDayRollsTheMinuteFilesAndCountsTodayIn)
{
    ASSERT_TRUE(start({"1302", "1303"}));
    EXPECT_EQ(notes.shown().back().text,
              platform::formatDate(today) + "（" + common::weekdayname(today) + ")の分足データを取得しますか？");
    EXPECT_EQ(store::readminutestock(store::minutefilepath(settings::minutefolder, 3, ".dat"), 2, true).datetimes[0],
              today + timeSerial(9, 0, 0));
    // The 30 stored days and today.
    EXPECT_EQ(store::masterheader.daysinlastblock, 31);
    EXPECT_EQ(store::tradingdayappended, -1);
    ASSERT_EQ(download::pollcount, 2);
    // The list counts from 1, so the second code given is element 2.
    EXPECT_EQ(download::pollinglist[2].code, "1303");
    EXPECT_EQ(download::pollinglist[2].listingcode, std::to_string(store::stockmaster[3].listingcode));

    // A second start on the same day finds the newest minute day dated today: no roll.
    ASSERT_TRUE(start({"1302"}));
    // File 2 still holds day 30. A second roll would have put today there.
    EXPECT_EQ(store::readminutestock(store::minutefilepath(settings::minutefolder, 2, ".dat"), 2, true).datetimes[0],
              builder.date(30) + timeSerial(9, 0, 0));
}

TEST_F(PollingRun, ARunIsRefusedOnAWeekendOnAConfirmedDayAndWithoutAnyCode)
{
    // Walks on from the last stored day to a Saturday, weekday 7. Changing today alone does not
    // move the clock; at() does.
    today = builder.date(30);
    while (platform::weekday(today) != 7) {
        today += 1;
    }
    at(10, 0, 0);
    EXPECT_FALSE(download::pollingrunstart(download::ownlistitem, ownlist({"1302"})));
    EXPECT_EQ(notes.shown().back().title, "株ぽるてむ（休業日チェック）");
    EXPECT_EQ(notes.shown().back().text, "土曜日のため、証券市場は開いていません。\r\n土曜日は分足データは取得できません。");

    today = builder.date(30);  // its confirmed prices are stored
    at(10, 0, 0);
    EXPECT_FALSE(start({"1302"}));
    EXPECT_EQ(notes.shown().back().text, "確定株価で本日（" + platform::formatDate(today) +
                                             "）の株価が更新されているため、\r\n分足データは取得できません。");
    // The refused start must not count today in.
    EXPECT_EQ(store::masterheader.daysinlastblock, 30);

    // Today is still the confirmed day, yet the message is about the list, so an unusable list is
    // reported ahead of the day.
    EXPECT_FALSE(download::pollingrunstart(download::ownlistitem, ownlist({"9999"})));
    EXPECT_EQ(notes.shown().back().text, "分足データ取得ファイルの中に銘柄コードが見つかりません。");
    EXPECT_FALSE(download::pollingrunstart(download::ownlistitem, (folder / "none.txt").string()));
    EXPECT_EQ(notes.shown().back().text, "分足データ取得ファイルが見つかりません。");
}

TEST_F(PollingRun, AnOwnListKeepsFourDigitCodesAndRefusesUnknownOnes)
{
    // The date line, the five-digit 13020, ab12 and the blank line add nothing. 8888 has the right
    // form but is no stock of the store, so it is left out with a message. 1302, 1001 and 1303
    // remain, in the order of the file.
    writeBytes(folder / "mylist.txt",
               platform::cp932FromUtf8("20261218\r\n1302,極洋\r\n13020,x\r\nab12\r\n\r\n8888,不明\r\n1001\r\n1303\r\n"));
    download::pollinglistload((folder / "mylist.txt").string(), true);
    ASSERT_EQ(download::pollcount, 3);
    EXPECT_EQ(download::pollinglist[2].code, "1001");
    // The name comes from the store: the line of 1001 in the list has none.
    EXPECT_EQ(download::pollinglist[2].name, "\"銘柄1\"");
    EXPECT_EQ(download::pollinglist[3].code, "1303");
    EXPECT_EQ(notes.shown().back().text, "不当な銘柄コードがあります。\r\n銘柄コード（8888）の銘柄を除いて株価取得します。");

    download::polllimit = 2;  // a list longer than the master is cut
    download::pollinglistload((folder / "mylist.txt").string(), true);
    EXPECT_EQ(download::pollcount, 2);
}

TEST_F(PollingRun, TheMarketListsHoldEachListedStockOnceInCodeOrder)
{
    download::marketlistsbuild();
    const std::string all = platform::utf8FromCp932(readBytes(folder / "全銘柄.txt"));
    EXPECT_THAT(all, ::testing::StartsWith(platform::formatDateCompact(platform::today()) + "\r\n1001,"));
    // One line for the date and one for each of the six stocks.
    EXPECT_EQ(std::count(all.begin(), all.end(), '\n'), 1 + 6);
    download::pollinglistload((folder / "全銘柄.txt").string(), false);
    ASSERT_EQ(download::pollcount, 6);
    EXPECT_EQ(download::pollinglist[2].code, "1302");
    EXPECT_EQ(download::pollinglist[2].name, "\"銘柄2\"");
}

TEST_F(PollingRun, TicksWaitForTheOpeningThenPollEachStockAndStoreItsQuote)
{
    ASSERT_TRUE(start({"1302", "1303"}));
    serve("1302", {{.code = "1302", .time = "9:00", .volume = "5,000"}});
    serve("1303", {{.code = "1303", .time = "9:00"}});
    // 9:00:00 itself still counts as before the opening; the first fetch comes one second later.
    for (auto [h, m, s] : {std::tuple{8, 59, 59}, std::tuple{9, 0, 0}}) {
        at(h, m, s);
        download::pollingtickoutcome waiting = download::pollingtick();
        EXPECT_FALSE(waiting.ended);
        EXPECT_EQ(waiting.interval, 60000);
    }
    EXPECT_TRUE(server.requests().empty());
    at(9, 0, 1);
    // The short interval means that the pass goes on with the next stock.
    EXPECT_EQ(download::pollingtick().interval, 10);
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/q?s=1302&d=t"});
    store::minutedayrecord stored = todaysminutes(2);
    // The prices are the defaults of QuoteFixture, as the test sets only code, time and volume.
    // The volume of 5,000 is stored in thousands, as 5, and 9:00 is minute 0.
    EXPECT_EQ(stored[0].cells, (std::array<float, 5>{1200, 1250, 1190, 1234, 5}));
    // Days count from 0 here, so 30 is the 31st day, today.
    EXPECT_EQ(store::readdailyblock(1, builder.slot(2)).days[30].close, 1234);
    EXPECT_EQ(download::pollingtick().interval, 60000);  // the pass is complete: wait
    EXPECT_EQ(server.requests().size(), 2U);
}

TEST_F(PollingRun, AStockWithoutAQuoteOrAFailedFetchIsTriedThreeTimesThenPassedOver)
{
    ASSERT_TRUE(start({"1302", "1303", "1304"}));
    // The page answers the request for 1302 but holds 1332, which must count as no quote.
    serve("1302", {{.code = "1332"}});  // another stock's page
    // A fourth request would succeed, so the missing quote of 1303 below shows that the tries stop
    // at three.
    server.failfirst("/q?s=1303&d=t", 3);
    serve("1303", {{.code = "1303"}});
    serve("1304", {{.code = "1304"}});
    at(9, 30, 0);
    // Three tries for 1302, three for 1303 and one for 1304 make seven ticks.
    for (int tick = 0; tick < 7; ++tick) {
        download::pollingtick();
    }
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/q?s=1302&d=t", "/q?s=1302&d=t", "/q?s=1302&d=t",
                                                           "/q?s=1303&d=t", "/q?s=1303&d=t", "/q?s=1303&d=t",
                                                           "/q?s=1304&d=t"}));
    // A minute without a stored quote has the volume -1.
    EXPECT_EQ(todaysminutes(3)[360].cells[store::datvolume], -1);  // 1303 failed three times
    EXPECT_EQ(todaysminutes(4)[360].cells[store::datclose], 1234);
}

// The longer a pass took, the shorter the wait after it: 100 s leaves a countdown of two minutes,
// 200 s a single shorter interval, and after 240 s the next pass follows at once.
TEST_F(PollingRun, ThePassWaitCountsFromTheLastIdleTick)
{
    struct waitcase {
        const char* name;
        int after;  // seconds from the last idle tick to the end of the pass
        int interval;
        int minutes;
    };
    const waitcase cases[] = {{"100 s", 100, 60000, 2}, {"200 s", 200, 50000, 0}, {"240 s", 240, 10, 0}};
    ASSERT_TRUE(start({"1302"}));
    serve("1302", {{.code = "1302"}});
    for (const waitcase& c : cases) {
        // Seconds since midnight, so the last idle tick is set to 10:00:00; with 200 s the clock
        // then stands at 10:03:20.
        download::idletime = 10 * 3600;
        at(10, c.after / 60, c.after % 60);
        download::pollingtickoutcome outcome = download::pollingtick();
        EXPECT_EQ(outcome.interval, c.interval) << c.name;
        EXPECT_EQ(download::waitminutes, c.minutes) << c.name;
        // Back at the start of the list, ready for the next pass.
        EXPECT_EQ(download::pollindex, 0) << c.name;
        // A countdown left over from this case would use up the tick of the next one.
        download::waitminutes = 0;
    }
}

TEST_F(PollingRun, TheCountdownEndsBeforeTheSessionEndStopsThePolling)
{
    ASSERT_TRUE(start({"1302"}));
    // The first tick at 16:00 only counts the minute down; the second sees the end of the session.
    // One second before 16:00 the run still goes on.
    download::waitminutes = 1;
    at(16, 0, 0);
    EXPECT_EQ(download::pollingtick().interval, 60000);
    EXPECT_TRUE(download::pollingtick().ended);
    at(15, 59, 59);
    EXPECT_FALSE(download::pollingtick().ended);
}

/// A store of 121 stocks: 1001 and 1302 .. 1421.
class PollingBatches : public PollingFixture {
protected:
    void SetUp() override { setup(121); }
};

// 101 codes make two batches of 50 and a last one of a single code.
TEST_F(PollingBatches, BatchesOfFiftyNameEveryStockAndALastBatchOfOneNamesItTwice)
{
    std::vector<std::string> codes;
    for (int s = 2; s <= 102; ++s) {
        codes.push_back(std::to_string(builder.code(s)));
    }
    codes.insert(codes.begin() + 50, "1001");  // the index opens the second batch
    // The insertion made 102 codes. Cutting the last leaves stocks 2 to 101 and the index.
    codes.resize(101);
    ASSERT_TRUE(start(codes));
    download::batchmode = true;
    // Builds the symbols of a request and the quotes of its page. The index is asked for as
    // 998407.o, but its quote carries 998407.
    auto joined = [&codes](std::size_t from, std::size_t to) {
        std::string symbols;
        std::vector<QuoteFixture> quotes;
        for (std::size_t i = from; i < to; ++i) {
            symbols += (i == from ? "" : ",") + (codes[i] == "1001" ? std::string("998407.o") : codes[i]);
            quotes.push_back({.code = codes[i] == "1001" ? "998407" : codes[i], .time = "10:00"});
        }
        return std::pair{symbols, quotes};
    };
    for (auto [from, to] : {std::pair<std::size_t, std::size_t>{0, 50}, {50, 100}}) {
        auto [symbols, quotes] = joined(from, to);
        serve(symbols, quotes);
    }
    serve(codes[100] + "," + codes[100], {{.code = codes[100], .time = "10:00"}});
    at(10, 0, 30);
    for (int tick = 0; tick < 3; ++tick) {
        download::pollingtick();
    }
    ASSERT_EQ(server.requests().size(), 3U);
    EXPECT_THAT(server.requests()[1], ::testing::StartsWith("/q?s=998407.o,1352,"));
    EXPECT_EQ(server.requests()[2], "/q?s=" + codes[100] + "," + codes[100] + "&d=t");
    EXPECT_EQ(download::pollindex, 0);
    // The first and last stock of the first batch and the single stock of the last one; 60 is the
    // minute 10:00.
    for (int s : {2, 51, 101}) {
        EXPECT_EQ(todaysminutes(s)[60].cells[store::datclose], 1234) << s;
    }
    EXPECT_EQ(todaysminutes(1)[60].cells[store::datvolume], 0);  // the index
}

// 120 codes make batches of 50, 50 and 20, and three tries of each make the nine ticks.
TEST_F(PollingBatches, ABatchWhosePageFailsIsFetchedThreeTimesAndTheLastBatchHoldsTheRest)
{
    std::vector<std::string> codes;
    for (int s = 2; s <= 121; ++s) {
        codes.push_back(std::to_string(builder.code(s)));
    }
    ASSERT_TRUE(start(codes));  // 120 codes
    download::batchmode = true;
    at(10, 0, 30);
    for (int tick = 0; tick < 9; ++tick) {
        download::pollingtick();
    }
    const std::vector<std::string> requests = server.requests();  // no page is served: every fetch fails
    ASSERT_EQ(requests.size(), 9U);
    EXPECT_EQ(requests[0], requests[2]);
    // The second batch begins with the 51st code, 1352, and only after the three tries of the
    // first.
    EXPECT_THAT(requests[3], ::testing::StartsWith("/q?s=1352,"));
    EXPECT_EQ(requests[8], "/q?s=1402,1403,1404,1405,1406,1407,1408,1409,1410,1411,1412,1413,1414,1415,1416,1417,"
                           "1418,1419,1420,1421&d=t");
    EXPECT_EQ(download::pollindex, 0);
}

}  // namespace
}  // namespace qarn::testing
