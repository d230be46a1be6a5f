// The real-time ranking: one run over 4,000 received stocks by seven items over the whole
// day (the three records of every stock read from day files opened once for the run, the
// seven values, the sort by the key and the five pages of places), from a temporary day of
// every minute traded. Floor: the same records read with pread from the three files
// opened once.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "minute_bench_day.h"
#include "realtime/ranking/live_ranking_run.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/system_tables.h"

namespace {

using namespace qarn;

constexpr int stocks = 4000;

/// Day file 1 of 4,000 stocks in a fresh temporary folder, every minute traded, the
/// stock master and the received rows set up for it; removed at the end of the run.
class BenchDay : public bench::minutebenchday {
public:
    BenchDay() : minutebenchday(stocks, "qarn_ranking_bench")
    {
        settings::resetsettings();
        settings::minutefolder = folder();
        store::stockmaster.reset(stocks + 1);
        store::stockcount = stocks + 1;
        for (int row = 2; row <= stocks + 1; ++row) {
            store::stockmaster[row].code = 1000 + row;
            store::stockmaster[row].dataslot = static_cast<std::int16_t>(row);
            realtime::rankingstockrow stock;
            stock.code = 1000 + row;
            stock.masterindex = static_cast<std::int16_t>(row);
            stock.previousday = {1000, 1010, 990, static_cast<float>(900 + row % 200), 50000};
            tables.received.push_back(stock);
        }
        choices.daystem = "qarnt0001";
        choices.items = {"現在値", "出来高", "価格ﾃｨｯｸ", "出来高ﾃｨｯｸ", "前日比", "前日比率", "価格変動率"};
        choices.scope.listingkind = 500;
        choices.scope.industry = 500;
    }
    ~BenchDay()
    {
        store::resetsystemtables();
        settings::resetsettings();
    }

    realtime::rankingtables tables;
    realtime::rankingchoices choices;
};

void BM_RankingRun(benchmark::State& state)
{
    BenchDay day;
    for (auto _ : state) {
        // Keyed by 前日比, which differs from stock to stock.
        const auto pages = realtime::rankinggridsfill(day.tables, day.choices, 5, 1);
        benchmark::DoNotOptimize(pages[4].size());
    }
    state.counters["stocks"] = stocks;
}
BENCHMARK(BM_RankingRun)->Unit(benchmark::kMillisecond);

// Floor: the stock's record of each of the three files, read with pread from the files
// opened once for the run.
void BM_RankingRunFloor(benchmark::State& state)
{
    const BenchDay day;
    std::vector<char> buffer(store::minuterecordlength);
    std::vector<std::string> paths;
    for (const char* extension : {".dat", ".da1", ".da2"}) {
        paths.push_back(store::minutefilepath(day.folder(), 1, extension));
    }
    for (auto _ : state) {
        std::int64_t total = 0;
        std::vector<int> files;
        for (const std::string& path : paths) {
            files.push_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        }
        for (int slot = 2; slot <= stocks + 1; ++slot) {
            for (const int fd : files) {
                total += ::pread(fd, buffer.data(), buffer.size(),
                                 static_cast<off_t>(slot - 1) * static_cast<off_t>(store::minuterecordlength));
            }
        }
        for (const int fd : files) {
            ::close(fd);
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_RankingRunFloor)->Unit(benchmark::kMillisecond);

}  // namespace
