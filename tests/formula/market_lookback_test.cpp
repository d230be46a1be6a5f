#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "formula/condition.h"
#include "formula/lookback.h"
#include "formula/terms/term_chain.h"
#include "settings/settings.h"
#include "store/market_pass.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/market_store.h"
#include "support/screening_words.h"

namespace qarn::formula {
namespace {

using testing::screeningchain;

std::optional<store::Lookback> lookbackof(std::string_view text)
{
    EvaluationContext context(screeningchain());
    return conditionlookback(preparecondition(text, context), screeningchain());
}

TEST(FormulaLookback, EachTermSaysHowFarBackItReads)
{
    struct Case {
        const char* condition;
        std::optional<store::Lookback> expected;
    };
    const Case cases[] = {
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
    for (const Case& c : cases) {
        SCOPED_TRACE(c.condition);
        const auto lookback = lookbackof(c.condition);
        ASSERT_EQ(lookback.has_value(), c.expected.has_value());
        if (lookback) {
            EXPECT_EQ(lookback->daily, c.expected->daily);
            EXPECT_EQ(lookback->weekly, c.expected->weekly);
            EXPECT_EQ(lookback->monthly, c.expected->monthly);
        }
    }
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

    std::vector<Outcome> screen(std::string_view text, platform::DateTime asof,
                                std::optional<store::Lookback> lookback)
    {
        EvaluationContext context(screeningchain());
        PreparedCondition condition = preparecondition(text, context);
        store::MarketPass pass(asof, lookback);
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

    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
};

TEST_F(MarketLookbackTest, LoadsLimitedToTheLookBackGiveTheWholeHistorysHitsAndValues)
{
    testing::marketstore(store, 80, 1111);
    store.open();
    const char* const conditions[] = {
        "終値(0)>移動平均(25,0)",
        "移動平均(25,0)>移動平均(75,-1)and出来高(0)>出来高平均(25,0)*1.5",
        "週間終値(0)>週間移動平均(13,0)or月間終値(0)<月間終値(-11)",
        "終値(0)>終値(-199)and週間終値(-3)>0",
        "有効日数(0)>600",
    };
    for (const platform::DateTime asof : {store.date(1111), store.date(640)}) {
        for (const char* text : conditions) {
            SCOPED_TRACE(text);
            const std::vector<Outcome> whole = screen(text, asof, std::nullopt);
            const std::vector<Outcome> limited = screen(text, asof, lookbackof(text));
            EXPECT_EQ(limited, whole);
            const auto hits = std::count_if(whole.begin(), whole.end(), [](const Outcome& o) { return o.held; });
            EXPECT_GT(hits, 0);
            EXPECT_LT(hits, static_cast<long>(whole.size()));
        }
    }
}

}  // namespace
}  // namespace qarn::formula
