// Walking the whole market of 4,000 stocks x 5,000 days (the store of
// tests/support/market_store.h, from the page cache, one thread): every stock's whole
// history through the market pass (with and without its weeks and months), the days a
// five-condition screening reads, and that screening through the formula engine with its
// load; the days the ranking's regressions read (α値, β値, γ値 with their second stock),
// which a run holding them loaded over the whole history before. Beside each its floor, measured in
// the same run: read() of the same block files into one buffer.

#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <vector>

#include "plain_io.h"
#include "formula/condition.h"
#include "formula/formula_lookback.h"
#include "formula/prepare.h"
#include "formula/terms/term_chain.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/daily_loader.h"
#include "store/market_pass.h"
#include "store/price_tables.h"
#include "store/stock_master.h"
#include "store/system_tables.h"
#include "store/stock_lookup.h"
#include "support/market_store.h"
#include "support/screening_words.h"

namespace {

using namespace qarn;

constexpr int stockcount = 4000;
constexpr int daycount = 5000;

// Built once for every benchmark of the program.
testing::StoreBuilder& marketstore()
{
    static testing::TempFolder folder;
    static testing::StoreBuilder store = [] {
        testing::StoreBuilder built(folder);
        testing::marketstore(built, stockcount, daycount);
        return built;
    }();
    static bool opened = [] {
        settings::barsshown = 240;
        settings::bunkatsu_auto_check = 1;
        store.open();
        return true;
    }();
    benchmark::DoNotOptimize(opened);
    return store;
}

// read() of block files first .. last into one buffer; the bytes read.
std::int64_t readfiles(int first, int last)
{
    std::vector<std::string> paths;
    for (int f = first; f <= last; ++f) {
        paths.push_back(store::dailyblockpath(f));
    }
    return bench::readplain(paths);
}

// The block files a pass with the look-back reads: from the file of its first day on.
int firstfileof(const store::MarketPass& pass)
{
    return store::masterheader.firstblockfile + (pass.firstday() - 1) / store::daysperblock;
}

// Each stock's master row and data slot, looked up once.
const std::vector<std::pair<int, int>>& stockrows()
{
    static const std::vector<std::pair<int, int>> rows = [] {
        const testing::StoreBuilder& store = marketstore();
        std::vector<std::pair<int, int>> found;
        for (int s = 1; s <= store.stockcount(); ++s) {
            const int slot = store::currentstockselect(store.code(s));
            found.emplace_back(store::currentstockindex, slot);
        }
        return found;
    }();
    return rows;
}

void walk(store::MarketPass& pass)
{
    for (auto [row, slot] : stockrows()) {
        store::currentstockindex = row;
        pass.load(slot);
    }
}

void BM_MarketPassWholeHistory(benchmark::State& state)
{
    const testing::StoreBuilder& store = marketstore();
    for (auto _ : state) {
        store::MarketPass pass(store.date(daycount));
        walk(pass);
    }
    benchmark::DoNotOptimize(store::monthlycount);
}
BENCHMARK(BM_MarketPassWholeHistory)->Unit(benchmark::kMillisecond);

// Every day of every stock without weeks and months, as a whole-history run that reads
// only the daily series loads it.
void BM_MarketPassWholeHistoryDays(benchmark::State& state)
{
    const testing::StoreBuilder& store = marketstore();
    for (auto _ : state) {
        store::MarketPass pass(store.date(daycount), store::Lookback{.daily = daycount});
        walk(pass);
    }
    benchmark::DoNotOptimize(store::newestdayindex);
}
BENCHMARK(BM_MarketPassWholeHistoryDays)->Unit(benchmark::kMillisecond);

void BM_ReadAllBlockFilesFloor(benchmark::State& state)
{
    marketstore();
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = readfiles(store::masterheader.firstblockfile, store::masterheader.lastblockfile);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_ReadAllBlockFilesFloor)->Unit(benchmark::kMillisecond);

// The look-back of the screening below: 200 days, 13 weeks.
constexpr store::Lookback screeninglookback{.daily = 200, .weekly = 13};

void BM_MarketPassScreeningDays(benchmark::State& state)
{
    const testing::StoreBuilder& store = marketstore();
    for (auto _ : state) {
        store::MarketPass pass(store.date(daycount), screeninglookback);
        walk(pass);
    }
    benchmark::DoNotOptimize(store::newestdayindex);
}
BENCHMARK(BM_MarketPassScreeningDays)->Unit(benchmark::kMillisecond);

// The floor of a pass: read() of the block files it reads, from the file of its first day.
void readpassfiles(benchmark::State& state, store::MarketPass& pass)
{
    pass.load(stockrows()[1].second);
    const int first = firstfileof(pass);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = readfiles(first, store::masterheader.lastblockfile);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files"] = store::masterheader.lastblockfile - first + 1;
}

void BM_ReadScreeningFilesFloor(benchmark::State& state)
{
    const testing::StoreBuilder& store = marketstore();
    store::MarketPass pass(store.date(daycount), screeninglookback);
    readpassfiles(state, pass);
}
BENCHMARK(BM_ReadScreeningFilesFloor)->Unit(benchmark::kMillisecond);

// The look-back of the ranking's default regressions α値, β値 and γ値 (25, 100, 0): 125 days
// of every stock and of the second stock (the index), which the pass lines up with each.
std::optional<store::Lookback> regressionlookback()
{
    formula::EvaluationContext context(formula::programtermchain());
    return formula::formulalookback(formula::prepareformula("α値(25,100,0)+β値(25,100,0)+γ値(25,100,0)", context),
                                    formula::programtermchain());
}

int secondstockload(const testing::StoreBuilder& store)
{
    const int slot = store::secondstockselect(1001);
    store::dailypriceloadsecond(slot, store.date(daycount));
    return slot;
}

void BM_MarketPassRegressionDays(benchmark::State& state)
{
    const testing::StoreBuilder& store = marketstore();
    const int second = secondstockload(store);
    const std::optional<store::Lookback> lookback = regressionlookback();
    for (auto _ : state) {
        store::MarketPass pass(store.date(daycount), lookback, second);
        walk(pass);
    }
    state.counters["days"] = lookback ? lookback->daily : 0;
}
BENCHMARK(BM_MarketPassRegressionDays)->Unit(benchmark::kMillisecond);

void BM_ReadRegressionFilesFloor(benchmark::State& state)
{
    const testing::StoreBuilder& store = marketstore();
    const int second = secondstockload(store);
    store::MarketPass pass(store.date(daycount), regressionlookback(), second);
    readpassfiles(state, pass);
}
BENCHMARK(BM_ReadRegressionFilesFloor)->Unit(benchmark::kMillisecond);

constexpr const char* screeningconditions[] = {
    "終値(0)>移動平均(25,0)",
    "移動平均(25,0)>移動平均(75,0)",
    "出来高(0)>出来高平均(25,0)*1.5",
    "週間終値(0)>週間移動平均(13,0)",
    "終値(0)>終値(-199)",
};

void BM_FiveConditionScreening(benchmark::State& state)
{
    const testing::StoreBuilder& store = marketstore();
    formula::EvaluationContext context(testing::screeningchain());
    std::vector<formula::PreparedCondition> conditions;
    std::optional<store::Lookback> lookback = store::Lookback{};
    for (const char* text : screeningconditions) {
        conditions.push_back(formula::preparecondition(text, context));
        lookback = formula::widest(lookback, formula::conditionlookback(conditions.back(), testing::screeningchain()));
    }
    int hits = 0;
    for (auto _ : state) {
        store::MarketPass pass(store.date(daycount), lookback);
        hits = 0;
        for (auto [row, slot] : stockrows()) {
            store::currentstockindex = row;
            pass.load(slot);
            bool all = true;
            for (formula::PreparedCondition& condition : conditions) {
                all = formula::conditionevaluate(condition, context) && all;
            }
            hits += all ? 1 : 0;
        }
    }
    state.counters["hits"] = hits;
    state.counters["lookback_days"] = lookback ? lookback->daily : -1;
}
BENCHMARK(BM_FiveConditionScreening)->Unit(benchmark::kMillisecond);

}  // namespace
