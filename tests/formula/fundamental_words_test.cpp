// The company-fundamental words of stage 10 through the program's term chain: the master
// codes, the financial values alone and against a day's close, a stock without a financial
// record, the settlement and forecast periods with their date test, the handbook figures,
// the weekly and monthly spellings, and the spellings that are no word.

#include "formula/terms/term_chain.h"
#include "platform/dates.h"
#include "store/fields.h"
#include "store/finance_files.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/indicator_series.h"

#include "term_outcomes.h"

#include <gtest/gtest.h>

namespace qarn::formula {
namespace {

using testing::fails;
using testing::failskeeping;
using testing::untouched;

// Settlement row: consolidated dates 2007-03-31, 2000-01-02, 2000-01-01 in periods 0 to 2,
// non-consolidated dates in periods 0 and 1; block g (from 0), period p holds 10 g + p + 1.
store::accountrecord accountrow()
{
    store::Bytes bytes(store::accountrecordlength, 0);
    platform::FieldWriter out(bytes);
    out.int32(0, 1301);
    out.real(store::accountdateoffset(store::accountbasis::consolidated, 1), platform::dateSerial(2007, 3, 31));
    out.real(store::accountdateoffset(store::accountbasis::consolidated, 2), platform::dateSerial(2000, 1, 2));
    out.real(store::accountdateoffset(store::accountbasis::consolidated, 3), platform::dateSerial(2000, 1, 1));
    out.real(store::accountdateoffset(store::accountbasis::nonconsolidated, 1), platform::dateSerial(2007, 3, 31));
    out.real(store::accountdateoffset(store::accountbasis::nonconsolidated, 2), platform::dateSerial(2006, 3, 31));
    for (int g = 0; g < store::accountgroupcount; ++g) {
        for (int s = 1; s <= store::recordslotcount; ++s) {
            out.single(store::accountvalueoffset(g, s), static_cast<float>(10 * g + s));
        }
    }
    return {1301, bytes};
}

// Forecast row: dates in periods 0 and 1; block g, period p holds 100 + 10 g + p + 1.
store::forecastrecord forecastrow()
{
    store::Bytes bytes(store::forecastrecordlength, 0);
    platform::FieldWriter out(bytes);
    out.int32(0, 1301);
    out.real(store::forecastdateoffset(1), platform::dateSerial(2008, 3, 31));
    out.real(store::forecastdateoffset(2), platform::dateSerial(2009, 3, 31));
    for (int g = 0; g < store::forecastgroupcount; ++g) {
        for (int s = 1; s <= store::recordslotcount; ++s) {
            out.single(store::forecastvalueoffset(g, s), static_cast<float>(100 + 10 * g + s));
        }
    }
    return {1301, bytes};
}

class FundamentalWordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tests::loaddaily(tests::closebars({480, 490, 500}));
        tests::loadsecond(tests::closebars({240, 245, 250}));
        store::resetsystemtables();
        store::stockmaster.reset(2);
        store::stockmaster[2] = {1301, 3, 1, 10, 0, 5, "ＡＢＣ商事", 0};
        store::stockcount = 2;
        store::currentstockindex = 2;
        store::currentstockrank = 5;
        store::currentfinance = {2000000, 10, 25, 250, 40, 8, 3, 3, 100};
        store::currentfinancefound = true;
        store::secondfinance = {0, 0, 0, 0, 0, 0, 0, 3, 1000};  // no record
        store::secondfinancefound = false;
        for (std::size_t i = 0; i < store::currentfinance2.size(); ++i) {
            store::currentfinance2[i] = static_cast<float>(i + 1);
        }
        store::accounttable.reset(1);
        store::accounttable[1] = accountrow();
        store::currentaccountrow = 1;
        store::forecasttable.reset(1);
        store::forecasttable[1] = forecastrow();
        store::currentforecastrow = 1;
    }
    void TearDown() override
    {
        store::resetpricetables();
        store::resetsystemtables();
    }

    void expectall(std::initializer_list<testing::TermCase> cases) { testing::expectterms(context, cases); }

    EvaluationContext context;
};

TEST_F(FundamentalWordsTest, MasterCodesAndFinancialValues)
{
    expectall({
        {"銘柄ランク(0)", 5},
        {"業種コード(0)", failskeeping},  // a code of 0 is written and fails
        {"上場コード(0)", 1},
        {"上場種別コード(0)", 10},
        {"時価総額(0)", 1000},
        {"週間時価総額(0)", 1000},
        {"月間時価総額(0)", 1000},
        {"時価総額", 1000},  // the bare word reads as (0)
        {"時価総額(-1)", 980},
        {"時価総額(0)", 980, -1},
        {"時価総額(-2)", 960},
        {"時価総額(-3)", fails},  // before day 1
        {"時価総額(1)", fails},   // past the newest day
        {"時価総額(40000)", fails},
        {"時価総額()", 1000},
        {"時価総額(abc)", 1000},
        {"時価総額(0,0)", failskeeping},
        {"時価総額(0,0,0,0,0,0,0,0,0,0,0)", fails},
        {"配当利回り(0)", 2},
        {"株価収益率(0)", 20},
        {"純資産倍率(0)", 2},
        {"発行済株式数(0)", 2000000},
        {"一株配当(0)", 10},
        {"一株利益(0)", 25},
        {"一株株主資本(0)", 250},
        {"株主資本比率(0)", 40},
        {"株主資本利益率(0)", 8},
        {"総資産利益率(0)", 3},
        {"決算月(0)", 3},
        {"売買単位(0)", 100},
        {"第二銘柄決算月(0)", 3},
        {"第二銘柄売買単位(0)", 1000},
    });
}

// A stock without a financial record holds zeros in place of seven values: every word that
// reads one fails instead of passing a screening for small values.
TEST_F(FundamentalWordsTest, AStockWithoutAFinancialRecordFailsItsSevenValues)
{
    expectall({
        {"第二銘柄時価総額(0)", fails},
        {"第二銘柄発行済株式数(0)", fails},
        {"第二銘柄配当利回り(0)", fails},
        {"第二銘柄一株配当(0)", fails},
        {"第二銘柄株価収益率(0)", fails},
        {"第二銘柄一株利益(0)", fails},
        {"第二銘柄純資産倍率(0)", fails},
        {"第二銘柄一株株主資本(0)", fails},
        {"第二銘柄株主資本比率(0)", fails},
        {"第二銘柄株主資本利益率(0)", fails},
        {"第二銘柄総資産利益率(0)", fails},
    });
    store::secondfinance = {1000000, 5, 0, 125, 0, 0, 0, 13, 0};
    store::secondfinancefound = true;
    expectall({
        {"第二銘柄時価総額(0)", 250},  // the second stock's close on the newest day
        {"第二銘柄時価総額(-1)", 245},
        {"第二銘柄配当利回り(0)", 2},
        {"第二銘柄株価収益率(0)", fails},  // earnings of 0
        {"第二銘柄純資産倍率(0)", 2},
        {"第二銘柄一株利益(0)", 0},
        {"第二銘柄売買単位(0)", failskeeping},
    });
    std::int32_t barOffset = 0;
    TermOutcome month = programtermchain().lookup("第二銘柄決算月(0)", barOffset, context);
    EXPECT_EQ(month.kind, TermOutcome::Kind::Failed);  // 13 is written, and fails
    EXPECT_EQ(month.value, 13);
}

TEST_F(FundamentalWordsTest, SettlementAndForecastPeriods)
{
    expectall({
        {"連結売上高(0)", 1},
        {"単独売上高(0)", 11},
        {"単独売上高(-1)", 12},
        {"単独売上高(1)", 12},
        {"単独売上高(-6)", fails},
        {"単独売上高(2)", failskeeping},  // a period never filled
        {"連結売上高(1)", 2},             // dated 2000-01-02
        {"連結売上高(2)", failskeeping},  // dated 2000-01-01
        {"単独決算年月日(0)", 39172},
        {"連結決算年月日(1)", 36527},
        {"週間単独営業利益(0)", 31},
        {"月間連結当期利益(0)", 61},
        {"単独発行済み株式数(0)", 121},
        {"単独繰越損益(-1)", 212},
        {"連結株主資本比率(0)", 221},
        {"単独総資産経常利益率(0)", 311},
        {"第二銘柄連結売上高(0)", failskeeping},  // no settlement row
        {"予想売上高(0)", 101},
        {"予想売上高(1)", 102},
        {"予想売上高(-1)", fails},
        {"予想売上高(6)", fails},
        {"予想売上高(2)", failskeeping},
        {"予想決算年月日(0)", 39538},
        {"月間予想1株当たり利益(1)", 142},
    });
    store::currentaccountrow = -999;
    store::currentforecastrow = -999;
    expectall({{"連結売上高(0)", failskeeping}, {"予想売上高(0)", failskeeping}});
}

TEST_F(FundamentalWordsTest, HandbookFiguresAndSpellingsThatAreNoWord)
{
    expectall({
        {"四季報総資産(0)", 1},
        {"週間四季報外国(0)", 15},
        {"四季報特定株(0)", 18},
        {"第二銘柄四季報外国(0)", 0},  // no handbook record: 0 is a value
        {"週間第二銘柄時価総額(0)", untouched},
        {"第二銘柄予想売上高(0)", untouched},
        {"第二銘柄単独決算年月日(0)", untouched},
        {"第二銘柄業種コード(0)", untouched},
        {"連結発行済み株式数(0)", untouched},
        {"連結繰越損益(0)", untouched},
    });
}

}  // namespace
}  // namespace qarn::formula
