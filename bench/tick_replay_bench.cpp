// A recorded day of 300 stocks, 3,334 trades each (about a million ticks), replayed: the
// tick files converted into their 48-byte files and the day loaded into the replay table,
// then every row stored into the day's minute files by the minute store, each stock held
// in memory between its ticks as the replay holds it, and last the whole replay that shows
// the chart once at its end. Each figure has its floor measured in the same run: the
// conversion and load beside reading the tick files and writing and reading back as many
// bytes with plain calls; the store beside, per write-back, the stock's three records read
// and a slot of each written back with plain calls; the whole replay beside the two floors.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include "common/instance_marker.h"
#include "plain_io.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/repaint_pace.h"
#include "realtime/board/feed_scheduler.h"
#include "realtime/board/tick_replay.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/minute_tick_store.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/recording/tick_conversion.h"
#include "realtime/recording/tick_state.h"
#include "recorded_ticks.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/realtime_work.h"
#include "support/master_fixture.h"
#include "support/minute_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace qarn;

constexpr int stocks = 300;
constexpr int tradesperstock = 3334;
const platform::DateTime day = platform::dateSerial(2026, 12, 18);

std::string code(int s) { return std::to_string(1300 + s); }

/// The minute file of the day for 300 stocks and each stock's tick file: trades every six
/// seconds or so from 09:00 to the close.
struct recordedday {
    recordedday()
    {
        qarn::testing::MinuteDayFiles minutes(folder, stocks + 1);
        minutes.date(1, day);
        minutes.write();
        settings::systemfolder = minutes.folder();
        settings::pricefolder = minutes.folder() + "price/";
        settings::minutefilecount = 1;
        common::ownsappfolder = true;
        store::realtimeworktable.reset(stocks + 1);
        for (int s = 1; s <= stocks; ++s) {
            tickfiles.push_back(minutes.folder() + "tick" + code(s) + ".csv");
            bench::tickfilewrite(
                tickfiles.back(), code(s), day, tradesperstock,
                [s](int t) { return 9 * 3600 + (t * 6 + s) % (6 * 3600); }, [](int t) { return 1000 + t % 13; });
        }
    }
    ~recordedday() { common::ownsappfolder = false; }

    /// Converts and loads the day of every stock into the replay table.
    void convertandload()
    {
        realtime::replayticktable.clear();
        realtime::replaystocklist list;
        for (int s = 1; s <= stocks; ++s) {
            realtime::tickcsvconvert(code(s), day, day, false);
            list.add(1300 + s, static_cast<std::int16_t>(s + 1));
        }
        realtime::tickreplayload(day, list, {});
    }

    qarn::testing::TempFolder folder;
    std::vector<std::string> tickfiles;
};

recordedday& recorded()
{
    static recordedday day;
    return day;
}

void BM_ReplayConvertAndLoad(benchmark::State& state)
{
    recordedday& r = recorded();
    for (auto _ : state) {
        r.convertandload();
    }
    state.counters["ticks"] = static_cast<double>(realtime::replayticktable.size());
}
BENCHMARK(BM_ReplayConvertAndLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

/// The floor: the tick files read whole, a file of the converted size written per stock and
/// read back.
void BM_ReplayConvertAndLoadFloor(benchmark::State& state)
{
    recordedday& r = recorded();
    const std::string scratch = settings::systemfolder + "scratch.dat";
    const std::int64_t size = static_cast<std::int64_t>(tradesperstock) * 48;
    for (auto _ : state) {
        qarn::bench::readplain(r.tickfiles);
        for (int s = 1; s <= stocks; ++s) {
            qarn::bench::writeplain(scratch, size, false);
            qarn::bench::readplain({scratch});
        }
    }
}
BENCHMARK(BM_ReplayConvertAndLoadFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

/// The rows stored as the replay stores them: each stock held in memory, written back when
/// the stock changes and whenever the replay lets events through (every 50 ms). Calls
/// writeback with the data slot of each write-back.
void replaystore(const std::function<void(int)>& writeback)
{
    const std::int64_t rows = static_cast<std::int64_t>(realtime::replayticktable.size());
    platform::RepaintPace pace;
    realtime::minutestorebatched([&] {
        for (std::int64_t i = 1; i <= rows; ++i) {
            const realtime::replaytick& row = realtime::replayticktable[i];
            if (pace.due()) {
                realtime::minutestorewriteback();
                writeback(row.dataslot);
            }
            if (i == rows || realtime::replayticktable[i + 1].dataslot != row.dataslot) {
                writeback(row.dataslot);
            }
            realtime::replayrowstore(row);
        }
    });
}

void BM_ReplayStore(benchmark::State& state)
{
    recordedday& r = recorded();
    if (realtime::replayticktable.size() == 0) {
        r.convertandload();
    }
    std::int64_t writebacks = 0;
    for (auto _ : state) {
        replaystore([&](int) { ++writebacks; });
    }
    const double rows = static_cast<double>(realtime::replayticktable.size());
    state.counters["ticks/s"] =
        benchmark::Counter(rows * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["writebacks"] = static_cast<double>(writebacks) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ReplayStore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

/// The floor: per write-back the three files opened, the stock's record of each read and
/// one slot written back, the tick run written.
void BM_ReplayStoreFloor(benchmark::State& state)
{
    recordedday& r = recorded();
    if (realtime::replayticktable.size() == 0) {
        r.convertandload();
    }
    const std::string folder = settings::minutefolder;
    std::vector<std::string> files;
    for (const char* extension : {".dat", ".da1", ".da2"}) {
        files.push_back(store::minutefilepath(folder, 1, extension));
    }
    std::vector<char> record(store::minuterecordlength);
    std::vector<int> writebacks;
    replaystore([&](int slot) { writebacks.push_back(slot); });
    for (auto _ : state) {
        for (const int slot : writebacks) {
            qarn::bench::minutetickplain(files, folder, slot, record);
        }
    }
    state.counters["writebacks"] = static_cast<double>(writebacks.size());
}
BENCHMARK(BM_ReplayStoreFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

/// The replay's window, showing nothing.
class unshownwindow : public realtime::replaywindow {
public:
    void showprogress(float) override {}
    void showprogressbar(bool) override {}
    void showstocklabel(const std::string&) override {}
    void showstocklabelvisible(bool) override {}
    void showclock(const std::string&, const std::string&) override {}
    void enableupdatebutton(bool) override {}
    void settimerinterval(int) override {}
    void enabletimer(bool) override {}
    void chartredraw() override {}
};

/// The "株価更新" click in display mode 3 over the day's stock list: conversion, load and
/// store as above, with the window's labels and progress, and the chart stock reloaded.
/// Its floor is the sum of the two floors above.
void BM_ReplayModeThree(benchmark::State& state)
{
    recorded();
    std::vector<qarn::testing::MasterRow> master;
    std::string list;
    for (int s = 1; s <= stocks; ++s) {
        master.push_back({1300 + s});
        list += code(s) + ",x\r\n";
    }
    qarn::testing::stockmasterset(master);
    const std::string listpath = settings::systemfolder + "replaylist.txt";
    std::ofstream(listpath, std::ios::binary) << list;
    const platform::FixedClock clock{day + platform::timeSerial(20, 0, 0)};  // the evening of the day
    unshownwindow window;
    realtime::feedschedulestate schedule;
    realtime::tickreplayer replayer(window, schedule);
    replayer.mode = realtime::replaymode::atend;
    for (auto _ : state) {
        replayer.tickreplay(listpath);
    }
    state.counters["ticks"] = static_cast<double>(realtime::replayticktable.size());
}
BENCHMARK(BM_ReplayModeThree)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
