// The moving average of the closes, at the newest bar and over a whole 5,000-bar series,
// beside their floors measured in the same run: a plain loop over the same window without
// checks, the rounding alone (its share), and a plain running-sum loop over the series with
// the rounding included. The exponential average, the Bollinger band (one, and both through
// their two calls and through the one call for a pair), the RSI and the slow stochastic at
// the newest bar and the first three over the series, each beside the same arithmetic and
// rounding in a plain unchecked loop, which gives the indicator's value to the digit (a
// floor that does not is reported as an error; at the newest bar the means are divided in
// float as the indicator divides them, and the exponential average's steps, the band's
// squares and the RSI's rises (its falls taken from them and the whole move) are taken as
// the indicator takes them for these whole closes, the first two fused (the steps one
// operation a step) and the last built for the fused operation where the processor has it,
// as the indicator is): a running sum where the series form can keep one (the RSI's rises
// and falls), each bar's own window where the value needs it (the exponential average's
// steps from each window's seed, the band's deviations from each window's average).
//
// The newest bar is that of series drawn from the walk, ending where the window of closes
// straddles a power of two and where it lies in one binade: the indicators' arithmetic
// differs between the two, and the benchmark reports the worse.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "indicators/averages.h"
#include "indicators/binade.h"
#include "indicators/close_moves.h"
#include "indicators/fused_multiply_add.h"
#include "indicators/oscillators.h"
#include "indicators/rounding.h"
#include "indicators/series.h"
#include "store/price_tables.h"

namespace {

using namespace qarn;

constexpr int barcount = 5000;

// A whole-yen random walk with a bar without data now and then, as the chart stock.
void loadwalk()
{
    std::mt19937 random(5);
    store::dailybars.reset(barcount);
    double price = 1500;
    for (int i = 1; i <= barcount; ++i) {
        price = std::max(1.0, price + std::normal_distribution<double>(0, 20)(random));
        const float close = static_cast<float>(std::round(price));
        store::dailybars[i] = random() % 200 == 0 ? store::dailybar{40000.0 + i}
                                                  : store::dailybar{40000.0 + i, close, close, close, close, 1000};
    }
    store::newestdayindex = barcount;
}

// The newest bars a benchmark draws its series' ends from: bars whose window of width bars
// holds data on every bar, with closes that straddle a power of two (lie in two binades) or
// that lie in one; up to 64 of each kind, spread over the walk.
std::vector<int> windowends(int width, bool straddling)
{
    std::vector<int> all;
    const store::dailybar* rows = store::dailybars.rows().data();
    for (int last = width; last <= barcount; ++last) {
        float lowest = rows[last - 1].close;
        float highest = lowest;
        bool whole = true;
        for (int i = last - width; i < last; ++i) {
            whole = whole && !rows[i].empty();
            lowest = std::min(lowest, rows[i].close);
            highest = std::max(highest, rows[i].close);
        }
        const std::uint32_t apart = indicators::binadebits(highest) - indicators::binadebits(lowest);
        if (whole && apart == (straddling ? 0x00800000U : 0U)) {
            all.push_back(last);
        }
    }
    std::vector<int> ends;
    const std::size_t step = std::max<std::size_t>(1, all.size() / 64);
    for (std::size_t i = 0; i < all.size() && ends.size() < 64; i += step) {
        ends.push_back(all[i]);
    }
    return ends;
}

// An indicator at the newest bar of each drawn series, measured with the indicator's own
// call, beside its floor in the same run: the same arithmetic over rows[0 .. last - 1]
// (bars 1 .. last), the rows and the last bar read again each time, as the indicator reads
// them. Batches of the two alternate over the series of each kind; the time of an iteration
// is the indicator's, the counters give each kind's time a call and its ratio to the floor,
// and "ratio" the worse of the two kinds.
template <typename Indicator, typename Floor>
void newestbar(benchmark::State& state, int width, Indicator indicator, Floor floor)
{
    loadwalk();
    const store::dailybar* rows = store::dailybars.rows().data();
    const std::vector<int> kinds[2] = {windowends(width, false), windowends(width, true)};
    for (const std::vector<int>& ends : kinds) {
        for (const int last : ends) {
            store::newestdayindex = last;
            if (!(floor(rows, last) == indicator())) {
                state.SkipWithError("the floor does not give the indicator's value");
                return;
            }
        }
        if (ends.size() < 8) {
            state.SkipWithError("the walk has too few series of a kind");
            return;
        }
    }
    constexpr int rounds = 8;
    const auto timed = [](auto&& batch) {
        const auto begun = std::chrono::steady_clock::now();
        batch();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count();
    };
    double seconds[2][2] = {};  // [kind][indicator, floor]
    for (auto _ : state) {
        double iteration = 0;
        for (int kind = 0; kind < 2; ++kind) {
            const std::vector<int>& ends = kinds[kind];
            const double own = timed([&] {
                for (int round = 0; round < rounds; ++round) {
                    for (const int last : ends) {
                        store::newestdayindex = last;
                        benchmark::DoNotOptimize(indicator());
                    }
                }
            });
            seconds[kind][1] += timed([&] {
                for (int round = 0; round < rounds; ++round) {
                    for (int last : ends) {
                        benchmark::DoNotOptimize(last);
                        benchmark::DoNotOptimize(rows);
                        benchmark::DoNotOptimize(floor(rows, last));
                    }
                }
            });
            seconds[kind][0] += own;
            iteration += own;
        }
        state.SetIterationTime(iteration);
    }
    const char* names[2] = {"onebinade", "straddling"};
    double worse = 0;
    for (int kind = 0; kind < 2; ++kind) {
        const double calls = static_cast<double>(state.iterations()) * rounds * static_cast<double>(kinds[kind].size());
        state.counters[std::string(names[kind]) + "_ns"] = seconds[kind][0] / calls * 1e9;
        state.counters[std::string(names[kind]) + "_floor_ns"] = seconds[kind][1] / calls * 1e9;
        const double ratio = seconds[kind][0] / seconds[kind][1];
        state.counters[std::string(names[kind]) + "_ratio"] = ratio;
        worse = std::max(worse, ratio);
    }
    state.counters["ratio"] = worse;
}

float closesum(const store::dailybar* rows, int first, int end)
{
    float sum = 0;
    for (int i = first; i < end; ++i) {
        sum += rows[i].close;
    }
    return sum;
}

float average25() { return indicators::movingaveragedaily(25, 0, -999); }

void BM_Average25NewestBar(benchmark::State& state)
{
    newestbar(state, 25, average25, [](const store::dailybar* rows, int last) {
        return indicators::averageround(closesum(rows, last - 25, last) / 25.0F);
    });
}
BENCHMARK(BM_Average25NewestBar)->UseManualTime();

void BM_AverageRoundShare(benchmark::State& state)
{
    float mean = 1234.5678F;
    for (auto _ : state) {
        benchmark::DoNotOptimize(mean);
        benchmark::DoNotOptimize(indicators::averageround(mean));
    }
}
BENCHMARK(BM_AverageRoundShare);

void BM_Average25Series(benchmark::State& state)
{
    loadwalk();
    for (auto _ : state) {
        benchmark::DoNotOptimize(indicators::movingaveragedailyseries(25, -999));
    }
    state.SetItemsProcessed(state.iterations() * barcount);
}
BENCHMARK(BM_Average25Series);

void BM_Average25SeriesFloor(benchmark::State& state)
{
    loadwalk();
    const std::vector<store::dailybar>& rows = store::dailybars.rows();
    for (auto _ : state) {
        std::vector<float> values(barcount, -999);
        float sum = 0;
        for (int i = 0; i < barcount; ++i) {
            sum += rows[i].close - (i >= 25 ? rows[i - 25].close : 0.0F);
            if (i >= 24) {
                values[i] = indicators::averageround(static_cast<float>(static_cast<double>(sum) / 25));
            }
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * barcount);
}
BENCHMARK(BM_Average25SeriesFloor);

float expaverage25() { return indicators::expaveragedaily(25, 0, -999); }

// One float step, A = A + weight x (close - A) in double stored as a float, its multiply and
// add apart.
[[gnu::noinline]] float floatstep(float average, double weight, float close)
{
    return static_cast<float>(average + weight * (static_cast<double>(close) - average));
}

// The steps on the grid of the stored average's binade as the indicator takes them for these
// whole closes, all on the grid: where the processor has the fused operation one a step,
// keep x B + (weight x close + (1 - keep) K) with K = 2^(e + 29), elsewhere each close put on
// the grid by a double add, K = 1.5 x 2^(e + 29), and the difference's multiply and add
// apart; a step whose average would leave the binade as a float step, and the grid again from
// the binade it reaches.
template <bool fuse>
[[gnu::always_inline]] inline float gridsteps(const store::dailybar* rows, int from, int last, float average,
                                              double weight)
{
    const double keep = 1.0 - weight;
    for (int i = from; i < last;) {
        const auto start = static_cast<double>(std::bit_cast<float>(indicators::binadebits(average)));
        const double offset = start * (fuse ? 0x1p29 : 0x1.8p29);
        const double carried = (1.0 - keep) * offset;
        double shifted = offset + average;
        for (; i < last; ++i) {
            const auto close = static_cast<double>(rows[i].close);
            const double next = fuse ? std::fma(keep, shifted, std::fma(weight, close, carried))
                                     : shifted + weight * ((close + offset) - shifted);
            if (!(next > offset + start && next <= offset + 2 * start)) {
                break;
            }
            shifted = next;
        }
        average = static_cast<float>(shifted - offset);
        if (i < last) {
            average = floatstep(average, weight, rows[i++].close);
        }
    }
    return average;
}

QARN_FUSED_MULTIPLY_ADD float fusedsteps(const store::dailybar* rows, int from, int last, float average, double weight)
{
    return gridsteps<true>(rows, from, last, average, weight);
}

float unfusedsteps(const store::dailybar* rows, int from, int last, float average, double weight)
{
    return gridsteps<false>(rows, from, last, average, weight);
}

void BM_ExpAverage25NewestBar(benchmark::State& state)
{
    newestbar(state, 50, expaverage25, [](const store::dailybar* rows, int last) {
        const int n = 25;
        const float average = closesum(rows, last - 2 * n + 1, last - n + 1) / static_cast<float>(n);
        const auto steps = indicators::fusedmultiplyadd ? fusedsteps : unfusedsteps;
        return indicators::averageround(steps(rows, last - n + 1, last, average, 2.0 / (n + 1)));
    });
}
BENCHMARK(BM_ExpAverage25NewestBar)->UseManualTime();

float bollinger25() { return indicators::bollingerbanddaily(25, 2, 0, -999); }

// The squared deviations' sum with each square fused onto it where the processor has the
// operation, as the indicator adds them for closes in the average's binade (each deviation
// the average less the close, as it takes them).
QARN_FUSED_MULTIPLY_ADD float fusedsquares(const store::dailybar* rows, int first, int end, float average)
{
    float squares = 0;
    for (int i = first; i < end; ++i) {
        const float deviation = average - rows[i].close;
        squares = std::fma(deviation, deviation, squares);
    }
    return squares;
}

float doublesquares(const store::dailybar* rows, int first, int end, float average)
{
    float squares = 0;
    for (int i = first; i < end; ++i) {
        const double deviation = static_cast<double>(rows[i].close) - average;
        squares = static_cast<float>(squares + deviation * deviation);
    }
    return squares;
}

// The band's mean and squared deviations, as the indicator takes them for these closes.
float bollinger25squares(const store::dailybar* rows, int last, float average)
{
    const auto squaresum = indicators::fusedmultiplyadd ? fusedsquares : doublesquares;
    return squaresum(rows, last - 25, last, average);
}

float bollinger25band(float average, float squares, int k)
{
    const auto sigma = static_cast<float>(std::sqrt(static_cast<double>(squares) / 25));
    return indicators::fixround(static_cast<float>(average + k * static_cast<double>(sigma)), 1);
}

void BM_Bollinger25NewestBar(benchmark::State& state)
{
    newestbar(state, 25, bollinger25, [](const store::dailybar* rows, int last) {
        const float average = indicators::averageround(closesum(rows, last - 25, last) / 25.0F);
        return bollinger25band(average, bollinger25squares(rows, last, average), 2);
    });
}
BENCHMARK(BM_Bollinger25NewestBar)->UseManualTime();

// Both bands, through their two calls (as a formula asks for them) and through the one call
// a chart takes for a pair; the floor takes their mean and squares once.
std::pair<float, float> bothbands25() { return {bollinger25(), indicators::bollingerbanddaily(25, -2, 0, -999)}; }

std::pair<float, float> bandpair25()
{
    const indicators::bandpair pair = indicators::bollingerbandpairdaily(25, 2, 0, -999);
    return {pair.above, pair.below};
}

std::pair<float, float> bothbands25floor(const store::dailybar* rows, int last)
{
    const float average = indicators::averageround(closesum(rows, last - 25, last) / 25.0F);
    const float squares = bollinger25squares(rows, last, average);
    return {bollinger25band(average, squares, 2), bollinger25band(average, squares, -2)};
}

void BM_BothBollinger25NewestBar(benchmark::State& state) { newestbar(state, 25, bothbands25, bothbands25floor); }
BENCHMARK(BM_BothBollinger25NewestBar)->UseManualTime();

void BM_BollingerPair25NewestBar(benchmark::State& state) { newestbar(state, 25, bandpair25, bothbands25floor); }
BENCHMARK(BM_BollingerPair25NewestBar)->UseManualTime();

float rsi14() { return indicators::rsidaily(14, 0, -999); }

// Float rises in the odd and the even moves' sums, and the falls from them and the whole
// move, as the indicator takes them where every move and sum is a float.
[[gnu::always_inline]] inline float rsi14moves(const store::dailybar* rows, int last)
{
    float rises[2] = {0, 0};
    for (int i = last - 14; i < last; i += 2) {
        rises[0] += indicators::risein(rows[i].close - rows[i - 1].close);
        rises[1] += indicators::risein(rows[i + 1].close - rows[i].close);
    }
    const float up = rises[0] + rises[1];
    const float down = up - (rows[last - 1].close - rows[last - 15].close);
    return indicators::fixround(up / (up + down) * 100.0F, 1);
}

QARN_FUSED_MULTIPLY_ADD float fusedrsi14moves(const store::dailybar* rows, int last) { return rsi14moves(rows, last); }

void BM_Rsi14NewestBar(benchmark::State& state)
{
    newestbar(state, 15, rsi14, [](const store::dailybar* rows, int last) {
        return indicators::fusedmultiplyadd ? fusedrsi14moves(rows, last) : rsi14moves(rows, last);
    });
}
BENCHMARK(BM_Rsi14NewestBar)->UseManualTime();

float stochastic93() { return indicators::stochasticddaily(9, 3, 0, -999); }

// The slow stochastic's three bars, each with the highest high and lowest low of its nine.
void BM_SlowStochastic93NewestBar(benchmark::State& state)
{
    newestbar(state, 12, stochastic93, [](const store::dailybar* rows, int last) {
        float above = 0;
        float range = 0;
        for (int i = last - 3; i < last; ++i) {
            float high = rows[i].high;
            float low = rows[i].low;
            for (int j = i - 8; j < i; ++j) {
                high = std::max(high, rows[j].high);
                low = std::min(low, rows[j].low);
            }
            above = static_cast<float>(above + (static_cast<double>(rows[i].close) - low));
            range = static_cast<float>(range + (static_cast<double>(high) - low));
        }
        return indicators::fixround(above / range * 100.0F, 1);
    });
}
BENCHMARK(BM_SlowStochastic93NewestBar)->UseManualTime();

// A series form over the chart stock's whole series.
template <typename Form>
void wholeseries(benchmark::State& state, Form form)
{
    loadwalk();
    for (auto _ : state) {
        benchmark::DoNotOptimize(form(indicators::dailyseries()).data());
    }
    state.SetItemsProcessed(state.iterations() * barcount);
}

// Its floor: values[i] = floor(rows, i) for every bar from the first full window on.
template <typename Floor>
void wholeseriesfloor(benchmark::State& state, int firstfull, Floor floor)
{
    loadwalk();
    const store::dailybar* rows = store::dailybars.rows().data();
    for (auto _ : state) {
        std::vector<float> values(barcount, -999);
        for (int i = firstfull; i < barcount; ++i) {
            values[i] = floor(rows, i);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * barcount);
}

void BM_ExpAverage25Series(benchmark::State& state)
{
    wholeseries(state, [](const indicators::Series& series) { return indicators::expaverageseries(series, 25, -999); });
}
BENCHMARK(BM_ExpAverage25Series);

void BM_ExpAverage25SeriesFloor(benchmark::State& state)
{
    constexpr int n = 25;
    float seed = 0;
    wholeseriesfloor(state, 2 * n - 1, [&seed](const store::dailybar* rows, int i) {
        seed = i == 2 * n - 1 ? closesum(rows, i - 2 * n + 2, i - n + 2)
                              : seed + rows[i - n + 1].close - rows[i - 2 * n + 1].close;
        auto average = static_cast<float>(static_cast<double>(seed) / n);
        const double weight = 2.0 / (n + 1);
        for (int j = i - n + 2; j <= i; ++j) {
            average = static_cast<float>(average + weight * (static_cast<double>(rows[j].close) - average));
        }
        return indicators::averageround(average);
    });
}
BENCHMARK(BM_ExpAverage25SeriesFloor);

void BM_Bollinger25Series(benchmark::State& state)
{
    wholeseries(state, [](const indicators::Series& series) { return indicators::bollingerbandseries(series, 25, 2, -999); });
}
BENCHMARK(BM_Bollinger25Series);

void BM_Bollinger25SeriesFloor(benchmark::State& state)
{
    constexpr int n = 25;
    float sum = 0;
    wholeseriesfloor(state, n - 1, [&sum](const store::dailybar* rows, int i) {
        sum = i == n - 1 ? closesum(rows, 0, n) : sum + rows[i].close - rows[i - n].close;
        const double average = indicators::averageround(static_cast<float>(static_cast<double>(sum) / n));
        float squares = 0;
        for (int j = i - n + 1; j <= i; ++j) {
            const double deviation = static_cast<double>(rows[j].close) - average;
            squares = static_cast<float>(squares + deviation * deviation);
        }
        return indicators::fixround(average + 2 * std::sqrt(static_cast<double>(squares) / n), 1);
    });
}
BENCHMARK(BM_Bollinger25SeriesFloor);

void BM_Rsi14Series(benchmark::State& state)
{
    wholeseries(state, [](const indicators::Series& series) { return indicators::rsiseries(series, 14, -999); });
}
BENCHMARK(BM_Rsi14Series);

void BM_Rsi14SeriesFloor(benchmark::State& state)
{
    constexpr int n = 14;
    float up = 0;
    float down = 0;
    const auto add = [&up, &down](const store::dailybar* rows, int i, double sign) {
        const double move = static_cast<double>(rows[i].close) - rows[i - 1].close;
        if (static_cast<float>(move) > 0) {
            up = static_cast<float>(up + sign * move);
        } else {
            down = static_cast<float>(down - sign * move);
        }
    };
    wholeseriesfloor(state, n, [&](const store::dailybar* rows, int i) {
        if (i == n) {
            up = down = 0;
            for (int j = 1; j <= n; ++j) {
                add(rows, j, 1);
            }
        } else {
            add(rows, i, 1);
            add(rows, i - n, -1);
        }
        return indicators::fixround(up / (up + down) * 100.0F, 1);
    });
}
BENCHMARK(BM_Rsi14SeriesFloor);

}  // namespace
