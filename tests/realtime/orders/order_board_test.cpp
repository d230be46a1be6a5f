/*
 * Checks the order board apart from the window: how it finds the feed's symbol for a stock, which
 * items it links, and how a changed cell updates the cells and colours that depend on it. The link
 * tests prepare the server, set the stock code and connect; the others write straight into cells
 * of the global orderboard, as a feed would change them. boardblink stands for one second of the
 * blinking. The board outlives a test, so the fixture resets it before and after each one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "realtime/feed/board_fixture.h"
#include "realtime/orders/order_board.h"
#include "store/system_tables.h"

namespace qarn::realtime {
namespace {

using BoardFixture = qarn::testing::BoardFixture;

// Uses a master that holds the codes of every kind of symbol in these tests, since the kind
// decides what is linked.
class OrderBoardTest : public BoardFixture {
protected:
    void SetUp() override
    {
        BoardFixture::SetUp();
        master(qarn::testing::everykindcodes);
        orderboardreset();
    }
    void TearDown() override
    {
        orderboardreset();
        BoardFixture::TearDown();
    }
    void link(std::int32_t code)
    {
        // The stock code is a global that boardlinkconnect reads, so it is set first.
        orderstockcode = code;
        boardlinkconnect();
    }
    /// The items the server holds links of for the topic.
    std::vector<std::string> itemsof(const std::string& topic)
    {
        std::vector<std::string> items;
        for (const auto& l : server.links()) {
            if (l.topic == topic) {
                items.push_back(l.item);
            }
        }
        return items;
    }
    static bool has(const std::vector<std::string>& items, const std::string& item)
    {
        return std::find(items.begin(), items.end(), item) != items.end();
    }
};

// The search asks for the last price under one suffix after another and keeps the first that is
// served. The refused .T is asked twice before .OS is tried.
TEST_F(OrderBoardTest, TheMarketSearchFindsTheSuffixTheFeedServes)
{
    serveorderboard("RSS|7203.OS");
    link(7203);
    EXPECT_TRUE(orderboard.boardlinked);
    EXPECT_EQ(orderboard.boardsymbol, "7203.OS");
    const std::vector<std::string> asked = server.asked();
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[0], "RSS|7203.T 現在値");
    EXPECT_EQ(asked[1], "RSS|7203.T 現在値");
    EXPECT_EQ(asked[2], "RSS|7203.OS 現在値");
    // unit, 3 day prices, last, volume, 4 margin, tick, 8 trades, 16 prices, 16 quantities
    EXPECT_EQ(itemsof("RSS|7203.OS").size(), 51u);
    // The change from the previous day is not linked; the board works it out from the last price
    // and the previous close.
    EXPECT_FALSE(has(itemsof("RSS|7203.OS"), "前日比"));
    EXPECT_EQ(orderboard.kakaku_Text[pricelast].link.topic, "RSS|7203.OS");
}

// A refusal differs from a feed that cannot be reached: the board counts as linked, falls back to
// the .T symbol and gives no message, though the server holds no link.
TEST_F(OrderBoardTest, ASymbolRefusedEverywhereLeavesItsCellsUnlinkedWithoutAMessage)
{
    link(9984);
    EXPECT_TRUE(orderboard.boardlinked);
    EXPECT_EQ(orderboard.boardsymbol, "9984.T");
    EXPECT_TRUE(server.links().empty());
    EXPECT_TRUE(notifier.shown().empty());
}

// The kind of symbol decides about the day prices, the volume and the unit, and about the item
// that serves as last price: the currency pair uses the bid. A missing volume reads 0 and a
// missing unit 1, so the cells still hold numbers. The margin items and the eight quote rows are
// linked for all four.
TEST_F(OrderBoardTest, EachKindOfSymbolLinksWhatItServes)
{
    struct Case {
        std::int32_t code;
        std::string topic;
        bool dayrange;
        bool volume;
        std::string lastitem;
        bool unit;
    };
    const Case cases[] = {{7203, "RSS|7203.T", true, true, "現在値", true},
                          {1001, "RSS|N225", true, false, "現在値", true},
                          {1006, "RSS|N225.FUT01.OS", false, true, "現在値", false},
                          {1061, "RSS|USD/JPY.R", false, false, "買気配値", false}};
    for (const Case& c : cases) {
        // Drops the links of the case before, so the items counted belong to this symbol.
        orderboardreset();
        serveorderboard(c.topic);
        link(c.code);
        ASSERT_TRUE(orderboard.boardlinked) << c.code;
        const std::vector<std::string> items = itemsof(c.topic);
        EXPECT_EQ(has(items, "始値"), c.dayrange) << c.code;
        EXPECT_EQ(has(items, "出来高"), c.volume) << c.code;
        EXPECT_TRUE(has(items, c.lastitem)) << c.code;
        EXPECT_EQ(has(items, "単位株数"), c.unit) << c.code;
        EXPECT_TRUE(has(items, "信用倍率") && has(items, "最良買気配数量８")) << c.code;
        EXPECT_FALSE(has(items, "前日比")) << c.code;
        if (!c.volume) {
            EXPECT_EQ(orderboard.kakaku_Text[pricevolume].text(), "0") << c.code;
        }
        if (!c.unit) {
            EXPECT_EQ(orderboard.tangen_Label.text(), "1") << c.code;
        }
    }
}

// The topic is the same text MT4|BID and the ticker is the item, the other way round from the RSS
// symbols. One link is opened; volume and unit take their fixed values.
TEST_F(OrderBoardTest, ATerminalTickerLinksTheLastPriceAlone)
{
    server.answer("MT4|BID", "DJ30", "35000.50");
    link(1073);
    EXPECT_TRUE(orderboard.boardlinked);
    EXPECT_EQ(serverlinks(), (std::vector<std::string>{"MT4|BID DJ30"}));
    EXPECT_EQ(orderboard.kakaku_Text[pricelast].text(), "35000.5");
    EXPECT_EQ(orderboard.kakaku_Text[pricevolume].text(), "0");
    EXPECT_EQ(orderboard.tangen_Label.text(), "1");
}

// The message starts with the name and the code and goes on to the error number and the checklist.
// The board stays unlinked.
TEST_F(OrderBoardTest, AFeedThatCannotBeReachedGivesTheChecklistAndNoBoard)
{
    server.goaway();
    store::lookupcompanyname = "トヨタ";
    link(7203);
    EXPECT_FALSE(orderboard.boardlinked);
    ASSERT_EQ(notifier.shown().size(), 1u);
    const std::string& text = notifier.shown()[0].text;
    EXPECT_EQ(text.rfind("トヨタ（7203）のリアルタイム株価を取得できる環境にありません。\r\nエラー番号:", 0), 0u);
    EXPECT_NE(text.find("注３）　１ＰＣ上で最大３００銘柄より多くの株価情報は取得できません。"), std::string::npos);
}

TEST_F(OrderBoardTest, ChangesTidyTotalAndColourTheBoard)
{
    orderboardmodel& b = orderboard;
    // Trailing zeros after the point are dropped, so 512.50 is stored as 512.5.
    b.kehaine_Text[7].settext("512.50");
    EXPECT_EQ(b.kehaine_Text[7].text(), "512.5");
    b.uri_Text[6].settext("100");
    b.uri_Text[7].settext("200.0");
    b.uri_Text[5].settext("");
    b.kai_Text[3].settext("999");  // a buy quantity of the sell rows never counts
    b.kai_Text[8].settext("50");
    // The total is kept up to date by the cell changes themselves: 100 + 200 with the empty cell
    // counted as nothing.
    EXPECT_EQ(b.uri_Text[totalrow].text(), "300");
    EXPECT_EQ(b.kai_Text[totalrow].text(), "50");
    // A text that is not a number stays as it came.
    b.uri_Text[4].settext("--");
    EXPECT_EQ(b.uri_Text[4].text(), "--");

    struct Case {
        std::string last;
        std::string change;
        std::int32_t colour;
    };
    b.previousclose = 100;
    // The change is last minus previous close: 123.5 - 100 = 23.5 in red, -10 in blue, and 0 in
    // the plain text colour.
    for (const Case& c : {Case{"123.5", "23.5", redcolour}, Case{"100", "0", windowtextcolour},
                          Case{"90", "-10", bluecolour}}) {
        b.kakaku_Text[pricelast].settext(c.last);
        EXPECT_EQ(b.kakaku_Text[pricechange].text(), c.change) << c.last;
        EXPECT_EQ(b.kakaku_Text[pricechange].foreground(), c.colour) << c.last;
    }
    b.previousclose = 35.0f;
    b.kakaku_Text[pricelast].settext("70.00000001");
    // The difference 35.00000001 is rounded, so the noise of the feed's price does not show.
    EXPECT_EQ(b.kakaku_Text[pricechange].text(), "35");
    b.previousclose = 2615.35f;  // held as 2615.3500976…: rounded as the quote board rounds it
    b.kakaku_Text[pricelast].settext("2500");
    EXPECT_EQ(b.kakaku_Text[pricechange].text(), "-115.35");
    // 2500.005 less the held 2615.3500976 is about -115.3451, which rounds to -115.35.
    b.kakaku_Text[pricelast].settext("2500.005");
    EXPECT_EQ(b.kakaku_Text[pricechange].text(), "-115.35");
    b.kakaku_Text[pricechange].settext("+12");
    // A change written into the cell directly loses its plus sign.
    EXPECT_EQ(b.kakaku_Text[pricechange].text(), "12");
}

// Each rise adds an arrow up to five, so 106 looks like 105. The first fall after a rise clears
// the run, the second gives one downward arrow, and an equal price leaves the caption alone. The
// first price has nothing to compare with and shows the dash.
TEST_F(OrderBoardTest, TheTradesCaptionFollowsTheRunOfPrices)
{
    std::vector<std::string> captions;
    for (const char* price : {"100", "101", "102", "103", "104", "105", "106", "105", "104", "104"}) {
        orderboard.kakaku_Text[pricelast].settext(price);
        captions.push_back(orderboard.ayumicaption);
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"歩み(－)", "歩み(↑)", "歩み(↑↑)", "歩み(↑↑↑)", "歩み(↑↑↑↑)",
                                                  "歩み(↑↑↑↑↑)", "歩み(↑↑↑↑↑)", "歩み(－)", "歩み(↓)", "歩み(↓)"}));
}

// A start count for three gives three inverted seconds with plain ones between them, six in all,
// after which the cell stays plain.
TEST_F(OrderBoardTest, AChangedCellBlinksItsCountThenStaysPlain)
{
    orderboard.blinkstart = blinkstartfor(3);
    quotecell& last = orderboard.kakaku_Text[pricelast];
    last.settext("500");
    std::vector<bool> swapped;
    for (int second = 0; second < 8; ++second) {
        boardblink();
        swapped.push_back(last.background() == redcolour);
        if (!swapped.back()) {
            EXPECT_EQ(last.background(), lightyellow);
            EXPECT_EQ(last.foreground(), redcolour);
        }
    }
    EXPECT_EQ(swapped, (std::vector<bool>{true, false, true, false, true, false, false, false}));

    // A tick within an inverted second keeps the change readable, in its sign's colour.
    orderboard.previousclose = 100;
    last.settext("110");
    // Brings the cells into an inverted second, in which the next prices arrive. 112 gives a
    // change of 12 and a red background, 90 gives -10 and a blue one; the text stays light yellow
    // in both.
    boardblink();
    const quotecell& change = orderboard.kakaku_Text[pricechange];
    for (const char* price : {"112", "90"}) {
        last.settext(price);
        EXPECT_EQ(change.background(), std::string_view(price) == "90" ? bluecolour : redcolour) << price;
        EXPECT_EQ(change.foreground(), lightyellow) << price;
    }

    orderboard.uri_Text[2].settext("abc");  // waits until it reads as a number
    boardblink();
    // The count is still the full 6, two for each of the three blinks, although a second has
    // passed.
    EXPECT_EQ(orderboard.uriblink[2], 6);
    // With a start count for zero a change shows in its plain colours at once and is not inverted.
    orderboard.blinkstart = blinkstartfor(0);
    orderboard.kehaine_Text[8].settext("10");
    boardblink();
    EXPECT_EQ(orderboard.kehaine_Text[8].background(), lightyellow);
    EXPECT_EQ(orderboard.kehaine_Text[8].foreground(), redcolour);
}

TEST_F(OrderBoardTest, AClearedBoardKeepsItsTextsAndTakesNoMore)
{
    serveorderboard("RSS|7203.T");
    link(7203);
    // Waits until the server holds all 51 links, so that the clearing is tested on a fully linked
    // board.
    ASSERT_TRUE(server.waitforlinks(51));
    boardclear();
    EXPECT_EQ(quoteboard.linkedcells(), 0u);
    server.push("RSS|7203.T", "現在値", "777");
    quoteboard.pollpushes();
    // The 100 served at the start remains: the push of 777 finds no linked cell.
    EXPECT_EQ(orderboard.kakaku_Text[pricelast].text(), "100");
}

}  // namespace
}  // namespace qarn::realtime
