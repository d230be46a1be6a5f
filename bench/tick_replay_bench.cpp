// A recorded day of 300 stocks, 3,334 trades each (about a million ticks), replayed: the
// tick files converted into their 48-byte files and the day loaded into the replay table,
// then every row stored into the day's minute files by the minute store. Each figure has
// its floor measured in the same run: the conversion and load beside reading the tick
// files and writing and reading back as many bytes with plain calls; the store beside, per
// tick, the stock's three records read and a slot of each written back with plain calls.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/instance_marker.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "plain_io.h"
#include "realtime/quote_rows.h"
#include "realtime/replay_ticks.h"
#include "realtime/tick_state.h"
#include "realtime/tools/tick_conversion.h"
#include "realtime/tools/tick_replay.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/realtime_work.h"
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
            std::string text = code(s) + ",\"銘柄\"\r\n日付,時刻,約定値,約定数量（千株）\r\n";
            for (int t = 0; t < tradesperstock; ++t) {
                const int second = 9 * 3600 + (t * 6 + s) % (6 * 3600);
                const std::string clock = platform::formatTime(platform::timeSerial(0, 0, second));
                text += "2026/12/18," + clock + "," + std::to_string(1000 + t % 13) + ",0.1," +
                        std::to_string(1001 + t % 13) + "," + std::to_string(999 + t % 13) + ",12,34,560,780\r\n";
            }
            tickfiles.push_back(minutes.folder() + "tick" + code(s) + ".csv");
            std::ofstream(tickfiles.back(), std::ios::binary) << platform::cp932FromUtf8Replacing(text);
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

void BM_ReplayStore(benchmark::State& state)
{
    recordedday& r = recorded();
    if (realtime::replayticktable.size() == 0) {
        r.convertandload();
    }
    const std::int64_t rows = static_cast<std::int64_t>(realtime::replayticktable.size());
    for (auto _ : state) {
        for (std::int64_t i = 1; i <= rows; ++i) {
            realtime::replayrowstore(realtime::replayticktable[i]);
        }
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayStore)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

/// The floor: per tick the three files opened, the stock's record of each read and one slot
/// written back, the tick run written.
void BM_ReplayStoreFloor(benchmark::State& state)
{
    recordedday& r = recorded();
    if (realtime::replayticktable.size() == 0) {
        r.convertandload();
    }
    const std::int64_t rows = static_cast<std::int64_t>(realtime::replayticktable.size());
    const std::string folder = settings::minutefolder;
    std::vector<std::string> files;
    for (const char* extension : {".dat", ".da1", ".da2"}) {
        files.push_back(store::minutefilepath(folder, 1, extension));
    }
    std::vector<char> record(store::minuterecordlength);
    for (auto _ : state) {
        for (std::int64_t i = 1; i <= rows; ++i) {
            qarn::bench::minutetickplain(files, folder, realtime::replayticktable[i].dataslot, record);
        }
    }
    state.counters["ticks/s"] =
        benchmark::Counter(static_cast<double>(rows) * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayStoreFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

}  // namespace
