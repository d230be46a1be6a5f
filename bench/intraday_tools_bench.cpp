// The intraday-data tools over tick files: 5-minute bars from a tick file of a million
// lines, and the division of 300 stocks' tick files of one month into its month folder and
// their join back. Beside each, its floor measured in the same run: the same bytes read
// with plain read() calls. Figures are lines per second of real time (the syncs count).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "maintenance/intraday_bar_files.h"
#include "maintenance/tick_file_tools.h"
#include "plain_io.h"
#include "platform/dates.h"

namespace {

using namespace qarn;
namespace fs = std::filesystem;

constexpr int barticks = 1'000'000;
constexpr int stocks = 300;
constexpr int ticksperday = 150;
// 21 trading days of January (divided into the month folder) and 2 of February (kept).
constexpr int januarydays = 21;
constexpr int februarydays = 2;

fs::path benchfolder()
{
    static const fs::path folder = [] {
        std::string pattern = (fs::temp_directory_path() / "qarn_intraday_bench_XXXXXX").string();
        return fs::path(::mkdtemp(pattern.data()));
    }();
    return folder;
}

struct cleanup {
    fs::path folder = benchfolder();
    ~cleanup() { fs::remove_all(folder); }
} cleaned;

/// A tick line of the day, the price wandering by the line's number.
std::string tickline(const std::string& date, int second, int n)
{
    char line[96];
    std::snprintf(line, sizeof line, "%s,%02d:%02d:%02d,%d.5,%d,%d,%d\r\n", date.c_str(), second / 3600,
                  second / 60 % 60, second % 60, 1000 + n % 37, 1 + n % 9, 1001 + n % 37, 999 + n % 37);
    return line;
}

std::string tickday(const std::string& date, int count, int& n)
{
    std::string bytes;
    for (int i = 0; i < count; ++i, ++n) {
        // 09:00:00 to 15:00:00 spread over the day's ticks.
        bytes += tickline(date, 32400 + i * 21600 / count, n);
    }
    return bytes;
}

const std::string& barinput()
{
    static const std::string path = [] {
        const std::string file = (benchfolder() / "bars/tick1001.csv").string();
        fs::create_directories(benchfolder() / "bars");
        std::ofstream out(file, std::ios::binary);
        out << "日付,時刻,約定値,約定数量（千株）\r\n";
        int n = 0;
        for (int day = 0; n < barticks; ++day) {
            out << tickday(platform::formatDate(platform::dateSerial(2008, 1, 1) + day), 2000, n);
        }
        return file;
    }();
    return path;
}

void BM_FloorReadTickFile(benchmark::State& state)
{
    const std::vector<std::string> paths{barinput()};
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::readplain(paths));
    }
    state.counters["lines/s"] = benchmark::Counter(barticks, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FiveMinuteBars(benchmark::State& state)
{
    const std::string& path = barinput();
    for (auto _ : state) {
        benchmark::DoNotOptimize(maintenance::minutebarcsvmake(path, 5));
    }
    state.counters["lines/s"] = benchmark::Counter(barticks, benchmark::Counter::kIsIterationInvariantRate);
}

/// The tick folder of 300 stocks as the recording leaves it after February 2; made once.
const fs::path& tickfolder()
{
    static const fs::path folder = [] {
        const fs::path made = benchfolder() / "pristine";
        fs::create_directories(made);
        for (int s = 0; s < stocks; ++s) {
            std::ofstream out(made / ("tick" + std::to_string(1001 + s) + ".csv"), std::ios::binary);
            out << "日付,時刻,約定値,約定数量（千株）\r\n";
            int n = s;
            for (int day = 1; day <= januarydays + februarydays; ++day) {
                const int month = day <= januarydays ? 1 : 2;
                out << tickday(platform::formatDate(platform::dateSerial(2008, month, month == 1 ? day : day - januarydays)),
                               ticksperday, n);
            }
        }
        return made;
    }();
    return folder;
}

constexpr int tickfilelines = stocks * ticksperday * (januarydays + februarydays);

std::vector<std::string> filesof(const fs::path& folder)
{
    std::vector<std::string> paths;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        paths.push_back(entry.path().string());
    }
    return paths;
}

void BM_FloorReadTickFolder(benchmark::State& state)
{
    const std::vector<std::string> paths = filesof(tickfolder());
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench::readplain(paths));
    }
    state.counters["lines/s"] = benchmark::Counter(tickfilelines, benchmark::Counter::kIsIterationInvariantRate);
}

/// A fresh application folder: the tick folder copied, the month folder empty, the list.
std::string freshapp()
{
    const fs::path app = benchfolder() / "app";
    fs::remove_all(app);
    fs::create_directories(app / "200801");
    fs::copy(tickfolder(), app / "tick");
    std::ofstream list(app / "list.txt", std::ios::binary);
    for (int s = 0; s < stocks; ++s) {
        list << 1001 + s << "\r\n";
    }
    return app.string() + "/";
}

const maintenance::tickprogress quiet = [](const std::string&, double) {};

void BM_TickDivision(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string app = freshapp();
        state.ResumeTiming();
        benchmark::DoNotOptimize(
            maintenance::tickdivision(app, app + "list.txt", platform::dateSerial(2008, 1, 31), quiet));
    }
    state.counters["lines/s"] = benchmark::Counter(tickfilelines, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_TickJoin(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const std::string app = freshapp();
        (void)maintenance::tickdivision(app, app + "list.txt", platform::dateSerial(2008, 1, 31), quiet);
        state.ResumeTiming();
        benchmark::DoNotOptimize(maintenance::tickjoin(app, quiet));
    }
    // The join reads the month's lines twice: the tick files, then the month files built.
    state.counters["lines/s"] = benchmark::Counter(2.0 * stocks * ticksperday * januarydays,
                                                   benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_FloorReadTickFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FiveMinuteBars)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FloorReadTickFolder)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TickDivision)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_TickJoin)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
