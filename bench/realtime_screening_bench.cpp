// The real-time screening pass over all received stocks at 14:00: 4,000 stocks, three
// minute-bar day files of 1-minute records traded 09:00 to 14:00 read as 5-minute bars
// (tests/support/market_store.h, from the page cache, one thread), ten titles of five
// conditions on minute words (prices, averages, volume, an oscillator, and the close against
// the previous day's at the same time, 60 bars back) that few stocks meet. Beside it its
// floor, measured in the same run: what the pass reads, read with pread() in a plain loop.
// The titles look back 61 bars and the newest day holds 60, so the pass reads the two
// newest days: each stock's .dat records whole (they say which minutes traded) and its
// .da1 and .da2 records up to the last traded minute. Two variants that must still fit
// the one-second tick: one title with a daily word (the daily series loaded), and one
// with a script block (prepared again for every stock, so every day is read whole: its
// floor reads every record whole).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "market_minutes.h"
#include "platform/clock.h"
#include "platform/notifier.h"
#include "realtime/screening/item_table.h"
#include "realtime/screening/screening_pass.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

namespace {

using namespace qarn;

constexpr int stockcount = 4000;
constexpr int daycount = 300;
constexpr int minutedays = 3;
constexpr int tradedslots = 300;  // 09:00 .. 13:59

const testing::StoreBuilder& market() { return bench::marketwithminutes(stockcount, daycount, minutedays, tradedslots); }

platform::DateTime passmoment() { return market().date(daycount) + platform::timeSerial(14, 0, 0); }

std::string title(int t)
{
    const auto number = [](int n) { return std::to_string(n); };
    return "分足終値(0)>分足移動平均(" + number(20 + t) + ",0) and 分足移動平均(5,0)>分足移動平均(" + number(40 + t) +
           ",0) and 分足出来高(0)>" + number(100 + 10 * t) + " and 分足ＲＳＩ(" + number(10 + t) + ",0)<" +
           number(40 + t) + " and 分足終値(0)>分足終値(-60)*1.0" + number(t - 1);
}

/// The window's state for a pass over every stock of the market with the ten titles.
void passsetup()
{
    const testing::StoreBuilder& store = market();
    settings::minutefolder = store.folder() + "minute/";
    settings::settingsfolder = store.folder();
    settings::minutefilecount = settings::DaytimeFileViewcount = minutedays;
    settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary = 5;
    settings::barsperday = settings::barsperdayx = settings::barsperdayy = 1440 / 5;
    settings::daily_hige_check = 1;
    store::resetminutetables();
    store::realtimeanalysisactive = -1;
    realtime::screeningwindowreset();
    auto& window = realtime::screeningwindow;
    for (int s = 2; s <= store.stockcount(); ++s) {
        realtime::screenstockrecord stock;
        stock.code = store.code(s);
        stock.name = "銘柄" + std::to_string(s);
        stock.stockindex = static_cast<std::int16_t>(s);
        window.receivedstocks.push_back(stock);
    }
    window.minutefiledate = store.date(daycount);
    window.dailyfiletext = store::minutefilepath("", minutedays, "");  // the hits' display items
    for (std::size_t k = 0; k < window.displayitemtexts.size(); ++k) {
        window.displayitemtexts[k] = realtime::realitems[k].name;
    }
    window.passtime = passmoment();
    for (int t = 1; t <= realtime::analysistitlecount; ++t) {
        realtime::analysistitle& slot = window.titles[static_cast<std::size_t>(t - 1)];
        slot.formula = title(t);
        slot.checkvalue = 1;
        slot.enabled = true;
    }
    auto& rt = settings::realtimesettings;
    rt.RssAnalysisMeigaraCode2 = rt.RssAnalysisMeigaraCode2x = "1001";
}

void pass(benchmark::State& state, const std::string& changedtitle = {})
{
    passsetup();
    if (!changedtitle.empty()) {
        realtime::screeningwindow.titles[0].formula = changedtitle;
    }
    platform::FixedClock clock(passmoment());
    platform::ScriptedNotifier quiet;
    const platform::NotifierScope scope(quiet);
    for (auto _ : state) {
        realtime::screeningwindow.hitmarks.clear();  // every pass may hit again
        realtime::screeningwindow.screeningresulttable.clear();
        realtime::screeningpassall();
    }
    state.counters["hits"] = static_cast<double>(realtime::screeningwindow.screeningresulttable.size());
    realtime::screeningwindowreset();
}

void BM_RealtimeScreeningPass(benchmark::State& state) { pass(state); }
BENCHMARK(BM_RealtimeScreeningPass)->Unit(benchmark::kMillisecond);

void BM_RealtimeScreeningPassDailyWord(benchmark::State& state)
{
    pass(state, title(1) + " and 終値(0)>移動平均(25,0)");
}
BENCHMARK(BM_RealtimeScreeningPassDailyWord)->Unit(benchmark::kMillisecond);

void BM_RealtimeScreeningPassScriptBlock(benchmark::State& state)
{
    pass(state, "If 分足終値(0)>分足移動平均(25,0) Then ENTRYMAGNIFICATION=2 Else ENTRYMAGNIFICATION=1 EndIf " + title(1));
}
BENCHMARK(BM_RealtimeScreeningPassScriptBlock)->Unit(benchmark::kMillisecond);

// A floor: each stock's records of the newest `readdays` day files read with pread(), the
// .dat records whole and `booklength` bytes of the .da1 and .da2 records.
void readfloor(benchmark::State& state, int readdays, std::size_t booklength)
{
    const testing::StoreBuilder& store = market();
    struct Part {
        int fd;
        std::size_t length;
    };
    std::vector<Part> files;
    for (int n = minutedays - readdays + 1; n <= minutedays; ++n) {
        for (const auto extension : store::minutedataextensions) {
            const std::string path = store::minutefilepath(store.folder() + "minute/", n, extension);
            const bool prices = extension == store::minutedataextensions[0];
            files.push_back({::open(path.c_str(), O_RDONLY | O_CLOEXEC),
                             prices ? store::minuterecordlength : booklength});
        }
    }
    std::vector<char> record(store::minuterecordlength);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (int s = 2; s <= store.stockcount(); ++s) {
            const auto offset = static_cast<off_t>(store.slot(s) - 1) * static_cast<off_t>(record.size());
            for (const Part& file : files) {
                bytes += ::pread(file.fd, record.data(), file.length, offset);
            }
        }
        benchmark::DoNotOptimize(record.data());
    }
    for (const Part& file : files) {
        ::close(file.fd);
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

// What the ten-title and the daily-word passes read: the two newest days, the book and quote
// records up to the last traded minute.
void BM_RealtimeScreeningPassFloor(benchmark::State& state)
{
    readfloor(state, 2, tradedslots * store::minuteslotlength);
}
BENCHMARK(BM_RealtimeScreeningPassFloor)->Unit(benchmark::kMillisecond);

// What the script-block pass reads: every record of the three days whole.
void BM_RealtimeScreeningPassFloorWholeView(benchmark::State& state)
{
    readfloor(state, minutedays, store::minuterecordlength);
}
BENCHMARK(BM_RealtimeScreeningPassFloorWholeView)->Unit(benchmark::kMillisecond);

}  // namespace
