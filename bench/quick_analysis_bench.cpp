// The quick analysis (簡易分析) of 50 stocks over five days: minute-bar day files of 1-minute
// records traded 09:00 to 14:59 read as 5-minute bars (tests/support/market_store.h, from
// the page cache, one thread), every bar of 日中＋夕場 stepped through the screening with
// three typical titles on minute words, and new-order and exit titles that never hold, so
// that no order is placed. Reported: the bars walked per second. Beside it its floor,
// measured in the same run: each stock-day's records of the day files its loads read
// (the three shown days ending with the analysed one, .dat, .da1, .da2), read with pread()
// in a plain loop. The window is opened as its load prepares it, the newest day file
// chosen: the hits' display items are read from it.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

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

void BM_QuickAnalysis(benchmark::State& state)
{
    platform::FixedClock clock(market().date(daycount) + 1 + platform::timeSerial(20, 0, 0));
    platform::ScriptedNotifier quiet;
    const platform::NotifierScope scope(quiet);
    runsetup(quiet);
    for (auto _ : state) {
        realtime::AbbreviatedanAlysisCommand_Click({}, quiet);
    }
    const auto [first, last] = realtime::quickbaroffsets(minutedays);
    const double bars = static_cast<double>(last - first + 1) * analyseddays * (stockcount - 1);
    state.counters["bars"] = bars;
    state.counters["bars_per_second"] = benchmark::Counter(bars, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["hits"] = static_cast<double>(realtime::screeningwindow.screeningresulttable.size());
    realtime::screeningwindowunload();
    realtime::screeningwindowreset();
    platform::setRegistryFolder({});
}
BENCHMARK(BM_QuickAnalysis)->Unit(benchmark::kSecond)->Iterations(1);

// The floor: for each stock and analysed day, the stock's records of the three day files
// ending with that day, each of .dat, .da1 and .da2, read with pread().
void BM_QuickAnalysisFloor(benchmark::State& state)
{
    const testing::StoreBuilder& store = market();
    std::vector<std::vector<int>> files(minutedays + 1);
    for (int n = 1; n <= minutedays; ++n) {
        for (const auto extension : store::minutedataextensions) {
            files[static_cast<std::size_t>(n)].push_back(
                ::open(store::minutefilepath(minutefolder(), n, extension).c_str(), O_RDONLY | O_CLOEXEC));
        }
    }
    std::vector<char> record(store::minuterecordlength);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int s = 2; s <= stockcount; ++s) {
            const auto offset = static_cast<off_t>(store.slot(s) - 1) * static_cast<off_t>(record.size());
            for (int day = minutedays - analyseddays + 1; day <= minutedays; ++day) {
                for (int n = std::max(1, day - shownfiles + 1); n <= day; ++n) {
                    for (const int fd : files[static_cast<std::size_t>(n)]) {
                        bytes += ::pread(fd, record.data(), record.size(), offset);
                    }
                }
            }
        }
        benchmark::DoNotOptimize(record.data());
    }
    for (const auto& day : files) {
        for (const int fd : day) {
            ::close(fd);
        }
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_QuickAnalysisFloor)->Unit(benchmark::kMillisecond);

}  // namespace
