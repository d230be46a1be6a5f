/*
 * Checks the arithmetic behind a trade, from single roundings up to the tax on a gain. Amounts are
 * fixed-point Money with four decimals, so 1 yen is 10,000, while commissions and taxes are whole
 * yen. Commission comes from a fee table chosen by broker number; buy costs and sale proceeds add
 * or take off commission and taxes; the gain is the difference of the two. Fee tables, tax
 * settings and the trade-time switch are shared globals, so tests set the ones they depend on
 * before calling.
 */
#include <gtest/gtest.h>

#include "trades/trade_money.h"
#include "trades_fixture.h"

namespace qarn::trades::testing {
namespace {

using TradeMoneyTest = TradesTest;

// A product of two Money values carries the scale twice and is divided by 10,000 once: 15,000 x
// 10,001 gives 15,001.5, which goes to the even 15,002, and 25,002.5 goes to 25,002.
TEST(MoneyArithmetic, ProductsRoundToFourDecimalsHalvesToEven)
{
    EXPECT_EQ(money(1.15F), 11500);  // the stored float 1.1499999762
    EXPECT_EQ(moneyproduct(15000, 10001), 15002);   // 1.50015
    EXPECT_EQ(moneyproduct(25000, 10001), 25002);   // 2.50025
    EXPECT_EQ(moneyproduct(-15000, 10001), -15002);
    EXPECT_EQ(moneyproduct(money(1e9), money(1.15)), money(1.15e9));
    EXPECT_EQ(moneyproduct(money(1e8), money(1e4)), money(1e12)) << "past 64 bits before the scale comes off";
    EXPECT_THROW(moneyproduct(money(1e10), money(1e10)), MoneyOverflow);
    EXPECT_EQ(pct(11500, 5), 575);
    // The divisor is 1,000,000: 10,000 for the Money scale and 100 for the percent. It rounds down
    // and not towards zero, so -1 gives -1 and -1,000,001 gives -2.
    for (const auto& [product, charge] : {std::pair<Money, std::int64_t>{0, 0}, {999999, 0}, {1000000, 1},
                                          {-1, -1}, {-1000000, -1}, {-1000001, -2},
                                          {1999999999999999, 1999999999}, {2000000000000000, 2000000000}}) {
        EXPECT_EQ(percentfloor(product), charge) << product;
    }
    EXPECT_EQ(wholeyen(250.5), 250);
    EXPECT_EQ(wholeyen(251.5), 252);
    EXPECT_THROW(money(1e300), MoneyOverflow);
}

// Amount and fee are in yen; the amount is turned into Money at the call.
struct CommissionCase {
    const char* name;
    double amount;
    std::int64_t fee;
};

// The minimum of 2,500 meets the 1.15% rate at about 217,391, so both sides of that threshold cost
// the same. Likewise 1,000,000 and 1,000,001 cost 11,500 on either side of the first band's limit.
TEST_F(TradeMoneyTest, DefaultTableBands)
{
    const CommissionCase cases[] = {
        {"nothing traded", 0, 0},
        {"below the minimum's threshold", 100000, 2500},
        {"at the threshold", 217391, 2500},
        {"above it, band 1", 217392, 2500},
        {"band 1 is inclusive", 1000000, 11500},
        {"band 2", 1000001, 11500},
        {"band 6", 60000000, 272500},
    };
    for (const CommissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Passed by reference and possibly rewritten, so each case starts with a fresh variable.
        std::int16_t broker = 1;
        EXPECT_EQ(tradecommission(money(c.amount), broker), c.fee);
    }
}

TEST_F(TradeMoneyTest, StepChargeMaximumAndTheGapBetweenTheLastBands)
{
    store::feerecord& table = store::feetables[1];
    // Adds 1,000 for each full 1,000,000 above 1,000,000: 2,999,999 holds one full step, 3,000,000
    // holds two, and 1,000,000 none.
    table.addryoukin2 = {0, 1000000, 1000000, 1000};
    const CommissionCase stepped[] = {
        {"one full step", 2999999, 29500 + 1000},
        {"two full steps", 3000000, 29500 + 2000},
        {"at the step's start", 1000000, 11500},
    };
    for (const CommissionCase& c : stepped) {
        SCOPED_TRACE(c.name);
        std::int16_t broker = 1;
        EXPECT_EQ(tradecommission(money(c.amount), broker), c.fee);
    }
    table.addryoukin2 = {};
    std::int16_t broker = 1;
    // Caps the fee: 1,000,000 would otherwise cost 11,500.
    table.minmaxfee[2] = 10000;
    EXPECT_EQ(tradecommission(money(1000000), broker), 10000);
    table.minmaxfee[2] = 0;
    table.daikin[6] = 60000000;
    EXPECT_EQ(tradecommission(money(55000000), broker), 0) << "above the fifth limit, not above the sixth";
}

// Number 0 is rewritten to 1 in the caller's variable, but an unknown 7 is kept and only charged
// by table 1. Table 2 is given a different rate, 0.5% with no minimum, so the result shows which
// table was used.
TEST_F(TradeMoneyTest, BrokerZeroBecomesOneAndAnUnknownBrokerIsChargedByTableOne)
{
    store::feetables.resize(2);
    store::feetables[2] = store::defaultfeetable();
    store::feetables[2].minmaxfee[1] = 0;
    store::feetables[2].feeritu[1] = 0.5F;
    store::feetableheader = {2, 1};
    std::int16_t broker = 0;
    EXPECT_EQ(tradecommission(money(1000000), broker), 11500);
    EXPECT_EQ(broker, 1);
    broker = 7;  // a journal row kept across a recreated qarn.fee
    EXPECT_EQ(tradecommission(money(1000000), broker), 11500);
    EXPECT_EQ(broker, 7);
    broker = 2;
    EXPECT_EQ(tradecommission(money(1000000), broker), 5000);
}

// One trade of 1,000 shares at 1,000 under one setting. With timesettings 1 the trade's own broker
// and method count; with 0 they are ignored for table 1 and the general capitalgain setting.
struct CostCase {
    const char* name;
    std::int16_t timesettings;
    std::int16_t capitalgain;
    std::int16_t broker;
    std::int16_t method;
    std::int64_t cost;
    std::int64_t proceeds;  // with the transfer tax where the method asks for it
};

TEST_F(TradeMoneyTest, BuyCostsAndSaleProceedsUnderBothTaxMethodsAndBothTradeTimeSettings)
{
    store::feetables.resize(2);
    store::feetables[2] = store::defaultfeetable();
    store::feetables[2].minmaxfee[1] = 0;
    store::feetables[2].feeritu[1] = 0.5F;  // 1,000,000 costs 5,000 and 250 tax
    store::feetableheader = {2, 1};
    // The last case is 1,000,000 - 11,500 - 575 - 1,000 - 10,500 = 976,425. Its own broker 2 and
    // method 1 would have given 993,750, so the settings clearly win.
    const CostCase cases[] = {
        {"own table and declared method", 1, 0, 2, 1, 1005250, 1000000 - 5000 - 250 - 1000},
        {"own table and withholding", 1, 1, 2, 0, 1005250, 1000000 - 5000 - 250 - 1000 - 10500},
        {"settings: table 1, declared", 0, 1, 2, 0, 1012075, 986925},
        {"settings: table 1, withholding", 0, 0, 2, 1, 1012075, 976425},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.name);
        tradetimesettings = c.timesettings;
        settings::taxsettings.capitalgain_tax = c.capitalgain;
        std::int64_t commission = 0;
        std::int64_t taxes = 0;
        Money cost = 0;
        std::int16_t broker = c.broker;
        std::int16_t method = c.method;
        // The cost comes back both as the result and through the reference, and the two must
        // agree.
        EXPECT_EQ(buycostcalc(1000, 1000, commission, taxes, cost, broker), c.cost * 10000);
        EXPECT_EQ(cost, c.cost * 10000);
        Money proceeds = 0;
        EXPECT_EQ(saleproceedstransfertax(1000, 1000, commission, taxes, proceeds, broker, method), c.proceeds * 10000);
    }
    tradetimesettings = 1;
    std::int64_t commission = 0;
    std::int64_t taxes = 0;
    Money proceeds = 0;
    std::int16_t broker = 1;
    // This function takes no method and leaves the transfer tax out; the taxes it reports are the
    // 575 on the commission and the 1,000 on the sale together.
    EXPECT_EQ(saleproceedscalc(1000, 1000, commission, taxes, proceeds, broker), 986925LL * 10000);
    EXPECT_EQ(commission, 11500);
    EXPECT_EQ(taxes, 575 + 1000);
}

// The tax on a gain is 6% and 20%, worked out separately, and a loss is taxed at 0. For 73,805
// that is 4,428 + 14,761.
TEST_F(TradeMoneyTest, GainsAndTheirTaxes)
{
    EXPECT_EQ(gaintax(0), 0);
    EXPECT_EQ(gaintax(-40000), 0);
    EXPECT_EQ(gaintax(10000), 600 + 2000);

    std::int16_t broker = 1;
    std::int16_t declared = 1;
    std::int16_t withholding = 0;
    // Bought for 1,012,075, sold for 1,085,880 (12,400 commission, 620 and 1,100 taxes).
    EXPECT_EQ(tradegain(1000, 1100, 1000, broker, declared), 73805);
    EXPECT_EQ(tradegaintax(1000, 1100, 1000, broker, declared), 4428 + 14761);
    // The 20% part is still taken from 73,805 under withholding, although tradegain itself takes
    // off the 11,550 transfer tax.
    EXPECT_EQ(tradegainincometax(1000, 1100, 1000, broker, withholding), 14761);
    EXPECT_EQ(tradegain(1000, 1100, 1000, broker, withholding), 73805 - 11550);
    EXPECT_EQ(tradegaintax(1100, 1000, 1000, broker, declared), 0);
    EXPECT_EQ(tradegainincometax(1100, 1000, 1000, broker, declared), 0);
}

// Zero costs nothing, but another amount below the 62,500 limit costs the 2,500 minimum, even a
// negative one. The pairs on either side of a limit give the same fee, so the bands join without a
// jump.
TEST(OptionCommission, Bands)
{
    const std::pair<std::int64_t, std::int64_t> cases[] = {
        {0, 0}, {-100, 2500}, {62500, 2500}, {62501, 2500}, {1000000, 40000}, {1000001, 40000},
        {50000000, 635000}, {50000001, 635000},
    };
    for (const auto& [amount, fee] : cases) {
        EXPECT_EQ(optioncommission(amount), fee) << amount;
    }
}

}  // namespace
}  // namespace qarn::trades::testing
