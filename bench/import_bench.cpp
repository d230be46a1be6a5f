// Importing a one-day price file of 4,000 stocks as a new trading day into a store of
// 4,000 stocks and 2,500 days: backup, date stamp, one record read and write per stock,
// header, index files and the journal that can put it all back.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

#include "download/download_tables.h"
#include "download/store_import.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/kana_index.h"
#include "store/stock_lists.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"

namespace {

using namespace qarn;

std::string compact(platform::DateTime date)
{
    std::string text = platform::formatDate(date);
    return text.substr(0, 4) + text.substr(5, 2) + text.substr(8, 2);
}

void writedayfile(const std::string& path, const testing::StoreBuilder& store, platform::DateTime day)
{
    std::string text = compact(day) + "\r\n";
    for (int s = 1; s <= store.stockcount(); ++s) {
        text += std::to_string(store.code(s)) + ",1,\"銘柄" + std::to_string(s) + "\"," + std::to_string(1000 + s % 97) +
                "," + std::to_string(1010 + s % 97) + "," + std::to_string(990 + s % 97) + "," +
                std::to_string(1005 + s % 97) + "," + std::to_string(s % 13) + "\r\n";
    }
    testing::writeBytes(path, platform::cp932FromUtf8(text));
}

void BM_NewDayImport4000Stocks(benchmark::State& state)
{
    testing::TempFolder folder;
    testing::StoreBuilder store(folder);
    store.stocks(4000).days(2500).marginweeks(10).build();
    testing::RecordBytes index;
    for (int s = 1; s <= store.stockcount(); ++s) {
        index.text("銘柄" + std::to_string(s), 50).text("ｶﾌﾞ", 50).i32(store.code(s)).i16(static_cast<std::int16_t>(s + 1));
    }
    testing::writeBytes(folder / "qarn.ind", index);
    testing::writeBytes(folder / "qarn.add", std::string(24, '\0'));
    std::string root = store.folder();
    for (const char* sub : {"old", "minute"}) {
        std::filesystem::create_directories(folder / sub);
    }
    settings::appfolder = root;
    settings::backupfolder = root + "old/";
    settings::minutefolder = root + "minute/";
    settings::minutefilecount = 1;
    settings::secondstockcode = 1001;
    store.open();
    store::addedlistload(root);
    store::kanaindexload(root, 0, 1);
    platform::ScriptedNotifier quiet;
    platform::NotifierScope scope(quiet);
    platform::DateTime newest = store.date(store.daycount());
    platform::DateTime day = newest;
    std::optional<platform::FixedClock> clock;
    download::importfilepath = root + "day.txt";
    for (auto _ : state) {
        state.PauseTiming();
        day += 1;
        clock.reset();
        clock.emplace(day);
        writedayfile(download::importfilepath, store, day);
        state.ResumeTiming();
        download::newdayimport(newest);
    }
    benchmark::DoNotOptimize(newest);
}
BENCHMARK(BM_NewDayImport4000Stocks)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
