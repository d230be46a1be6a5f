// One term through the term chain, a million times each, prepared (as a screening evaluates
// its compiled operands for every stock) and through the text lookup: a word that stage 1
// answers, a word that runs to the end of the chain, and a word with a named argument.
// Beside them their floors: the built-in's own work (reading the close) and an empty loop.

#include <benchmark/benchmark.h>

#include "formula/terms/term_chain.h"
#include "formula/terms/term_word_lists.h"
#include "indicators/series.h"
#include "store/price_tables.h"

namespace {

using namespace qarn;
using namespace qarn::formula;

constexpr int barCount = 1000;

double closeword(TermCall& call)
{
    return indicators::dailyseries().close(static_cast<long long>(call.offset16(1)) + store::newestdayindex);
}

TermChain& benchchain()
{
    static TermChain chain = [] {
        TermChain words;
        addprogramwords(words);
        words.addwords(TermStage::formulatermvalue, {{"試験終値", {1}, &closeword}});
        return words;
    }();
    return chain;
}

void loadbars()
{
    store::dailybars.reset(barCount);
    for (int i = 1; i <= barCount; ++i) {
        store::dailybars[i] = {40000.0 + i, 100, 110, 90, 100.0F + static_cast<float>(i), 1000};
    }
    store::newestdayindex = barCount;
}

void lookupText(benchmark::State& state, const char* term)
{
    loadbars();
    EvaluationContext context(benchchain());
    context.inputs.simulationmarkdaily[0] = barCount - 20;
    for (auto _ : state) {
        std::int32_t barOffset = 0;
        benchmark::DoNotOptimize(benchchain().lookup(term, barOffset, context));
    }
}

void lookupPrepared(benchmark::State& state, const char* term)
{
    loadbars();
    EvaluationContext context(benchchain());
    context.inputs.simulationmarkdaily[0] = barCount - 20;
    auto prepared = benchchain().prepare(term, context);
    for (auto _ : state) {
        std::int32_t barOffset = 0;
        benchmark::DoNotOptimize(benchchain().lookup(*prepared, term, barOffset, context));
    }
}

// Floor of the stage-1 and named-argument terms: the built-in's own read of the close.
void floorCloseRead(benchmark::State& state)
{
    loadbars();
    std::int32_t offset = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(offset);
        benchmark::DoNotOptimize(indicators::dailyseries().close(offset + store::newestdayindex));
    }
}

// Floor of the term that no stage knows: nothing but the loop.
void floorEmptyLoop(benchmark::State& state)
{
    double value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
    }
}

constexpr int runs = 1000000;

BENCHMARK(floorCloseRead)->Iterations(runs);
BENCHMARK_CAPTURE(lookupPrepared, stage1, "試験終値(0)")->Iterations(runs);
BENCHMARK_CAPTURE(lookupText, stage1, "試験終値(0)")->Iterations(runs);
BENCHMARK_CAPTURE(lookupPrepared, namedArgument, "試験終値(simulationbuy1)")->Iterations(runs);
BENCHMARK_CAPTURE(lookupText, namedArgument, "試験終値(simulationbuy1)")->Iterations(runs);
BENCHMARK(floorEmptyLoop)->Iterations(runs);
BENCHMARK_CAPTURE(lookupPrepared, endOfChain, "未知語(25,0)")->Iterations(runs);
BENCHMARK_CAPTURE(lookupText, endOfChain, "未知語(25,0)")->Iterations(runs);

}  // namespace
