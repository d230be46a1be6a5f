/*
 * Checks how a journal row is turned into what the journal window shows, and how the totals follow
 * from it. A test fills the global journal through the fixture, asks for the view of a row by its
 * number, counted from 1, and passes that view's amount on to the totals. The expected money is
 * worked out by hand or taken from the money functions, so a changed rate or rounding shows up
 * here. Tax settings are global as well and are set before the view is asked for.
 */
#include <gtest/gtest.h>

#include "platform/dates.h"
#include "trades/journal_rows.h"
#include "trades/journal_totals.h"
#include "trades/trade_money.h"
#include "trades_fixture.h"

namespace qarn::trades::testing {
namespace {

using JournalRowsTest = TradesTest;

// A cash buy of 1,000 shares at 1,000 whose closing row is still open; the stock's newest
// close is 1,100.
void onecashbuy()
{
    // Fields left out take the fixture's defaults, among them code 1302 and 1,000 shares. A
    // closing row without a date is one still open.
    journalset({{.tradeno = 1, .tradedate = firstday, .price = 1000}, {.tradeno = 2, .tradekind = 101}});
}

TEST_F(JournalRowsTest, AnOpeningRowFillsTheBuyFrameLockedWithItsOwnPrice)
{
    onecashbuy();
    const TradeRowView view = traderowview(1);
    EXPECT_TRUE(view.buyframe);
    EXPECT_TRUE(view.opening);
    EXPECT_EQ(view.date, platform::formatDate(firstday));
    EXPECT_EQ(view.code, "1302");
    EXPECT_EQ(view.price, "1000");
    EXPECT_EQ(view.shares, "1000");
    // 1.15 % of the 1,000,000 paid is 11,500, and 5 % of that is 575. A buy adds both to the
    // price, which gives the 1,012,075 below.
    EXPECT_EQ(view.commission, 11500);
    EXPECT_EQ(view.consumptiontax, 575);
    EXPECT_FALSE(view.transactiontaxshown);
    EXPECT_EQ(view.amount, 1012075);
    EXPECT_EQ(view.entry, EntryBoxes::locked);
    // All five buttons must be off: an opening row has nothing to confirm, and with a single trade
    // there is nowhere to go.
    EXPECT_FALSE(view.previousrow || view.nextrow || view.confirm || view.previoustrade || view.nexttrade);
    EXPECT_FALSE(journaltotals(1, view.amount)) << "an opening row leaves the totals alone";
}

// The first three numbers are inputs: whether the row's own tax method counts, the method in the
// settings, and the method on the row. The rest is what the view and the totals must show.
struct OpenRowCase {
    const char* name;
    std::int16_t timesettings;
    std::int16_t capitalgain;
    std::int16_t rowmethod;
    std::int64_t transfertax;
    JournalTotals totals;
};

TEST_F(JournalRowsTest, AnOpenClosingRowIsValuedAtTheNewestCloseUnderEitherTaxMethod)
{
    // Sold at 1,100: 12,400 commission, 620 consumption tax, 1,100 transaction tax; the
    // declared gain is 73,805 (tax 19,189), the withholding transfer tax 1.05 % of 1,100,000.
    const OpenRowCase cases[] = {
        {"declared, the row's own method", 1, 0, 1, 19189,
         {1066691, 54616, 23900, 575 + 620 + 1100 + 19189, 54616, 54616, 5.4}},
        {"withholding, the row's own method", 1, 1, 0, 11550,
         {1074330, 62255, 23900, 575 + 620 + 1100 + 11550, 62255, 62255, 6.2}},
        {"the setting decides", 0, 0, 1, 11550,
         {1074330, 62255, 23900, 575 + 620 + 1100 + 11550, 62255, 62255, 6.2}},
    };
    // In each case the setting and the row name opposite methods, so the tax tells which one was
    // used. The first and third cases differ only in the time setting.
    for (const OpenRowCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal is filled anew on every pass, because the tax method is written into row 2
        // right after.
        onecashbuy();
        store::tradejournal[2].taxmethod = c.rowmethod;
        tradetimesettings = c.timesettings;
        settings::taxsettings.capitalgain_tax = c.capitalgain;
        const TradeRowView view = traderowview(2);
        EXPECT_FALSE(view.buyframe);
        // The row has no date or price of its own yet, so the newest day and its close stand in
        // for them.
        EXPECT_EQ(view.date, platform::formatDate(latestday));
        EXPECT_EQ(view.price, "1100");
        EXPECT_EQ(view.entry, EntryBoxes::open);
        EXPECT_TRUE(view.confirm);
        EXPECT_FALSE(view.previousrow || view.nextrow);
        EXPECT_EQ(view.transactiontax, 1100);
        EXPECT_TRUE(view.transfertaxshown);
        EXPECT_EQ(view.transfertax, c.transfertax);
        EXPECT_EQ(view.amount, 1100000 - 12400 - 620 - 1100 - c.transfertax);

        // The totals take the amount from the view instead of working it out again, so the view
        // has to be asked for first.
        const std::optional<JournalTotals> totals = journaltotals(2, view.amount);
        ASSERT_TRUE(totals);
        EXPECT_EQ(totals->openvalue, c.totals.openvalue);
        EXPECT_EQ(totals->totalgain, c.totals.totalgain);
        EXPECT_EQ(totals->totalcommission, c.totals.totalcommission);
        EXPECT_EQ(totals->totaltax, c.totals.totaltax);
        EXPECT_EQ(totals->valuationgain, c.totals.valuationgain);
        EXPECT_EQ(totals->tradegain, c.totals.tradegain);
        EXPECT_EQ(totals->gainrate, c.totals.gainrate);
    }
}

TEST_F(JournalRowsTest, ClosingRowStatesAndTheirButtons)
{
    // Trade 1 closed in three parts: confirmed, provisional, open; trade 2 follows.
    journalset({{.tradeno = 1, .localno = 3, .tradedate = firstday, .price = 1000, .shares = 900},
                {.tradeno = 2, .localno = 1, .tradekind = 101, .tradedate = latestday, .price = 1200, .shares = 300},
                {.tradeno = 2, .localno = 2, .tradekind = 101, .tradedate = -1, .price = 1150, .shares = 300},
                {.tradeno = 2, .localno = 3, .tradekind = 101, .shares = 300},
                {.tradeno = 3, .tradedate = firstday, .price = 500},
                {.tradeno = 4, .tradekind = 101}});
    // Of the three closing rows, only the confirmed one is locked and cannot be confirmed again.
    // It is the first of its trade, so the way leads only forward.
    const TradeRowView confirmed = traderowview(2);
    EXPECT_EQ(confirmed.entry, EntryBoxes::locked);
    EXPECT_EQ(confirmed.price, "1200");
    EXPECT_FALSE(confirmed.confirm);
    EXPECT_FALSE(confirmed.previousrow);
    EXPECT_TRUE(confirmed.nextrow);
    const TradeRowView provisional = traderowview(3);
    EXPECT_EQ(provisional.entry, EntryBoxes::provisional);
    // The 1,150 stored on the row is not shown. Until a stock's sale is confirmed, the row follows
    // the market.
    EXPECT_EQ(provisional.price, "1100") << "a stock's provisional row shows the newest close";
    EXPECT_TRUE(provisional.previousrow && provisional.nextrow && provisional.confirm);
    // The row buttons stop at the end of the trade, while the trade buttons look past it: trade 1
    // has only a next trade, trade 2 only a previous one.
    const TradeRowView last = traderowview(4);
    EXPECT_FALSE(last.nextrow);
    EXPECT_FALSE(last.previoustrade);
    EXPECT_TRUE(last.nexttrade);
    const TradeRowView second = traderowview(6);
    EXPECT_TRUE(second.previoustrade);
    EXPECT_FALSE(second.nexttrade);

    // From an opening row the partner is its first closing row; from a closing row, even the
    // third, it is the opening row.
    EXPECT_EQ(tradepartnerfind(1), 2);
    EXPECT_EQ(tradepartnerfind(4), 1);
    // A step keeps to the same side of a trade: from opening row 1 to opening row 5, and from
    // closing row 3 to closing row 6.
    EXPECT_EQ(tradegroupstep(1, 1), 5);
    EXPECT_EQ(tradegroupstep(3, 1), 6);
    EXPECT_EQ(tradegroupstep(5, -1), 1);
    // Only the count is cut. The search then ends one past the last row, so an answer above the
    // count means that no partner was found.
    store::tradejournalcount = 5;  // trade 2's closing row missing
    EXPECT_EQ(tradepartnerfind(5), 6);
}

TEST_F(JournalRowsTest, IndexOptionRows)
{
    // An option's amount is premium times 1,000 times contracts: 105 for 2 contracts makes
    // 210,000. Both premiums are exact in a float, so the test for a decimal point does not hang
    // on rounding.
    const struct {
        const char* name;
        float price;
        std::int64_t amount;
        std::int64_t optiontax;
    } cases[] = {
        {"whole premium pays the option tax", 105, 105000 * 2, 10},
        {"a premium with a decimal point pays none", 105.5F, 105500 * 2, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The newest close of 30,000 is far from either premium, so a row valued at the index
        // level by mistake would stand out at once.
        journalset({{.tradeno = 1, .tradedate = firstday, .price = c.price, .shares = 2, .latestclose = 30000, .code = 1001},
                    {.tradeno = 2, .tradekind = 101, .tradedate = -1, .price = c.price, .shares = 2,
                     .latestclose = 30000, .code = 1001}});
        const TradeRowView opening = traderowview(1);
        EXPECT_TRUE(opening.transactiontaxshown);
        EXPECT_EQ(opening.transactiontax, c.optiontax);
        EXPECT_EQ(opening.commission, optioncommission(c.amount));
        const TradeRowView provisional = traderowview(2);
        EXPECT_EQ(provisional.entry, EntryBoxes::provisional);
        EXPECT_EQ(provisional.price, platform::formatSingle(c.price)) << "its own price, not the index level";
        // Closing an option carries no transfer tax; the option tax is shown in the transaction
        // tax box instead, on the opening row as well as the closing one.
        EXPECT_FALSE(provisional.transfertaxshown);
        EXPECT_EQ(provisional.transfertax, 0);
        EXPECT_EQ(provisional.transactiontax, c.optiontax);
        EXPECT_EQ(provisional.amount, c.amount - provisional.commission - provisional.consumptiontax - c.optiontax);
    }
}

TEST_F(JournalRowsTest, HalfPricesRoundToEvenInTheAmount)
{
    // The price is rounded before it is multiplied by 1,000 shares: 250.5 goes down to 250 and
    // 251.5 up to 252, each to the even neighbour. Rounding the product instead would give 250,500
    // and 251,500.
    for (auto [price, amount] : {std::pair{250.5F, 250000}, std::pair{251.5F, 252000}}) {
        journalset({{.tradeno = 1, .tradedate = firstday, .price = price}, {.tradeno = 2, .tradekind = 101}});
        // Taking off the commission and its tax leaves the bare price times shares, so the check
        // does not depend on the fee table.
        EXPECT_EQ(traderowview(1).amount - traderowview(1).commission - traderowview(1).consumptiontax, amount);
    }
}

TEST_F(JournalRowsTest, AnAmountPastSixtyFourBitsRaisesInsteadOfWrapping)
{
    // Each about 2^32: their product would wrap to a small negative amount.
    journalset({{.tradeno = 1, .tradedate = firstday, .price = 4294967296.0F, .shares = 4294967296.0F},
                {.tradeno = 2, .tradekind = 101}});
    // The product is about 1.8 times 10^19, twice what a signed 64-bit number can hold, so the
    // view stops with an exception and shows no amount.
    EXPECT_THROW(traderowview(1), MoneyOverflow);
}

TEST_F(JournalRowsTest, MarginSellValuedAgainstTheBuyBacksNewestClose)
{
    settings::taxsettings.capitalgain_tax = 0;
    journalset({{.tradeno = 1, .tradekind = 3, .tradedate = firstday, .price = 1200, .taxmethod = 0},
                {.tradeno = 2, .tradekind = 103, .taxmethod = 0}});
    // A short sale opens the trade, so its opening row stands in the sell frame and carries the
    // tax.
    const TradeRowView sale = traderowview(1);
    std::int16_t broker = 1;
    std::int16_t method = 0;
    EXPECT_FALSE(sale.buyframe);
    // The buy price comes first: the buy-back row is open and is valued at the newest close of
    // 1,100, against the sale at 1,200.
    EXPECT_EQ(sale.transfertax, tradegainincometax(1100, 1200, 1000, broker, method));
    EXPECT_GT(sale.transfertax, 0);
}

TEST_F(JournalRowsTest, AMarginBuysSaleUnderWithholdingPaysTheIncomeTaxOnItsGain)
{
    settings::taxsettings.capitalgain_tax = 0;
    journalset({{.tradeno = 1, .tradekind = 2, .tradedate = firstday, .price = 1000, .taxmethod = 0},
                {.tradeno = 2, .tradekind = 102, .taxmethod = 0}});
    EXPECT_TRUE(traderowview(1).buyframe);
    const TradeRowView sale = traderowview(2);
    std::int16_t broker = 1;
    std::int16_t method = 0;
    EXPECT_FALSE(sale.buyframe);
    // Under withholding, a cash sale pays 1.05 % of the amount sold, which would be 11,550 here. A
    // margin trade is taxed on its gain instead, bought at 1,000 and sold at 1,100.
    EXPECT_EQ(sale.transfertax, tradegainincometax(1000, 1100, 1000, broker, method));
    EXPECT_NE(sale.transfertax, pct(1100000, 1.05F)) << "not the tax on the sale amount";
}

TEST_F(JournalRowsTest, PartialClosesShowTheirGainAgainstAProRatedCost)
{
    // 400 of 1,000 shares sold at 1,100: the opening row's 1,012,075 cost pro-rated is 404,830.
    journalset({{.tradeno = 1, .localno = 2, .tradedate = firstday, .price = 1000},
                {.tradeno = 2, .localno = 1, .tradekind = 101, .tradedate = latestday, .price = 1100, .shares = 400},
                {.tradeno = 2, .localno = 2, .tradekind = 101, .shares = 600}});
    const TradeRowView sold = traderowview(2);
    // From 440,000 go 1.15 % commission (5,060), 5 % tax on it (253) and 0.1 % transaction tax
    // (440). That is 29,417 above the pro-rated cost, and the tax on this gain is 7,648.
    EXPECT_EQ(sold.amount, 440000 - 5060 - 253 - 440 - 7648);
    EXPECT_EQ(journaltotals(2, sold.amount)->valuationgain, sold.amount - 404830);

    // A short sale of 1,000 at 1,000, 400 bought back at 900: its net proceeds of 967,151
    // pro-rated are 386,860, against a settlement of 364,347.
    journalset({{.tradeno = 1, .localno = 2, .tradekind = 3, .tradedate = firstday, .price = 1000},
                {.tradeno = 2, .localno = 1, .tradekind = 103, .tradedate = latestday, .price = 900, .shares = 400},
                {.tradeno = 2, .localno = 2, .tradekind = 103, .shares = 600}});
    const TradeRowView bought = traderowview(2);
    // Buying back costs 360,000 plus 4,140 commission and 207 tax on it. A purchase adds its
    // costs, and the transfer tax was already taken from the short sale.
    EXPECT_EQ(bought.amount, 364347);
    // For a short trade the sides are swapped: the gain is the share of the sale's proceeds less
    // what the buy-back cost, 22,513 here.
    EXPECT_EQ(journaltotals(2, bought.amount)->valuationgain, 386860 - 364347);
}

TEST_F(JournalRowsTest, DeclaredTaxIsChargedOnTheNetGainOfAllTrades)
{
    // One trade gains, the other loses: the tax is that of the sum of the gains.
    journalset({{.tradeno = 1, .tradedate = firstday, .price = 1000},
                {.tradeno = 2, .tradekind = 101, .tradedate = latestday, .price = 1200},
                {.tradeno = 3, .tradedate = firstday, .price = 1000},
                {.tradeno = 4, .tradekind = 101, .tradedate = latestday, .price = 950}});
    std::int16_t broker = 1;
    std::int16_t method = 1;
    // Before costs, the first trade gains 200,000 and the second loses 50,000. The asserts below
    // make sure the signs differ, since otherwise a tax per trade and a tax on the sum could not
    // be told apart.
    const std::int64_t gain = tradegain(1000, 1200, 1000, broker, method);
    const std::int64_t loss = tradegain(1000, 950, 1000, broker, method);
    ASSERT_GT(gain, 0);
    ASSERT_LT(loss, 0);
    const JournalTotals totals = *journaltotals(4, traderowview(4).amount);
    // Consumption taxes 575, 665, 575 and 546, transaction taxes 1,200 and 950.
    EXPECT_EQ(totals.totaltax, 575 + 665 + 1200 + 575 + 546 + 950 + gaintax(gain + loss));
    // The loss must lower the tax. Were the first trade taxed alone, the two values would be
    // equal.
    EXPECT_LT(gaintax(gain + loss), gaintax(gain));
    // Both trades are closed by confirmed rows, so no holding is left to value.
    EXPECT_EQ(totals.openvalue, 0);
}

TEST_F(JournalRowsTest, ATradeThatCostNothingLeavesItsGainBoxesAlone)
{
    journalset({{.tradeno = 1, .tradedate = firstday, .price = 0}, {.tradeno = 2, .tradekind = 101}});
    const std::optional<JournalTotals> totals = journaltotals(2, traderowview(2).amount);
    ASSERT_TRUE(totals);
    // With a cost of zero there is nothing to divide by, so the trade's gain and rate stay empty
    // while the other totals are still given.
    EXPECT_FALSE(totals->tradegain);
    EXPECT_FALSE(totals->gainrate);
}

TEST(GainRate, RoundsToOneDecimal)
{
    // 123,400 on a base of 1,000,000 is 12.34 %, shown as 12.3.
    EXPECT_EQ(gainrate(1123400, 1000000), 12.3);
    // The loss is 1.26 %, and -1.2 is expected: a negative rate ends nearer to zero here, not at
    // -1.3.
    EXPECT_EQ(gainrate(987400, 1000000), -1.2);
}

}  // namespace
}  // namespace qarn::trades::testing
