// The moving average of the closes, at the newest bar and over a whole 5,000-bar series,
// beside their floors measured in the same run: a plain loop over the same window without
// checks or rounding, the rounding alone (its share), and a plain running-sum loop over the
// series with the rounding included.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "indicators/averages.h"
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

void BM_Average25NewestBar(benchmark::State& state)
{
    loadwalk();
    for (auto _ : state) {
        benchmark::DoNotOptimize(indicators::movingaveragedaily(25, 0, -999));
    }
}
BENCHMARK(BM_Average25NewestBar);

void BM_Average25NewestBarFloor(benchmark::State& state)
{
    loadwalk();
    const store::dailybar* rows = store::dailybars.rows().data();
    for (auto _ : state) {
        int last = store::newestdayindex;
        benchmark::DoNotOptimize(last);
        benchmark::DoNotOptimize(rows);  // read again each time, as the indicator reads
        float sum = 0;
        for (int i = last - 25; i < last; ++i) {
            sum += rows[i].close;
        }
        benchmark::DoNotOptimize(static_cast<float>(static_cast<double>(sum) / 25));
    }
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

}  // namespace
