// The quick analysis (簡易分析) of 50 stocks over five days: minute-bar day files of 1-minute
// records traded 09:00 to 14:59 read as 5-minute bars (tests/support/market_store.h, from
// the page cache, one thread), every bar of 日中＋夕場 stepped through the screening with
// three typical titles on minute words, and new-order and exit titles that never hold, so
// that no order is placed. Reported: the bars walked per second. Beside it its floor,
// measured in the same run: each stock-day's records of the day files its loads read
// (the three shown days ending with the analysed one, .dat, .da1, .da2), read with pread()
// in a plain loop. The window is opened as its load prepares it, the newest day file
// chosen: the hits' display items are read from it. Then the same runs on a busy disk,
// beside a second process writing and flushing a large file (the stores lie in TMPDIR: give
// one on a real disk, TMPDIR=/var/tmp), with the syncs and renames of a run, and beside the
// same writer their floor: the reads above and the bytes the run leaves in the result files
// written and flushed with plain calls.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "busy_disk.h"
#include "file_counting.h"
#include "market_minutes.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "platform/notifier.h"
#include "platform/registry.h"
#include "realtime/orders/order_program.h"
#include "realtime/screening/engine/analysis_day_record.h"
#include "realtime/screening/engine/item_table.h"
#include "realtime/screening/rehearsals/quick_analysis_options.h"
#include "realtime/screening/rehearsals/quick_analysis_run.h"
#include "realtime/screening/screening_state.h"
#include "realtime/screening/window/screening_window_life.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/screening_files.h"
#include "store/system_tables.h"

namespace {

using namespace qarn;

constexpr int stockcount = 51;  // the market index and 50 stocks
constexpr int daycount = 120;
constexpr int minutedays = 6;   // day file 1 and the five analysed days after it
constexpr int analyseddays = 5;
constexpr int shownfiles = 3;
constexpr int tradedslots = 360;  // 09:00 .. 14:59

const testing::StoreBuilder& market() { return bench::marketwithminutes(stockcount, daycount, minutedays, tradedslots); }

std::string minutefolder() { return market().folder() + "minute/"; }

/// The window's state for a user run over the 50 stocks and the five newest days: the
/// window opened as its load prepares it (the newest day file chosen, the hits' display
/// items read from it), then the run's titles and options.
void runsetup(platform::Notifier& notify)
{
    const testing::StoreBuilder& store = market();
    settings::minutefolder = minutefolder();
    settings::settingsfolder = settings::appfolder = settings::DadiVudeAppPath = store.folder();
    platform::setRegistryFolder(std::filesystem::path(store.folder()) / "registry");
    settings::minutefilecount = minutedays;
    settings::DaytimeFileViewcount = shownfiles;
    settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary = 5;
    settings::barsperday = settings::barsperdayx = settings::barsperdayy = 1440 / 5;
    settings::daily_hige_check = 1;
    store::resetminutetables();
    realtime::screeningwindowreset();
    realtime::quickanalysisoptionsreset();
    realtime::screeningwindowload(notify);
    auto& window = realtime::screeningwindow;
    for (std::size_t k = 0; k < window.displayitemtexts.size(); ++k) {
        window.displayitemtexts[k] = realtime::realitems[k].name;  // the hits' display items
    }
    const std::vector<std::string> titles = {
        "分足終値(0)<0",  // new orders: never
        "分足終値(0)>分足移動平均(25,0) and 分足移動平均(5,0)>分足移動平均(25,0)",
        "分足出来高(0)>分足出来高(-1)*3 and 分足終値(0)>分足始値(0)",
        "分足ＲＳＩ(14,0)<30 and 分足終値(0)<分足終値(-12)*0.99",
        "分足終値(0)<0",  // exits: never
    };
    for (std::size_t t = 0; t < titles.size(); ++t) {
        window.titles[t].formula = titles[t];
        window.titles[t].checkvalue = 1;
    }
    auto& rt = settings::realtimesettings;
    rt.AutoDealAnalysis_Check = 1;
    rt.AutoDealSimulation_Check = 1;
    rt.AutoDealMarketOrderKbn_Option = 0;  // limit orders: the run asks nothing
    rt.AutoDealAnalysisTitle_Combo = 0;
    rt.AutoDealAnalysisTitle2_Combo = 4;
    rt.RssAnalysisMeigaraCode2 = rt.RssAnalysisMeigaraCode2x = "1001";
    realtime::orderprogramready = -1;
    std::string stocks;
    for (int s = 2; s <= stockcount; ++s) {
        stocks += std::to_string(store.code(s)) + ",銘柄\r\n";
    }
    rt.RssUpdateAnalysisText = store.folder() + "銘柄.txt";
    platform::replaceFile(rt.RssUpdateAnalysisText, platform::cp932FromUtf8(stocks));
    std::string days;
    for (int n = minutedays - analyseddays + 1; n <= minutedays; ++n) {
        days += platform::formatDate(store.date(daycount - minutedays + n)) + "\r\n";
    }
    platform::replaceFile(realtime::analysisdaypath(), days);
}

// The user's runs, beside a second process that keeps the disk busy when one is given; the
// syncs and renames of a run.
void quickanalysisruns(benchmark::State& state, bool busy)
{
    platform::FixedClock clock(market().date(daycount) + 1 + platform::timeSerial(20, 0, 0));
    platform::ScriptedNotifier quiet;
    const platform::NotifierScope scope(quiet);
    runsetup(quiet);
    bench::filecounting counts;
    const std::optional<bench::busydisk> writer = busy ? std::make_optional<bench::busydisk>(market().folder()) : std::nullopt;
    for (auto _ : state) {
        counts.start();
        realtime::AbbreviatedanAlysisCommand_Click({}, quiet);
        counts.stop();
    }
    const auto [first, last] = realtime::quickbaroffsets(minutedays);
    const double bars = static_cast<double>(last - first + 1) * analyseddays * (stockcount - 1);
    state.counters["bars"] = bars;
    state.counters["bars_per_second"] = benchmark::Counter(bars, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["hits"] = static_cast<double>(realtime::screeningwindow.screeningresulttable.size());
    counts.report(state);
    realtime::screeningwindowunload();
    realtime::screeningwindowreset();
    platform::setRegistryFolder({});
}

void BM_QuickAnalysis(benchmark::State& state) { quickanalysisruns(state, false); }
BENCHMARK(BM_QuickAnalysis)->Unit(benchmark::kSecond)->Iterations(1);

/// The day files' descriptors the floor reads, by day number and extension.
using dayfiles = std::vector<std::vector<int>>;

dayfiles dayfilesopen()
{
    dayfiles files(minutedays + 1);
    for (int n = 1; n <= minutedays; ++n) {
        for (const auto extension : store::minutedataextensions) {
            files[static_cast<std::size_t>(n)].push_back(
                ::open(store::minutefilepath(minutefolder(), n, extension).c_str(), O_RDONLY | O_CLOEXEC));
        }
    }
    return files;
}

void dayfilesclose(const dayfiles& files)
{
    for (const auto& day : files) {
        for (const int fd : day) {
            ::close(fd);
        }
    }
}

/// For each stock and analysed day, the stock's records of the three day files ending with
/// that day, each of .dat, .da1 and .da2, read with pread(); then `stockday` with the day.
template <typename StockDay>
std::int64_t shownrecordsread(const dayfiles& files, std::vector<char>& record, StockDay stockday)
{
    std::int64_t bytes = 0;
    for (int s = 2; s <= stockcount; ++s) {
        const auto offset = static_cast<off_t>(market().slot(s) - 1) * static_cast<off_t>(record.size());
        for (int day = minutedays - analyseddays + 1; day <= minutedays; ++day) {
            for (int n = std::max(1, day - shownfiles + 1); n <= day; ++n) {
                for (const int fd : files[static_cast<std::size_t>(n)]) {
                    bytes += ::pread(fd, record.data(), record.size(), offset);
                }
            }
            stockday(day);
        }
    }
    return bytes;
}

// The floor: the records the run's loads read, read with pread().
void BM_QuickAnalysisFloor(benchmark::State& state)
{
    const dayfiles files = dayfilesopen();
    std::vector<char> record(store::minuterecordlength);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = shownrecordsread(files, record, [](int) {});
        benchmark::DoNotOptimize(record.data());
    }
    dayfilesclose(files);
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_QuickAnalysisFloor)->Unit(benchmark::kMillisecond);

// On a busy disk (TMPDIR on a real disk): the runs beside a second process writing and
// flushing a large file in the store's folder.
void BM_QuickAnalysisBusyDisk(benchmark::State& state) { quickanalysisruns(state, true); }
BENCHMARK(BM_QuickAnalysisBusyDisk)->Unit(benchmark::kSecond)->Iterations(3);

// Its floor beside the same writer: the records read as above, and the bytes the run leaves
// in each analysed day's result file written with plain calls, the file's headers at each
// stock's day and the whole file once, each file then flushed and the folder once.
void BM_QuickAnalysisBusyDiskFloor(benchmark::State& state)
{
    constexpr std::size_t headerbytes = store::screeningresultrecordlength * store::screeningheadercount;
    platform::ScriptedNotifier quiet;
    const platform::NotifierScope scope(quiet);
    runsetup(quiet);  // the folders the result files lie in
    const std::string folder = std::filesystem::path(store::screeningfilepath(1)).parent_path().string() + "/";
    const dayfiles files = dayfilesopen();
    std::vector<int> results(minutedays + 1, -1);
    std::vector<std::int64_t> lengths(minutedays + 1, 0);
    for (int day = minutedays - analyseddays + 1; day <= minutedays; ++day) {
        const auto n = static_cast<std::size_t>(day);
        std::error_code unknown;
        lengths[n] = static_cast<std::int64_t>(std::filesystem::file_size(store::screeningfilepath(day), unknown));
        results[n] = ::open((folder + "floor-result-" + std::to_string(day)).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    }
    std::vector<char> record(store::minuterecordlength);
    const std::vector<char> written(std::max<std::size_t>(headerbytes, 1 << 20), 0);
    const bench::busydisk writer(market().folder());
    for (auto _ : state) {
        shownrecordsread(files, record, [&](int day) {
            static_cast<void>(::pwrite(results[static_cast<std::size_t>(day)], written.data(), headerbytes, 0));
        });
        for (int day = minutedays - analyseddays + 1; day <= minutedays; ++day) {
            const int fd = results[static_cast<std::size_t>(day)];
            const auto length = std::min<std::size_t>(static_cast<std::size_t>(lengths[static_cast<std::size_t>(day)]), written.size());
            static_cast<void>(::pwrite(fd, written.data(), length, 0));
            ::fdatasync(fd);
        }
        const int folderfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::fsync(folderfd);
        ::close(folderfd);
    }
    for (const int fd : results) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    for (int day = minutedays - analyseddays + 1; day <= minutedays; ++day) {
        ::unlink((folder + "floor-result-" + std::to_string(day)).c_str());
    }
    dayfilesclose(files);
    realtime::screeningwindowunload();
    realtime::screeningwindowreset();
    platform::setRegistryFolder({});
}
BENCHMARK(BM_QuickAnalysisBusyDiskFloor)->Unit(benchmark::kSecond)->Iterations(3);

}  // namespace
