// A typical five-condition screening formula with literals, a million times: prepared
// and evaluated each time, and prepared once then evaluated (as a screening does for every
// stock and day).

#include <benchmark/benchmark.h>

#include "formula/condition.h"
#include "formula/prepare.h"

namespace {

using namespace qarn::formula;

constexpr const char* screening =
    "{1000-990}/990*100>=1 AND 25000*1.5>30000 AND {1200+1180}/2<1250 AND "
    "1000>=800 AND 1000<=3000";

void prepareAndEvaluate(benchmark::State& state)
{
    EvaluationContext context;
    for (auto _ : state) {
        PreparedCondition condition = preparecondition(screening, context);
        benchmark::DoNotOptimize(conditionevaluate(condition, context));
    }
}
BENCHMARK(prepareAndEvaluate)->Iterations(1000000)->Unit(benchmark::kMicrosecond);

void evaluatePrepared(benchmark::State& state)
{
    EvaluationContext context;
    PreparedCondition condition = preparecondition(screening, context);
    for (auto _ : state) {
        benchmark::DoNotOptimize(conditionevaluate(condition, context));
    }
}
BENCHMARK(evaluatePrepared)->Iterations(1000000)->Unit(benchmark::kMicrosecond);

void evaluatePreparedFormula(benchmark::State& state)
{
    EvaluationContext context;
    PreparedFormula formula = prepareformula("{{1000-990}/990*100+{25000*1.5}}/2", context);
    for (auto _ : state) {
        std::int32_t barOffset = 0;
        benchmark::DoNotOptimize(evaluateprepared(formula, barOffset, context));
    }
}
BENCHMARK(evaluatePreparedFormula)->Iterations(1000000)->Unit(benchmark::kMicrosecond);

}  // namespace
