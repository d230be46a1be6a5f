// The texts of the financial results window: grid rows and labels for a stock with and
// without each record, both results kinds, the chart stock and the second stock, blind
// mode, and the rounding of every format.

#include <gtest/gtest.h>

#include "platform/dates.h"
#include "store/fields.h"
#include "store/finance_files.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "views/account_texts.h"

namespace qarn::views {
namespace {

using store::accountbasis;

// The code goes into both the struct and the first four bytes, so the two agree. All other bytes
// stay zero, so a field that a test leaves out reads as 0, not as absent.
store::accountrecord accountof(std::int32_t code)
{
    store::accountrecord record{code, store::Bytes(store::accountrecordlength, 0)};
    store::FieldWriter(record.bytes).int32(0, code);
    return record;
}

// An item has separate groups for the two results kinds, 0 for consolidated and 1 for
// nonconsolidated 売上高. The slot, 1 to 4, is the settlement period and so the grid column.
void setvalue(store::accountrecord& record, int group, int slot, float value)
{
    store::FieldWriter(record.bytes).single(store::accountvalueoffset(group, slot), value);
}

gridrow row(std::string caption, std::string c1, std::string c2, std::string c3, std::string c4)
{
    return {std::move(caption), std::move(c1), std::move(c2), std::move(c3), std::move(c4)};
}

TEST(AccountTexts, ResultsRowsOfEachKindFromTheRecord)
{
    store::accountrecord record = accountof(1301);
    store::FieldWriter out(record.bytes);
    // Slots 3 and 4 keep the date 0, which is 1899/12/30 as a serial date, so their columns expect
    // 1899年12月期 and not dashes.
    out.real(store::accountdateoffset(accountbasis::nonconsolidated, 1), platform::dateSerial(2008, 9, 30));
    out.real(store::accountdateoffset(accountbasis::nonconsolidated, 2), platform::dateSerial(2008, 3, 31));
    out.real(store::accountdateoffset(accountbasis::consolidated, 2), platform::dateSerial(2007, 3, 31));
    setvalue(record, 1, 1, 1234);      // 売上高 単独
    setvalue(record, 1, 2, -1234.5F);  // halves away from zero
    setvalue(record, 0, 2, 2.5F);      // 売上高 連結
    // An exact half in binary, so the expected 0.13 tests the rounding rule and not a float error;
    // half to even would give 0.12.
    setvalue(record, 9, 3, 0.125F);    // 一株当たり利益 単独
    setvalue(record, 12, 1, 777);      // 発行済み株式総数: slot 1 is never shown
    setvalue(record, 12, 2, 5000);
    setvalue(record, 23, 4, 45.25F);   // 株主資本比率 単独
    setvalue(record, 27, 1, 9);        // ROA 単独, slot 1 hidden
    setvalue(record, 27, 2, -0.005F);  // just below the half: rounds to zero, no sign
    setvalue(record, 30, 3, 1.125F);

    const std::vector<gridrow> single = accountrows(&record, resultskind::nonconsolidated);
    ASSERT_EQ(single.size(), 18U);
    EXPECT_EQ(single[0], row("　決算年月日", "2008年09月期　", "2008年03月期　", "1899年12月期　", "1899年12月期　"));
    EXPECT_EQ(single[1], row("　売上高", "1,234百万円　", "-1,235百万円　", "0百万円　", "0百万円　"));
    EXPECT_EQ(single[5], row("　一株当たり利益", "0.00円　", "0.00円　", "0.13円　", "0.00円　"));
    // Slot 1 shows dashes although 777 was stored there, so they come from the row's rule and not
    // from the value. The zeros in slots 3 and 4 are printed as numbers.
    EXPECT_EQ(single[7], row("　発行済み株式総数", "---千株　", "5,000千株　", "0千株　", "0千株　"));
    EXPECT_EQ(single[12][0], "　繰越損益");
    EXPECT_EQ(single[12][1], "---百万円　");
    EXPECT_EQ(single[13], row("　株主資本比率", "0.0％　", "0.0％　", "0.0％　", "45.3％　"));
    EXPECT_EQ(single[15], row("　ROA(総資産利益率)", "---％　", "0.00％　", "0.00％　", "0.00％　"));
    EXPECT_EQ(single[17][0], "　総資産経常利益率");

    const std::vector<gridrow> consolidated = accountrows(&record, resultskind::consolidated);
    // The consolidated grid leaves out rows 7 and 12 of the other kind, so later rows move up:
    // 株主資本比率 goes from 13 to 11 and 総資産経常利益率 from 17 to 15.
    ASSERT_EQ(consolidated.size(), 16U);
    EXPECT_EQ(consolidated[0][2], "2007年03月期　");
    EXPECT_EQ(consolidated[1], row("　売上高", "0百万円　", "3百万円　", "0百万円　", "0百万円　"));
    EXPECT_EQ(consolidated[7][0], "　総資産") << "no 発行済み株式総数 row";
    EXPECT_EQ(consolidated[11][0], "　株主資本比率") << "no 繰越損益 row";
    EXPECT_EQ(consolidated[14][0], "　ROE(自己資本利益率)");
    EXPECT_EQ(consolidated[15], row("　総資産経常利益率", "---％　", "0.00％　", "1.13％　", "0.00％　"));
}

// A null record must look different from a zero-filled one: dashes replace the number and the unit
// stays, where a stored zero gives 0百万円.
TEST(AccountTexts, ResultsRowsWithoutARecord)
{
    for (resultskind kind : {resultskind::nonconsolidated, resultskind::consolidated}) {
        const std::vector<gridrow> rows = accountrows(nullptr, kind);
        EXPECT_EQ(rows[0], row("　決算年月日", "----年--月期　", "----年--月期　", "----年--月期　", "----年--月期　"));
        EXPECT_EQ(rows[1], row("　売上高", "---百万円　", "---百万円　", "---百万円　", "---百万円　"));
        EXPECT_EQ(rows[5][3], "---円　");
        EXPECT_EQ(rows.back()[4], "---％　");
    }
    EXPECT_EQ(accountrows(nullptr, resultskind::nonconsolidated)[7][2], "---千株　");
}

// The slots are shown in the order 1, 4, 2, 3. The loop gives each slot its own year and sales, so
// the order can be read from the result: slot 4 holds 2012 and 4000 and lands in the second
// column.
TEST(AccountTexts, ForecastColumnsShowTheCompanysForecastSecond)
{
    store::forecastrecord record{2000, store::Bytes(store::forecastrecordlength, 0)};
    store::FieldWriter out(record.bytes);
    for (int slot = 1; slot <= 4; ++slot) {
        out.real(store::forecastdateoffset(slot), platform::dateSerial(2008 + slot, 3, 31));
        out.single(store::forecastvalueoffset(0, slot), static_cast<float>(slot * 1000));
    }
    // This date and the last write below must follow the loop, which would otherwise overwrite
    // slot 1 again.
    out.real(store::forecastdateoffset(1), 0);
    // Item n fills row n + 1, below the dates: item 1 in slot 3 becomes the last column of row 2.
    out.single(store::forecastvalueoffset(1, 3), -1234);
    out.single(store::forecastvalueoffset(4, 4), 0.125F);
    out.single(store::forecastvalueoffset(0, 1), 1234.5F);

    const std::vector<gridrow> rows = forecastrows(&record);
    ASSERT_EQ(rows.size(), 6U);
    EXPECT_EQ(forecastheadings(), row("予想決算推移", "予想中間期決算", "予想会社決算", "予想１期後決算", "予想２期後決算"));
    EXPECT_EQ(rows[0], row("　決算年月日", "1899年12月期　", "2012年03月期　", "2010年03月期　", "2011年03月期　"));
    EXPECT_EQ(rows[1], row("　売上高", "1,235百万円　", "4,000百万円　", "2,000百万円　", "3,000百万円　"));
    EXPECT_EQ(rows[2], row("　営業利益", "0百万円　", "0百万円　", "0百万円　", "-1,234百万円　"));
    EXPECT_EQ(rows[5], row("　一株当たり利益", "0.00円　", "0.13円　", "0.00円　", "0.00円　"));

    const std::vector<gridrow> none = forecastrows(nullptr);
    EXPECT_EQ(none[0][2], "----年--月期　");
    EXPECT_EQ(none[4], row("　当期利益", "---百万円　", "---百万円　", "---百万円　", "---百万円　"));
    EXPECT_EQ(none[5][1], "---円　");
}

TEST(AccountTexts, IndicatorsFromThePriceAndTheFinancialValues)
{
    struct Case {
        float price;
        store::financevalues finance;  // shares, dividend, EPS, BPS, equity, ROE, ROA, month, unit
        std::array<std::string, 14> expected;
    };
    // The first case traced: 500 x 200,000,000 shares is 100,000 million yen, 30 / 500 is 6.00％,
    // 500 / 50 is 10.00倍, 500 / 400 is 1.25倍 and 500 x 100 is 50,000円. A zero divisor gives
    // dashes, a zero price over earnings gives 0.00, and month 0 prints 月 without a number.
    const Case cases[] = {
        {500, {200000000, 30, 50, 400, 45.5F, 10.125F, 4.25F, 3, 100},
         {"100,000百万円　", "200,000,000株　", "6.00％　", "30.00円　", "10.00倍　", "50.00円　", "1.25倍　",
          "400.00円　", "45.50％　", "10.13％　", "4.25％　", "3月　", "100株　", "50,000円　"}},
        {1500, {3000000, 30, -50, 0, 0, 0, 0, 12, 1000},
         {"4,500百万円　", "3,000,000株　", "2.00％　", "30.00円　", "-30.00倍　", "-50.00円　", "---倍　", "0.00円　",
          "0.00％　", "0.00％　", "0.00％　", "12月　", "1,000株　", "1,500,000円　"}},
        // No trading on the newest day: the divisions by the price show "---".
        {0, {1000, 30, 50, 400, 0, 0, 0, 0, 100},
         {"0百万円　", "1,000株　", "---％　", "30.00円　", "0.00倍　", "50.00円　", "0.00倍　", "400.00円　",
          "0.00％　", "0.00％　", "0.00％　", "月　", "100株　", "0円　"}},
        // A stock without a financial record: the selection's defaults.
        {1000, {0, 0, 0, 0, 0, 0, 0, 3, 1000},
         {"0百万円　", "0株　", "0.00％　", "0.00円　", "---倍　", "0.00円　", "---倍　", "0.00円　", "0.00％　",
          "0.00％　", "0.00％　", "3月　", "1,000株　", "1,000,000円　"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(indicatortexts(c.price, c.finance), c.expected) << c.price;
    }
    // A negative divisor is not treated like zero; the ratio keeps its sign: 1000 / -50 is -20.00
    // and, two places on, 1000 / -250 is -4.00.
    EXPECT_EQ(indicatortexts(1000, {0, 0, -50, -250, 0, 0, 0, 3, 1000})[4], "-20.00倍　");
    EXPECT_EQ(indicatortexts(1000, {0, 0, -50, -250, 0, 0, 0, 3, 1000})[6], "-4.00倍　");
    EXPECT_EQ(indicatorcaptions()[4], "株価収益率（ＰＥＲ）：");
}

TEST(AccountTexts, HandbookFiguresAndTheirZeroTexts)
{
    // Zeros are printed as numbers here, not as dashes, so a stock without a handbook record looks
    // the same as one whose figures are all zero.
    const handbooktexts zero = handbookfigures({});
    EXPECT_EQ(zero.figures, (std::array<std::string, 6>{"0　", "0　", "0.0％　", "0　", "0　", "0　"}));
    EXPECT_EQ(zero.cashflows[0], "0（0）　");
    EXPECT_EQ(zero.shareholders[3], "0.0％　");

    store::finance2values values{};
    values[0] = 1234567;
    values[2] = 33.35F;  // stored just below the half
    // Values 6 and 7 form one text, the second in parentheses. The pairs go on in steps of two, so
    // 10 and 11 become cashflows[2].
    values[6] = 1234;
    values[7] = 987;
    values[10] = -2.5F;
    values[11] = 0.5F;
    values[14] = 12.25F;
    const handbooktexts texts = handbookfigures(values);
    EXPECT_EQ(texts.figures[0], "1,234,567　");
    EXPECT_EQ(texts.figures[2], "33.3％　");
    EXPECT_EQ(texts.cashflows[0], "1,234（987）　");
    EXPECT_EQ(texts.cashflows[2], "-3（1）　");
    EXPECT_EQ(texts.shareholders[0], "12.3％　");
    EXPECT_EQ(handbookheadings()[0], "【財務】　　　　　　　　　　百万円");
}

// The store's tables outlive a test, so they are reset both before and after it. The chart stock
// 1332 has a row in the account, forecast and handbook tables; the second stock 1001 has none.
class ShownStock : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::resetsystemtables();
        store::resetpricetables();
        store::stockmaster.reset(4);
        store::stockmaster[2].code = 1301;
        store::stockmaster[3].code = 1332;
        store::stockmaster[4].code = 1001;
        store::stockcount = 4;
        store::accounttable.reset(3);
        store::accounttable[1] = accountof(1301);
        store::accounttable[2] = accountof(1332);
        store::accountcount = 2;
        store::forecasttable.reset(2);
        store::forecasttable[1] = {1332, store::Bytes(store::forecastrecordlength, 0)};
        store::forecastcount = 1;
        store::finance2table.reset(2);
        store::finance2table[1].code = 1332;
        store::finance2table[1].values[0] = 5000;
        store::finance2count = 1;
        store::dailybars.reset(3);
        store::secondbars.reset(3);
        // The two closes differ, so the price tells which stock's bars it was read from.
        store::dailybars[2].close = 640;
        store::secondbars[2].close = 18000;
        store::newestdayindex = 2;

        // Index and code name the same stock here. The blind mode test changes the code but not
        // the index, which still leads to 1332.
        store::currentstockindex = 3;
        store::currentstockcode = 1332;
        store::currentcompanyname = "見本商事";
        store::currentfinance = {1, 2, 3, 4, 5, 6, 7, 8, 9};
        store::currentaccountrow = 1;  // found before a reload: now another stock's row
        store::currentforecastrow = 5;  // past the end of the reloaded table
        store::secondstockindex = 4;
        store::secondstockcode = 1001;
        store::secondcompanyname = "日経平均";
        store::secondfinance = {0, 0, 0, 0, 0, 0, 0, 3, 1000};
    }
    void TearDown() override
    {
        store::resetsystemtables();
        store::resetpricetables();
    }
};

TEST_F(ShownStock, RowsAreLookedUpByTheStocksCode)
{
    // Focus 1 selects the chart stock. The stored rows 1 and 5 do not fit code 1332, so rows 2 and
    // 1 have to come from a new search.
    const accountstock chart = shownstock(1);
    EXPECT_EQ(accountcaption(chart), "株ぽるてむ（決算・財務情報：見本商事[1332]）");
    EXPECT_EQ(chart.accountrow, 2);
    EXPECT_EQ(chart.forecastrow, 1);
    EXPECT_EQ(chart.handbook[0], 5000);
    EXPECT_EQ(chart.price, 640);
    EXPECT_EQ(chart.finance[8], 9);

    // Focus 0 and 2 both select the second stock. -999 marks a row not found, while the price
    // still comes from that stock's own bars.
    for (int focus : {0, 2}) {
        const accountstock second = shownstock(focus);
        EXPECT_EQ(accountcaption(second), "株ぽるてむ（決算・財務情報：日経平均[1001]）");
        EXPECT_EQ(second.accountrow, -999);
        EXPECT_EQ(second.forecastrow, -999);
        EXPECT_EQ(second.handbook[0], 0);
        EXPECT_EQ(second.price, 18000);
        EXPECT_EQ(second.finance[8], 1000);
    }

    // The bars were set up for 3 days, so index 7 must give the price 0 and not a read outside the
    // table.
    store::newestdayindex = 7;  // beyond the loaded days
    EXPECT_EQ(shownstock(1).price, 0);
}

// No table holds code 10000, so account row 2 and forecast row 1 are found through stockmaster[3],
// whose code is 1332. The caption keeps the blind name and code. The handbook table does have a
// record for 1332, with 5000 in it, and its figures must still stay out.
TEST_F(ShownStock, BlindModeFindsTheResultsByTheRealCodeAndNoHandbookRecord)
{
    store::blindmode = -1;
    store::currentstockcode = 10000;
    store::currentcompanyname = "ブラインド１";
    const accountstock chart = shownstock(1);
    EXPECT_EQ(accountcaption(chart), "株ぽるてむ（決算・財務情報：ブラインド１[10000]）");
    EXPECT_EQ(chart.accountrow, 2);
    EXPECT_EQ(chart.forecastrow, 1);
    EXPECT_EQ(chart.handbook, store::finance2values{}) << "the handbook block keeps its zero texts";
    EXPECT_EQ(chart.finance[0], 1) << "the indicators are the stock's own";
}

}  // namespace
}  // namespace qarn::views
