// Loading one stock's minute series of five days from minute-bar day files of 50 stocks,
// every minute traded: the full load with its repacking, the refresh of an unchanged
// newest bar, and the repacking alone.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <filesystem>
#include <string>

#include "platform/dates.h"
#include "platform/record_file.h"
#include "settings/settings.h"
#include "store/minute_bar_index.h"
#include "store/minute_files.h"
#include "store/minute_loader.h"
#include "store/minute_tables.h"

namespace {

using namespace qarn;

constexpr int days = 5;
constexpr int stocks = 50;
// Every stock's record in a file holds the same bytes, so the slot chooses which record is loaded
// but not which prices come back.
constexpr int dataslot = 30;

/// Day files 1 .. 5 in a fresh temporary folder, removed at the end of the run.
class BenchFiles {
public:
    BenchFiles()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "qarn_minute_bench_XXXXXX").string();
        // mkdtemp replaces the six X in place, so after the call pattern itself holds the real
        // folder name. The slash is added because file paths are built from this string.
        folder_ = ::mkdtemp(pattern.data()) ? pattern + "/" : throw std::runtime_error("no temporary folder");
        store::minutedayrecord traded(store::minuteslotsperday);
        store::minutedayrecord extra(store::minuteslotsperday);
        for (int s = 0; s < store::minuteslotsperday; ++s) {
            // Prices repeat every 37 slots between 1000 and 1036: slot 40 gives 40 % 37 = 3, so
            // price 1003 and cells 1003, 1005, 1001, 1004, 3.
            const float price = 1000.0f + static_cast<float>(s % 37);
            traded[static_cast<std::size_t>(s)].cells = {price, price + 2, price - 2, price + 1, 3};
            extra[static_cast<std::size_t>(s)].cells = {price, 2, 1, price + 1, price};
        }
        const platform::Bytes prices = store::encodeminutedayrecord(traded);
        const platform::Bytes others = store::encodeminutedayrecord(extra);
        for (int n = 1; n <= days; ++n) {
            // File numbers rise with the date: file 1 is 8 December and file 5, the newest day, is
            // 12 December.
            const platform::DateTime day = platform::dateSerial(2026, 12, 7 + n);
            store::writeminutefile(store::minutefilepath(folder_, n, ".dat"), store::minutedaterecord(day), prices, stocks);
            store::writeminutefile(store::minutefilepath(folder_, n, ".da1"), store::zerominuterecord(), others, stocks);
            store::writeminutefile(store::minutefilepath(folder_, n, ".da2"), store::zerominuterecord(), others, stocks);
        }
    }
    ~BenchFiles() { std::filesystem::remove_all(folder_); }
    const std::string& folder() const { return folder_; }

private:
    std::string folder_;
};

// Settings and tables are global and outlive a benchmark, so both are reset here before use. The
// bar length should divide 1440: 5 minutes give 288 bars a day, 1 minute gives 1440.
void setup(const BenchFiles& files, int minutes)
{
    settings::resetsettings();
    settings::minutefolder = files.folder();
    settings::minutefilecount = days;
    settings::DaytimeFileViewcount = days;
    settings::minutesperbar = static_cast<std::int16_t>(minutes);
    settings::barsperday = 1440 / minutes;
    settings::daily_hige_check = 1;
    store::resetminutetables();
}

void BM_MinuteLoadFull(benchmark::State& state)
{
    const BenchFiles files;
    setup(files, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // Raised again before every load, so that each timed pass asks for the full rebuild
        // whatever the previous load did to the flag.
        store::minuteforcerebuild = -1;
        store::minutebarload(dataslot);
        benchmark::DoNotOptimize(store::minutebarcount);
    }
    state.counters["packed"] = store::minutebarcount;
}
BENCHMARK(BM_MinuteLoadFull)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_MinuteLoadRefresh(benchmark::State& state)
{
    const BenchFiles files;
    setup(files, 5);
    // This untimed load fills the tables first; the timed loads then meet the same files and
    // settings again.
    store::minutebarload(dataslot);
    for (auto _ : state) {
        store::minutebarload(dataslot);
        benchmark::DoNotOptimize(store::packedminutebars[store::minutebarcount]);
    }
}
BENCHMARK(BM_MinuteLoadRefresh)->Unit(benchmark::kMicrosecond);

void BM_MinuteRepack(benchmark::State& state)
{
    const BenchFiles files;
    setup(files, static_cast<int>(state.range(0)));
    // Loaded once outside the timing, so the loop repacks the same slots each time and reads no
    // day file in between.
    store::minutebarload(dataslot);
    for (auto _ : state) {
        benchmark::DoNotOptimize(store::barindexbuild(store::MinuteSeries::base));
    }
}
BENCHMARK(BM_MinuteRepack)->Arg(1)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace
