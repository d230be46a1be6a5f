// Minute built-ins evaluated at every bar of five days of 5-minute bars (a morning and an
// afternoon session a day, 300 bars), as a minute composite chart evaluates its lines at
// every shown slot: the moving average of 25 bars, the Bollinger UP rate of 20 bars over
// 20 tested bars, the sum of 5 volume shares of 10 bars and the highest high of 25 bars.
// Each beside its floor, a plain loop that reads the same fields of the same bars. The
// "per_call" counter is the time of one call; "allocations" counts heap allocations per
// call, which must stay 0.
//
// The channel words: the run length (mode code 0) and the second change point of the
// 20-bar channel mode at every traded slot, with the context's remembered modes (emptied at
// the start of every pass, so that each pass pays for filling them) and walked afresh;
// their floor reads the 481 slot-map entries a call steps over. And the daily channel mode
// with its run count, a screening term, at the newest of 5,000 days, beside a floor that
// scans the same channels with plain loops.
//
// The MACD words (periods 12 and 26, signal 9): the signal mode of code -7, the deepest
// chain of crossing searches, and the crossing run length at every traded slot, with the
// context's remembered averages and MACDs (kept from pass to pass, as a chart redrawn on
// the same series keeps them) and computed afresh; and both at the newest bar on a fresh
// cache, the cost of a real-time pass for one title and stock. Their floor reads the
// closes that one MACD at every bar reads. The VWAP of the session up to the slot, at every
// slot of the five days: it walks the raw slots from 08:00, and keeps nothing between calls.

#include <benchmark/benchmark.h>

#include <vector>

#include "minute_bench_series.h"

#include "formula/channel_mode.h"
#include "formula/context.h"
#include "formula/minute/minute_averages.h"
#include "formula/minute/minute_bollinger.h"
#include "formula/minute/minute_channel.h"
#include "formula/minute/minute_extremes.h"
#include "formula/minute/minute_macd_modes.h"
#include "formula/minute/minute_signal_crosses.h"
#include "formula/minute/minute_vwap.h"
#include "formula/minute/minute_volumes.h"
#include "settings/settings.h"
#include "store/minute_bar_index.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"

namespace {

using namespace qarn;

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

/// Runs call(offset) at every traded slot, each pass with the series' remembered channel
/// modes outdated first, and reports the time and allocations per call.
template <typename Call>
void everybarfreshmodes(benchmark::State& state, Call call)
{
    everybar(state, [&, first = true](std::int32_t offset) mutable {
        // The newest slot comes last in a pass: the next call opens a new one.
        if (first) {
            store::raiseminuteseriesgeneration(store::MinuteSeries::base);
        }
        first = offset == 0;
        return call(offset);
    });
}

void channelrun(benchmark::State& state, bool remembered)
{
    formula::EvaluationContext context;
    context.channelmodes.enabled = remembered;
    everybarfreshmodes(state, [&](std::int32_t offset) {
        return formula::channelmoderunminute(context, store::MinuteSeries::base, 20, offset, 0,
                                             -999);
    });
}

void BM_ChannelRun20(benchmark::State& state) { channelrun(state, true); }
BENCHMARK(BM_ChannelRun20)->Unit(benchmark::kMicrosecond);

void BM_ChannelRun20Walked(benchmark::State& state) { channelrun(state, false); }
BENCHMARK(BM_ChannelRun20Walked)->Unit(benchmark::kMillisecond);

void channelpoint(benchmark::State& state, bool remembered)
{
    formula::EvaluationContext context;
    context.channelmodes.enabled = remembered;
    everybarfreshmodes(state, [&](std::int32_t offset) {
        return formula::channelmodepointminute(context, store::MinuteSeries::base, 20, 2, offset,
                                               -999);
    });
}

void BM_ChannelPoint20(benchmark::State& state) { channelpoint(state, true); }
BENCHMARK(BM_ChannelPoint20)->Unit(benchmark::kMicrosecond);

void BM_ChannelPoint20Walked(benchmark::State& state) { channelpoint(state, false); }
BENCHMARK(BM_ChannelPoint20Walked)->Unit(benchmark::kMillisecond);

void BM_ChannelStepsFloor(benchmark::State& state)
{
    const std::vector<std::int32_t> offsets = loadseries();
    const store::BarIndexMap& map = store::minutebarmap;
    const std::int32_t end = days * perday;
    for (auto _ : state) {
        for (std::int32_t offset : offsets) {
            std::int32_t sum = 0;
            for (std::int32_t i = 0; i <= 480; ++i) {
                const std::int32_t slot = end + offset - i;
                sum += slot >= 1 ? map[slot] : 0;
            }
            benchmark::DoNotOptimize(sum);
        }
    }
    const auto calls = static_cast<double>(offsets.size());
    state.counters["per_call"] = benchmark::Counter(
        calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ChannelStepsFloor)->Unit(benchmark::kMicrosecond);

constexpr int dailydays = 5000;

/// 5,000 days of a random walk as the chart stock's daily bars.
void loaddailyseries()
{
    store::resetpricetables();
    std::mt19937 random(5);
    std::uniform_real_distribution<double> move(-0.02, 0.02);
    double price = 1000;
    for (int d = 1; d <= dailydays; ++d) {
        price *= 1 + move(random);
        const auto close = static_cast<float>(price);
        store::dailybars.push_back({45000.0 + d, close, close * 1.01f, close * 0.99f, close, 1000});
    }
    store::newestdayindex = store::displayendindex = store::dailytableendindex = dailydays;
}

void BM_DailyChannelMode20(benchmark::State& state)
{
    loaddailyseries();
    const long long before = allocations.load();
    benchmark::DoNotOptimize(formula::channelmodedaily(20, 0, -999));
    const long long allocated = allocations.load() - before;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formula::channelmodedaily(20, 0, -999));
    }
    const std::optional<formula::DailyChannelMode> found = formula::channelmodedaily(20, 0, -999);
    state.counters["run"] = found ? found->run : 0;
    state.counters["allocations"] = static_cast<double>(allocated);
}
BENCHMARK(BM_DailyChannelMode20)->Unit(benchmark::kMicrosecond);

/// The channels of the days the daily word walks back over (to the breakout the other way),
/// each scanned with a plain loop.
void BM_DailyChannelMode20Floor(benchmark::State& state)
{
    loaddailyseries();
    const store::BarTable& bars = store::dailybars;
    int walked = 0;
    int direction = 0;
    for (int d = dailydays; d > 21 && walked == 0; --d) {
        float high = -1e9f;
        float low = 1e9f;
        for (int j = d - 20; j < d; ++j) {
            high = std::max(high, bars[j].high);
            low = std::min(low, bars[j].low);
        }
        const int step = bars[d].close > high ? 1 : bars[d].close < low ? -1 : 0;
        direction = direction == 0 ? step : direction;
        walked = step != 0 && step != direction ? dailydays - d + 1 : 0;
    }
    for (auto _ : state) {
        float sum = 0;
        for (int d = dailydays; d > dailydays - walked; --d) {
            float high = -1e9f;
            float low = 1e9f;
            for (int j = d - 20; j < d; ++j) {
                high = std::max(high, bars[j].high);
                low = std::min(low, bars[j].low);
            }
            sum += bars[d].close > high ? 1.0f : bars[d].close < low ? -1.0f : 0.0f;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["days"] = walked;
}
BENCHMARK(BM_DailyChannelMode20Floor)->Unit(benchmark::kMicrosecond);

void macdword(benchmark::State& state, bool remembered, bool mode)
{
    formula::EvaluationContext context;
    context.macds.enabled = remembered;
    everybar(state, [&](std::int32_t offset) {
        return mode ? formula::signalmodeminute(context, store::MinuteSeries::base, 12, 26, 9,
                                                offset, -7, -999)
                    : formula::signalcrossrunminute(context, store::MinuteSeries::base, 12, 26, 9,
                                                    offset, -1, -999);
    });
}

void BM_MacdSignalMode(benchmark::State& state) { macdword(state, true, true); }
BENCHMARK(BM_MacdSignalMode)->Unit(benchmark::kMicrosecond);

void BM_MacdSignalModeFresh(benchmark::State& state) { macdword(state, false, true); }
BENCHMARK(BM_MacdSignalModeFresh)->Unit(benchmark::kMillisecond);

void BM_MacdCrossRun(benchmark::State& state) { macdword(state, true, false); }
BENCHMARK(BM_MacdCrossRun)->Unit(benchmark::kMicrosecond);

void BM_MacdCrossRunFresh(benchmark::State& state) { macdword(state, false, false); }
BENCHMARK(BM_MacdCrossRunFresh)->Unit(benchmark::kMillisecond);

/// One word at the newest bar, each time on an emptied cache.
void macdnewest(benchmark::State& state, bool mode)
{
    loadseries();
    formula::EvaluationContext context;
    for (auto _ : state) {
        context.macds = formula::MacdCache();
        benchmark::DoNotOptimize(
            mode ? formula::signalmodeminute(context, store::MinuteSeries::base, 12, 26, 9, 0, -7, -999)
                 : formula::signalcrossrunminute(context, store::MinuteSeries::base, 12, 26, 9, 0, -1,
                                                 -999));
    }
}

void BM_MacdSignalModeNewest(benchmark::State& state) { macdnewest(state, true); }
BENCHMARK(BM_MacdSignalModeNewest)->Unit(benchmark::kMicrosecond);

void BM_MacdCrossRunNewest(benchmark::State& state) { macdnewest(state, false); }
BENCHMARK(BM_MacdCrossRunNewest)->Unit(benchmark::kMicrosecond);

void BM_MacdFloor(benchmark::State& state)
{
    // Two averages of 12 and 26 read 23 + 51 closes.
    floorloop(state, 74, 1, [](const store::minutebar& bar) { return bar.close; });
}
BENCHMARK(BM_MacdFloor)->Unit(benchmark::kMicrosecond);

void BM_VwapEverySlot(benchmark::State& state)
{
    loadseries();
    formula::EvaluationContext context;
    std::vector<std::int32_t> slots;
    for (std::int32_t offset = 1 - days * perday; offset <= 0; ++offset) {
        slots.push_back(offset);
    }
    const long long before = allocations.load();
    for (std::int32_t offset : slots) {
        benchmark::DoNotOptimize(formula::vwapvalueminute(context, formula::VwapSession::whole, offset, 0, -999));
    }
    const long long allocated = allocations.load() - before;
    for (auto _ : state) {
        for (std::int32_t offset : slots) {
            benchmark::DoNotOptimize(
                formula::vwapvalueminute(context, formula::VwapSession::whole, offset, 0, -999));
        }
    }
    const auto calls = static_cast<double>(slots.size());
    state.counters["per_call"] = benchmark::Counter(
        calls, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["allocations"] = static_cast<double>(allocated) / calls;
}
BENCHMARK(BM_VwapEverySlot)->Unit(benchmark::kMicrosecond);

}  // namespace
