// The daily CSV export of a whole market of 4,000 stocks x 2,500 days (the store of
// tests/support/market_store.h): the four prices and the volume alone, and with the
// change and the three default formula columns. Beside them their floor, measured in the
// same run: every stock's load through the market pass, which both exports include.

#include <benchmark/benchmark.h>

#include "maintenance/csv_export.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/market_pass.h"
#include "store/system_tables.h"
#include "support/market_store.h"

namespace {

using namespace qarn;

constexpr int stockcount = 4000;
constexpr int daycount = 2500;

testing::StoreBuilder& marketstore()
{
    static testing::TempFolder folder;
    static testing::StoreBuilder store = [] {
        testing::StoreBuilder built(folder);
        testing::marketstore(built, stockcount, daycount);
        return built;
    }();
    static bool opened = [] {
        settings::bunkatsu_auto_check = 1;
        store.open();
        return true;
    }();
    benchmark::DoNotOptimize(opened);
    return store;
}

void exportall(benchmark::State& state, bool fouronly)
{
    testing::StoreBuilder& store = marketstore();
    const platform::FixedClock clock(store.date(daycount) + 1);
    platform::ScriptedNotifier notifier;
    const platform::NotifierScope scope(notifier);
    for (auto _ : state) {
        maintenance::csvcommand(maintenance::csvkind::day, "*fnallcode", false, fouronly, {});
    }
    state.counters["stocks"] = stockcount;
}

void BM_DailyExportFourValues(benchmark::State& state) { exportall(state, true); }
void BM_DailyExportWithFormulas(benchmark::State& state) { exportall(state, false); }

void BM_FloorPassLoads(benchmark::State& state)
{
    testing::StoreBuilder& store = marketstore();
    const platform::FixedClock clock(store.date(daycount) + 1);
    for (auto _ : state) {
        store::MarketPass pass(store.date(daycount) + 1);
        for (int row = 2; row <= store::stockcount; ++row) {
            store::currentstockindex = row;
            pass.load(store::stockmaster[row].dataslot);
        }
    }
}

BENCHMARK(BM_FloorPassLoads)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DailyExportFourValues)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DailyExportWithFormulas)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
