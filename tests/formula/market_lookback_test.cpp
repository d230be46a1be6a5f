#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formula/condition.h"
#include "formula/formula_lookback.h"
#include "formula/ranking_reader.h"
#include "formula/terms/term_chain.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/market_pass.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/market_store.h"
#include "support/screening_words.h"

namespace qarn::formula {
namespace {

using qarn::testing::screeningchain;

std::optional<store::Lookback> lookbackof(std::string_view text, TermChain& chain = screeningchain())
{
    EvaluationContext context(chain);
    return conditionlookback(preparecondition(text, context), chain);
}

struct LookbackCase {
    const char* condition;
    std::optional<store::Lookback> expected;
};

void expectlookbacks(std::span<const LookbackCase> cases, TermChain& chain)
{
    for (const LookbackCase& c : cases) {
        SCOPED_TRACE(c.condition);
        const auto lookback = lookbackof(c.condition, chain);
        ASSERT_EQ(lookback.has_value(), c.expected.has_value());
        if (lookback) {
            EXPECT_EQ(lookback->daily, c.expected->daily);
            EXPECT_EQ(lookback->weekly, c.expected->weekly);
            EXPECT_EQ(lookback->monthly, c.expected->monthly);
            EXPECT_EQ(lookback->margin, c.expected->margin);
            EXPECT_EQ(lookback->second, c.expected->second);
            EXPECT_EQ(lookback->minutes, c.expected->minutes);
        }
    }
}

TEST(FormulaLookback, EachTermSaysHowFarBackItReads)
{
    const LookbackCase cases[] = {
        {"終値(0)>100", store::Lookback{.daily = 1}},
        {"終値>終値(-9)", store::Lookback{.daily = 10}},
        {"終値(0)>移動平均(25,-3)", store::Lookback{.daily = 28}},
        {"週間終値(-2)>週間移動平均(13,0)", store::Lookback{.weekly = 13}},
        {"月間終値(-5)>0", store::Lookback{.monthly = 6}},
        {"終値(0)>移動平均(25,0)or月間終値(0)>週間終値(-1)", store::Lookback{25, 2, 1}},
        {"未知の語(3)>1", store::Lookback{}},
        {"有効日数(0)>100", std::nullopt},
        {"終値(tcurrentday)>0", std::nullopt},
        {"終値(analysisdate1)>0", std::nullopt},
    };
    expectlookbacks(cases, screeningchain());
}

// The company's records, the ranking rows and the function codes read no bars; a value over
// a day's close reads that daily bar in every spelling, and a ranking file of a day the
// date of its daily bar. The margin words read the margin rows besides their bars.
TEST(FormulaLookback, TheCompanyAndRankingWordsSayWhichDayTheyRead)
{
    const LookbackCase cases[] = {
        {"時価総額(-3)>1000", store::Lookback{.daily = 4}},
        {"週間売り残(-2)>0or月間終値(0)>0", store::Lookback{.weekly = 3, .monthly = 1, .margin = true}},
        {"月間買い残(0)>週間売り残最大値(4,0)", store::Lookback{.weekly = 4, .monthly = 1, .margin = true}},
        {"週間株価収益率(0)<15or月間配当利回り(-9)>3", store::Lookback{.daily = 10}},
        {"第二銘柄純資産倍率(-2)<1", store::Lookback{.daily = 3, .second = true}},
        {"純資産倍率(-1.5)<1", store::Lookback{.daily = 3}},  // reads the day rounded to -2
        {"銘柄ランク(0)>0and一株利益(0)>10and決算月(0)=3and連結売上高(-2)>0and予想経常利益(1)>0"
         "and四季報浮動株(0)>0andリアルタイム分析項目値(3)>0", store::Lookback{}},
        {"Ａｂｓ(-50)>0", store::Lookback{}},
        {"ランキング順位(1,0,1)<10", store::Lookback{.daily = 1}},  // the loaded rows: no day back
        {"ランキング順位(1,0,1,-7)<10", store::Lookback{.daily = 8}},
        {"株価収益率(tcurrentday)<15", std::nullopt},
    };
    expectlookbacks(cases, programtermchain());
}

// The regressions of the second stock on the stock read n + m bars of both up to their
// offset; every second-stock word reads the second stock's bars besides its own days.
TEST(FormulaLookback, TheSecondStocksWordsSayTheyReadItsBarsToo)
{
    const LookbackCase cases[] = {
        {"α値(25,10,0)>0", store::Lookback{.daily = 35, .second = true}},
        {"β値(25,100,-3)<1andγ値(10,20,0)>0.5", store::Lookback{.daily = 128, .second = true}},
        {"週間α値(13,26,0)>0", store::Lookback{.weekly = 39, .second = true}},
        {"月間γ値(6,12,-1)<0.5", store::Lookback{.monthly = 19, .second = true}},
        {"第二銘柄終値(-4)>第二銘柄移動平均(25,0)", store::Lookback{.daily = 25, .second = true}},
        {"さや(-1)>0", store::Lookback{.daily = 2, .second = true}},
        {"日付(-1)>0", store::Lookback{.daily = 2}},
        {"α値(25,tcurrentday,0)>0", std::nullopt},
    };
    expectlookbacks(cases, programtermchain());
}

// The minute words count packed bars back from the newest, one reach per series (base, Ｘ,
// Ｙ, ２); a word that does not say, or a clock-time argument, makes the whole view needed.
TEST(FormulaLookback, TheMinuteWordsSayHowManyPackedBarsBackTheyRead)
{
    const LookbackCase cases[] = {
        {"分足終値(0)>100", store::Lookback{.minutes = {1, 0, 0, 0}}},
        {"分足終値(-12)>分足始値Ｘ(-2)", store::Lookback{.minutes = {13, 3, 0, 0}}},
        {"分足前分足比Ｙ(-4)>0", store::Lookback{.minutes = {0, 0, 6, 0}}},
        {"分足移動平均(25,-3)>分足移動平均２(5,0,0)", store::Lookback{.minutes = {28, 0, 0, 5}}},
        {"分足ＲＳＩ(14,0)<30and分足出来高合計Ｘ(4,-1.5)>0", store::Lookback{.minutes = {15, 6, 0, 0}}},
        {"分足移動平均乖離率Ｙ(20,0)>1or終値(-1)>0", store::Lookback{.daily = 2, .minutes = {0, 0, 20, 0}}},
        {"分足移動平均接触率(5,0)>0", std::nullopt},
        {"分足終値(buyselltime)>0", std::nullopt},
    };
    expectlookbacks(cases, programtermchain());
}

TEST(FormulaLookback, TheSimulatorsTradeWordsReadNoBars)
{
    EvaluationContext context(programtermchain());
    const auto lookback =
        conditionlookback(preparecondition("終値(0)<買い値(0)*0.9or売り日付(0)>0", context), programtermchain());
    ASSERT_TRUE(lookback);
    EXPECT_EQ(lookback->daily, 1);
    EXPECT_EQ(lookback->weekly, 0);
    EXPECT_EQ(lookback->monthly, 0);
}

// What a condition gives for one stock: whether it held and the values of its sides.
struct Outcome {
    bool held;
    std::vector<double> values;
    bool operator==(const Outcome&) const = default;
};

class MarketLookbackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        settings::barsshown = 240;
        settings::bunkatsu_auto_check = 1;
    }

    void TearDown() override { installrankingreader(nullptr); }

    std::vector<Outcome> screen(std::string_view text, platform::DateTime asof,
                                std::optional<store::Lookback> lookback, TermChain& chain,
                                std::optional<int> secondslot = std::nullopt)
    {
        EvaluationContext context(chain);
        PreparedCondition condition = preparecondition(text, context);
        store::MarketPass pass(asof, lookback, secondslot);
        std::vector<Outcome> outcomes;
        for (int s = 1; s <= store.stockcount(); ++s) {
            pass.load(store::currentstockselect(store.code(s)));
            Outcome outcome{conditionevaluate(condition, context), {}};
            for (const auto& group : condition.groups) {
                for (const ConditionItem& item : group) {
                    for (const ConditionSide& side : item.sides) {
                        std::int32_t offset = 0;
                        outcome.values.push_back(formulaevaluate(side.formula, offset, context));
                    }
                }
            }
            outcomes.push_back(outcome);
        }
        return outcomes;
    }

    // Each condition over the market as of the newest day and a day far back: the loads
    // its look-back asks for give what the whole history gives, and it picks some stocks.
    // With a second stock, that stock is loaded as a run loads it (over the whole history)
    // and its slot given to the pass, which must put its series back at its end.
    void expectlimitedloadsmatch(std::span<const char* const> conditions, TermChain& chain,
                                 std::optional<std::int32_t> secondcode = std::nullopt)
    {
        for (const platform::DateTime asof : {store.date(1111), store.date(640)}) {
            std::optional<int> second;
            if (secondcode) {
                second = store::secondstockselect(*secondcode);
                store::dailypriceloadsecond(*second, asof);
            }
            const store::BarTable loaded = store::secondbars;
            for (const char* text : conditions) {
                SCOPED_TRACE(text);
                const std::vector<Outcome> whole = screen(text, asof, std::nullopt, chain);
                const std::vector<Outcome> limited = screen(text, asof, lookbackof(text, chain), chain, second);
                EXPECT_EQ(limited, whole);
                const auto hits = std::count_if(whole.begin(), whole.end(), [](const Outcome& o) { return o.held; });
                EXPECT_GT(hits, 0);
                EXPECT_LT(hits, static_cast<long>(whole.size()));
                ASSERT_EQ(store::secondbars.size(), loaded.size());
                EXPECT_TRUE(loaded.empty() || store::secondbars[loaded.size()].close == loaded[loaded.size()].close);
            }
        }
    }

    qarn::testing::TempFolder folder;
    qarn::testing::StoreBuilder store{folder};
};

// The second stock is loaded as a run loads it, over the whole history; a pass given its
// slot lines its series up with each stock's days, and puts them back at its end.
TEST_F(MarketLookbackTest, TheSecondStockLinedUpWithEachStocksDaysGivesTheWholeHistorysValues)
{
    qarn::testing::marketstore(store, 80, 1111);
    store.open();
    const char* const conditions[] = {
        "α値(25,100,0)>0",
        "β値(10,30,-2)>1orγ値(25,40,0)<0.3",
        "週間β値(5,20,0)>1or月間α値(3,12,-1)>0",
        "第二銘柄終値(-3)<終値(0)and第二銘柄移動平均(25,-2)>0",
        "さや(0)>さや平均値(20,-1)",
    };
    for (const char* text : conditions) {
        const auto lookback = lookbackof(text, programtermchain());
        EXPECT_TRUE(lookback && lookback->second) << text;
    }
    expectlimitedloadsmatch(conditions, programtermchain(), store.code(3));
    // Without the second stock's slot the pass cannot line it up: it loads every day.
    store::MarketPass pass(store.date(1111), store::Lookback{.daily = 10, .second = true});
    pass.load(store::currentstockselect(store.code(5)));
    EXPECT_EQ(pass.firstday(), 1);
}

TEST_F(MarketLookbackTest, LoadsLimitedToTheLookBackGiveTheWholeHistorysHitsAndValues)
{
    qarn::testing::marketstore(store, 80, 1111);
    store.open();
    const char* const conditions[] = {
        "終値(0)>移動平均(25,0)",
        "移動平均(25,0)>移動平均(75,-1)and出来高(0)>出来高平均(25,0)*1.5",
        "週間終値(0)>週間移動平均(13,0)or月間終値(0)<月間終値(-11)",
        "終値(0)>終値(-199)and週間終値(-3)>0",
        "有効日数(0)>600",
    };
    expectlimitedloadsmatch(conditions, screeningchain());
}

// A stored ranking file for every date, each ranking the market's stocks in an order of
// its own.
class DailyRankingFiles : public RankingReader {
public:
    explicit DailyRankingFiles(const qarn::testing::StoreBuilder& store) : store_(store) {}

    const RankingTable* loadedrows() override { return nullptr; }
    std::optional<std::filesystem::path> storedfileofdate(platform::DateTime date) override
    {
        return std::to_string(static_cast<std::int64_t>(date));
    }
    RankingFileRead readstoredfile(const std::filesystem::path& path) override
    {
        const std::int64_t day = std::stoll(path.string());
        RankingTable table;
        table.stockcount = store_.stockcount();
        for (int s = 1; s <= store_.stockcount(); ++s) {
            RankingStock stock;
            stock.ranks[0][0] = static_cast<std::int16_t>(1 + (s * 37 + day) % store_.stockcount());
            table.rows.emplace_back(store_.code(s), stock);
        }
        return {table, {}};
    }

private:
    const qarn::testing::StoreBuilder& store_;
};

// The words over a day's close and the ranking file of a day read that far back and no
// further; the records read no bars at all.
TEST_F(MarketLookbackTest, CompanyAndRankingWordsGiveTheWholeHistorysHitsAndValuesFromTheirDays)
{
    qarn::testing::marketstore(store, 80, 1111);
    store.open();
    qarn::testing::marketfinance(store);
    DailyRankingFiles rankings(store);
    installrankingreader(&rankings);
    const char* const conditions[] = {
        "株価収益率(0)<15and時価総額(-30)>20000",
        "配当利回り(-20)>1or週間純資産倍率(-40)<1",
        "ランキング順位(1,0,1,-12)<=20and決算月(0)<=6",
        "一株配当(0)>50or予想売上高(0)>0",
    };
    expectlimitedloadsmatch(conditions, programtermchain());
}

}  // namespace
}  // namespace qarn::formula
