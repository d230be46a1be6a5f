// The M-point value on random-walk bars: the minute call over 480 packed bars as the minute
// charts make it twice a drawing, and the daily call over windows of 250 and 5,000 days as
// a screening makes it for every stock; each beside its floor, a plain loop that reads the
// high and the low of the same bars.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "formula/mpoint_daily.h"
#include "formula/mpoint_minute.h"
#include "store/minute_bar_index.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"

namespace {

using namespace qarn;

constexpr int daybars = 5001;     // one bar before the longest daily window
constexpr int minutecount = 2400; // five days of 480 packed bars

/// A random walk with bars a few ticks wide, dated one period apart.
template <typename Row, typename SetTime>
std::vector<Row> randomwalk(int count, SetTime settime)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> move(-0.004, 0.004);
    std::uniform_real_distribution<double> width(0.0, 0.003);
    std::vector<Row> bars(static_cast<std::size_t>(count));
    double price = 1000;
    for (int i = 0; i < count; ++i) {
        Row& bar = bars[static_cast<std::size_t>(i)];
        price *= 1 + move(random);
        bar.high = static_cast<float>(price * (1 + width(random)));
        bar.low = static_cast<float>(price * (1 - width(random)));
        bar.open = bar.close = static_cast<float>(price);
        bar.volume = 100;
        settime(bar, 46000 + i / 1440.0);
    }
    return bars;
}

void loadminute()
{
    store::resetminutetables();
    store::packedminutebars.rows() = randomwalk<store::minutebar>(
        minutecount, [](store::minutebar& bar, double time) { bar.datetime = time; });
    store::minutebarcount = minutecount;
}

void loaddaily()
{
    store::resetpricetables();
    store::dailybars.rows() = randomwalk<store::dailybar>(
        daybars, [](store::dailybar& bar, double time) { bar.date = time * 1440; });
    store::newestdayindex = daybars;
}

template <typename Row>
float extremesloop(const std::vector<Row>& bars, int count)
{
    float high = 0;
    float low = 1e9f;
    for (auto bar = bars.end() - count; bar != bars.end(); ++bar) {
        high = std::max(high, bar->high);
        low = std::min(low, bar->low);
    }
    return high - low;
}

void BM_MpointMinute(benchmark::State& state)
{
    loadminute();
    const store::barindexmodes countback{0, 0, true, false};
    formula::MpointRecords records;
    const auto orientation = static_cast<std::int16_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(formula::mpointvalueminute(
            store::MinuteSeries::base, 480, orientation, 2, 0, -999, countback, records));
    }
    state.counters["breaks"] = records.minute.breakcount;
}
BENCHMARK(BM_MpointMinute)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_MpointMinuteFloor(benchmark::State& state)
{
    loadminute();
    for (auto _ : state) {
        benchmark::DoNotOptimize(extremesloop(store::packedminutebars.rows(), 480));
    }
}
BENCHMARK(BM_MpointMinuteFloor)->Unit(benchmark::kMicrosecond);

void BM_MpointDaily(benchmark::State& state)
{
    loaddaily();
    formula::MpointRecords records;
    const auto days = static_cast<std::int32_t>(state.range(0));
    const auto direction = static_cast<std::int16_t>(state.range(1));
    for (auto _ : state) {
        formula::mpointvaluedaily(days, direction, 0, 0, records);
        benchmark::DoNotOptimize(records.daily.breakcount);
    }
    state.counters["breaks"] = records.daily.breakcount;
}
BENCHMARK(BM_MpointDaily)->ArgsProduct({{250, 5000}, {0, 1}})->Unit(benchmark::kMicrosecond);

void BM_MpointDailyFloor(benchmark::State& state)
{
    loaddaily();
    const auto days = static_cast<int>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(extremesloop(store::dailybars.rows(), days));
    }
}
BENCHMARK(BM_MpointDailyFloor)->Arg(250)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
