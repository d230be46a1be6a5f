// The margin block files rebuilt for 4,000 stocks over ten years of weeks (520 weeks, six
// files) from each stock's margin CSV file, beside its floor measured in the same run: read()
// of the CSV files and write() of as many bytes as the margin files hold, synced per file
// as the rebuild syncs its new files.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "plain_io.h"
#include "maintenance/margin_build.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/margin_files.h"
#include "support/store_builder.h"

namespace {

using namespace qarn;

constexpr int stockcount = 4000;
constexpr int weekcount = 520;
// Each later date adds a multiple of 7 to this one, so every week falls on a Monday: week 0 is
// 2010/01/04, week 1 is 2010/01/11 and week 519 is 2019/12/16.
constexpr platform::DateTime firstweek = 40183;  // Monday 2010/01/04

testing::StoreBuilder& marginstore()
{
    // Declared before the store so that it is destroyed after it; both statics live until the
    // program ends, and the two benchmarks share one market.
    static testing::TempFolder folder;
    static testing::StoreBuilder store = [] {
        testing::StoreBuilder built(folder);
        built.stocks(stockcount).days(5);
        built.open();
        std::string dates;
        for (int w = 0; w < weekcount; ++w) {
            dates += platform::formatDate(firstweek + 7 * w) + "\r\n";
        }
        testing::writeBytes(folder / "dates.txt", dates);
        std::filesystem::create_directories(folder / "credit");
        for (int s = 1; s <= stockcount; ++s) {
            const std::string code = std::to_string(built.code(s));
            std::string text = code + ",\"name\"\r\n";
            for (int w = 0; w < weekcount; ++w) {
                // The figures shift by one with the stock and with the week: stock 1 has 1001 and
                // 2001 in week 0, then 1002 and 2002 in week 1.
                text += platform::formatDate(firstweek + 7 * w) + "," + std::to_string(1000 + s + w) + "," +
                        std::to_string(2000 + s + w) + "\r\n";
            }
            testing::writeBytes(folder / "credit" / (code + ".csv"), text);
        }
        // The closing slash matters, since the paths below are made by appending file names
        // straight to this string.
        settings::appfolder = folder.path().string() + "/";
        return built;
    }();
    return store;
}

void BM_MarginBlocksRebuild(benchmark::State& state)
{
    // This call must come before the list path is put together, because the first call is what
    // sets the application folder.
    testing::StoreBuilder& store = marginstore();
    platform::ScriptedNotifier notifier;
    const platform::NotifierScope scope(notifier);
    const std::string list = settings::appfolder + "dates.txt";
    for (auto _ : state) {
        const maintenance::marginbuildoutcome outcome =
            maintenance::marginblocksbuild(list, [](const std::string&, double) {});
        // A rebuild that stops early or leaves something unfilled must not pass for a fast one, so
        // either marks the run as an error.
        if (!outcome.failure.empty() || !outcome.unfilled.empty()) {
            state.SkipWithError("the rebuild failed");
        }
    }
    benchmark::DoNotOptimize(store.stockcount());
    state.counters["stocks"] = stockcount;
}
BENCHMARK(BM_MarginBlocksRebuild)->Unit(benchmark::kMillisecond);

void BM_MarginBlocksRebuildFloor(benchmark::State& state)
{
    testing::StoreBuilder& store = marginstore();
    platform::ScriptedNotifier notifier;
    const platform::NotifierScope scope(notifier);
    // One untimed rebuild puts the margin files in place, so their sizes can be taken even when
    // this benchmark is run alone.
    maintenance::marginblocksbuild(settings::appfolder + "dates.txt", [](const std::string&, double) {});
    std::vector<std::string> texts;
    std::vector<std::int64_t> outputs;
    for (int s = 1; s <= stockcount; ++s) {
        texts.push_back(settings::appfolder + "credit/" + std::to_string(store.code(s)) + ".csv");
    }
    // Block files are counted from 1 up to the first number that has no file.
    for (int n = 1; std::filesystem::exists(store::marginblockpath(n)); ++n) {
        outputs.push_back(static_cast<std::int64_t>(std::filesystem::file_size(store::marginblockpath(n))));
    }
    const std::string scratch = settings::appfolder + "floor.bin";
    for (auto _ : state) {
        bench::buildplain(texts, outputs, scratch);
    }
    std::filesystem::remove(scratch);
    state.counters["files"] = static_cast<double>(outputs.size());
}
BENCHMARK(BM_MarginBlocksRebuildFloor)->Unit(benchmark::kMillisecond);

}  // namespace
