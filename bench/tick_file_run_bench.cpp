// 株価分析 over one recorded day of 50 stocks, 3,600 trades each (a trade every six
// seconds from 09:00 to 15:00), with three typical titles that place no orders and a
// pass every 60 seconds of the ticks' clock, on one thread. The figure is ticks per
// second of the whole run (conversion, load, store and passes) with the peak memory of
// the tick list; its floor in the same run moves the bytes the run reads and converts with
// plain calls: the tick files read, the converted files written (scratch files, not
// synced, as the run leaves them) and read back, each stock's three minute records
// emptied, and at each of the stock's passes (where the run writes back the minutes it
// holds) its three records read whole, a slot of each written back and its tick run
// written. The window's day file is the newest, as its load chooses it.

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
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

constexpr int stocks = 50;
constexpr int tradesperstock = 3600;
// A pass comes once more than 60 seconds have gone by: at every 11th trade, six seconds apart.
constexpr int passticks = 11;
const platform::DateTime day = platform::dateSerial(2026, 12, 18);

std::string code(int s) { return std::to_string(1300 + s); }

/// The day's minute file for the 50 stocks, their tick files, the stock file and the
/// screening window's titles.
struct recordedday {
    recordedday() : clock(day + platform::timeSerial(16, 0, 0))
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
    }
    ~recordedday() { common::ownsappfolder = false; }

    qarn::testing::TempFolder folder;
    platform::FixedClock clock;
    std::vector<std::string> tickfiles;
};

recordedday& recorded()
{
    static recordedday day;
    return day;
}

void BM_TickFileRun(benchmark::State& state)
{
    recorded();  // the recorded day made before the run is timed
    platform::ScriptedNotifier notifier;
    const platform::NotifierScope scope(notifier);
    double ticks = 0;
    double listbytes = 0;
    realtime::tickfilerunview view;
    view.clockshown = [&] {
        ticks = static_cast<double>(realtime::replayticktable.size());
        listbytes = static_cast<double>(realtime::replayticktable.rows().capacity() * sizeof(realtime::replaytick));
    };
    for (auto _ : state) {
        realtime::rss_update_Command_Click(view, notifier);
    }
    state.counters["ticks/s"] = benchmark::Counter(ticks * static_cast<double>(state.iterations()),
                                                   benchmark::Counter::kIsRate);
    state.counters["ticklist_MiB"] = listbytes / (1024.0 * 1024.0);
    state.counters["hits"] = static_cast<double>(realtime::screeningwindow.screeningresultcount());
}
BENCHMARK(BM_TickFileRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_TickFileRunFloor(benchmark::State& state)
{
    recordedday& r = recorded();
    const std::string scratch = settings::systemfolder + "scratch.dat";
    std::vector<std::string> files;
    for (const char* extension : {".dat", ".da1", ".da2"}) {
        files.push_back(store::minutefilepath(settings::minutefolder, 1, extension));
    }
    std::vector<char> record(store::minuterecordlength);
    for (auto _ : state) {
        qarn::bench::readplain(r.tickfiles);
        for (int s = 1; s <= stocks; ++s) {
            qarn::bench::writeplain(scratch, static_cast<std::int64_t>(tradesperstock) * 48, false);
            qarn::bench::readplain({scratch});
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
BENCHMARK(BM_TickFileRunFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
