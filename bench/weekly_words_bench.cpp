// The weekly words over the market of random_market.h gathered into weeks of five days
// (500 weeks a stock): each word evaluated at offset 0 for every stock, reported as the
// time per call; a five-condition weekly screening; and the weekly channel mode on a
// series without any break, which scans back to week 1.

#include <benchmark/benchmark.h>

#include "random_market.h"

#include "formula/condition.h"
#include "formula/prepare.h"
#include "settings/settings.h"

#include <utility>
#include <vector>

namespace {

using namespace qarn;
using bench::daycount;
using bench::market;
using bench::stockcount;

constexpr int weekcount = daycount / 5;

std::vector<store::BarTable>& weeks()
{
    static std::vector<store::BarTable> all = bench::periodmarket(5);
    return all;
}

/// Runs compute once per stock with that stock's days and weeks loaded, the stock before it
/// as the second stock; one margin row of zeros a week.
template <typename Compute>
void overmarket(benchmark::State& state, Compute compute)
{
    auto& days = market();
    auto& weekly = weeks();
    settings::sarafinitial = 0.02f;
    settings::sarafupcount = 0.01f;
    settings::sarafmax = 0.2f;
    store::newestdayindex = store::displayendindex = daycount;
    store::weeklycount = store::weeklydisplayendindex = weekcount;
    store::marginbars.reset(weekcount);
    for (auto _ : state) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(stockcount); ++i) {
            const std::size_t before = (i + stockcount - 1) % stockcount;
            std::swap(store::dailybars, days[i]);
            std::swap(store::weeklybars, weekly[i]);
            std::swap(store::secondweeklybars, weekly[before]);
            benchmark::DoNotOptimize(compute());
            std::swap(store::secondweeklybars, weekly[before]);
            std::swap(store::weeklybars, weekly[i]);
            std::swap(store::dailybars, days[i]);
        }
    }
    state.counters["per_call"] = benchmark::Counter(static_cast<double>(state.iterations()) * stockcount,
                                                    benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

const char* const wordterms[] = {
    "週間始値(0)", "週間高値(0)", "週間安値(0)", "週間終値(0)", "前週比(0)", "週間出来高(0)",
    "週間始値合計(13,0)", "週間高値合計(13,0)", "週間安値合計(13,0)", "週間終値合計(13,0)", "週間出来高合計(13,0)",
    "週間移動平均(13,0)", "週間移動平均乖離率(13,0)", "週間最高値(13,0)", "週間最高値出来高(13,0)", "週間最安値(13,0)",
    "週間最安値出来高(13,0)", "週間終値最高値(13,0)", "週間終値最安値(13,0)", "週間出来高最大値(13,0)",
    "週間出来高最小値(13,0)", "週間出来高合計最大値(4,13,0)", "週間出来高合計最小値(4,13,0)", "週間ＲＣＩ(13,0)",
    "週間ＲＳＩ(14,0)", "週間ＶＲ(13,0)", "週間％Ｋ(9,0)", "週間％Ｄ(9,3,0)", "週間かぎ足値(52,5,0,0)",
    "週間かぎ足転換数(52,5,0)", "週間基準値(26,0)", "週間転換値(9,0)", "週間先行スパン１(9,26,26,0)",
    "週間先行スパン２(52,26,0)", "週間遅行スパン(26,-25)", "週間売り残(0)", "週間買い残(0)", "週間売り残最大値(13,0)",
    "週間出来高比率(13,0)", "週間出来高比率合計(13,4,0)", "週間株価上昇週出来高合計(13,0)",
    "週間株価下降週出来高合計(13,0)", "週間株価上昇週上昇幅合計(13,0)", "週間株価下降週下降幅合計(13,0)",
    "週間株価上昇週数(13,0)", "週間株価下降週数(13,0)", "週間ボリンジャーバンド(13,2,0)", "週間最高値経過週数(13,0)",
    "週間最安値経過週数(13,0)", "週間ＭＡＣＤ(12,26,0)", "週間ＡＴＲ(13,0)", "週間ＰＤＩ(13,0)", "週間ＭＤＩ(13,0)",
    "週間ＡＤＸ(9,13,0)", "週間ＳＡＲ(0)", "週中平均株価(0)", "週間α値(13,9,0)", "週間β値(13,9,0)",
    "週間γ値(13,9,0)", "週間強エネルギー(13,0)", "週間弱エネルギー(13,0)", "週間強人気(13,0)", "週間弱人気(13,0)",
    "週間プラスエネルギー(13,0)", "週間マイナスエネルギー(13,0)", "週間チャネルモード(13,0)",
};

void Word(benchmark::State& state, const char* term)
{
    formula::EvaluationContext context;
    const formula::PreparedFormula word = formula::prepareformula(term, context);
    overmarket(state, [&] {
        std::int32_t offset = 0;
        return formula::evaluateprepared(word, offset, context);
    });
}

const bool wordsregistered = [] {
    for (const char* term : wordterms) {
        benchmark::RegisterBenchmark(term, Word, term)->Unit(benchmark::kMillisecond);
    }
    return true;
}();

void FiveConditionWeeklyScreening(benchmark::State& state)
{
    formula::EvaluationContext context;
    formula::PreparedCondition condition = formula::preparecondition(
        "週間終値(0) > 週間移動平均(13,0) AND 週間ＲＳＩ(14,0) < 70 AND 週間出来高合計(4,0) > 10000 AND "
        "週間チャネルモード(13,0) = 1 AND 週間ＭＡＣＤ(12,26,0) > 0",
        context);
    overmarket(state, [&] { return formula::conditionevaluate(condition, context); });
}
BENCHMARK(FiveConditionWeeklyScreening)->Unit(benchmark::kMillisecond);

/// 500 equal weeks: no close ever leaves the channel, so every call scans back to week 1.
void ChannelModeWithoutBreak(benchmark::State& state)
{
    store::weeklybars.reset(weekcount);
    for (int w = 1; w <= weekcount; ++w) {
        store::weeklybars[w] = {36000.0 + 7 * w, 100, 105, 95, 100, 1000};
    }
    store::weeklycount = weekcount;
    formula::EvaluationContext context;
    const formula::PreparedFormula word = formula::prepareformula("週間チャネルモード(13,0)", context);
    for (auto _ : state) {
        std::int32_t offset = 0;
        benchmark::DoNotOptimize(formula::evaluateprepared(word, offset, context));
    }
}
BENCHMARK(ChannelModeWithoutBreak)->Unit(benchmark::kMicrosecond);

}  // namespace
