// The moving average of the closes, at the newest bar and over a whole 5,000-bar series,
// beside their floors measured in the same run: a plain loop over the same window without
// checks or rounding, the rounding alone (its share), and a plain running-sum loop over the
// series with the rounding included. The exponential average, the Bollinger band and the
// RSI at the newest bar, each beside the same arithmetic in a plain unchecked loop.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "indicators/averages.h"
#include "indicators/oscillators.h"
#include "indicators/rounding.h"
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
template <typename Floor>
void newestbarfloor(benchmark::State& state, Floor floor)
{
    loadwalk();
    const store::dailybar* rows = store::dailybars.rows().data();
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

void BM_Average25NewestBar(benchmark::State& state)
{
    newestbar(state, [] { return indicators::movingaveragedaily(25, 0, -999); });
}
BENCHMARK(BM_Average25NewestBar);

void BM_Average25NewestBarFloor(benchmark::State& state)
{
    newestbarfloor(state, [](const store::dailybar* rows, int last) {
        return static_cast<float>(static_cast<double>(closesum(rows, last - 25, last)) / 25);
    });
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

void BM_ExpAverage25NewestBar(benchmark::State& state)
{
    newestbar(state, [] { return indicators::expaveragedaily(25, 0, -999); });
}
BENCHMARK(BM_ExpAverage25NewestBar);

void BM_ExpAverage25NewestBarFloor(benchmark::State& state)
{
    newestbarfloor(state, [](const store::dailybar* rows, int last) {
        const int n = 25;
        auto average = static_cast<float>(static_cast<double>(closesum(rows, last - 2 * n + 1, last - n + 1)) / n);
        const double weight = 2.0 / (n + 1);
        for (int i = last - n + 1; i < last; ++i) {
            average = static_cast<float>(average + weight * (static_cast<double>(rows[i].close) - average));
        }
        return average;
    });
}
BENCHMARK(BM_ExpAverage25NewestBarFloor);

void BM_Bollinger25NewestBar(benchmark::State& state)
{
    newestbar(state, [] { return indicators::bollingerbanddaily(25, 2, 0, -999); });
}
BENCHMARK(BM_Bollinger25NewestBar);

void BM_Bollinger25NewestBarFloor(benchmark::State& state)
{
    newestbarfloor(state, [](const store::dailybar* rows, int last) {
        const double average = static_cast<float>(static_cast<double>(closesum(rows, last - 25, last)) / 25);
        float squares = 0;
        for (int i = last - 25; i < last; ++i) {
            const double deviation = static_cast<double>(rows[i].close) - average;
            squares = static_cast<float>(squares + deviation * deviation);
        }
        return static_cast<float>(average + 2 * std::sqrt(static_cast<double>(squares) / 25));
    });
}
BENCHMARK(BM_Bollinger25NewestBarFloor);

void BM_Rsi14NewestBar(benchmark::State& state)
{
    newestbar(state, [] { return indicators::rsidaily(14, 0, -999); });
}
BENCHMARK(BM_Rsi14NewestBar);

void BM_Rsi14NewestBarFloor(benchmark::State& state)
{
    newestbarfloor(state, [](const store::dailybar* rows, int last) {
        float up = 0;
        float down = 0;
        for (int i = last - 14; i < last; ++i) {
            const double move = static_cast<double>(rows[i].close) - rows[i - 1].close;
            if (static_cast<float>(move) > 0) {
                up = static_cast<float>(up + move);
            } else {
                down = static_cast<float>(down - move);
            }
        }
        return up / (up + down) * 100.0F;
    });
}
BENCHMARK(BM_Rsi14NewestBarFloor);

}  // namespace
