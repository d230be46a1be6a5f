// The real-time analysis items: the seven display items of 300 registered stocks from a
// day's minute-bar files (three records each, files opened per stock as the screening
// window does before every ranked pass), and the 34 items of one stock's day in memory.
// Floors: the same records read with pread, and 34 plain scans of the day's 1440 slots.
// The screening window's refill of its eleven grids over the same day (the registered
// grid reads the records again at every scroll step; its floor is the same pread floor),
// and a tick of its scheduler that runs no pass, beside the clock texts it writes.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "minute_bench_day.h"
#include "platform/clock.h"
#include "realtime/screening/engine/item_table.h"
#include "realtime/screening/engine/item_values.h"
#include "realtime/screening/engine/minute_stock_day.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_grids.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/screening_scheduler.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/system_tables.h"

namespace {

using namespace qarn;

constexpr int stocks = 300;

/// Day file 1 of 300 stocks in a fresh temporary folder, every minute traded, removed at
/// the end of the run; the master and the window set up for it.
class BenchDay : public bench::minutebenchday {
public:
    BenchDay() : minutebenchday(stocks, "qarn_items_bench")
    {
        settings::resetsettings();
        settings::minutefolder = folder();
        store::stockmaster.reset(stocks + 1);
        store::stockcount = stocks + 1;
        realtime::screeningwindowreset();
        auto& window = realtime::screeningwindow;
        window.dailyfiletext = "qarnt0001.dat";
        window.displayitemtexts = {"現在値", "出来高", "価格ﾃｨｯｸ", "出来高ﾃｨｯｸ", "前日比", "前日比率", "価格変動率"};
        for (int row = 2; row <= stocks + 1; ++row) {
            store::stockmaster[row].code = 1300 + row;
            store::stockmaster[row].dataslot = static_cast<std::int16_t>(row);
            realtime::screenstockrecord stock;
            stock.code = 1300 + row;
            stock.stockindex = static_cast<std::int16_t>(row);
            stock.previousday = {1000, 1010, 990, 1000, 50000};
            window.registeredstocks.push_back(stock);
        }
    }
    ~BenchDay()
    {
        realtime::screeningwindowreset();
        store::resetsystemtables();
        settings::resetsettings();
    }
};

void BM_DisplayItemsOfRegisteredStocks(benchmark::State& state)
{
    const BenchDay day;
    for (auto _ : state) {
        realtime::screeningrowvalues(0);
        benchmark::DoNotOptimize(realtime::screeningwindow.registeredcopy[stocks].itemvalues);
    }
    state.counters["stocks"] = stocks;
}
BENCHMARK(BM_DisplayItemsOfRegisteredStocks)->Unit(benchmark::kMillisecond);

// Floor: record 1 and the stock's record of the .dat file, the stock's records of .da1 and
// .da2, each file opened and closed per stock.
void BM_DisplayItemsFloor(benchmark::State& state)
{
    const BenchDay day;
    std::vector<char> buffer(store::minuterecordlength);
    const std::vector<std::string> paths = {store::minutefilepath(day.folder(), 1, ".dat"),
                                            store::minutefilepath(day.folder(), 1, ".da1"),
                                            store::minutefilepath(day.folder(), 1, ".da2")};
    for (auto _ : state) {
        std::int64_t total = 0;
        for (int slot = 2; slot <= stocks + 1; ++slot) {
            for (std::size_t f = 0; f < paths.size(); ++f) {
                const int fd = ::open(paths[f].c_str(), O_RDONLY | O_CLOEXEC);
                if (f == 0) {
                    total += ::pread(fd, buffer.data(), buffer.size(), 0);
                }
                total += ::pread(fd, buffer.data(), buffer.size(),
                                 static_cast<off_t>(slot - 1) * static_cast<off_t>(store::minuterecordlength));
                ::close(fd);
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_DisplayItemsFloor)->Unit(benchmark::kMillisecond);

void BM_AllItemsOfOneStock(benchmark::State& state)
{
    realtime::minutestockday day = realtime::emptyminutestockday();
    day.prices = BenchDay::tradedday();
    day.book = day.quotes = BenchDay::tradedday();
    const realtime::previousdayvalues previous{1000, 1010, 990, 1000, 50000};
    for (auto _ : state) {
        float sum = 0;
        for (const realtime::realitem& item : realtime::realitems) {
            sum += item.accessor(realtime::screeningscan(day, 1, store::minuteslotsperday), previous);
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AllItemsOfOneStock)->Unit(benchmark::kMicrosecond);

// Floor: 34 scans of the day's slots, each summing one cell of the traded minutes.
void BM_AllItemsFloor(benchmark::State& state)
{
    const store::minutedayrecord day = BenchDay::tradedday();
    for (auto _ : state) {
        float sum = 0;
        for (int item = 0; item < realtime::realitemcount; ++item) {
            for (const store::minuteslot& slot : day) {
                if (slot.cells[store::datvolume] != -1) {
                    sum += slot.cells[static_cast<std::size_t>(item % 5)];
                }
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_AllItemsFloor)->Unit(benchmark::kMicrosecond);

// The hits of the day: ten per title, each an hour of the day apart.
void hitsadd()
{
    for (int t = 0; t < realtime::analysistitlecount; ++t) {
        for (int n = 0; n < 10; ++n) {
            realtime::screeningresultrow hit;
            hit.code = 1302 + t * 10 + n;
            hit.stockindex = static_cast<std::int16_t>(2 + t * 10 + n);
            hit.titleindex = static_cast<std::int16_t>(t);
            hit.hittime = platform::dateSerial(2026, 12, 18) + platform::timeSerial(9 + n, 5, 0);
            realtime::screeningwindow.screeningresulttable.push_back(hit);
        }
    }
}

void BM_ScreeningGridsRefill(benchmark::State& state)
{
    const BenchDay day;
    hitsadd();
    for (auto _ : state) {
        realtime::showresult(0, realtime::analysistitlecount - 1);
        realtime::showentry();
        benchmark::DoNotOptimize(realtime::screeningview.pages[10].lines[19].texts[3]);
    }
    realtime::screeningviewreset();
    state.counters["registered"] = stocks;
}
BENCHMARK(BM_ScreeningGridsRefill)->Unit(benchmark::kMillisecond);

// A second of the scheduler between two passes of a 60-second interval: the clock, the
// countdown and new-bar checks, the pass rules.
void BM_ScreeningTickWithoutPass(benchmark::State& state)
{
    const BenchDay day;
    const platform::DateTime moment = platform::dateSerial(2026, 12, 18) + platform::timeSerial(10, 0, 30);
    const platform::FixedClock clock(moment);
    realtime::screeningview.shownday = platform::dateSerial(2026, 12, 18);
    realtime::screeningview.screeninginterval = 60;
    realtime::screeningwindow.passtime = moment - 30.0 / 86400;
    realtime::screeningscheduler scheduler;
    for (auto _ : state) {
        scheduler.tick();
        benchmark::DoNotOptimize(realtime::screeningview.nowtimetext);
    }
    realtime::screeningviewreset();
    realtime::schedulerstate = {};
}
BENCHMARK(BM_ScreeningTickWithoutPass)->Unit(benchmark::kMicrosecond);

// Floor: the clock's two texts made from the clock.
void BM_ScreeningTickFloor(benchmark::State& state)
{
    const platform::FixedClock clock(platform::dateSerial(2026, 12, 18) + platform::timeSerial(10, 0, 30));
    for (auto _ : state) {
        const platform::DateTime now = platform::now();
        std::string texts = platform::formatTime(now) + realtime::screeningdatetext(now);
        benchmark::DoNotOptimize(texts);
    }
}
BENCHMARK(BM_ScreeningTickFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
