// A new store of 4,000 stocks built from text files in a temporary folder: the stock
// master from a code list, then the daily block files of 2,500 days from the stocks'
// daily price texts. The texts are written once, outside the measured runs. Beside each its
// floor, measured in the same run: read() of the texts it reads and write() of as many
// bytes as it writes, synced per file as the build syncs its new files.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "plain_io.h"
#include "maintenance/block_build.h"
#include "maintenance/master_build.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/system_tables.h"

namespace {

using namespace qarn;
namespace fs = std::filesystem;

constexpr int stockcount = 4000;
constexpr int daycount = 2500;

void textwrite(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

/// The folder of the texts, written on first use: kabucode.dat, and brand/ with 6501.csv
/// (the calendar) and one text per stock.
const std::string& textfolder()
{
    static const std::string folder = [] {
        std::string pattern = (fs::temp_directory_path() / "qarn-bench-XXXXXX").string();
        const std::string made = mkdtemp(pattern.data());
        fs::create_directories(made + "/brand");
        std::string codelist = "20240104\r\n";
        for (int s = 1; s <= stockcount; ++s) {
            codelist += std::to_string(1000 + s);
            codelist += ",1,\"銘柄\",\"会社\",\"ｶｲｼｬ\",10,0,0\r\n";
        }
        textwrite(made + "/kabucode.dat", codelist);
        std::vector<std::string> dates;
        for (platform::DateTime day = platform::dateSerial(2014, 1, 6); static_cast<int>(dates.size()) < daycount; ++day) {
            if (platform::weekday(day) != 1 && platform::weekday(day) != 7) {
                dates.push_back(platform::formatDate(day));
            }
        }
        char line[96];
        for (int s = 0; s <= stockcount; ++s) {
            std::string text = "date,open,high,low,close,volume\r\n";
            for (int d = 0; d < daycount; ++d) {
                const int close = 1000 + (s * 7 + d * 13) % 500;
                std::snprintf(line, sizeof line, ",%d,%d,%d,%d,%d\r\n", close - 5, close + 10, close - 10, close, 1000 + d);
                text += dates[static_cast<std::size_t>(d)] + line;
            }
            textwrite(made + "/brand/" + (s == 0 ? std::string("6501") : std::to_string(1000 + s)) + ".csv", text);
        }
        return made + "/";
    }();
    // The folder holds some 650 MB: it goes when the program ends.
    static const struct removedatexit {
        ~removedatexit() { fs::remove_all(folder); }
    } cleanup;
    settings::systemfolder = folder;
    settings::pricefolder = folder;
    settings::csvday_dir = folder + "brand/";
    return folder;
}

const maintenance::toolprogress quiet = [](const std::string&, double) {};

void BM_StockMasterBuild(benchmark::State& state)
{
    const std::string folder = textfolder();
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    for (auto _ : state) {
        benchmark::DoNotOptimize(maintenance::stockmasterbuild(folder + "kabucode.dat", quiet));
    }
    state.counters["stocks"] = store::stockcount - 1;
}

void BM_DailyBlockFilesBuild(benchmark::State& state)
{
    const std::string folder = textfolder();
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    maintenance::stockmasterbuild(folder + "kabucode.dat", quiet);
    for (auto _ : state) {
        const maintenance::blockbuildoutcome outcome = maintenance::dailyblocksbuild(folder + "brand/6501.csv", quiet);
        if (!outcome.failure.empty() || !outcome.unfilled.empty()) {
            state.SkipWithError(outcome.failure.c_str());
        }
    }
    state.counters["files"] = store::masterheader.lastblockfile;
}

// The floor of a build: inputs read, then each output's bytes written to a scratch file.
void buildfloor(benchmark::State& state, const std::vector<std::string>& inputs, const std::vector<std::int64_t>& outputs)
{
    const std::string scratch = textfolder() + "floor.bin";
    for (auto _ : state) {
        bench::buildplain(inputs, outputs, scratch);
    }
    fs::remove(scratch);
}

void BM_StockMasterBuildFloor(benchmark::State& state)
{
    const std::string folder = textfolder();
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    maintenance::stockmasterbuild(folder + "kabucode.dat", quiet);
    buildfloor(state, {folder + "kabucode.dat"}, {static_cast<std::int64_t>(fs::file_size(folder + "qarn.sys"))});
}

void BM_DailyBlockFilesBuildFloor(benchmark::State& state)
{
    const std::string folder = textfolder();
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    maintenance::stockmasterbuild(folder + "kabucode.dat", quiet);
    std::vector<std::string> texts = {folder + "brand/6501.csv"};
    for (int s = 1; s <= stockcount; ++s) {
        texts.push_back(folder + "brand/" + std::to_string(1000 + s) + ".csv");
    }
    const std::vector<std::int64_t> outputs((daycount + store::daysperblock - 1) / store::daysperblock,
                                            static_cast<std::int64_t>(store::stockcount) * store::dailyblockrecordlength);
    buildfloor(state, texts, outputs);
}

}  // namespace

BENCHMARK(BM_StockMasterBuild)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DailyBlockFilesBuild)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_StockMasterBuildFloor)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DailyBlockFilesBuildFloor)->Unit(benchmark::kSecond)->Iterations(1);
