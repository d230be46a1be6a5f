/*
 * Checks the changes made to the trade journal in memory: appending, splitting and deleting
 * trades, and the limits on row numbers and cash. The journal is a global table counted from 1, in
 * which a trade is an opening row followed by one or more closing rows. A test fills it through
 * the fixture, calls one operation and compares the numbering of the whole table, then the single
 * fields the operation must set or keep. Trade numbers have a counter of their own, apart from the
 * row count, since a split adds a row but no number.
 */
#include <gtest/gtest.h>

#include "trades/journal_edit.h"
#include "trades_fixture.h"

namespace qarn::trades::testing {
namespace {

using JournalEditTest = TradesTest;

// The fields an edit renumbers or shares out. The defaulted comparison lets a whole journal be
// checked as one vector, so a row too many or out of order fails as well.
struct RowShape {
    std::int16_t tradeno;
    std::int16_t localno;
    std::int16_t tradekind;
    float shares;
    bool operator==(const RowShape&) const = default;
};

std::vector<RowShape> journalshape()
{
    std::vector<RowShape> shape;
    // Row 0 is no trade row, so the walk runs from 1 up to and including the count.
    for (int i = 1; i <= store::tradejournalcount; ++i) {
        const store::tradejournalrecord& r = store::tradejournal[i];
        shape.push_back({r.tradeno, r.localno, r.tradekind, r.shares});
    }
    return shape;
}

TEST_F(JournalEditTest, AppendingATradeAddsItsOpeningAndOpenClosingRow)
{
    settings::taxsettings.capitalgain_tax = 0;
    store::feetableheader.feetablechoice = 1;
    // One append takes two trade numbers, one for the opening row and one for its closing row,
    // whose kind is the opening kind plus 100. Two appends thus end at number 4.
    ASSERT_TRUE(tradeappend({firstday, 1302, 1000, 1000, 0}));
    ASSERT_TRUE(tradeappend({firstday, 1001, 105, 2, 0}));
    EXPECT_EQ(store::tradejournallastno, 4);
    EXPECT_EQ(journalshape(), (std::vector<RowShape>{{1, 1, 1, 1000}, {2, 1, 101, 1000}, {3, 1, 1, 2}, {4, 1, 101, 2}}));
    EXPECT_EQ(store::tradejournal[2].tradedate, 0);
    EXPECT_EQ(store::tradejournal[2].price, 0);
    EXPECT_EQ(store::tradejournal[4].price, 105) << "an option's closing row carries the entered price";
    EXPECT_EQ(store::tradejournal[1].taxmethod, 0);
    EXPECT_EQ(store::tradejournal[2].feetable, 1);
}

TEST_F(JournalEditTest, SplittingAnInnerClosingRowRenumbersTheLaterOnes)
{
    journalset({{.tradeno = 1, .localno = 2, .tradedate = firstday, .price = 1000},
                {.tradeno = 2, .localno = 1, .tradekind = 101, .tradedate = -1, .price = 1100, .shares = 600},
                {.tradeno = 2, .localno = 2, .tradekind = 101, .shares = 400},
                {.tradeno = 3, .tradedate = firstday, .price = 500},
                {.tradeno = 4, .tradekind = 101}});
    // Confirming puts 200 of the row's 600 shares on it, and the split gives the other 400 a row
    // of their own. That row goes in behind row 2, the later closing row moves from local number 2
    // to 3, and the opening row's count of closing rows rises from 2 to 3.
    traderowconfirmset(2, latestday, 1100, 200, 0);
    traderowsplit(2, 400);
    EXPECT_EQ(journalshape(), (std::vector<RowShape>{{1, 3, 1, 1000},
                                                      {2, 1, 101, 200},
                                                      {2, 2, 101, 400},
                                                      {2, 3, 101, 400},
                                                      {3, 1, 1, 1000},
                                                      {4, 1, 101, 1000}}));
    EXPECT_EQ(store::tradejournal[3].tradedate, 0);
    EXPECT_EQ(store::tradejournal[3].price, 0);
    EXPECT_EQ(store::tradejournal[2].taxmethod, 0);
    EXPECT_EQ(store::tradejournallastno, 4) << "a split takes no trade number";
}

TEST_F(JournalEditTest, DeletingATradeRenumbersTheLaterTradesAndKeepsTheCash)
{
    journalset({{.tradeno = 1, .tradedate = firstday, .price = 1000},
                {.tradeno = 2, .tradekind = 101},
                {.tradeno = 3, .localno = 2, .tradedate = firstday, .price = 500},
                {.tradeno = 4, .localno = 1, .tradekind = 101, .tradedate = latestday, .price = 600, .shares = 500},
                {.tradeno = 4, .localno = 2, .tradekind = 101, .shares = 500},
                {.tradeno = 5, .tradekind = 2, .tradedate = firstday, .price = 700, .taxmethod = 0, .feetable = 2},
                {.tradeno = 6, .tradekind = 102, .taxmethod = 0, .feetable = 2}},
               -123456);
    // Row 4 is a closing row in the middle of its trade, yet rows 3 to 5 all go. Trade numbers 5
    // and 6 become 3 and 4. In the three deletions here the result equals the number of rows left:
    // 4, 2 and 0.
    EXPECT_EQ(tradedelete(4), 4);
    EXPECT_EQ(journalshape(), (std::vector<RowShape>{{1, 1, 1, 1000}, {2, 1, 101, 1000}, {3, 1, 2, 1000}, {4, 1, 102, 1000}}));
    EXPECT_EQ(store::tradejournal[4].taxmethod, 0);
    EXPECT_EQ(store::tradejournal[4].feetable, 2);
    EXPECT_EQ(store::tradejournallastno, 4);
    EXPECT_EQ(store::cashbalance, -123456);
    EXPECT_EQ(tradedelete(1), 2);
    EXPECT_EQ(tradedelete(2), 0);
    EXPECT_EQ(store::tradejournallastno, 0);
}

TEST_F(JournalEditTest, TheSixteenBitLimitsAndTheThirtyTwoBitCashRefuse)
{
    journalset({});
    // A trade needs two numbers. One below the limit leaves a single number, so the append is
    // refused before any row is added; two below leaves just enough.
    store::tradejournallastno = journalrowlimit - 1;
    EXPECT_FALSE(tradeappend({firstday, 1302, 1000, 1000, 0}));
    EXPECT_EQ(store::tradejournalcount, 0);
    store::tradejournallastno = journalrowlimit - 2;
    EXPECT_TRUE(tradeappend({firstday, 1302, 1000, 1000, 0}));
    // Only the count is moved, the table is not filled: the check looks at the count alone, and
    // the last row up to the limit can still be used.
    store::tradejournalcount = journalrowlimit - 1;
    EXPECT_TRUE(journalrowfree());
    store::tradejournalcount = journalrowlimit;
    EXPECT_FALSE(journalrowfree());

    store::cashbalance = 2000000000;
    EXPECT_EQ(cashafterbooking(-1012075), 2000000000 - 1012075);
    // 2,000,000,000 and 147,483,647 make 2,147,483,647, the largest 32-bit value. One more yields
    // no result.
    EXPECT_EQ(cashafterbooking(147483647), INT32_MAX);
    EXPECT_FALSE(cashafterbooking(147483648));
    store::cashbalance = 0;
    // The low 32 bits of this amount are all zero. Cut to 32 bits before the check, it would pass
    // as a booking of 0.
    EXPECT_FALSE(cashafterbooking(std::int64_t{1} << 40));
}

}  // namespace
}  // namespace qarn::trades::testing
