// Stage 10's words beside the fundamentals, through the program's term chain: the trade
// the simulator follows, the mode words, the real-time item values, the ranking position in
// the loaded rows and in a stored file of a day (with the context's cache of stored
// files), and the function codes and markers.

#include "formula/terms/term_chain.h"
#include "platform/numbers.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/indicator_series.h"
#include "support/temp_folder.h"

#include "term_outcomes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace qarn::formula {
namespace {

using testing::fails;
using testing::failskeeping;
using testing::untouched;

constexpr std::int32_t chartcode = 1301;

// A table of three stocks: the chart stock ranked r in item k of list s at 10 s + k, the
// others elsewhere; 1500 stocks, 800, 500 and 200 in the three markets.
RankingTable rankingtable(std::int16_t shift = 0)
{
    RankingTable table;
    table.stockcount = 1500;
    table.marketcounts = {800, 500, 200};
    RankingStock chart;
    for (std::size_t s = 0; s < 4; ++s) {
        for (std::size_t k = 0; k < 7; ++k) {
            chart.ranks[s][k] = static_cast<std::int16_t>(10 * s + k + 1 + shift);
        }
    }
    chart.ranks[0][6] = 1;  // the top stock of item 7
    RankingStock other;
    other.ranks[0].fill(999);
    table.rows = {{1001, other}, {chartcode, chart}, {9999, other}};
    return table;
}

// Loaded rows, and stored files by the date of their analysis, counting the reads.
class FakeRankingReader : public RankingReader {
public:
    const RankingTable* loadedrows() override { return loaded ? &*loaded : nullptr; }
    std::optional<std::filesystem::path> storedfileofdate(platform::DateTime date) override
    {
        auto found = stored.find(date);
        return found == stored.end() ? std::nullopt : std::optional(found->second);
    }
    RankingFileRead readstoredfile(const std::filesystem::path& path) override
    {
        ++reads[path];
        if (path.filename() == "qarnm009.rnk") {
            return {std::nullopt, path.string() + "のランキングファイルは以前のバージョンで作成されたランキングファイルのため使用できません。"};
        }
        return {rankingtable(100), {}};
    }

    std::optional<RankingTable> loaded = rankingtable();
    std::map<platform::DateTime, std::filesystem::path> stored;
    std::map<std::filesystem::path, int> reads;
};

class TradeRankingWordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        tests::loaddaily(tests::closebars({480, 490, 500}));
        store::currentstockcode = chartcode;
        store::currentlistingcode = 1;
        installrankingreader(&reader);
    }
    void TearDown() override
    {
        installrankingreader(nullptr);
        store::resetpricetables();
        store::resetsystemtables();
    }

    TermOutcome lookup(std::string_view term)
    {
        std::int32_t barOffset = 0;
        return programtermchain().lookup(term, barOffset, context);
    }

    void expectall(std::initializer_list<testing::TermCase> cases) { testing::expectterms(context, cases); }

    // A stored file for the day before the newest, on disk so that it has a time.
    std::filesystem::path storedfile(const std::string& name)
    {
        const auto path = folder / name;
        qarn::testing::writeBytes(path, "rows");
        reader.stored[store::dailybars[2].date] = path;
        return path;
    }

    FakeRankingReader reader;
    qarn::testing::TempFolder folder;
    EvaluationContext context;
};

TEST_F(TradeRankingWordsTest, TheSimulatorsTradeAndTheModes)
{
    expectall({
        {"買い値(0)", failskeeping},  // none set yet: the 0 fails
        {"売り日付", failskeeping},
        {"株価分析シミュレーションモード(0)", 0},
        {"トレードメインチャート分足(0)", 0},
    });
    FormulaInputs& in = context.inputs;
    in.lastbuyprice = 512;
    in.lastbuydate = 45000;
    in.lastsellprice = 530.5f;
    in.lastselldate = 45010;
    in.replayclockon = true;
    in.trademainchartminutes = 3;
    expectall({
        {"買い値(0)", 512},
        {"買い値", 512},  // the bare word reads as (0)
        {"買い値(abc)", 512},
        {"買い日付(0)", 45000},
        {"売り値(0)", 530.5},
        {"売り日付(0)", 45010},
        {"株価分析シミュレーションモード(0)", 1},
        {"トレードメインチャート分足(0)", 3},
        {"買い値(0,0)", failskeeping},
        {"週間買い値(0)", untouched},  // no weekly or monthly spelling
    });
}

TEST_F(TradeRankingWordsTest, RealTimeItemValues)
{
    context.inputs.realtimeitemvalues.front() = 1.5;
    context.inputs.realtimeitemvalues.back() = -999;
    expectall({
        {"リアルタイム分析項目値(1)", 1.5},
        {"リアルタイム分析項目値(1000)", -999},  // a value whatever it is
        {"リアルタイム分析項目値(2)", 0},
        {"リアルタイム分析項目値(0)", failskeeping},
        {"リアルタイム分析項目値(1001)", failskeeping},
        {"リアルタイム分析項目値(abc)", failskeeping},  // reads as 0
        {"リアルタイム分析項目値(40000)", fails},
        {"リアルタイム分析項目値(1,2)", failskeeping},
    });
}

TEST_F(TradeRankingWordsTest, RankInTheLoadedRows)
{
    expectall({
        {"ランキング順位(1,0,1)", 1},
        {"ランキング順位(3,0,1)", 3},
        {"ランキング順位(7,0,2)", 1500},  // the top stock counted from the bottom
        {"ランキング順位(1,0,2)", 1500},
        {"ランキング順位(2,0,2)", 1499},
        {"ランキング順位(2,0.0,1.00)", 2},  // scope and order are numbers
        {"ランキング順位(2,0,0)", 1499},
        {"ランキング順位(2,1,1)", 12},    // listing code 1
        {"ランキング順位(2,-3,2)", 789},  // any scope but 0: the market, 800 - 12 + 1
        {"週間ランキング順位(2,1,1)", 12},
        {"月間ランキング順位(1,0,1)", 1},
        {"ランキング順位(8,0,1)", fails},
        {"ランキング順位(0,0,1)", fails},
        {"ランキング順位(1.0,0,1)", fails},  // the item is compared as text
        {"ランキング順位(01,0,1)", fails},
        {"ランキング順位(+1,0,1)", fails},
        {"ランキング順位(1,0)", failskeeping},
        {"ランキング順位(1,0,1,0,0)", failskeeping},
    });
    store::currentlistingcode = 2;
    expectall({{"ランキング順位(2,1,1)", 22}, {"ランキング順位(2,1,2)", 479}});
    store::currentlistingcode = 5;
    expectall({{"ランキング順位(2,1,1)", 32}, {"ランキング順位(2,1,2)", 169}});
}

// The chart stock must have a row: a neighbour's rank is never reported.
TEST_F(TradeRankingWordsTest, NoRowsOrNoRowOfTheChartStockFails)
{
    store::currentstockcode = 1302;
    expectall({{"ランキング順位(1,0,1)", fails}});
    store::currentstockcode = chartcode;
    reader.loaded->rows.clear();
    expectall({{"ランキング順位(1,0,1)", fails}});
    reader.loaded.reset();
    expectall({{"ランキング順位(1,0,1)", fails}});
    installrankingreader(nullptr);
    expectall({{"ランキング順位(1,0,1)", fails}});
}

TEST_F(TradeRankingWordsTest, RankInTheStoredFileOfADay)
{
    expectall({{"ランキング順位(1,0,1,-1)", fails}});  // no file of that date
    const auto path = storedfile("qarnm001.rnk");
    expectall({
        {"ランキング順位(1,0,1,-1)", 101},
        {"ランキング順位(1,0,1,0)", fails},  // none for the newest day
        {"ランキング順位(1,0,1,-3)", fails},  // before the first day
        {"ランキング順位(1,0,1,1)", fails},   // past the newest
        {"ランキング順位(1,0,1,40000)", fails},
        {"ランキング順位(1,0,1)", 1},  // the loaded rows are left alone
        {"月間ランキング順位(1,0,2,-1)", 1400},
    });
    expectall({{"ランキング順位(1,0,1,0)", 101, -1}});  // the bar offset moves the day too
    EXPECT_EQ(reader.reads[path], 1);  // read once for every term
    // A file changed on disk is read again.
    std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) + std::chrono::seconds(5));
    expectall({{"ランキング順位(1,0,1,-1)", 101}});
    EXPECT_EQ(reader.reads[path], 2);
    EXPECT_EQ(context.warning, "");
}

// A refused file fails its terms; its warning is recorded once, never shown in a box.
TEST_F(TradeRankingWordsTest, ARefusedStoredFileFailsWithItsWarningOnce)
{
    const auto path = storedfile("qarnm009.rnk");
    expectall({{"ランキング順位(1,0,1,-1)", fails}});
    EXPECT_EQ(context.warning, path.string() + "のランキングファイルは以前のバージョンで作成されたランキングファイルのため使用できません。");
    context.warning.clear();
    expectall({{"ランキング順位(1,0,1,-1)", fails}});
    EXPECT_EQ(context.warning, "");
    EXPECT_EQ(reader.reads[path], 1);
}

TEST_F(TradeRankingWordsTest, FunctionCodesAndMarkers)
{
    expectall({
        {"Ａｂｓ(0)", 1},
        {"Ｓｑｒ(0)", 10},
        {"Ｔａｎ(abc)", 11},
        {"Ｓｑｒ(0,0)", failskeeping},
        {"Ｍａｘ(0)", static_cast<double>(0.1f)},
        {"Ｍａｘ(5)", 5000 + static_cast<double>(0.1f)},
        {"Ｍｉｎ(-3)", -(3000 + static_cast<double>(0.2f))},
        {"週間Ａｂｓ(0)", untouched},
    });
    EXPECT_EQ(lookup("Ｍｉｎ(-3)").marker, platform::moneyFromDouble(-3000.2));
    context.inputs.rankingseriesmode = 1;  // a weekly ranking run prefixes every term
    expectall({{"Ａｂｓ(0)", untouched}, {"ランキング順位(1,0,1)", 1}});
}

}  // namespace
}  // namespace qarn::formula
