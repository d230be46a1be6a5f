// A five-condition daily screening over the market of random_market.h, prepared once and
// evaluated at the newest day of every stock, the stock switched by swapping its daily and
// monthly bars into the loaded series. Beside it, the floor: the same five values from the
// library functions called directly, so that the difference is the word lookup's share.
// The date word 年月日 with kind 5 is evaluated alone, to show that no file is read per
// evaluation.

#include <benchmark/benchmark.h>

#include "random_market.h"

#include "formula/channel_mode.h"
#include "formula/condition.h"
#include "formula/prepare.h"
#include "indicators/averages.h"
#include "indicators/oscillators.h"
#include "indicators/volumes.h"
#include "settings/settings.h"

#include <utility>
#include <vector>

namespace {

using namespace qarn;
using bench::daycount;
using bench::market;
using bench::stockcount;

constexpr const char* screening =
    "終値(0) > 移動平均(25,0) AND ＲＳＩ(14,0) < 70 AND 出来高合計(5,0) > 10000 AND "
    "チャネルモード(20,0) = 1 AND 月間移動平均(12,0) > 0";
constexpr int termcount = 6;  // 終値 and the five words compared with it or a number

/// Months of 21 days each, from the daily bars.
std::vector<store::BarTable>& months()
{
    static std::vector<store::BarTable> all = bench::periodmarket(21);
    return all;
}

template <typename Compute>
void overmarket(benchmark::State& state, Compute compute)
{
    auto& days = market();
    auto& monthly = months();
    store::newestdayindex = store::displayendindex = daycount;
    store::monthlycount = store::monthlydisplayendindex = daycount / 21;
    for (auto _ : state) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(stockcount); ++i) {
            std::swap(store::dailybars, days[i]);
            std::swap(store::monthlybars, monthly[i]);
            benchmark::DoNotOptimize(compute());
            std::swap(store::monthlybars, monthly[i]);
            std::swap(store::dailybars, days[i]);
        }
    }
    state.SetItemsProcessed(state.iterations() * stockcount);
    state.counters["terms"] = termcount;
}

void FiveConditionScreening(benchmark::State& state)
{
    formula::EvaluationContext context;
    formula::PreparedCondition condition = formula::preparecondition(screening, context);
    overmarket(state, [&] { return formula::conditionevaluate(condition, context); });
}
BENCHMARK(FiveConditionScreening)->Unit(benchmark::kMillisecond);

void FiveConditionFloor(benchmark::State& state)
{
    // In the order of the items, each computed only while the ones before it hold, as the
    // condition stops at the first item that does not.
    overmarket(state, [] {
        const float close = store::dailybars[daycount].close;
        return close > indicators::movingaveragedaily(25, 0, -999) && indicators::rsidaily(14, 0, -999) < 70 &&
               indicators::volumesumdaily(5, 0, -999) > 10000 && [] {
                   const auto mode = formula::channelmodedaily(20, 0, -999);
                   return mode && mode->mode == 1;
               }() && indicators::movingaveragemonthly(12, 0, -999) > 0;
    });
}
BENCHMARK(FiveConditionFloor)->Unit(benchmark::kMillisecond);

void BusinessDayWord(benchmark::State& state)
{
    std::swap(store::dailybars, market()[0]);
    store::newestdayindex = daycount;
    formula::EvaluationContext context;
    formula::PreparedFormula word = formula::prepareformula("年月日(5,0)", context);
    for (auto _ : state) {
        std::int32_t offset = 0;
        benchmark::DoNotOptimize(formula::evaluateprepared(word, offset, context));
    }
    std::swap(store::dailybars, market()[0]);
}
BENCHMARK(BusinessDayWord)->Unit(benchmark::kMicrosecond);

}  // namespace
