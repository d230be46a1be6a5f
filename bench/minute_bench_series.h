#pragma once
// What the minute benchmarks share: a counter of every heap allocation of the program
// (include this header in one file per benchmark program), five days of 5-minute bars of a
// random walk, and a loop that runs a call at every traded slot and reports the time and
// allocations per call.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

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

}  // namespace
