// The whole-market runs that can evaluate a margin word (the ranking, the screening and the
// simulator) give each stock the values its own margin rows give when it is loaded alone
// as the chart stock. The store's stock s holds the sell balance 100 s + w and the buy
// balance 200 s + w in week w, so a word reading another stock's rows gives another value.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/ranking_items.h"
#include "analysis/ranking/ranking_run.h"
#include "analysis/simulation/simulation_run.h"
#include "common/number_helpers.h"
#include "formula/condition.h"
#include "formula/prepare.h"
#include "screening_fixture.h"
#include "settings/ini_sections.h"
#include "store/daily_loader.h"
#include "store/stock_lookup.h"
#include "trades/trade_state.h"

namespace qarn::analysis {
namespace {

// Buy minus sell is 100 s in every week: stocks 5 to 8 hold it (stock 9 is deleted).
constexpr const char* margincondition = "週間買い残(0)-週間売り残(0)>450and月間売り残(-1)>0";

// Fixture that holds the reference side of the comparison. loadalone makes one stock the chart
// stock, and evaluatealone and holdingalone evaluate against that stock's rows. Whatever a
// whole-market run produces is then held against these values. Loading changes the globally
// selected stock, so the helpers leave the last stock they visited selected.
class MarketMarginRuns : public ScreeningTest {
protected:
    void SetUp() override
    {
        ScreeningTest::SetUp();
        store.marginweeks(60);
        open();
        store::marginvalid = -1;
        asof = store.date(250);
    }

    /// The stock loaded alone as the chart stock as of the run's date.
    void loadalone(int s)
    {
        store::currentstockselect(store.code(s));
        store::dailypriceload(store.slot(s), asof);
    }

    // The stock is loaded before the formula is prepared, and each call has its own context, so
    // nothing prepared for one stock is carried over to the next.
    double evaluatealone(int s, const std::string& text)
    {
        loadalone(s);
        formula::EvaluationContext context;
        std::int32_t offset = 0;
        return formula::evaluateprepared(formula::prepareformula(text, context), offset, context);
    }

    // The condition is prepared again after every load, because the prepared form and its context
    // belong to the stock loaded at that moment. Stock 9, the deleted one, is left out of the
    // reference.
    std::set<std::int32_t> holdingalone(const std::string& text)
    {
        std::set<std::int32_t> holding;
        for (int s = 1; s <= 8; ++s) {
            loadalone(s);
            formula::EvaluationContext context;
            formula::PreparedCondition condition = formula::preparecondition(text, context);
            if (formula::conditionevaluate(condition, context)) {
                holding.insert(store.code(s));
            }
        }
        return holding;
    }

    platform::DateTime asof = 0;
};

TEST_F(MarketMarginRuns, TheRankingTheScreeningAndTheSimulatorReadEachStocksOwnMarginRows)
{
    // The bound of 450 lies between stock 4, whose difference is 400, and stock 5 with 500, so
    // margin rows taken from a neighbouring stock would move the edge of the set. The assertion
    // stops the test here if the reference itself is off, since the screening and the simulator
    // are both measured against it.
    const std::set<std::int32_t> expected = holdingalone(margincondition);
    ASSERT_EQ(expected, (std::set<std::int32_t>{1305, 1306, 1307, 1308}));

    {
        SCOPED_TRACE("ranking");
        settings::settingsfolder = store.folder();
        std::filesystem::create_directories(store.folder() + "rank");
        (void)settings::rankinginiload();
        settings::correlation_meigaracode = 1001;
        settings::AnalysisSystemFirstFile = 1;
        const std::string items[] = {"週間売り残(0)", "月間買い残(-1)", "週間売り残最大値(3,0)"};
        // Items 1 to 3 take the margin formulas and items 4 to 7 are emptied. This comes after
        // rankinginiload, so that loading the settings cannot replace the formulas. The items are
        // handed out as const, hence the cast to write into them.
        for (int k = 1; k <= 7; ++k) {
            const_cast<std::string&>(rankingitem(k).formula) = k <= 3 ? items[k - 1] : "";
        }
        rankingwindow window;
        const std::string day = platform::formatDate(asof);
        // The callback holds day by reference, so day must stay alive until the run has ended.
        window.analysisday = [&day] { return day; };
        ASSERT_TRUE(rankanalysisrun(window));
        // All rows are collected before the first evaluatealone call, which selects and loads
        // other stocks.
        std::map<std::int32_t, rankingrecord> rows;
        for (int s = 1; s <= 9; ++s) {
            rankingfileload(currentrankingfile);
            rows[store.code(s)] = rankingvaluesget(store.code(s));
        }
        // The deleted stock 9 is compared too. Item k stands at index k of the record's values but
        // at k - 1 in the local array.
        for (int s = 1; s <= 9; ++s) {
            for (int k = 1; k <= 3; ++k) {
                EXPECT_DOUBLE_EQ(rows[store.code(s)].values[static_cast<std::size_t>(k)], evaluatealone(s, items[k - 1]))
                    << "stock " << s << " item " << k;
            }
        }
    }
    {
        SCOPED_TRACE("screening");
        const screeningresult result = screeningrun(condition("m", margincondition, asof), "", 1, view);
        ASSERT_TRUE(result.ran);
        // The hits may be spread over several result files. A set joins them, and comparing sets
        // fails on a missing stock as well as on one too many.
        std::set<std::int32_t> hits;
        for (const auto& entry : std::filesystem::directory_iterator(results())) {
            if (entry.path().filename().string().starts_with("k")) {
                const std::set<std::int32_t> listed = codes(entry.path().string());
                hits.insert(listed.begin(), listed.end());
            }
        }
        EXPECT_EQ(hits, expected);
    }
    {
        SCOPED_TRACE("simulator");
        // Trade state, fee tables and tax settings are shared globals, so they are set afresh here
        // and every run below works with the same ones.
        trades::resettradestate();
        store::feetables.reset(1);
        store::feetableheader = {1, 1};
        settings::taxsettings = {};
        std::filesystem::create_directory(store.folder() + "simulation");
        auto& s = settings::simulationsettings;
        s.sim_option = 0;
        s.sim_buy_analysis = margincondition;
        // The sale condition reads only the closing price, so the margin rows decide nothing but
        // the buying.
        s.sim_sale_analysis = "終値(0)>0";
        s.sim_start_date = store.date(200);
        s.sim_end_date = asof;
        s.sim_meigaracode2 = 1001;
        s.sim_analysis_option = 1;
        // Runs the simulator for one code or code prefix, with a new run state each time, and
        // returns the result file's lines below its first two.
        const auto traded = [&](const std::string& prefix) {
            settings::simulationsettings.sim_meigaracode = prefix;
            simulationrunstate state;
            simulationwindowload(state);
            class : public SimulationView {
                void status(const std::string&) override {}
            } quiet;
            EXPECT_TRUE(simulationrun(state, 0, quiet));
            std::vector<std::string> lines = common::textfilelines(store.folder() + "simulation/シミュレーション結果.txt");
            // The size is checked first because begin() + 2 would be past the end of a shorter
            // list.
            return lines.size() < 2 ? std::vector<std::string>{} : std::vector<std::string>(lines.begin() + 2, lines.end());
        };
        std::vector<std::string> alone;
        for (int stock = 2; stock <= 8; ++stock) {
            const std::vector<std::string> lines = traded(std::to_string(store.code(stock)));
            // A stock must trade exactly when it is in the reference set: stock 4 gives no line,
            // stock 5 at least one.
            EXPECT_EQ(lines.empty(), !expected.contains(store.code(stock))) << stock;
            alone.insert(alone.end(), lines.begin(), lines.end());
        }
        // The prefix 130 covers these stocks in a single run, whose lines must equal the single
        // runs joined in code order. A stock that used rows left over from the one before it would
        // add, drop or change a line.
        EXPECT_EQ(traded("130"), alone);
    }
}

}  // namespace
}  // namespace qarn::analysis
