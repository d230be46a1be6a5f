// The moving average of the closes, at the newest bar and over a whole 5,000-bar series,
// beside their floors measured in the same run: a plain loop over the same window without
// checks, the rounding alone (its share), and a plain running-sum loop over the series with
// the rounding included. The exponential average, the Bollinger band, the RSI and the slow
// stochastic at the newest bar and the first three over the series, each beside the same
// arithmetic and rounding in a plain unchecked loop, which gives the indicator's value to
// the digit (a floor that does not is reported as an error; at the newest bar the means
// are divided in float as the indicator divides them, and the exponential average's
// steps, the band's squares and the RSI's moves are taken as the indicator takes them for
// closes in one binade, which these are, the first two fused and the last built for the
// fused operation where the processor has it, as the indicator is): a running sum where the series
// form can keep one (the RSI's rises and falls), each bar's own window where the value
// needs it (the exponential average's steps from each window's seed, the band's deviations
// from each window's average).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "indicators/averages.h"
#include "indicators/binade.h"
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

// An indicator at the newest bar, measured with the indicator's own call.
template <typename Indicator>
void newestbar(benchmark::State& state, Indicator indicator)
{
    loadwalk();
    for (auto _ : state) {
        benchmark::DoNotOptimize(indicator());
    }
}

// Its floor: the same arithmetic over rows[0 .. last - 1] (bars 1 .. last), the rows and
// the last bar read again each time, as the indicator reads them.
template <typename Floor, typename Indicator>
void newestbarfloor(benchmark::State& state, Floor floor, Indicator indicator)
{
    loadwalk();
    const store::dailybar* rows = store::dailybars.rows().data();
    if (floor(rows, store::newestdayindex) != indicator()) {
        state.SkipWithError("the floor does not give the indicator's value");
        return;
    }
    for (auto _ : state) {
        int last = store::newestdayindex;
        benchmark::DoNotOptimize(last);
        benchmark::DoNotOptimize(rows);
        benchmark::DoNotOptimize(floor(rows, last));
    }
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

void BM_Average25NewestBar(benchmark::State& state) { newestbar(state, average25); }
BENCHMARK(BM_Average25NewestBar);

void BM_Average25NewestBarFloor(benchmark::State& state)
{
    newestbarfloor(state, [](const store::dailybar* rows, int last) {
        return indicators::averageround(closesum(rows, last - 25, last) / 25.0F);
    }, average25);
}
BENCHMARK(BM_Average25NewestBarFloor);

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

void BM_ExpAverage25NewestBar(benchmark::State& state) { newestbar(state, expaverage25); }
BENCHMARK(BM_ExpAverage25NewestBar);

// The steps on the grid of the average's binade, which the closes here share, with the
// multiply and the add fused where the processor has the operation, as the indicator takes them.
QARN_FUSED_MULTIPLY_ADD double fusedsteps(const store::dailybar* rows, int from, int last, double shifted,
                                         std::uint64_t shiftedbase, std::uint32_t binade, double weight)
{
    for (int i = from; i < last; ++i) {
        const std::uint32_t fraction = indicators::fractionin(rows[i].close, binade);
        shifted = std::fma(weight, std::bit_cast<double>(shiftedbase + fraction) - shifted, shifted);
    }
    return shifted;
}

double unfusedsteps(const store::dailybar* rows, int from, int last, double shifted, std::uint64_t shiftedbase,
                    std::uint32_t binade, double weight)
{
    for (int i = from; i < last; ++i) {
        const std::uint32_t fraction = indicators::fractionin(rows[i].close, binade);
        shifted += weight * (std::bit_cast<double>(shiftedbase + fraction) - shifted);
    }
    return shifted;
}

void BM_ExpAverage25NewestBarFloor(benchmark::State& state)
{
    newestbarfloor(state, [](const store::dailybar* rows, int last) {
        const int n = 25;
        const auto average = static_cast<float>(static_cast<double>(closesum(rows, last - 2 * n + 1, last - n + 1)) / n);
        const std::uint32_t binade = indicators::binadebits(average);
        const double offset = static_cast<double>(std::bit_cast<float>(binade)) * 0x1.8p29;
        const std::uint64_t shiftedbase = std::bit_cast<std::uint64_t>(offset) + indicators::fractionlimit;
        const auto steps = indicators::fusedmultiplyadd ? fusedsteps : unfusedsteps;
        const double shifted = steps(rows, last - n + 1, last, offset + average, shiftedbase, binade, 2.0 / (n + 1));
        return indicators::averageround(static_cast<float>(shifted - offset));
    }, expaverage25);
}
BENCHMARK(BM_ExpAverage25NewestBarFloor);

float bollinger25() { return indicators::bollingerbanddaily(25, 2, 0, -999); }

void BM_Bollinger25NewestBar(benchmark::State& state) { newestbar(state, bollinger25); }
BENCHMARK(BM_Bollinger25NewestBar);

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

void BM_Bollinger25NewestBarFloor(benchmark::State& state)
{
    newestbarfloor(state, [](const store::dailybar* rows, int last) {
        const float average = indicators::averageround(closesum(rows, last - 25, last) / 25.0F);
        const auto squaresum = indicators::fusedmultiplyadd ? fusedsquares : doublesquares;
        const float squares = squaresum(rows, last - 25, last, average);
        const auto sigma = static_cast<float>(std::sqrt(static_cast<double>(squares) / 25));
        return indicators::fixround(static_cast<float>(average + 2.0 * sigma), 1);
    }, bollinger25);
}
BENCHMARK(BM_Bollinger25NewestBarFloor);

float rsi14() { return indicators::rsidaily(14, 0, -999); }

void BM_Rsi14NewestBar(benchmark::State& state) { newestbar(state, rsi14); }
BENCHMARK(BM_Rsi14NewestBar);

// Float moves and sums, as the indicator adds them for closes in one binade.
[[gnu::always_inline]] inline float rsi14moves(const store::dailybar* rows, int last)
{
    float up = 0;
    float down = 0;
    for (int i = last - 14; i < last; ++i) {
        const float move = rows[i].close - rows[i - 1].close;
        if (move > 0) {
            up += move;
        } else {
            down -= move;
        }
    }
    return indicators::fixround(up / (up + down) * 100.0F, 1);
}

QARN_FUSED_MULTIPLY_ADD float fusedrsi14moves(const store::dailybar* rows, int last) { return rsi14moves(rows, last); }

void BM_Rsi14NewestBarFloor(benchmark::State& state)
{
    newestbarfloor(state, [](const store::dailybar* rows, int last) {
        return indicators::fusedmultiplyadd ? fusedrsi14moves(rows, last) : rsi14moves(rows, last);
    }, rsi14);
}
BENCHMARK(BM_Rsi14NewestBarFloor);

float stochastic93() { return indicators::stochasticddaily(9, 3, 0, -999); }

void BM_SlowStochastic93NewestBar(benchmark::State& state) { newestbar(state, stochastic93); }
BENCHMARK(BM_SlowStochastic93NewestBar);

// The slow stochastic's three bars, each with the highest high and lowest low of its nine.
void BM_SlowStochastic93NewestBarFloor(benchmark::State& state)
{
    newestbarfloor(state, [](const store::dailybar* rows, int last) {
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
    }, stochastic93);
}
BENCHMARK(BM_SlowStochastic93NewestBarFloor);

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
