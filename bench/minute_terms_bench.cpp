// One minute word of each term stage, evaluated through the evaluator at every traded slot
// of five days of 5-minute bars (300 bars), as a minute chart evaluates its formula lines:
// the close of the bar before (stage 3), the highest high of 25 bars (stage 4), the
// Bollinger band of 20 bars (stage 5) and the VWAP of the session (stage 6). Beside each,
// the built-in called directly at the same slots: the difference is the dispatch (the
// prepared row, the argument conversions, the shifts, the ok rule and the evaluator's
// operand pass). The "Newest" runs evaluate the term at the newest bar only, as a real-time
// pass does for each title and stock. "per_call" is one term, "allocations" its heap
// allocations, which must stay 0.

#include "minute_bench_series.h"

#include "formula/minute/minute_accessors.h"
#include "formula/minute/minute_bollinger.h"
#include "formula/minute/minute_extremes.h"
#include "formula/minute/minute_vwap.h"
#include "formula/prepare.h"

#include <string>

namespace {

const char* const stagewords[] = {"分足終値(-1)", "分足最高値(25,0)", "分足ボリンジャーバンド(20,2,0)",
                                  "分足ＶＷＡＰ値(0)"};

// Evaluates the stage's word through a formula prepared once.
void term(benchmark::State& state, bool newestonly)
{
    formula::EvaluationContext context;
    const formula::PreparedFormula prepared =
        formula::prepareformula(stagewords[state.range(0)], context);
    auto evaluate = [&](std::int32_t offset) {
        std::int32_t barOffset = offset;
        return formula::evaluateprepared(prepared, barOffset, context);
    };
    if (newestonly) {
        everybar(state, [&](std::int32_t) { return evaluate(0); });
    } else {
        everybar(state, evaluate);
    }
    state.SetLabel(stagewords[state.range(0)]);
}

// The same built-in, called as the word's row calls it.
void builtin(benchmark::State& state, bool newestonly)
{
    formula::EvaluationContext context;
    using store::MinuteSeries;
    auto call = [&](std::int32_t offset) -> double {
        switch (state.range(0)) {
        case 0: {
            context.barindex.argshift = -1;
            const auto close = formula::closepriceminute(context, MinuteSeries::base, offset - 1, -999);
            context.barindex.argshift = 0;
            return close ? close->close : -999;
        }
        case 1: return formula::minuteextreme(context, MinuteSeries::base, formula::MinuteExtremeKind::highestprice,
                                              25, offset, -1, -999)->value;
        case 2: return *formula::bollingerbandminute(context, MinuteSeries::base, 20, 2, offset, -999);
        default: return formula::vwapvalueminute(context, formula::VwapSession::whole, offset, 0, -999).value_or(-999);
        }
    };
    if (newestonly) {
        everybar(state, [&](std::int32_t) { return call(0); });
    } else {
        everybar(state, call);
    }
    state.SetLabel(stagewords[state.range(0)]);
}

void BM_MinuteTerm(benchmark::State& state) { term(state, false); }
BENCHMARK(BM_MinuteTerm)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_MinuteTermBuiltin(benchmark::State& state) { builtin(state, false); }
BENCHMARK(BM_MinuteTermBuiltin)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_MinuteTermNewest(benchmark::State& state) { term(state, true); }
BENCHMARK(BM_MinuteTermNewest)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_MinuteTermBuiltinNewest(benchmark::State& state) { builtin(state, true); }
BENCHMARK(BM_MinuteTermBuiltinNewest)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

}  // namespace
