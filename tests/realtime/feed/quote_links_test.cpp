/*
 * Drives rsslinkconnect() and rsslinkdisconnect() on a board linked to a loopback quote server,
 * and checks which links are made, what the first values turn into and how refusals and broken
 * links end. A test sets up the master, the rows and the served answers first and connects last.
 * The captions and timer changes of a run are recorded through the quote board's hooks. Much of
 * the state is shared outside the fixture, such as the tracked ranges and the switches for
 * automatic runs, so tests that run several cases reset it between them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"
#include "realtime/feed/feed_symbols.h"
#include "realtime/feed/quote_links.h"

namespace qarn::realtime {
namespace {

using platform::dateSerial;
using platform::timeSerial;
using strings = std::vector<std::string>;

const strings quotequantities = {"最良買気配数量１", "最良買気配数量２", "最良買気配数量３",
                                 "最良売気配数量１", "最良売気配数量２", "最良売気配数量３"};
// Levels four and five, expected only for the two Nikkei futures rows.
const strings deepquantities = {"最良買気配数量４", "最良買気配数量５", "最良売気配数量４", "最良売気配数量５"};

/// The links of a spreadsheet row in the order they are made.
strings rowlinks(const std::string& symbol, const strings& first, bool volume, bool deep, const char* last = "現在値")
{
    // What comes before the last price differs by kind: open, high and low for indices and stocks,
    // nothing for futures and currencies.
    strings items = first;
    items.push_back(last);
    if (volume) {
        items.push_back("出来高");
    }
    items.insert(items.end(), quotequantities.begin(), quotequantities.end());
    if (deep) {
        items.insert(items.end(), deepquantities.begin(), deepquantities.end());
    }
    // The two best prices close the row, after all quantities. The result is compared in order, so
    // a change in the order of linking has to be repeated here.
    items.push_back("最良買気配値１");
    items.push_back("最良売気配値１");
    strings links;
    for (const std::string& item : items) {
        links.push_back("RSS|" + symbol + " " + item);
    }
    return links;
}

class QuoteLinksTest : public testing::BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        // Both hooks append, so a test can compare the whole sequence and not just the final
        // state.
        quoteboard.oncaption = [this](const std::string& caption) { captions.push_back(caption); };
        quoteboard.ontimer = [this](bool running) { timer.push_back(running); };
    }
    void everykind()
    {
        master(testing::everykindcodes);
        loadcodes(testing::everykindcodes);
        serveeverykind();
        // Whatever the loading wrote to the caption is dropped, so that the tests see the captions
        // of their own link run.
        captions.clear();
    }

    strings captions;
    std::vector<bool> timer;
};

TEST_F(QuoteLinksTest, AFullLinkLinksEveryKindOfRowAsItsFeedServesIt)
{
    everykind();
    const std::string mini = minifuturessymbol;
    EXPECT_EQ(mini, "162030019.OS");  // December 2026 after the second Friday
    const strings ohl = {"始値", "高値", "安値"};
    strings expected;
    for (const char* index : {"N225", "TOPX", "JSD"}) {
        const strings links = rowlinks(index, ohl, false, false);
        expected.insert(expected.end(), links.begin(), links.end());
    }
    for (const std::string& symbol :
         strings{mini, "N225.FUT01.OS", "TOPX.FUT01.OS", "TOPXM.FUT01.OS", "MOT.FUT01.OS"}) {
        const bool nikkei = symbol == mini || symbol == "N225.FUT01.OS";
        const strings links = rowlinks(symbol, {}, true, nikkei);
        expected.insert(expected.end(), links.begin(), links.end());
    }
    // For currencies the last price cell is linked to the bid, 買気配値, and there is no volume link.
    for (const char* currency : {"USD/JPY.R", "EUR/JPY.R"}) {
        const strings links = rowlinks(currency, {}, false, false, "買気配値");
        expected.insert(expected.end(), links.begin(), links.end());
    }
    // A terminal row names the price in the topic and the symbol in the item. BID is asked for
    // twice because the last price cell and the bid cell both show it.
    for (const char* terminal : {"MT4|BID DJ30", "MT4|BID DJ30", "MT4|ASK DJ30"}) {
        expected.push_back(terminal);
    }
    for (const char* stock : {"1301.T", "7203.T", "9984.T"}) {
        const strings links = rowlinks(stock, ohl, true, false);
        expected.insert(expected.end(), links.begin(), links.end());
    }

    // A selector equal to the number of rows means all rows.
    rsslinkconnect(static_cast<std::int16_t>(quoterowcount));
    EXPECT_EQ(serverlinks(), expected);
    EXPECT_EQ(captions, (strings{captionconnecting, captionconnected}));
    // The timer is stopped while the links are made and started again at the end.
    EXPECT_EQ(timer, (std::vector<bool>{false, true}));
    EXPECT_FALSE(linkinprogress);
    EXPECT_TRUE(notifier.shown().empty());
    // Rows whose feed has no volume get a plain 0 in that cell instead of a link.
    for (int index : {0, 8, 10}) {  // N225, USD/JPY.R, DJ30
        EXPECT_EQ(board(index)[cellvolume].text(), "0") << index;
        EXPECT_EQ(board(index)[cellvolume].link.mode(), 0) << index;
    }
    EXPECT_EQ(board(10)[cellbidprice].text(), "35000");
    EXPECT_EQ(board(10)[cellaskprice].text(), "35001");
    // board() counts rows from 0 and quoterows from 1, hence the + 1.
    for (int index = 0; index < quoterowcount; ++index) {
        EXPECT_EQ(quoterows[index + 1].lastupdatetime, platform::now()) << index;
        EXPECT_EQ(quoterows[index + 1].closeonlycount, 0) << index;
    }

    rsslinkdisconnect(static_cast<std::int16_t>(quoterowcount));
    // The server hears of the dropped links over the socket, so its side has to be waited for.
    ASSERT_TRUE(server.waitforlinks(0));
    EXPECT_EQ(quoteboard.linkedcells(), 0u);
    EXPECT_EQ(board(12)[celllast].text(), "100");  // the texts stay
    EXPECT_EQ(captions.back(), captionnotconnected);
}

TEST_F(QuoteLinksTest, FirstValuesBecomeNumberTextsChangesAndDayRanges)
{
    everykind();
    // These answers come after everykind(), which has already served a standard value for each of
    // the items, and replace it.
    server.answer("RSS|7203.T", "現在値", "2500.50");
    server.answer("RSS|7203.T", "始値", "2480.0000");
    server.answer("RSS|7203.T", "出来高", "1234500");
    server.answer("RSS|9984.T", "現在値", "0");
    server.answer("RSS|1301.T", "現在値", "特別気配");
    board(11)[cellchange].settext("kept");
    board(12)[cellchange].settext("old");
    board(13)[cellchange].settext("old");
    // Summary rows count from 1, so row 13 belongs to board index 12. The change expected below is
    // 2500.5 - 2450.25 = 50.25.
    summaryrows.reset(13);
    summaryrows[13].close = 2450.25f;  // row 13 is 7203; other rows have a previous close of 0
    trackedrange(1008) = {90, 0, 80, 0};  // a high of 0 takes the first price
    // The first price of 100 is under the tracked low of 105 and within the high of 120, so only
    // the low moves.
    trackedrange(1009) = {90, 120, 105, 0};
    rsslinkconnect(static_cast<std::int16_t>(quoterowcount));

    EXPECT_EQ(board(12)[celllast].text(), "2500.5");
    EXPECT_EQ(board(12)[cellopen].text(), "2480");
    EXPECT_EQ(board(12)[cellvolume].text(), "1234500");
    EXPECT_EQ(board(12)[cellchange].text(), "50.25");
    EXPECT_EQ(board(13)[cellchange].text(), "");     // a last price of 0
    EXPECT_EQ(board(11)[cellchange].text(), "kept"); // a last text that is no number
    EXPECT_EQ(board(0)[cellchange].text(), "100");   // no summary row: previous close 0

    // Codes with no tracked range take their first price as open, high and low alike. A range that
    // exists keeps its open: 1008 stays at 90 although the price is 100.
    const struct {
        int index;
        std::int32_t code;
        dayregister range;
    } ranges[] = {{3, 1005, {100, 100, 100, 0}}, {4, 1006, {100, 100, 100, 0}}, {6, 1008, {90, 100, 80, 0}},
                  {7, 1009, {90, 120, 100, 0}},  {8, 1061, {100, 100, 100, 0}}, {10, 1073, {35000, 35000, 35000, 0}}};
    for (const auto& r : ranges) {
        const dayregister& range = trackedrange(r.code);
        EXPECT_EQ(range.open, r.range.open) << r.code;
        EXPECT_EQ(range.high, r.range.high) << r.code;
        EXPECT_EQ(range.low, r.range.low) << r.code;
        // The board shows the same range as the tracked one, as texts.
        EXPECT_EQ(board(r.index)[cellopen].text(), platform::formatSingle(r.range.open)) << r.code;
        EXPECT_EQ(board(r.index)[cellhigh].text(), platform::formatSingle(r.range.high)) << r.code;
        EXPECT_EQ(board(r.index)[celllow].text(), platform::formatSingle(r.range.low)) << r.code;
    }
}

TEST_F(QuoteLinksTest, FuturesDayRangesStartAtTheOpeningAuction)
{
    // The limit is exact to the second: at 08:45:04 the futures price is not yet taken into the
    // range, at 08:45:05 it is. 02:00 still counts, 07:00 no longer does.
    const struct {
        const char* name;
        platform::DateTime clock;
        bool futures;
    } cases[] = {
        {"08:45:04", timeSerial(8, 45, 4), false},
        {"08:45:05", timeSerial(8, 45, 5), true},
        {"02:00 after midnight", timeSerial(2, 0, 0), true},
        {"07:00", timeSerial(7, 0, 0), false},
    };
    master({1006, 1061});
    loadcodes({1006, 1061});
    serve("RSS|N225.FUT01.OS", "38000");
    serve("RSS|USD/JPY.R", "150.25");
    for (const auto& c : cases) {
        clock.set(dateSerial(2026, 12, 17) + c.clock);
        // The range and the open cells are emptied for each case; otherwise the 38000 of an
        // earlier case would still be there when 07:00 expects nothing.
        trackeddayrange = {};
        for (int index : {0, 1}) {
            board(index)[cellopen].settext("");
        }
        // A cell that is already linked gets no new first value, so the links of the case before
        // have to be dropped first.
        rsslinkdisconnect(static_cast<std::int16_t>(quoterowcount));
        rsslinkconnect(static_cast<std::int16_t>(quoterowcount));
        EXPECT_EQ(board(0)[cellopen].text(), c.futures ? "38000" : "") << c.name;
        EXPECT_EQ(trackedrange(1006).high, c.futures ? 38000 : 0) << c.name;
        EXPECT_EQ(board(1)[celllow].text(), "150.25") << c.name;  // currencies at any time
    }
}

TEST_F(QuoteLinksTest, ARefusedSymbolIsRetriedWithEachSuffixInTurn)
{
    master({1001, 1073, 7203});
    // The market of the list gives only the first symbol. After a refusal the code is tried with
    // T, OS, Q and OJ in this order until one is accepted: market "q" asks for 7203.Q, is refused,
    // and settles on 7203.T. If all four fail, the row gets its first symbol back.
    const struct {
        const char* name;
        std::int32_t code;
        const char* market;    // of rsspri.txt
        strings served;        // symbols the feed knows
        strings probes;        // the last cell's requests, in order
        const char* symbol;    // the row symbol afterwards
    } cases[] = {
        {"accepted at once", 7203, "t", {"7203.T"}, {"RSS|7203.T"}, "7203.T"},
        {"the first suffix even when it is the refused one", 7203, "t", {"7203.OS"},
         {"RSS|7203.T", "RSS|7203.T", "RSS|7203.OS"}, "7203.OS"},
        {"a suffix other than the list's", 7203, "q", {"7203.T"}, {"RSS|7203.Q", "RSS|7203.T"}, "7203.T"},
        {"all four refused: the symbol comes back", 7203, "os", {},
         {"RSS|7203.OS", "RSS|7203.T", "RSS|7203.OS", "RSS|7203.Q", "RSS|7203.OJ"}, "7203.OS"},
        {"an index retries with its code", 1001, "", {"1001.OJ"},
         {"RSS|N225", "RSS|1001.T", "RSS|1001.OS", "RSS|1001.Q", "RSS|1001.OJ"}, "1001.OJ"},
        {"a terminal row is never retried", 1073, "", {}, {"MT4|BID"}, "DJ30"},
    };
    int feeds = 0;
    for (const auto& c : cases) {
        // Each case has a server of its own, so asked() holds the requests of that case alone.
        testing::QuoteLoopbackServer feed((temp / ("feed" + std::to_string(++feeds) + ".sock")).string());
        quoteboard.uselink(feed.path());
        for (const std::string& symbol : c.served) {
            for (const std::string& item : testing::boarditems) {
                feed.answer("RSS|" + symbol, item, "100");
            }
        }
        minutechart::rssmarketlist = {{c.code, c.market}};
        loadcodes({c.code});
        notifier = {};
        rsslinkconnect(static_cast<std::int16_t>(quoterowcount));
        strings probes;
        // Requests read as topic, space, item. Cutting off the item of the last price cell leaves
        // the topic to compare, and for the terminal row that item is the symbol itself.
        const std::string probeitem = c.code == 1073 ? " DJ30" : " 現在値";
        for (const std::string& asked : feed.asked()) {
            // Collecting stops at the expected number, so the comparison covers the first requests
            // for this item and ignores later ones.
            if (asked.ends_with(probeitem) && probes.size() < c.probes.size()) {
                probes.push_back(asked.substr(0, asked.size() - probeitem.size()));
            }
        }
        EXPECT_EQ(probes, c.probes) << c.name;
        EXPECT_EQ(quoterows[1].rowsymbol, c.symbol) << c.name;
        EXPECT_EQ(board(0)[celllast].link.mode(), c.served.empty() ? 0 : 1) << c.name;
        EXPECT_TRUE(notifier.shown().empty()) << c.name;  // refusals are skipped silently
        EXPECT_EQ(quoteboard.caption(), captionconnected) << c.name;
        if (c.code == 1073) {
            EXPECT_EQ(feed.asked(), (strings{"MT4|BID DJ30", "MT4|BID DJ30", "MT4|BID DJ30", "MT4|ASK DJ30"}));
        }
        // The links are dropped while this case's server still exists.
        rsslinkdisconnect(static_cast<std::int16_t>(quoterowcount));
    }
}

TEST_F(QuoteLinksTest, AFailureMidRunLeavesTheLaterRowsUnlinkedAndSaysSo)
{
    master({1301, 7203, 9984});
    loadcodes({1301, 7203, 9984});
    for (const char* symbol : {"RSS|1301.T", "RSS|7203.T", "RSS|9984.T"}) {
        serve(symbol, "500.0");
    }
    // Keeps the case of the silent feed short, as its probe has to run into the time limit.
    linktimeouttenths = 2;
    // The outcome depends on who started the run. By hand, the user gets a message and the timer
    // starts again; an automatic restart shows no message and leaves the timer stopped; a watchdog
    // relink does not touch the caption either.
    const struct {
        const char* name;
        bool silent;  // the second row's probe is never answered, else the feed goes away after it
        bool autotimer;
        bool watchdog;
        strings captions;
        std::vector<bool> timer;
        bool message;
    } cases[] = {
        {"by hand", false, false, false, {captionconnecting, captionnotconnected}, {false, true}, true},
        {"a silent feed by hand", true, false, false, {captionconnecting, captionnotconnected}, {false, true}, true},
        {"in an automatic restart", false, true, false, {captionconnecting, captionnotconnected}, {false}, false},
        {"in a watchdog relink", false, false, true, {}, {false}, false},
    };
    int feeds = 0;
    for (const auto& c : cases) {
        testing::QuoteLoopbackServer feed((temp / ("feed" + std::to_string(++feeds) + ".sock")).string());
        quoteboard.uselink(feed.path());
        for (const char* symbol : {"RSS|1301.T", "RSS|7203.T", "RSS|9984.T"}) {
            for (const std::string& item : testing::boarditems) {
                feed.answer(symbol, item, "500.0");
            }
        }
        // Emptying the cells is needed for more than the checks: assigning a text that is already
        // there runs no handler, so a "500.0" left over from the case before would keep the feed
        // in the second row from going away.
        for (int index : {0, 1, 2}) {
            for (quotecell& cell : board(index).cells) {
                cell.settext("");
            }
        }
        if (c.silent) {
            feed.silent("RSS|7203.T", "現在値");
        } else {
            // The server goes away from inside the assignment of the second row's last price,
            // which breaks the connection after that probe was answered and before the rest of the
            // run.
            board(1)[celllast].onchange = [&] { feed.goaway(); };
        }
        // 286 is the request that nobody answered, 282 the broken connection.
        const std::string number = c.silent ? "エラー番号:286" : "エラー番号:282";
        autotimerswitch = c.autotimer;
        watchdogrelink = c.watchdog;
        notifier = {};
        captions.clear();
        timer.clear();
        rsslinkconnect(static_cast<std::int16_t>(quoterowcount));
        // The handler refers to this case's server, so it must be removed before that server goes
        // out of scope.
        board(1)[celllast].onchange = nullptr;

        EXPECT_EQ(board(0)[cellaskquantity3].link.mode(), 1) << c.name;  // the rows before it linked
        // A run that reaches its end would have turned 500.0 into 500 and filled in the change.
        EXPECT_EQ(board(0)[celllast].text(), "500.0") << c.name;          // and not post-processed
        EXPECT_EQ(board(0)[cellchange].text(), "") << c.name;
        for (boardcell cell : {cellopen, celllast, cellvolume, cellbidprice}) {
            EXPECT_EQ(board(2)[cell].link.mode(), 0) << c.name;  // the rows after it unlinked
        }
        EXPECT_FALSE(linkinprogress) << c.name;
        EXPECT_EQ(autotimerswitch, c.autotimer) << c.name;  // kept for the caller's retry
        EXPECT_EQ(captions, c.captions) << c.name;
        EXPECT_EQ(timer, c.timer) << c.name;
        // This has to stop the test on a mismatch, since the lines below read the first message.
        ASSERT_EQ(notifier.shown().size(), c.message ? 1u : 0u) << c.name;
        if (c.message) {
            EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ（ＤＤＥタイムアウト）");
            EXPECT_EQ(notifier.shown()[0].icon, platform::MessageIcon::Warning);
            EXPECT_TRUE(notifier.shown()[0].text.starts_with("リアルタイム株価を取得できる環境にありません。\r\n" +
                                                             number + "\r\nエラー内容:"))
                << c.name;
        }
        // The error number is traced in every case, including those that show no message. The
        // trace is in CP932, so the text searched for is converted first.
        const std::string trace = testing::readBytes(temp / "app" / "DdeErrPrint_20261217.txt");
        EXPECT_NE(trace.find("\r\n" + platform::cp932FromUtf8(number) + "\r\n"), std::string::npos) << c.name;
        // Both switches and the board's server are shared with later cases and tests, so they are
        // put back here.
        watchdogrelink = false;
        autotimerswitch = false;
        quoteboard.uselink(server.path());
    }
}

TEST(LinkFailureMessageTest, TheTwoMessagesLineByLine)
{
    const strings lines = {"リアルタイム株価を取得できる環境にありません。",
                           "エラー番号:286",
                           "エラー内容:応答がありません",
                           "",
                           "以下の準備はできていますか？",
                           "",
                           "１．マーケットスピードを起動する。",
                           "２．マーケットスピードにログインする。",
                           "３．リアルタイムスプレッドシート（ＲＳＳ）を起動する。",
                           "４．為替をＭＴ４から取得する場合、ＭＴ４を起動する。",
                           "",
                           "注１）　リアルタイム株価提供元に問題がある場合、株価取得はできません。",
                           "注２）　DDE通信関連のエラーの場合、ＲＳＳを一度停止後、再起動すると正しく動作する場合があります。"};
    // Line breaks stand only between the lines, so a message that ended in one would fail.
    const auto joined = [](const strings& parts) {
        std::string text = parts.front();
        for (std::size_t i = 1; i < parts.size(); ++i) {
            text += "\r\n" + parts[i];
        }
        return text;
    };
    EXPECT_EQ(linkfailuremessage(286, "応答がありません", true), joined(lines));
    strings margin = lines;
    // Index 9 is the fourth preparation step. It is the last of its list, so the numbering of the
    // others stays whole without it.
    margin.erase(margin.begin() + 9);  // no line about the trading terminal
    EXPECT_EQ(linkfailuremessage(286, "応答がありません", false), joined(margin));
}

// A selector below the number of rows is a board index counted from 0, one equal to it means all
// rows, and one above it none. The captions and the timer run through their changes even when
// nothing is linked.
TEST_F(QuoteLinksTest, TheSelectorChoosesAllRowsOneRowOrNone)
{
    everykind();
    rsslinkconnect(static_cast<std::int16_t>(quoterowcount + 1));  // none, but the captions and timer
    EXPECT_EQ(quoteboard.linkedcells(), 0u);
    EXPECT_EQ(captions, (strings{captionconnecting, captionconnected}));
    EXPECT_EQ(timer, (std::vector<bool>{false, true}));

    rsslinkconnect(12);  // board index 12 alone: 7203
    for (const auto& link : serverlinks()) {
        EXPECT_TRUE(link.starts_with("RSS|7203.T ")) << link;
    }
    // Open, high, low, last price and volume make 5, with six quantities and two best prices 13.
    EXPECT_EQ(serverlinks().size(), 13u);
    watchdogrelink = true;
    captions.clear();
    rsslinkdisconnect(12);
    EXPECT_TRUE(captions.empty());  // the watchdog leaves the caption alone
    watchdogrelink = false;
    // The server has to have dropped the old links before the board is loaded anew without rows.
    ASSERT_TRUE(server.waitforlinks(0));

    master({});
    loadcodes({});
    notifier = {};
    captions.clear();
    rsslinkconnect(0);  // no rows: selector 0 is all of none
    EXPECT_EQ(quoteboard.linkedcells(), 0u);
    EXPECT_EQ(captions, (strings{captionconnecting, captionconnected}));
}

}  // namespace
}  // namespace qarn::realtime
