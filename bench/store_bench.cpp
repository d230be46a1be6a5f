// Loading the stock master and kana index of a 4,000-stock store, one stock's 5,000 days,
// and every stock of a 4,000-stock store in turn (the cost of a screening pass), all from
// the page cache.

#include <benchmark/benchmark.h>

#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/daily_loader.h"
#include "store/kana_index.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"
#include "store/system_tables.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"

namespace {

using namespace qarn;

void writekanaindex(const testing::StoreBuilder& store, const testing::TempFolder& folder)
{
    testing::RecordBytes index;
    for (int s = 1; s <= store.stockcount(); ++s) {
        index.text("銘柄" + std::to_string(s), 50).text("ｶﾌﾞ" + std::to_string(s), 50)
            .i32(store.code(s)).i16(static_cast<std::int16_t>(s + 1));
    }
    testing::writeBytes(folder / "qarn.ind", index);
}

void BM_MasterAndKanaIndexLoad(benchmark::State& state)
{
    testing::TempFolder folder;
    testing::StoreBuilder store(folder);
    store.stocks(4000).days(1).open();
    writekanaindex(store, folder);
    for (auto _ : state) {
        store::stockmasterload(store.folder(), 1);
        store::kanaindexload(store.folder(), 0, 1);
    }
    benchmark::DoNotOptimize(store::kanamenucount[902]);
}
BENCHMARK(BM_MasterAndKanaIndexLoad)->Unit(benchmark::kMillisecond);

void BM_DailyLoadOneStock5000Days(benchmark::State& state)
{
    testing::TempFolder folder;
    testing::StoreBuilder store(folder);
    store.stocks(2).days(5000).open();
    settings::barsshown = 240;
    int slot = store::currentstockselect(store.code(2));
    for (auto _ : state) {
        store::dailypriceload(slot, store.date(5000));
    }
    benchmark::DoNotOptimize(store::monthlycount);
}
BENCHMARK(BM_DailyLoadOneStock5000Days)->Unit(benchmark::kMillisecond);

// Every stock of the market in turn with weeks and months, as a screening whose formulas
// use monthly words does. Bytes read: the dates record and the stock's record per file.
void BM_DailyLoadWholeMarket(benchmark::State& state)
{
    const int days = static_cast<int>(state.range(0));
    testing::TempFolder folder;
    testing::StoreBuilder store(folder);
    store.stocks(4000).days(days).open();
    settings::barsshown = 240;
    for (auto _ : state) {
        for (int s = 1; s <= store.stockcount(); ++s) {
            store::currentstockindex = s + 1;
            store::dailypriceload(store.slot(s), store.date(days));
        }
    }
    std::int64_t files = (days + 99) / 100;
    state.SetBytesProcessed(state.iterations() * store.stockcount() * files * 4000);
}
BENCHMARK(BM_DailyLoadWholeMarket)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

// The floor for the pass above: the same files opened and the same two records read per
// file and stock, nothing decoded.
void BM_RawReadWholeMarket(benchmark::State& state)
{
    const int days = static_cast<int>(state.range(0));
    testing::TempFolder folder;
    testing::StoreBuilder store(folder);
    store.stocks(4000).days(days).open();
    const int files = (days + 99) / 100;
    std::vector<std::uint8_t> record(store::dailyblockrecordlength);
    for (auto _ : state) {
        for (int s = 1; s <= store.stockcount(); ++s) {
            for (int f = 1; f <= files; ++f) {
                store::RecordFile file(store::dailyblockpath(f), store::dailyblockrecordlength, store::FileAccess::read);
                file.readWhole(1, record);
                file.readWhole(store.slot(s), record);
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * store.stockcount() * files * 4000);
}
BENCHMARK(BM_RawReadWholeMarket)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
