// The run's trades as one account: the order by exit date, drawdown, streaks and flat
// period, and the all-stock trade list with its evaluation by period, byte for byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/simulation/all_trades.h"
#include "platform/encoding.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

/// Exit day i (from 1) of the cases: 2024-01-01 + 7 i.
platform::DateTime exitday(int i) { return platform::dateSerial(2024, 1, 1) + 7 * i; }

// Builds a closed trade for one code. Only the code, exit date and profit vary between the cases.
// The profit is set freely and does not follow from the two prices, so a test can shape the equity
// curve as it likes.
simulationtrade closed(std::int32_t code, platform::DateTime exitdate, float profit)
{
    simulationtrade trade;
    trade.code = code;
    // The name is padded to eight characters, and the expected list further down shows that the
    // blanks stay in the file.
    trade.name = "ABC     ";
    trade.entrydate = exitdate - 3;
    trade.entryprice = 1000 * platform::moneyScale;
    trade.exitdate = exitdate;
    trade.exitprice = 1010 * platform::moneyScale;
    trade.shares = 100;
    trade.profit = profit;
    return trade;
}

class AllTradesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The result files go below this subfolder, which has to exist before alltradesput runs;
        // the last test removes it to force a failure.
        std::filesystem::create_directory(folder / "simulation");
        simulationrunreset(state);
    }

    std::string app() const { return folder.path().string() + "/"; }
    // Decodes the file from code page 932, so the expected text can stand in the tests as plain
    // UTF-8 literals.
    std::string written(const char* file) const
    {
        return platform::utf8FromCp932(testing::readBytes(folder.path() / std::filesystem::path(file)));
    }

    testing::TempFolder folder;
    simulationrunstate state;
};

// One profit series with the account figures it must give. flatstart and flatend count exits from
// 1 and are turned into dates by exitday.
struct AccountCase {
    const char* name;
    std::vector<float> profits;
    double maxdrawdown;
    std::int32_t maxwinstreak;
    std::int32_t maxlossstreak;
    int flatstart;  // exit day numbers
    int flatend;
    std::int32_t flatdays;
};

TEST_F(AllTradesTest, AccountFiguresFollowTheEquityCurve)
{
    // In the first case the equity runs 10, 5, 2, 22, 20: the peak of 10 falls to 2, a drawdown of
    // 8, and is passed at exit 4, three weeks or 21 days after exit 1. A flat period still open at
    // the end gives -999, but 0 when the peak is the very first exit.
    const AccountCase cases[] = {
        {"recovered drawdown", {10, -5, -3, 20, -2}, 8, 1, 2, 1, 4, 21},
        {"drawdown never made up", {10, 5, -8}, 8, 2, 1, 2, 3, -999},
        {"drawdown from the first exit", {10, -5}, 5, 1, 1, 1, 2, 0},
        {"no losing trade", {10, 5, 7}, 0, 3, 0, 1, 3, 0},
        {"a draw between wins keeps the streak", {10, 0, 5, -1}, 1, 2, 1, 3, 4, -999},
    };
    for (const AccountCase& c : cases) {
        // SetUp runs once for the whole test, so the trades of the previous case have to be
        // cleared here.
        simulationrunreset(state);
        for (std::size_t i = 0; i < c.profits.size(); ++i) {
            state.tradelist.push_back(closed(1001, exitday(static_cast<int>(i) + 1), c.profits[i]));
        }
        ASSERT_TRUE(alltradesput(state, app())) << c.name;
        EXPECT_EQ(state.maxdrawdown, static_cast<platform::Money>(c.maxdrawdown * platform::moneyScale)) << c.name;
        EXPECT_EQ(state.maxwinstreak, c.maxwinstreak) << c.name;
        EXPECT_EQ(state.maxlossstreak, c.maxlossstreak) << c.name;
        EXPECT_EQ(state.flatstartdate, exitday(c.flatstart)) << c.name;
        EXPECT_EQ(state.flatenddate, exitday(c.flatend)) << c.name;
        EXPECT_EQ(state.flatdays, c.flatdays) << c.name;
    }
}

TEST_F(AllTradesTest, EquityAndItsPeakAreTheSumsOfTheProfits)
{
    // The exit day is worked out before the trade is appended, so the first trade gets day 1. The
    // profits are exact as floats, which allows comparing the sums for equality.
    for (const float profit : {10.5F, -5.0F, 20.0F, -2.0F}) {
        state.tradelist.push_back(closed(1001, exitday(static_cast<int>(state.tradecount()) + 1), profit));
    }
    ASSERT_TRUE(alltradesput(state, app()));
    // 10.5 - 5 + 20 - 2 = 23.5, held as 235000 in units of 1/10000. The peak of 25.5 is reached at
    // the third exit, and the closing loss has set the win streak back to 0.
    EXPECT_EQ(state.equity, 235000);
    EXPECT_EQ(state.equitypeak, 255000);
    EXPECT_EQ(state.peakdate, exitday(3));
    EXPECT_EQ(state.winstreak, 0);
    EXPECT_EQ(state.lossstreak, 1);
}

TEST_F(AllTradesTest, WritesTheTradesByExitDateWithTheirRunningTotal)
{
    // Appended as they closed per stock; the two trades closing on day 2 come in the order
    // the heap sort leaves them (the later appended first).
    state.tradelist.push_back(closed(1001, exitday(2), 12345678));
    state.tradelist.push_back(closed(1002, exitday(2), -0.5F));
    state.tradelist.push_back(closed(1003, exitday(1), 100));
    // Trades count from index 1, so this is the third one appended, code 1003, which the list
    // shows first because it closed earliest.
    state.tradelist[3].entryprice = 5235000;  // 523.5
    ASSERT_TRUE(alltradesput(state, app()));
    // The total adds the unrounded profit: 99.5 + 12345678 = 12345777.5, although the profit
    // column shows only 1.234568E+07. The evaluation starts from that shown value, 12345680, and
    // so reaches 12345780 with the 100 of the other win.
    EXPECT_EQ(written(alltradesfile),
              "新規売買日付,返済売買日付,銘柄コード,銘柄名,新規売買株価,返済売買株価,売買株数,損益,総損益\r\n"
              "2024/01/05,2024/01/08,1003,ABC     ,523.5,1010,100,100,100\r\n"
              "2024/01/12,2024/01/15,1002,ABC     ,1000,1010,100,-0.5,99.5\r\n"
              "2024/01/12,2024/01/15,1001,ABC     ,1000,1010,100,1.234568E+07,12345777.5\r\n");
    // The evaluation reads the profits as the list writes them (seven digits).
    EXPECT_EQ(written(allperiodsfile),
              "日付,勝ちトレード数,負けトレード数,分けトレード数,売買回数,勝率,利益,損失,損益,プロフィットファクター,"
              "勝ちトレードの平均利益,負けトレードの平均損失,ペイオフレシオ\r\n"
              "2024年01月,2,1,0,3,66.67,12345780,-0.5,12345779.5,24691560,6172890,-0.5,12345780\r\n"
              "2024年,2,1,0,3,66.67,12345780,-0.5,12345779.5,24691560,6172890,-0.5,12345780\r\n"
              "全期間,2,1,0,3,66.67,12345780,-0.5,12345779.5,24691560,6172890,-0.5,12345780\r\n");
}

TEST_F(AllTradesTest, NoTradeWritesNothingAndKeepsTheDates)
{
    testing::writeBytes(folder / alltradesfile, "old");
    // A leftover figure must go even when there is no trade, while the list already on disk stays
    // as it was.
    state.maxdrawdown = 7;
    ASSERT_TRUE(alltradesput(state, app()));
    EXPECT_EQ(testing::readBytes(folder / alltradesfile), "old");
    EXPECT_FALSE(std::filesystem::exists(folder / allperiodsfile));
    EXPECT_EQ(state.maxdrawdown, 0);
    EXPECT_EQ(state.drawdownstartdate, platform::dateSerial(1900, 1, 1));
}

TEST_F(AllTradesTest, AFileThatCannotBeWrittenFailsNamingIt)
{
    // remove() deletes a directory only when it is empty, which holds here because SetUp has just
    // created it.
    std::filesystem::remove(folder / "simulation");
    state.tradelist.push_back(closed(1001, exitday(1), 10));
    const auto result = alltradesput(state, app());
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason().find("シミュレーション全銘柄の損益データ.csv"), std::string::npos);
}

}  // namespace
}  // namespace qarn::analysis
