// One argument of a minute term resolved a million times: a plain number, a clock time (a
// bar offset found by walking back from the latest bar to 10:00) and an analysis-time word
// with an indexed suffix (the second stored result, a day back, and two bars more). Each
// prepared once and resolved per evaluation, as a screening evaluates its compiled
// operands for every stock, and from the text at every call, as the text lookup does.
// Beside them the floors: an empty loop, and a plain walk back over the same bars to the
// same time.

#include <benchmark/benchmark.h>

#include "formula/context.h"
#include "formula/terms/term_arguments.h"
#include "settings/settings.h"
#include "store/minute_bar_index.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"

namespace {

using namespace qarn;
using namespace qarn::formula;

constexpr int days = 5;
constexpr int perday = 288;
constexpr platform::DateTime firstday = 46370;

/// Five days of 5-minute bars traded 09:00 to 11:25 and 12:30 to 14:55.
void loadseries()
{
    settings::resetsettings();
    settings::minutefilecount = settings::DaytimeFileViewcount = days;
    settings::minutesperbar = 5;
    settings::barsperday = perday;
    store::resetminutetables();
    store::minutebars.reset(days * perday);
    for (int d = 1; d <= days; ++d) {
        for (int k = 1; k <= perday; ++k) {
            store::minutebar& bar = store::minutebars[(d - 1) * perday + k];
            bar.datetime = store::minuteslottime(firstday + d, (k - 1) * 5 + 1);
            const bool traded = k <= 30 || (k >= 43 && k <= 72);
            bar.open = bar.high = bar.low = bar.close = 1000;
            bar.volume = traded ? 100 : -1;
        }
    }
    store::barindexbuild(store::MinuteSeries::base);
}

void storeresults(EvaluationContext& context)
{
    AnalysisResultList& list = context.inputs.analysisresultlists[0];
    list.resulttimes = {firstday + days + 0.5, firstday + days - 1 + 0.5};  // 12:00 today, yesterday
    list.resultcount = 2;
    list.latestresult[0] = list.resulttimes[0];
}

void resolvePrepared(benchmark::State& state, const char* term)
{
    loadseries();
    EvaluationContext context;
    storeresults(context);
    std::string_view text = term;
    std::size_t paren = text.find('(');
    const ArgumentList list = formulaargsminute(text.substr(0, paren), argumenttexts(text, paren));
    TermArguments out;
    for (auto _ : state) {
        std::int32_t barOffset = 0;
        ArgumentScope scope{context, barOffset};
        benchmark::DoNotOptimize(list.resolve(scope, out));
        benchmark::DoNotOptimize(out.values[0]);
    }
}

void resolveText(benchmark::State& state, const char* term)
{
    loadseries();
    EvaluationContext context;
    storeresults(context);
    std::string_view text = term;
    TermArguments out;
    for (auto _ : state) {
        benchmark::DoNotOptimize(text);
        std::size_t paren = text.find('(');
        const ArgumentList list = formulaargsminute(text.substr(0, paren), argumenttexts(text, paren));
        std::int32_t barOffset = 0;
        ArgumentScope scope{context, barOffset};
        benchmark::DoNotOptimize(list.resolve(scope, out));
        benchmark::DoNotOptimize(out.values[0]);
    }
}

// Floor of a number: nothing but the loop.
void floorEmptyLoop(benchmark::State& state)
{
    double value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
    }
}

// Floor of the searches: from the latest packed bar back to the first at or before the
// target time, comparing date-times.
void floorWalk(benchmark::State& state, platform::DateTime target)
{
    loadseries();
    const store::MinuteBarTable& bars = store::packedminutebars;
    const std::int32_t count = store::minutebarcount;
    for (auto _ : state) {
        benchmark::DoNotOptimize(target);
        std::int32_t n = count;
        while (n > 1 && bars.rows()[static_cast<std::size_t>(n - 1)].datetime > target) {
            --n;
        }
        benchmark::DoNotOptimize(n);
    }
}

constexpr int runs = 1000000;

BENCHMARK(floorEmptyLoop)->Iterations(runs);
BENCHMARK_CAPTURE(resolvePrepared, number, "分足終値(25)")->Iterations(runs);
BENCHMARK_CAPTURE(resolveText, number, "分足終値(25)")->Iterations(runs);
BENCHMARK_CAPTURE(floorWalk, toTenToday, firstday + days + 10 / 24.0)->Iterations(runs);
BENCHMARK_CAPTURE(resolvePrepared, clockTime, "分足終値(10:00)")->Iterations(runs);
BENCHMARK_CAPTURE(resolveText, clockTime, "分足終値(10:00)")->Iterations(runs);
BENCHMARK_CAPTURE(floorWalk, toNoonYesterday, firstday + days - 1 + 0.5)->Iterations(runs);
BENCHMARK_CAPTURE(resolvePrepared, analysisIndexed, "分足終値(dailyanalysistime1-112)")->Iterations(runs);
BENCHMARK_CAPTURE(resolveText, analysisIndexed, "分足終値(dailyanalysistime1-112)")->Iterations(runs);

}  // namespace
