// The simulator's run over a store-builder store: the index 1001 and stocks 1302 and 1303,
// 20 trading days; stock s closes at 1000 + 10 d on day d and opens 5 yen lower. The fee
// table charges nothing, so that the trades can be followed by hand.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "analysis/simulation/all_trades.h"
#include "analysis/simulation/simulation_run.h"
#include "analysis/simulation/simulation_sweep.h"
#include "chart/chart_state.h"
#include "chart/markers.h"
#include "common/number_helpers.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/folder_rewrite.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"
#include "trades/trade_state.h"

namespace qarn::analysis {
namespace {

class RecordingSimulationView : public SimulationView {
public:
    void status(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

class SimulationRunTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        trades::resettradestate();
        store.stocks(3).days(20);
        store.prices([](int, int d) {
            const float close = 1000 + 10.0F * static_cast<float>(d);
            return testing::StoredDay{close - 5, close + 20, close - 20, close, 100};
        });
        store.open();
        store::feetables.reset(1);
        store::feetableheader = {1, 1};
        settings::taxsettings = {};
        settings::appfolder = app.path().string() + "/";
        std::filesystem::create_directory(app / "simulation");
        clock.set(store.date(20) + 1);
        auto& s = settings::simulationsettings;
        s.sim_option = 0;
        s.sim_buy_analysis = "終値(0)>1050";
        s.sim_sale_analysis = "終値(0)>1100";
        s.sim_start_date = store.date(1);
        s.sim_end_date = store.date(20);
        s.sim_meigaracode2 = 1001;
        s.sim_analysis_option = 1;
        s.sim_meigaracode = "1302";
        simulationwindowload(state);
    }

    /// The stock lines of the result list.
    std::vector<std::string> resultlines()
    {
        std::vector<std::string> lines;
        const auto path = app.path() / "simulation" / std::filesystem::path("シミュレーション結果.txt");
        for (const std::string& line : common::textfilelines(path)) {
            lines.push_back(platform::utf8FromCp932(line));
        }
        return lines.size() < 2 ? lines : std::vector<std::string>(lines.begin() + 2, lines.end());
    }

    std::string d(int day) const { return platform::formatDate(store.date(day)); }

    testing::TempFolder data;
    testing::StoreBuilder store{data};
    testing::TempFolder app;
    platform::FixedClock clock{0};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
    RecordingSimulationView view;
    simulationrunstate state;
};

TEST_F(SimulationRunTest, LongTradesFillAtTheNextOpen)
{
    ASSERT_TRUE(simulationrun(state, 0, view));
    // The buy signal of day 6 fills on day 7, the sell signal of day 11 on day 12; from
    // then on each day's signal fills on the next, which tests the other side. The buy
    // signal on the newest day 20 leaves the stock open without a record.
    EXPECT_EQ(resultlines(), (std::vector<std::string>{"1302,銘柄2,1," + d(7) + "," + d(12) + "," + d(13) + "," +
                                                       d(14) + "," + d(15) + "," + d(16) + "," + d(17) + "," +
                                                       d(18) + "," + d(19) + "," + d(20)}));
    EXPECT_EQ(state.tradelist[1].entryprice, 1065 * platform::moneyScale);
    EXPECT_TRUE(state.positionopen);
    EXPECT_EQ(view.texts.front(), "売買シミュレーション中の銘柄：銘柄2（1302）");
    EXPECT_EQ(store::currentstockindex, store::stockmasterrow(1302));
    // The daily chart marks the trades from the result list.
    chart::simulationsignalload(1302);
    ASSERT_EQ(chart::chartstate.simulationsignalcount, 10);
    EXPECT_EQ(chart::chartstate.simulationsignals[1].date, store.date(7));
    EXPECT_EQ(chart::chartstate.simulationsignals[1].kind, 1);
    EXPECT_EQ(chart::chartstate.simulationsignals[2].kind, 2);
}

// The index gets the price-range tables of the trade file the run wrote for it, each
// trade's closing day counted.
TEST_F(SimulationRunTest, TheIndexsRangeReportCountsTheTradesOfItsTradeFile)
{
    settings::simulationsettings.sim_meigaracode = "1001";
    ASSERT_TRUE(simulationrun(state, 0, view));
    std::vector<std::string> report;
    for (const auto& entry : std::filesystem::directory_iterator(app / "simulation")) {
        if (entry.path().filename().string().ends_with("(1001)の値幅確率.csv")) {
            for (const std::string& line : common::textfilelines(entry.path())) {
                report.push_back(platform::utf8FromCp932(line));
            }
        }
    }
    ASSERT_GT(report.size(), 4U);
    EXPECT_EQ(report[1], "****************  始値と高値の値幅率  ****************");
    // The bars open 5 below their close and rise 25 above their open: bands 0 to 20 hold
    // every trade, 30 none.
    EXPECT_EQ(std::vector<std::string>(report.begin() + 3, report.begin() + 6),
              (std::vector<std::string>{"   0円以上の値幅になる確率,100", "  10円以上の値幅になる確率,100",
                                        "  20円以上の値幅になる確率,100"}));
    EXPECT_EQ(report[6], "");
}

TEST_F(SimulationRunTest, APeriodThatStartsLaterLoadsOnlyTheDaysItReads)
{
    // Two stocks, so that the market pass reads them.
    settings::simulationsettings.sim_meigaracode = "13";
    settings::simulationsettings.sim_start_date = store.date(10);
    ASSERT_TRUE(simulationrun(state, 0, view));
    const std::string trades = "," + d(11) + "," + d(12) + "," + d(13) + "," + d(14) + "," + d(15) + "," + d(16) +
                               "," + d(17) + "," + d(18) + "," + d(19) + "," + d(20);
    EXPECT_EQ(resultlines(), (std::vector<std::string>{"1302,銘柄2,1" + trades, "1303,銘柄3,1" + trades}));
    EXPECT_LT(store::dailybars.size(), 20U) << "the days before the period's reach are not loaded";
}

TEST_F(SimulationRunTest, TheSecondStockReadsTheSameDaysAsEachStockOfTheMarketPass)
{
    // The index closes as every stock does, so that its close stands for the stock's own.
    auto& s = settings::simulationsettings;
    s.sim_sale_analysis = "第二銘柄終値(0)>1100";
    s.sim_start_date = store.date(10);
    ASSERT_TRUE(simulationrun(state, 0, view));
    const std::vector<std::string> alone = resultlines();
    ASSERT_EQ(alone.size(), 1U);
    s.sim_meigaracode = "13";
    ASSERT_TRUE(simulationrun(state, 0, view));
    ASSERT_LT(store::dailybars.size(), 20U) << "the market pass reads the newest days alone";
    EXPECT_EQ(resultlines().front(), alone.front());
}

TEST_F(SimulationRunTest, FillsAtTheCloseTestTheExitOnTheSameDay)
{
    settings::simulationsettings.sim_sale_analysis = "終値(0)>0";
    state.fillatclose = true;
    state.exitatclose = true;
    settings::simulationsettings.sim_end_date = store.date(8);
    ASSERT_TRUE(simulationrun(state, 0, view));
    EXPECT_EQ(resultlines(), (std::vector<std::string>{"1302,銘柄2,1," + d(6) + "," + d(6) + "," + d(7) + "," +
                                                       d(7) + "," + d(8) + "," + d(8)}));
    EXPECT_EQ(state.tradelist[1].entryprice, 1060 * platform::moneyScale);
    EXPECT_EQ(state.tradelist[1].exitprice, 1060 * platform::moneyScale);
}

TEST_F(SimulationRunTest, ShortTradesWithASecondAnalysisAndTheNotRule)
{
    auto& s = settings::simulationsettings;
    s.sim_option = 1;
    s.sim_sale_analysis = "終値(0)>1050";
    s.sim_sale_analysis2 = "終値(0)>1080";
    // The buy-back waits for 1150, but a close above 1120 gives the position up.
    s.sim_buy_analysis = "終値(0)>1150 Not 終値(0)>1120";
    ASSERT_TRUE(simulationrun(state, 0, view));
    // Day 6 arms the second analysis, day 9 sells short (filled on day 10), and on day 13
    // the Not part drops the position without a record. Days 14 and 15 sell again (filled
    // on day 16), day 16 buys back (filled on day 17); days 17 to 19 repeat it.
    EXPECT_EQ(resultlines(), (std::vector<std::string>{"1302,銘柄2,2," + d(16) + "," + d(17) + "," + d(19) + "," +
                                                       d(20)}));
}

/// The result line of stock 1302 for long trades filled on the given days.
std::string longline(const testing::StoreBuilder& store, std::initializer_list<int> days)
{
    std::string line = "1302,銘柄2,1";
    for (int day : days) {
        line += "," + platform::formatDate(store.date(day));
    }
    return line;
}

TEST_F(SimulationRunTest, SecondAndThirdAnalysesMustHoldOnLaterDays)
{
    struct StageCase {
        const char* name;
        std::array<std::string, 3> buy;
        std::array<std::string, 3> sell;
        std::initializer_list<int> fills;
    };
    // Day d closes at 1000 + 10 d; every signal fills at the next day's open.
    const StageCase cases[] = {
        // Day 6 arms the second buy analysis, day 9 the third, day 11 buys (day 12).
        {"buy 1-2-3", {"終値(0)>1050", "終値(0)>1080", "終値(0)>1100"}, {"終値(0)>1150", "", ""}, {12, 17}},
        // The sell side climbs its stages after the buy of day 7; the second round reaches
        // its third sell analysis only on the newest day, which records nothing.
        {"sell 1-2-3", {"終値(0)>1050", "", ""}, {"終値(0)>1080", "終値(0)>1100", "終値(0)>1150"}, {7, 17}},
        // A third analysis without a second is never reached.
        {"third alone", {"終値(0)>1050", "", "終値(0)>1190"}, {"終値(0)>1150", "", ""}, {7, 17, 18, 19}},
        // The second analysis waits for day 16, however long it takes.
        {"waiting second", {"終値(0)>1050", "終値(0)>1150", ""}, {"終値(0)>0", "", ""}, {17, 18}},
        // Its part after Not gives the waiting stage up (from day 11), so the stages
        // alternate until days 16 and 17 hold in turn.
        {"second given up",
         {"終値(0)>1050", "終値(0)>1150 Not 終値(0)>1100", ""},
         {"終値(0)>0", "", ""},
         {18, 19}},
    };
    auto& s = settings::simulationsettings;
    for (const StageCase& c : cases) {
        s.sim_buy_analysis = c.buy[0];
        s.sim_buy_analysis2 = c.buy[1];
        s.sim_buy_analysis3 = c.buy[2];
        s.sim_sale_analysis = c.sell[0];
        s.sim_sale_analysis2 = c.sell[1];
        s.sim_sale_analysis3 = c.sell[2];
        ASSERT_TRUE(simulationrun(state, 0, view)) << c.name;
        EXPECT_EQ(resultlines(), std::vector<std::string>{longline(store, c.fills)}) << c.name;
    }
}

TEST_F(SimulationRunTest, LaterAnalysesReadTheBarsOfTheDayTheFirstHeldInEachSeries)
{
    // The first buy analysis holds on day 6 (Thursday 2024-01-11); the second compares the
    // close with the open of day 6's bar in the daily, weekly and monthly series: the open
    // of day 6 (1055), of Monday day 3 (1025) and of the month's first day (1005).
    struct MarkCase {
        const char* second;
        std::initializer_list<int> fills;
    };
    const MarkCase cases[] = {
        {"終値(0) >= 始値(simulationbuy1) + 100", {17, 20}},
        {"終値(0) >= 週間始値(wsimulationbuy1) + 100", {14, 20}},
        {"終値(0) >= 月間始値(msimulationbuy1) + 100", {12, 20}},
    };
    auto& s = settings::simulationsettings;
    s.sim_sale_analysis = "終値(0)>1180";
    for (const MarkCase& c : cases) {
        s.sim_buy_analysis2 = c.second;
        ASSERT_TRUE(simulationrun(state, 0, view)) << c.second;
        EXPECT_EQ(resultlines(), std::vector<std::string>{longline(store, c.fills)}) << c.second;
    }
}

TEST_F(SimulationRunTest, TheTargetDayFileLimitsEntriesToFiveDaysAfterEachDate)
{
    struct TargetCase {
        const char* name;
        std::string file;
        std::string buy;
        std::string sell;
        std::vector<std::string> lines;
    };
    // Day 6 is Thursday 2024/01/11, day 7 Friday 01/12, day 10 Wednesday 01/17.
    const TargetCase cases[] = {
        {"window of day 7", "yyyy/mm/dd\r\n2024/01/12\r\n", "終値(0)>1050", "終値(0)>0",
         {longline(store, {8, 9, 10, 11})}},
        {"the fifth calendar day counts", "2024/01/12\r\n", "終値(0)>1090", "終値(0)>0", {longline(store, {11, 12})}},
        {"the sixth does not", "2024/01/11\r\n", "終値(0)>1090", "終値(0)>0", {}},
        {"exits are not limited", "2024/01/11\r\n", "終値(0)>1050", "終値(0)>1150", {longline(store, {7, 17})}},
        {"no date in the file", "2024.01.12\r\n", "終値(0)>1050", "終値(0)>1150",
         {longline(store, {7, 17, 18, 19})}},
    };
    for (const TargetCase& c : cases) {
        std::ofstream(app / targetdaysfile, std::ios::binary) << c.file;
        settings::simulationsettings.sim_buy_analysis = c.buy;
        settings::simulationsettings.sim_sale_analysis = c.sell;
        ASSERT_TRUE(simulationrun(state, 0, view)) << c.name;
        EXPECT_EQ(resultlines(), c.lines) << c.name;
    }
}

/// Every file under a folder and its bytes.
std::map<std::string, std::string> filesunder(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[std::filesystem::relative(entry.path(), folder).string()] = *platform::readFileBytes(entry.path());
        }
    }
    return files;
}

TEST_F(SimulationRunTest, ASecondRunWritesTheSameFilesByteForByte)
{
    // An index and two stocks, a loss cut at the close and a two-value sweep: the reports,
    // result lists, trade files, period evaluations, range tables, all-stock files and summary.
    auto& s = settings::simulationsettings;
    s.sim_meigaracode = "1";
    s.sim_sale_analysis = "買い値 * 1.02 < 終値(0)";
    state.exitatclose = true;
    state.sweepmode = true;
    state.sweepvalues = {"1", "2", "1"};
    ASSERT_TRUE(simulationsweep(state, 0, view));
    platform::FolderRewrite::oldfolderswait();  // nothing but the results beside them
    const auto first = filesunder(app.path());
    for (const char* name : {"simulation/qarnsim1.ver", "simulation/シミュレーション結果2.txt",
                             "simulation/銘柄2(1302)の損益データ1.csv", "simulation/銘柄3(1303)の期間別評価2.csv",
                             alltradesfile, allperiodsfile, summaryfile}) {
        EXPECT_TRUE(first.contains(name)) << name;
    }
    for (const auto& [name, bytes] : first) {
        std::filesystem::remove(app / name);
    }
    ASSERT_TRUE(simulationsweep(state, 0, view));
    platform::FolderRewrite::oldfolderswait();
    EXPECT_EQ(filesunder(app.path()), first);
}

TEST_F(SimulationRunTest, ARunStoppedBeforeItsEndLeavesTheResultsOfTheRunBefore)
{
    settings::simulationsettings.sim_meigaracode = "13";
    ASSERT_TRUE(simulationrun(state, 0, view));
    const auto before = filesunder(app / "simulation");
    // Another rule, its run killed once every file is written but not yet in place.
    settings::simulationsettings.sim_sale_analysis = "終値(0)>1150";
    const pid_t child = ::fork();
    if (child == 0) {
        platform::FolderRewrite::beforestep = [](platform::FolderRewrite::Step step) {
            if (step == platform::FolderRewrite::Step::swap) {
                ::kill(::getpid(), SIGKILL);
            }
        };
        ::_exit(simulationrun(state, 0, view).ok() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(filesunder(app / "simulation"), before);
    // The next run clears what the killed one left and puts its own results in place.
    ASSERT_TRUE(simulationrun(state, 0, view));
    EXPECT_NE(filesunder(app / "simulation"), before);
    EXPECT_FALSE(std::filesystem::exists(app / ".simulation.rewrite"));
}

TEST_F(SimulationRunTest, MarketRunAndCodePrefixSelectTheStocks)
{
    auto& s = settings::simulationsettings;
    s.sim_sale_analysis = "終値(0)>1150";
    s.sim_meigaracode = "13";
    ASSERT_TRUE(simulationrun(state, 0, view));
    EXPECT_EQ(resultlines().size(), 2U);
    s.sim_analysis_option = 0;
    s.sim_jyoujyou = 0;
    state.includeindices = false;
    ASSERT_TRUE(simulationrun(state, 0, view));
    EXPECT_EQ(resultlines().size(), 2U);
    state.includeindices = true;
    ASSERT_TRUE(simulationrun(state, 0, view));
    EXPECT_EQ(resultlines().size(), 3U);
    s.sim_jyoujyou = 9;
    ASSERT_TRUE(simulationrun(state, 0, view));
    EXPECT_TRUE(resultlines().empty());
}

TEST_F(SimulationRunTest, MoneyBuyingLessThanAUnitGivesNoSignal)
{
    ASSERT_TRUE(simulationrun(state, 1000, view));
    // 1000 yen buys no share of a stock that closes above 1000.
    EXPECT_TRUE(resultlines().empty());
}

// 500,000 yen buys 400 shares of a stock traded by 100 (closing near 1070), where the 1000
// shares of a stock without a financial-data record would be out of reach.
TEST_F(SimulationRunTest, TheMoneyBuysWholeUnitsOfTheStocksFinancialRecord)
{
    store::financetable.push_back({1302, {0, 0, 0, 0, 0, 0, 0, 3, 100}});
    store::financecount = 1;
    ASSERT_TRUE(simulationrun(state, 500000, view));
    ASSERT_FALSE(resultlines().empty());
    EXPECT_EQ(state.tradelist[1].shares, 400);
}

TEST_F(SimulationRunTest, AMisspeltWordTradesNothingAndIsNamedOnceAfterTheRun)
{
    settings::simulationsettings.sim_buy_analysis = "終植(0)<1";
    simulationwindowload(state);
    ASSERT_TRUE(simulationrun(state, 0, view));
    EXPECT_TRUE(resultlines().empty());
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "分析式の語「終植(0)」が見つかりません。");
}

TEST_F(SimulationRunTest, ASecondStockNotInTheMasterEndsTheRun)
{
    settings::simulationsettings.sim_meigaracode2 = 9999;
    const auto result = simulationrun(state, 0, view);
    EXPECT_FALSE(result);
    EXPECT_FALSE(std::filesystem::exists(app.path() / "simulation" / "qarnsim.ver"));
}


TEST_F(SimulationRunTest, AnExitAtTheCloseFillsAtTheLossCutPrice)
{
    // The sell condition names the buy price: its side's value is the exit price.
    settings::simulationsettings.sim_sale_analysis = "買い値 * 1.02 < 終値(0)";
    settings::simulationsettings.sim_end_date = store.date(10);
    state.exitatclose = true;
    ASSERT_TRUE(simulationrun(state, 0, view));
    ASSERT_EQ(state.tradecount(), 1);
    EXPECT_EQ(state.tradelist[1].entrydate, store.date(7));
    EXPECT_EQ(state.tradelist[1].exitdate, store.date(9));
    EXPECT_NEAR(platform::moneyToDouble(state.tradelist[1].exitprice), 1065 * 1.02, 0.001);
    EXPECT_EQ(state.losscutcount, 1);
}

/// The first field of every summary row.
std::vector<std::string> summaryparameters(const testing::TempFolder& app)
{
    std::vector<std::string> out;
    const auto lines = common::textfilelines(app.path() / std::filesystem::path(summaryfile));
    for (std::size_t k = 1; k < lines.size(); ++k) {
        out.push_back(lines[k].substr(0, lines[k].find(',')));
    }
    return out;
}

TEST_F(SimulationRunTest, ASweepRunsEveryValueAndWritesOneSummaryRowEach)
{
    struct SweepCase {
        std::array<std::string, 3> values;
        std::vector<std::string> run;
        std::int32_t after;
    };
    const SweepCase cases[] = {
        {{"5", "1", "-1"}, {"5", "4", "3", "2", "1"}, 0},
        {{"1.5", "3", "1"}, {"2", "3"}, 4},
        {{"2.5", "3", "1"}, {"2", "3"}, 4},
        {{"5", "1", "1"}, {}, 5},
        {{"5", "1", "0"}, {}, 5},
    };
    state.sweepmode = true;
    for (const SweepCase& c : cases) {
        state.sweepvalues = c.values;
        ASSERT_TRUE(simulationsweep(state, 0, view)) << c.values[0];
        EXPECT_EQ(summaryparameters(app), c.run) << c.values[0];
        EXPECT_EQ(simulationparameter, c.after) << c.values[0];
    }
    EXPECT_TRUE(std::filesystem::exists(app.path() / "simulation" / "qarnsim1.ver"));
    EXPECT_EQ(view.texts[0], "売買シミュレーション中の銘柄：銘柄2（1302）　　可変パラメタ：　5");
}

TEST_F(SimulationRunTest, ASweepThatWouldNotEndIsRefused)
{
    const std::array<std::string, 3> refused[] = {
        {"1", "10", "0"}, {"2147483647", "2147483647", "1"}, {"1", "x", "1"}, {"1", "3000000000", "1"}};
    state.sweepmode = true;
    for (const auto& values : refused) {
        state.sweepvalues = values;
        EXPECT_FALSE(simulationsweep(state, 0, view)) << values[1];
    }
    EXPECT_EQ(notifier.shown().size(), std::size(refused));
    EXPECT_TRUE(view.texts.empty());
}

}  // namespace
}  // namespace qarn::analysis
