// The margin block files rebuilt for 4,000 stocks over ten years of weeks (520 weeks, six
// files) from each stock's margin CSV file.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "maintenance/margin_build.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "support/store_builder.h"

namespace {

using namespace qarn;

constexpr int stockcount = 4000;
constexpr int weekcount = 520;
constexpr platform::DateTime firstweek = 40183;  // Monday 2010/01/04

testing::StoreBuilder& marginstore()
{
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
                text += platform::formatDate(firstweek + 7 * w) + "," + std::to_string(1000 + s + w) + "," +
                        std::to_string(2000 + s + w) + "\r\n";
            }
            testing::writeBytes(folder / "credit" / (code + ".csv"), text);
        }
        settings::appfolder = folder.path().string() + "/";
        return built;
    }();
    return store;
}

void BM_MarginBlocksRebuild(benchmark::State& state)
{
    testing::StoreBuilder& store = marginstore();
    platform::ScriptedNotifier notifier;
    const platform::NotifierScope scope(notifier);
    const std::string list = settings::appfolder + "dates.txt";
    for (auto _ : state) {
        const maintenance::marginbuildoutcome outcome =
            maintenance::marginblocksbuild(list, [](const std::string&, double) {});
        if (!outcome.failure.empty() || !outcome.unfilled.empty()) {
            state.SkipWithError("the rebuild failed");
        }
    }
    benchmark::DoNotOptimize(store.stockcount());
    state.counters["stocks"] = stockcount;
}
BENCHMARK(BM_MarginBlocksRebuild)->Unit(benchmark::kMillisecond);

}  // namespace
