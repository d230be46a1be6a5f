// Importing a one-day price file of 4,000 stocks as a new trading day into a store of
// 4,000 stocks and about 2,500 days, within the newest block file and starting a new one:
// backup, date stamp, the day of every stock, header, index files and the journal that
// can put it all back. Beside each its floor, measured in the same run: the newest block
// file read with read() and as many bytes as each file the import writes anew written and
// synced. Each import reports its syncs (of files, folders and the journal) and renames.
// And the import as a user runs it: the main window's 株価更新 window opened from its menu
// and its button pressed, on the same store, beside the engine's new-day import above.

#include <benchmark/benchmark.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <map>
#include <vector>
#include <optional>

#include "file_counting.h"
#include "main_window.h"
#include "plain_io.h"
#include "download/download_tables.h"
#include "download/store_import.h"
#include "download/update_form.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/kana_index.h"
#include "store/margin_files.h"
#include "store/stock_lists.h"
#include "store/system_tables.h"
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

/// A 4,000-stock store of the given days, opened with the files a new-day import backs up.
struct importstore {
    testing::TempFolder folder;
    testing::StoreBuilder store{folder};
    std::string root;
    platform::ScriptedNotifier quiet;
    platform::NotifierScope scope{quiet};

    explicit importstore(int days)
    {
        store.stocks(4000).days(days).marginweeks(10).build();
        testing::RecordBytes index;
        for (int s = 1; s <= store.stockcount(); ++s) {
            index.text("銘柄" + std::to_string(s), 50).text("ｶﾌﾞ", 50).i32(store.code(s)).i16(static_cast<std::int16_t>(s + 1));
        }
        testing::writeBytes(folder / "qarn.ind", index);
        testing::writeBytes(folder / "qarn.add", std::string(24, '\0'));
        root = store.folder();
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
        download::importfilepath = root + "day.txt";
    }
};

// Days stored within a block file: every import appends to the same newest block file.
void BM_NewDayImport4000Stocks(benchmark::State& state)
{
    importstore market(2450);
    platform::DateTime newest = market.store.date(market.store.daycount());
    platform::DateTime day = newest;
    std::optional<platform::FixedClock> clock;
    bench::filecounting counts;
    for (auto _ : state) {
        state.PauseTiming();
        day += 1;
        clock.reset();
        clock.emplace(day);
        writedayfile(download::importfilepath, market.store, day);
        state.ResumeTiming();
        counts.start();
        download::newdayimport(newest);
        counts.stop();
    }
    counts.report(state);
    benchmark::DoNotOptimize(newest);
}
BENCHMARK(BM_NewDayImport4000Stocks)->Unit(benchmark::kMillisecond)->Iterations(10);

// The newest block file read, then as many bytes as each file the import writes anew
// written and synced, file by file: the backup copies of the four system files and of the
// newest margin file, and the block files, copies of the newest one (within a block file
// the replaced one; at its end the new one and the backup of the full one).
void importfloor(benchmark::State& state, int days, int blockfiles)
{
    importstore market(days);
    const std::string newest = store::dailyblockpath(store::masterheader.lastblockfile);
    std::vector<std::int64_t> sizes;
    for (const char* name : {"qarn.sys", "qarn.ind", "qarn.del", "qarn.add"}) {
        sizes.push_back(static_cast<std::int64_t>(std::filesystem::file_size(market.root + name)));
    }
    sizes.push_back(static_cast<std::int64_t>(
        std::filesystem::file_size(store::marginblockpath(store::masterheader.newestmarginfile))));
    sizes.insert(sizes.end(), static_cast<std::size_t>(blockfiles),
                 static_cast<std::int64_t>(std::filesystem::file_size(newest)));
    const std::string scratch = market.root + "floor.dat";
    for (auto _ : state) {
        bench::buildplain({newest}, sizes, scratch);
    }
}

void BM_NewDayImportFloor(benchmark::State& state) { importfloor(state, 2450, 1); }
BENCHMARK(BM_NewDayImportFloor)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_NewDayImportNewBlockFileFloor(benchmark::State& state) { importfloor(state, 2500, 2); }
BENCHMARK(BM_NewDayImportNewBlockFileFloor)->Unit(benchmark::kMillisecond)->Iterations(10);

/// The block files before the newest one, which a new-day import leaves alone.
bool olderblockfile(const std::filesystem::path& path, int newestblock)
{
    std::filesystem::path newest = store::dailyblockpath(newestblock);
    std::string name = path.filename().string();
    return path.parent_path() == newest.parent_path() && name.size() == newest.filename().string().size() &&
           name.rfind("qarn", 0) == 0 && name.ends_with(".dat") && name < newest.filename().string();
}

// Every import starts a new block file: the files it changes are put back between iterations.
void BM_NewDayImport4000StocksNewBlockFile(benchmark::State& state)
{
    importstore market(2500);
    platform::DateTime start = market.store.date(market.store.daycount());
    std::optional<platform::FixedClock> clock;
    clock.emplace(start + 1);
    writedayfile(download::importfilepath, market.store, start + 1);
    const int newestblock = store::masterheader.lastblockfile;
    std::map<std::filesystem::path, std::string> before;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(market.root)) {
        if (entry.is_regular_file() && !olderblockfile(entry.path(), newestblock)) {
            before[entry.path()] = *platform::readFileBytes(entry.path());
        }
    }
    bench::filecounting counts;
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::filesystem::path> made;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(market.root)) {
            if (entry.is_regular_file() && !olderblockfile(entry.path(), newestblock) && !before.count(entry.path())) {
                made.push_back(entry.path());
            }
        }
        for (const auto& path : made) {
            std::filesystem::remove(path);
        }
        for (const auto& [path, bytes] : before) {
            testing::writeBytes(path, bytes);
        }
        market.store.open();
        store::addedlistload(market.root);
        store::kanaindexload(market.root, 0, 1);
        platform::DateTime newest = start;
        state.ResumeTiming();
        counts.start();
        download::newdayimport(newest);
        counts.stop();
        benchmark::DoNotOptimize(newest);
    }
    counts.report(state);
}
BENCHMARK(BM_NewDayImport4000StocksNewBlockFile)->Unit(benchmark::kMillisecond)->Iterations(10);

// The window's button on the store of BM_NewDayImport4000Stocks, the day file written anew
// untimed before each press; the window is opened from the main window's menu each time.
// The press runs what the window runs: the import with its delisting count, then the
// trade journal and the minute files; its syncs and renames are counted like the engine's.
void BM_UpdateWindowButton4000Stocks(benchmark::State& state)
{
    testing::TempFolder home;
    testing::StoreBuilder store(home);
    store.stocks(4000).days(2450).marginweeks(10).kanaindex().build();
    bench::MainWindow main(store);
    const std::string file = store.folder() + "day.txt";
    platform::DateTime day = store.date(store.daycount());
    bench::filecounting counts;
    for (auto _ : state) {
        day += 1;
        main.clock.set(day);
        writedayfile(file, store, day);
        state.SetIterationTime(main.press<download::update_Form>(
            "kabuka_update",
            [&file](download::update_Form& form) {
                form.Text1->setText(QString::fromStdString(file));
                form.Check1->setChecked(false);
                form.Check2->setChecked(true);
                form.stockchange->setChecked(false);
                form.Ranking_Check->setChecked(false);
            },
            [&counts](download::update_Form& form) {
                counts.start();
                form.Command1->click();
                counts.stop();
            }));
    }
    counts.report(state);
    state.counters["stocks"] = static_cast<double>(store::stockcount);
}
BENCHMARK(BM_UpdateWindowButton4000Stocks)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

}  // namespace
