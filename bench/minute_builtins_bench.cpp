// Minute built-ins evaluated at every bar of five days of 5-minute bars (a morning and an
// afternoon session a day, 300 bars), as a minute composite chart evaluates its lines at
// every shown slot: the moving average of 25 bars, the Bollinger UP rate of 20 bars over
// 20 tested bars, the sum of 5 volume shares of 10 bars and the highest high of 25 bars.
// Each beside its floor, a plain loop that reads the same fields of the same bars. The
// "per_call" counter is the time of one call; "allocations" counts heap allocations per
// call, which must stay 0.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "formula/context.h"
#include "formula/minute/minute_averages.h"
#include "formula/minute/minute_bollinger.h"
#include "formula/minute/minute_extremes.h"
#include "formula/minute/minute_volumes.h"
#include "settings/settings.h"
#include "store/minute_bar_index.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"

namespace {

std::atomic<long long> allocations{0};

}  // namespace

// Every allocation of the program is counted; the pair is malloc and free throughout, which
// the compiler cannot see across the replaced operators.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }

namespace {

using namespace qarn;

constexpr int days = 5;
constexpr int perday = 288;

/// Five days of a random walk, traded 09:00 to 11:25 and 12:30 to 14:55; returns the
/// offsets of the traded slots, at which the chart evaluates its lines.
std::vector<std::int32_t> loadseries()
{
    settings::resetsettings();
    settings::minutefilecount = settings::DaytimeFileViewcount = days;
    settings::minutesperbar = 5;
    settings::barsperday = perday;
    store::resetminutetables();
    store::minutebars.reset(days * perday);
    std::mt19937 random(11);
    std::uniform_real_distribution<double> move(-0.004, 0.004);
    std::uniform_int_distribution<int> volume(1, 50);
    double price = 1000;
    std::vector<std::int32_t> offsets;
    for (int d = 1; d <= days; ++d) {
        for (int k = 1; k <= perday; ++k) {
            const int slot = (d - 1) * perday + k;
            store::minutebar& bar = store::minutebars[slot];
            bar.datetime = store::minuteslottime(46370 + d, (k - 1) * 5 + 1);
            const bool morning = k <= 30;
            const bool afternoon = k >= 43 && k <= 72;
            bar.volume = -1;
            if (morning || afternoon) {
                price *= 1 + move(random);
                bar.open = static_cast<float>(price);
                bar.close = static_cast<float>(price * (1 + move(random)));
                bar.high = std::max(bar.open, bar.close) + 1;
                bar.low = std::min(bar.open, bar.close) - 1;
                bar.volume = static_cast<float>(volume(random) * 100);
                offsets.push_back(slot - days * perday);
            }
        }
    }
    store::barindexbuild(store::MinuteSeries::base);
    return offsets;
}

/// Runs call(offset) at every traded slot, and reports the time and allocations per call.
template <typename Call>
void everybar(benchmark::State& state, Call call)
{
    const std::vector<std::int32_t> offsets = loadseries();
    // One pass outside the timing counts the allocations of every call exactly.
    const long long before = allocations.load();
    for (std::int32_t offset : offsets) {
        benchmark::DoNotOptimize(call(offset));
    }
    const long long allocated = allocations.load() - before;
    for (auto _ : state) {
        for (std::int32_t offset : offsets) {
            benchmark::DoNotOptimize(call(offset));
        }
    }
    const auto calls = static_cast<double>(offsets.size());
    state.counters["per_call"] = benchmark::Counter(
        calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(allocated) / calls;
}

/// The floors: for each packed bar b, a loop reading `windows` windows of `length` bars of
/// one field, the windows stepping back one bar each.
template <typename Read>
void floorloop(benchmark::State& state, int length, int windows, Read read)
{
    loadseries();
    const store::MinuteBarTable& bars = store::packedminutebars;
    const std::int32_t count = store::minutebarcount;
    for (auto _ : state) {
        for (std::int32_t b = length + windows; b <= count; ++b) {
            float sum = 0;
            for (int j = 0; j < windows; ++j) {
                for (std::int32_t i = b - j - length + 1; i <= b - j; ++i) {
                    sum += read(bars.rows()[static_cast<std::size_t>(i - 1)]);
                }
            }
            benchmark::DoNotOptimize(sum);
        }
    }
    const auto calls = static_cast<double>(count - length - windows + 1);
    state.counters["per_call"] = benchmark::Counter(
        calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

float close(const store::minutebar& bar) { return bar.close; }
float high(const store::minutebar& bar) { return bar.high; }
float volume(const store::minutebar& bar) { return bar.volume; }

void BM_MovingAverage25(benchmark::State& state)
{
    formula::EvaluationContext context;
    everybar(state, [&](std::int32_t offset) {
        return formula::movingaverageminute(context, store::MinuteSeries::base, 25, offset, -1,
                                            -999);
    });
}
BENCHMARK(BM_MovingAverage25)->Unit(benchmark::kMicrosecond);

void BM_MovingAverage25Floor(benchmark::State& state) { floorloop(state, 25, 1, close); }
BENCHMARK(BM_MovingAverage25Floor)->Unit(benchmark::kMicrosecond);

void BM_BollingerUpRate20x20(benchmark::State& state)
{
    formula::EvaluationContext context;
    everybar(state, [&](std::int32_t offset) {
        return formula::bollingeruprateminute(context, store::MinuteSeries::base, 20, 2, 20,
                                              offset, -999);
    });
}
BENCHMARK(BM_BollingerUpRate20x20)->Unit(benchmark::kMicrosecond);

// Each of the 20 bands reads its 20 closes twice, for the mean and for the deviations:
// the floor reads 20 windows of 40.
void BM_BollingerUpRate20x20Floor(benchmark::State& state) { floorloop(state, 40, 20, close); }
BENCHMARK(BM_BollingerUpRate20x20Floor)->Unit(benchmark::kMicrosecond);

void BM_VolumeShareSum10x5(benchmark::State& state)
{
    formula::EvaluationContext context;
    everybar(state, [&](std::int32_t offset) {
        return formula::volumesharesumminute(context, 10, 5, offset, -999);
    });
}
BENCHMARK(BM_VolumeShareSum10x5)->Unit(benchmark::kMicrosecond);

void BM_VolumeShareSum10x5Floor(benchmark::State& state) { floorloop(state, 10, 5, volume); }
BENCHMARK(BM_VolumeShareSum10x5Floor)->Unit(benchmark::kMicrosecond);

void BM_HighestHigh25(benchmark::State& state)
{
    formula::EvaluationContext context;
    everybar(state, [&](std::int32_t offset) {
        return formula::minuteextreme(context, store::MinuteSeries::base,
                                      formula::MinuteExtremeKind::highestprice, 25, offset, -1,
                                      -999);
    });
}
BENCHMARK(BM_HighestHigh25)->Unit(benchmark::kMicrosecond);

void BM_HighestHigh25Floor(benchmark::State& state) { floorloop(state, 25, 1, high); }
BENCHMARK(BM_HighestHigh25Floor)->Unit(benchmark::kMicrosecond);

}  // namespace
