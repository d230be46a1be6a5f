// The simulator's bookkeeping: the report, the result list, the trade files with their
// period evaluations, the run's total block and a sweep's summary row, compared line by line.
// The fee table charges nothing and no tax is due unless a test says so, so that every
// trade's cost is price x shares.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "analysis/simulation/all_trades.h"
#include "analysis/simulation/simulation_result.h"
#include "common/number_helpers.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/temp_folder.h"
#include "trades/trade_state.h"

namespace qarn::analysis {
namespace {

// Plays made-up trades into simulationresultput and compares what it writes, line by line, with
// expected text. The fixture starts a run in a fresh temporary folder; a test then names a stock,
// closes trades on it, ends the stock and at last ends the run, in that order, since each step
// reads what the earlier ones left in the shared run state. Trades reach the code under test
// through fields of that state, with a mode telling which event has happened. Settings, fee tables
// and the sweep parameter are globals, so they are reset before each fixture test. The file name
// test at the end needs none of this.
platform::DateTime day(int month, int d) { return platform::dateSerial(2024, month, d); }

class SimulationResultTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        trades::resettradestate();
        store::feetables.reset(1);
        store::feetableheader = {1, 1};
        settings::taxsettings = {};
        // The closing slash matters, because the paths below are made by appending to this string.
        settings::appfolder = folder.path().string() + "/";
        std::filesystem::create_directory(folder / "simulation");
        simulationrunreset(state);
        state.reportpath = settings::appfolder + "simulation/qarnsim.ver";
        state.listpath = settings::appfolder + "simulation/シミュレーション結果.txt";
        state.summarypath = settings::appfolder + "simulation/シミュレーションサマリ.csv";
        // A global that outlives a test: a sweep test leaves -5 or 7 in it, and the file names
        // expected here without a number count on 0.
        simulationparameter = 0;
        // Comes after the folder and the paths are set. Tests that turn on sweep mode do so after
        // this call, so the run start itself is made without it.
        EXPECT_TRUE(simulationresultput(state, resultmode::runstart));
    }

    // Makes a new stock current. The reset clears what belongs to the stock before, while the
    // run's own figures carry on, so that the run total can still count trades of several stocks.
    void stock(std::int32_t code, const std::string& shortname)
    {
        simulationstockreset(state);
        state.stockcode = code;
        state.stockshortname = shortname;
        // Pads with blanks and cuts to eight bytes, so "XY/Z" gets four blanks. The cut counts
        // bytes, not characters, so a test name must be ASCII to stay whole.
        state.stockname8 = (shortname + "        ").substr(0, 8);
    }

    /// A trade of 100 shares of the current stock closing.
    void trade(resultmode mode, platform::DateTime entry, double entryprice, platform::DateTime exit, double exitprice)
    {
        state.entrydate = entry;
        // The conversion's result is used without a test, so a price given here must be one that
        // money can hold.
        state.entryprice = *platform::moneyFromDouble(entryprice);
        state.exitdate = exit;
        state.exitprice = *platform::moneyFromDouble(exitprice);
        state.shares = 100;
        EXPECT_TRUE(simulationresultput(state, mode));
    }

    void stockend() { EXPECT_TRUE(simulationresultput(state, resultmode::stockend)); }
    void runend() { EXPECT_TRUE(simulationresultput(state, resultmode::runend)); }

    // Reads a file of the simulation folder as UTF-8, the encoding of the expected strings. A file
    // that does not exist gives an empty list, so an empty result alone cannot tell a missing file
    // from one without lines.
    std::vector<std::string> lines(const std::string& name) const
    {
        std::vector<std::string> out;
        const auto path = folder.path() / "simulation" / std::filesystem::path(name);
        if (!std::filesystem::exists(path)) {
            return out;
        }
        for (const std::string& line : common::textfilelines(path)) {
            out.push_back(platform::utf8FromCp932(line));
        }
        return out;
    }

    /// The report's lines from the first after its five heading lines.
    std::vector<std::string> reportbody() const
    {
        const auto all = lines("qarnsim.ver");
        // A report shorter than its heading is returned whole, which keeps the iterator in range
        // and lets the failed comparison show what was written.
        return all.size() < 5 ? all : std::vector<std::string>(all.begin() + 5, all.end());
    }

    testing::TempFolder folder;
    // The day shown in the "D:" line of the result list.
    platform::FixedClock clock{platform::dateSerial(2024, 3, 1)};
    simulationrunstate state;
};

TEST_F(SimulationResultTest, ARunWritesReportResultListAndTradeFiles)
{
    stock(1301, "ABC");
    trade(resultmode::longtrade, day(1, 10), 1000, day(1, 15), 1100);
    // A loss of 1000 on 100000 is -1 %, shown as -0.9 by the rule for negatives. The stock's total
    // rate comes from the sums, 9000 / 200000 = 4.5 %, and is not the mean of the two trade rates.
    trade(resultmode::longtrade, day(2, 1), 1000, day(2, 5), 990);
    stockend();
    stock(1302, "NONE");
    stockend();
    stock(1303, "XY/Z");
    // For a short trade the exit is the purchase, and the rate is taken on that: (500 - 450) x 100
    // = 5000 on 45000 gives 11.1 %, where the opening sale of 50000 would give 10 %.
    trade(resultmode::shorttrade, day(1, 20), 500, day(1, 25), 450);
    stockend();
    // The run total orders the trades by date across stocks: wins closing on 01/15 and 01/25, then
    // the loss on 02/05, hence two wins in a row although the loss was entered second. Both end
    // days count as held, so the mean is (6 + 5 + 6) / 3 = 5.7 days.
    runend();

    // A long stock with a win and a loss, a stock without trades (one empty line), a short
    // stock whose name holds a "/" (kept in the report and the list, not in its file name).
    EXPECT_EQ(reportbody(), (std::vector<std::string>{
        "",
        "銘柄コード      銘柄名",
        "   1301         ABC     ",
        "**********************               買い              ***********************",
        "   日付          株価    手数料        税金       精算額",
        "2024/01/10       1000         0           0       100000",
        "**********************   　　　売り（反対売買）　　    ***********************",
        "   日付          株価    手数料        税金       評価額       損益    損益率",
        "2024/01/15       1100         0           0       110000      10000        10",
        "**********************               買い              ***********************",
        "   日付          株価    手数料        税金       精算額",
        "2024/02/01       1000         0           0       100000",
        "**********************   　　　売り（反対売買）　　    ***********************",
        "   日付          株価    手数料        税金       評価額       損益    損益率",
        "2024/02/05        990         0           0        99000      -1000      -0.9",
        "",
        "**********************　　　ＴＯＴＡＬ（個別銘柄）　  ***********************",
        "                                       勝率       投資額       損益    損益率",
        "                                         50       200000       9000       4.5",
        "",
        "+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++",
        "",
        "",
        "",
        "銘柄コード      銘柄名",
        "   1303         XY/Z    ",
        "**********************               売り              ***********************",
        "   日付          株価    手数料        税金       精算額",
        "2024/01/20        500         0           0        50000",
        "**********************   　　　買い（反対売買）　　    ***********************",
        "   日付          株価    手数料        税金       評価額       損益    損益率",
        "2024/01/25        450         0           0        45000       5000      11.1",
        "",
        "**********************　　　ＴＯＴＡＬ（個別銘柄）　  ***********************",
        "                                       勝率       投資額       損益    損益率",
        "                                        100        45000       5000      11.1",
        "",
        "+++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++++",
        "",
        "",
        "**********************　　　ＴＯＴＡＬ（全銘柄）　    ***********************",
        "                                       勝率       投資額       損益    損益率",
        "                                       66.7       245000      14000       5.7",
        "評価期間：2024年01月10日 － 2024年02月05日",
        "平均保有期間：5.7日",
        "売買回数：3",
        "勝ちトレード数：2",
        "負けトレード数：1",
        "分けトレード数：0",
        "ロスカット数：0",
        "連続勝ちトレード数：2",
        "連続負けトレード数：1",
        "勝率：66.7",
        "最大利益：10000",
        "最大損失：-1000",
        "最大ドローダウン：-1000",
        "最大フラット期間：2024年01月25日 ～ 最大ドローダウンを現在回復中",
        "総利益：15000",
        "総損失：-1000",
        "損益：14000",
        "プロフィットファクター：15",
        "勝ちトレードの平均利益：7500",
        "負けトレードの平均損失：-999.9",
        "ペイオフレシオ：7.5",
                            }));
    // After code and name comes the side, 1 for long and 2 for short, then entry and exit dates in
    // turn. The stock without trades gets no line.
    EXPECT_EQ(lines("シミュレーション結果.txt"),
              (std::vector<std::string>{"T:シミュレーション結果", "D:2024/03/01",
                                        "1301,ABC,1,2024/01/10,2024/01/15,2024/02/01,2024/02/05",
                                        "1303,XY/Z,2,2024/01/20,2024/01/25"}));
    // The last column is the stock's running total: 10000, then 10000 - 1000 = 9000.
    EXPECT_EQ(lines("ABC(1301)の損益データ.csv"),
              (std::vector<std::string>{"新規売買日付,返済売買日付,新規売買株価,返済売買株価,売買株数,損益,総損益",
                                        "2024年01月10日,2024年01月15日,1000,1100,100,10000,10000",
                                        "2024年02月01日,2024年02月05日,1000,990,100,-1000,9000"}));
    EXPECT_EQ(lines("XY_Z(1303)の損益データ.csv"),
              (std::vector<std::string>{"新規売買日付,返済売買日付,新規売買株価,返済売買株価,売買株数,損益,総損益",
                                        "2024年01月20日,2024年01月25日,500,450,100,5000,5000"}));
    EXPECT_EQ(lines("ABC(1301)の期間別評価.csv").size(), 5U);
    EXPECT_TRUE(lines("NONE(1302)の損益データ.csv").empty());
    // A heading and the three trades of both stocks together.
    EXPECT_EQ(lines("シミュレーション全銘柄の損益データ.csv").size(), 4U);
}


// The expected texts fit rounding to the nearest tenth and then moving a negative up by one tenth:
// -1.24 becomes -1.2 and shows as -1.1, -1.26 becomes -1.3 and shows as -1.2. A trade that cost
// nothing shows 0 instead of dividing by zero.
TEST_F(SimulationResultTest, RatesShowOneDecimalMovingNegativesTowardZero)
{
    struct RateCase {
        const char* name;
        double entryprice;
        double exitprice;
        const char* shown;
    };
    const RateCase cases[] = {
        {"-1.24 %", 1000, 987.6, "-1.1"},
        {"-1.26 %", 1000, 987.4, "-1.2"},
        {"12.34 %", 1000, 1123.4, "12.3"},
        {"no cost", 0, 10, "0"},
    };
    stock(1301, "ABC");
    for (const RateCase& c : cases) {
        trade(resultmode::longtrade, day(1, 10), c.entryprice, day(1, 15), c.exitprice);
    }
    stockend();
    runend();
    const auto body = reportbody();
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The first trade's exit row is at index 8, after an empty line, two stock lines, three
        // entry lines and two exit headings. Each further trade adds six lines. The rate is the
        // last column, so it follows the last blank.
        const std::string& row = body.at(8 + 6 * i);
        EXPECT_EQ(row.substr(row.find_last_of(' ') + 1), cases[i].shown) << cases[i].name;
    }
}

// A trade with neither gain nor loss is listed but feeds no totals: the stock's block is left out,
// the run's block holds dashes, and the summary row has 0 even for the number of trades.
TEST_F(SimulationResultTest, DrawsOnlyGiveNoTotalsAndASummaryRowOfZeros)
{
    state.sweepmode = true;
    simulationparameter = -5;
    stock(1301, "ABC");
    trade(resultmode::longtrade, day(1, 10), 1000, day(1, 15), 1000);
    stockend();
    runend();
    const auto body = reportbody();
    ASSERT_EQ(body.size(), 14U);
    EXPECT_EQ(body[9], "");
    EXPECT_EQ(body[11], "**********************　　　ＴＯＴＡＬ（全銘柄）　    ***********************");
    EXPECT_EQ(body[13], "                                          -            -          -         -");
    // January 10 to 15 with both end days counted; the draw still adds its holding time.
    EXPECT_EQ(state.holdingdays, 6);
    // The sweep parameter goes into the file name before the extension, sign included. The file
    // holds its heading and the one drawn trade.
    EXPECT_EQ(lines("ABC(1301)の損益データ-5.csv").size(), 2U);
    EXPECT_EQ(lines("シミュレーションサマリ.csv"),
              (std::vector<std::string>{"-5,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0"}));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / std::filesystem::path(alltradesfile)));
}

// The two rates add up to 20 %, so the gain of 100000 loses 20000 and the total block shows 80000,
// or 80 % of the 100000 invested. The profit line further down stays at the untaxed 100000.
TEST_F(SimulationResultTest, SelfAssessedTaxLowersOnlyTheRunTotal)
{
    settings::taxsettings.capitalgain_tax = 1;
    settings::taxsettings.syotoku_zeiritu = 15;
    settings::taxsettings.jyumin_zeiritu = 5;
    stock(1301, "ABC");
    trade(resultmode::longtrade, day(1, 10), 1000, day(1, 15), 2000);
    stockend();
    runend();
    const auto body = reportbody();
    const auto total = std::find(body.begin(), body.end(),
                                 "**********************　　　ＴＯＴＡＬ（全銘柄）　    ***********************");
    // The figures stand two lines below the block's banner, after the column headings.
    ASSERT_LT(total + 2, body.end());
    EXPECT_EQ(*(total + 2), "                                        100       100000      80000        80");
    EXPECT_NE(std::find(body.begin(), body.end(), "損益：100000"), body.end());
}

// Without a loss, the profit factor, the average loss and the payoff ratio have no divisor or no
// trades to average. The report prints "-" for them, while the summary row has 0 in the same
// places. The holding times of 6 and 5 days give the mean of 5.5.
TEST_F(SimulationResultTest, NoLosingTradeLeavesTheRatiosWithoutValue)
{
    state.sweepmode = true;
    simulationparameter = 7;
    stock(1301, "ABC");
    trade(resultmode::longtrade, day(1, 10), 1000, day(1, 15), 1100);
    trade(resultmode::longtrade, day(1, 16), 1000, day(1, 20), 1050);
    stockend();
    runend();
    const auto body = reportbody();
    const std::vector<std::string> tail(body.end() - 4, body.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"プロフィットファクター：-", "勝ちトレードの平均利益：7500",
                                              "負けトレードの平均損失：-", "ペイオフレシオ：-"}));
    EXPECT_EQ(lines("シミュレーションサマリ.csv"),
              (std::vector<std::string>{"7,2024年01月10日 － 2024年01月20日,5.5日,2,2,0,0,2,0,100,10000,0,0,"
                                        "2024年01月15日 ～ 2024年01月20日　（0日）,15000,0,15000,0,7500,0,0"}));
}

TEST_F(SimulationResultTest, AFileThatCannotBeWrittenEndsTheStockNamingIt)
{
    // Removing a folder this way works on an empty one and throws otherwise, so the test relies on
    // the run start leaving no file in it.
    std::filesystem::remove(folder / "simulation");
    stock(1301, "ABC");
    // Still succeeds without the folder: the trade is kept in the state, and its file is written
    // when the stock ends, which is where the failure shows.
    trade(resultmode::longtrade, day(1, 10), 1000, day(1, 15), 1100);
    const auto result = simulationresultput(state, resultmode::stockend);
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason().find("ABC(1301)の損益データ.csv"), std::string::npos);
}

// Slashes, backslashes and control characters become "_", and so does a leading dot. Replacing the
// first dot is enough to turn ".." into "_.", which no longer means the parent folder, while the
// inner dot of "A.B" stays.
TEST(TradeFileNameTest, NamesNeverLeaveTheFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"ABC", "ABC"}, {"A/B", "A_B"}, {"A\\B", "A_B"}, {"..", "_."}, {".hidden", "_hidden"},
        {"a\tb\x7f", "a_b_"}, {"日本/株", "日本_株"}, {"A.B", "A.B"},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(tradefilename(name), safe) << name;
    }
}

}  // namespace
}  // namespace qarn::analysis
