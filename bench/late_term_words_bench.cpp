// The words of the last term stages, a million times each through the program's chain,
// prepared (as a screening evaluates its compiled operands for every stock): a fundamental
// word against a day's close, an analysis-result word of stage 7 and a three-argument
// ranking word over a reader of 4,000 rows.

#include <benchmark/benchmark.h>

#include "formula/ranking_reader.h"
#include "formula/terms/term_chain.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace {

using namespace qarn;
using namespace qarn::formula;

constexpr int barCount = 1000;
constexpr int rankedStocks = 4000;

void loadchartstock()
{
    store::dailybars.reset(barCount);
    for (int i = 1; i <= barCount; ++i) {
        store::dailybars[i] = {40000.0 + i, 100, 110, 90, 100.0F + static_cast<float>(i), 1000};
    }
    store::newestdayindex = barCount;
    store::currentfinance = {2000000, 10, 25, 250, 40, 8, 3, 3, 100};
    store::currentfinancefound = true;
    store::currentstockcode = 1000 + rankedStocks / 2;
    store::currentlistingcode = 2;
}

// The loaded rows of 4,000 stocks, codes 1000 on.
class BenchRankingReader : public RankingReader {
public:
    BenchRankingReader()
    {
        table_.stockcount = rankedStocks;
        table_.marketcounts = {2000, 1500, 500};
        for (int i = 0; i < rankedStocks; ++i) {
            RankingStock stock;
            stock.ranks[2].fill(static_cast<std::int16_t>(i % 1500 + 1));
            table_.rows.emplace_back(1000 + i, stock);
        }
    }
    const RankingTable* loadedrows() override { return &table_; }
    std::optional<std::filesystem::path> storedfileofdate(platform::DateTime) override { return std::nullopt; }
    RankingFileRead readstoredfile(const std::filesystem::path&) override { return {}; }

private:
    RankingTable table_;
};

void lookupPrepared(benchmark::State& state, const char* term)
{
    loadchartstock();
    BenchRankingReader reader;
    installrankingreader(&reader);
    EvaluationContext context;
    context.inputs.analysisresultlists[2].resultcount = 2;
    context.inputs.analysisresultlists[2].resulttimes = {45000.6, 45000.4};
    context.inputs.analysisresultlists[2].resultinvalidated = {0, 0};
    auto prepared = programtermchain().prepare(term, context);
    std::int32_t offset = 0;
    if (programtermchain().lookup(*prepared, term, offset, context).kind != TermOutcome::Kind::Value) {
        state.SkipWithError("the term has no value");
    }
    for (auto _ : state) {
        std::int32_t barOffset = 0;
        benchmark::DoNotOptimize(programtermchain().lookup(*prepared, term, barOffset, context));
    }
    installrankingreader(nullptr);
}

constexpr int runs = 1000000;

BENCHMARK_CAPTURE(lookupPrepared, fundamental, "時価総額(-1)")->Iterations(runs);
BENCHMARK_CAPTURE(lookupPrepared, analysisResult, "分足分析結果３(-1,0)")->Iterations(runs);
BENCHMARK_CAPTURE(lookupPrepared, ranking, "ランキング順位(3,1,2)")->Iterations(runs);

}  // namespace
