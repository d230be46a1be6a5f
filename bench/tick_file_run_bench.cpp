// 株価分析 over one recorded day of 10, 50, 100 and 200 stocks, 3,600 trades each (a trade
// every six seconds from 09:00 to 15:00), with three typical titles that place no orders
// and a pass every 60 seconds of the ticks' clock, on one thread, the window's seven
// display items its standard ones (filled for every hit from the day file, as the window
// fills them). The figure is ticks per second of the whole run (conversion, load, store
// and passes) with the peak memory of the tick list; its floor in the same run moves the
// bytes the run reads and converts with plain calls: the tick files read, the converted
// files written (a new scratch file per stock, not synced, as the run leaves them), read
// back and removed, each stock's three minute records emptied, and at each of the stock's
// passes (where the run writes back the minutes it holds) its three records read whole, a
// slot of each written back and its tick run written. The window's day file is the newest,
// as its load chooses it.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/instance_marker.h"
#include "plain_io.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/notifier.h"
#include "realtime/orders/order_program.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/rehearsals/tick_file_run.h"
#include "realtime/screening/screening_state.h"
#include "realtime/screening/window/screening_item_lists.h"
#include "recorded_ticks.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/minute_fixture.h"
#include "support/minute_series.h"
#include "support/temp_folder.h"

namespace {

using namespace qarn;

constexpr int tradesperstock = 3600;
// A pass comes once more than 60 seconds have gone by: at every 11th trade, six seconds apart.
constexpr int passticks = 11;
const platform::DateTime day = platform::dateSerial(2026, 12, 18);

std::string code(int s) { return std::to_string(1300 + s); }

/// The day's minute file for the stocks, their tick files, the stock file and the
/// screening window's titles and display items.
struct recordedday {
    explicit recordedday(int count) : stocks(count), clock(day + platform::timeSerial(16, 0, 0))
    {
        qarn::testing::minutesettings(1, 1, 5);
        std::vector<qarn::testing::MasterRow> master;
        for (int s = 1; s <= stocks; ++s) {
            master.push_back({1300 + s});
        }
        qarn::testing::stockmasterset(master);
        qarn::testing::MinuteDayFiles minutes(folder, stocks + 2);
        minutes.date(1, day);
        minutes.write();
        settings::systemfolder = settings::settingsfolder = settings::appfolder = minutes.folder();
        settings::pricefolder = minutes.folder() + "price/";
        common::ownsappfolder = true;
        // The tick-run file and table as the program's start makes them: a zero record per
        // stock of the master.
        store::realtimeworktable.reset(static_cast<std::size_t>(store::stockcount));
        std::ofstream(store::realtimeworkpath(), std::ios::binary)
            << std::string(static_cast<std::size_t>(store::stockcount) * store::realtimeworkrecordlength, '\0');
        std::string list;
        for (int s = 1; s <= stocks; ++s) {
            tickfiles.push_back(minutes.folder() + "tick" + code(s) + ".csv");
            bench::tickfilewrite(
                tickfiles.back(), code(s), day, tradesperstock, [s](int t) { return 9 * 3600 + t * 6 + s % 6; },
                [s](int t) { return 1000 + (t * 7 + s) % 23; });
            list += code(s) + "\r\n";
        }
        std::ofstream(minutes.folder() + "stocks.txt", std::ios::binary) << list;
        auto& options = settings::realtimesettings;
        options.RssUpdateAnalysisText = minutes.folder() + "stocks.txt";
        options.AutoDealAnalysis_Check = 1;
        options.AutoDealAnalysisTitle_Combo = 8;   // the new-order title never holds
        options.AutoDealAnalysisTitle2_Combo = 9;  // nor does the exit title
        options.RssAnalysisMeigaraCode2 = options.RssAnalysisMeigaraCode2x = "1301";
        realtime::orderprogramready = -1;
        // The newest day file chosen, as the window's load chooses it: the hits' display
        // items are read from it.
        realtime::dayfileload(store::minutefilepath("", settings::minutefilecount, ".dat"));
        realtime::screeningview.screeninginterval = 60;
        const char* formulas[] = {"分足終値(0)>分足終値(-6)", "分足終値(0)<分足終値(-3) And 分足出来高(0)>0",
                                  "分足高値(0)>分足高値(-1)", "", "", "", "", "", "分足終値(0)<0", "分足終値(0)<0"};
        for (int t = 0; t < realtime::analysistitlecount; ++t) {
            auto& title = realtime::screeningwindow.titles[static_cast<std::size_t>(t)];
            title.formula = formulas[t];
            title.checkvalue = title.formula.empty() ? 0 : 1;
        }
        options.RealScreening = {0, 3, 4, 5, 6, 7, 8, 10};  // the standard display items
        realtime::displayitemsfill();
    }
    ~recordedday() { common::ownsappfolder = false; }

    int stocks;
    qarn::testing::TempFolder folder;
    platform::FixedClock clock;
    std::vector<std::string> tickfiles;
};

/// The recorded day of that many stocks, made anew when the last one had another count.
recordedday& recorded(int stocks)
{
    static std::unique_ptr<recordedday> day;
    if (!day || day->stocks != stocks) {
        day.reset();
        day = std::make_unique<recordedday>(stocks);
    }
    return *day;
}

/// The result rows that show a display item's value.
int valuedrows()
{
    const auto& rows = realtime::screeningwindow.screeningresulttable;
    return static_cast<int>(std::count_if(rows.begin(), rows.end(), [](const realtime::screeningresultrow& row) {
        return std::any_of(row.itemvalues.begin() + 1, row.itemvalues.end(), [](float v) { return v != 0; });
    }));
}

void BM_TickFileRun(benchmark::State& state)
{
    const int stocks = recorded(static_cast<int>(state.range(0))).stocks;  // made before the run is timed
    platform::ScriptedNotifier notifier;
    const platform::NotifierScope scope(notifier);
    double ticks = 0;
    double listbytes = 0;
    realtime::tickfilerunview view;
    view.clockshown = [&] {
        ticks = static_cast<double>(realtime::replayticktable.size());
        listbytes = static_cast<double>(realtime::replayticktable.rows().capacity() * sizeof(realtime::replaytick));
    };
    const std::clock_t begun = std::clock();
    for (auto _ : state) {
        realtime::rss_update_Command_Click(view, notifier);
    }
    const double cpuseconds = static_cast<double>(std::clock() - begun) / CLOCKS_PER_SEC;
    state.counters["ticks/s"] = benchmark::Counter(ticks * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["ticklist_MiB"] = listbytes / (1024.0 * 1024.0);
    state.counters["hits"] = static_cast<double>(realtime::screeningwindow.screeningresultcount());
    state.counters["valued"] = valuedrows();
    state.counters["cpu_ms/stock"] = cpuseconds * 1000 / (stocks * static_cast<double>(state.iterations()));
}

void BM_TickFileRunFloor(benchmark::State& state)
{
    recordedday& r = recorded(static_cast<int>(state.range(0)));
    const int stocks = r.stocks;
    std::vector<std::string> scratch;
    for (int s = 1; s <= stocks; ++s) {
        scratch.push_back(settings::systemfolder + "scratch" + code(s) + ".dat");
    }
    std::vector<std::string> files;
    for (const char* extension : {".dat", ".da1", ".da2"}) {
        files.push_back(store::minutefilepath(settings::minutefolder, 1, extension));
    }
    std::vector<char> record(store::minuterecordlength);
    for (auto _ : state) {
        qarn::bench::readplain(r.tickfiles);
        for (const std::string& path : scratch) {
            qarn::bench::writeplain(path, static_cast<std::int64_t>(tradesperstock) * 48, false);
        }
        qarn::bench::readplain(scratch);
        for (const std::string& path : scratch) {
            ::unlink(path.c_str());
        }
        for (int s = 1; s <= stocks; ++s) {
            for (const std::string& file : files) {
                qarn::bench::recordwriteplain(file, s + 1, record);
            }
            for (int t = 0; t < tradesperstock; t += passticks) {
                qarn::bench::minutetickplain(files, settings::minutefolder, s + 1, record);
            }
        }
    }
    state.counters["ticks/s"] = benchmark::Counter(static_cast<double>(stocks) * tradesperstock *
                                                       static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
}

// The run and its floor side by side at each count, so that one recorded day serves both.
const bool registered = [] {
    for (const int stocks : {10, 50, 100, 200}) {
        for (const auto& [name, function] : {std::pair{"BM_TickFileRun", &BM_TickFileRun},
                                             std::pair{"BM_TickFileRunFloor", &BM_TickFileRunFloor}}) {
            benchmark::RegisterBenchmark(name, function)
                ->ArgName("stocks")
                ->Arg(stocks)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->Iterations(1);
        }
    }
    return true;
}();

}  // namespace
