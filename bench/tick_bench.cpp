// Quote updates through the tick writer: 10,000 updates of a full board of 300 stocks into
// their minutes of today's minute files on disk, with the tick lines on and off and the
// tick files synced once per clock second (every 1,000 updates: a busy board of 300 rows
// with several updates a second per row). The floor does the same file work as plain system calls: the three records
// read and a slot of each written back, the tick run written, a line appended.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "common/instance_marker.h"
#include "plain_io.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "realtime/minute_slot.h"
#include "realtime/quote_rows.h"
#include "realtime/tick_files.h"
#include "realtime/tick_state.h"
#include "realtime/tick_writer.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/system_tables.h"
#include "support/minute_fixture.h"
#include "support/temp_folder.h"

namespace {

using namespace qarn;

constexpr int rows = 300;
constexpr int updates = 10000;
constexpr int updatespersecond = 1000;

/// Today's minute file of 300 stocks and a board of them, the clock at 09:00.
struct tickboard {
    explicit tickboard(bool tickoutput)
    {
        qarn::testing::MinuteDayFiles minutes(folder, rows + 1);
        minutes.date(1, platform::dateSerial(2026, 12, 18));
        minutes.write();
        settings::systemfolder = minutes.folder();
        settings::pricefolder = minutes.folder() + "price/";
        settings::minutefilecount = 1;
        settings::realtimesettings.RealPutTickDataSwitch = tickoutput ? 1 : 0;
        common::ownsappfolder = true;
        store::realtimeworktable.reset(rows + 1);
        realtime::feedstatereset();
        realtime::tickstatereset();
        for (int r = 1; r <= rows; ++r) {
            realtime::quoterows[r].rowcode = std::to_string(1300 + r);
            realtime::quoterows[r].rowname = "\"銘柄" + std::to_string(r) + "\"";
            realtime::quoterows[r].rowslot = static_cast<std::int16_t>(r + 1);
        }
        realtime::quoterowcount = rows;
    }
    ~tickboard() { common::ownsappfolder = false; }

    qarn::testing::TempFolder folder;
};

/// A row's update in board pass `pass`: one more trade of 100 shares, a clock second a pass.
realtime::tickupdate updateof(int pass)
{
    realtime::tickupdate u;
    const std::string price = std::to_string(1000 + pass % 7);
    u.open = "1000";
    u.high = "1010";
    u.low = "990";
    u.last = price;
    u.volume = std::to_string((pass + 1) * 100);
    u.slot = realtime::timetominuteslot("09:" + std::to_string(10 + pass / 60) + ":00");
    u.pricecount = u.tickcount = std::to_string(pass + 1);
    u.askquantity = u.asktotal = u.bidquantity = u.bidtotal = "12";
    u.askprice = price;
    u.bidprice = std::to_string(999 + pass % 7);
    return u;
}

void BM_TickUpdates(benchmark::State& state)
{
    tickboard board(state.range(0) != 0);
    platform::FixedClock clock(platform::dateSerial(2026, 12, 18) + platform::timeSerial(9, 10, 0));
    std::vector<realtime::tickupdate> feed;
    for (int n = 0; n < updates; ++n) {
        feed.push_back(updateof(n / rows));
    }
    for (auto _ : state) {
        state.PauseTiming();
        qarn::testing::MinuteDayFiles(board.folder, rows + 1).write();
        state.ResumeTiming();
        for (int n = 0; n < updates; ++n) {
            clock.set(platform::dateSerial(2026, 12, 18) + platform::timeSerial(9, 10, n / updatespersecond));
            if (n % updatespersecond == 0) {
                realtime::tickfilessync();
            }
            realtime::tickcsvwrite(n % rows, n % rows + 2, feed[static_cast<std::size_t>(n)]);
        }
        realtime::tickfilessync();
    }
    state.counters["updates/s"] = benchmark::Counter(static_cast<double>(updates) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TickUpdates)->Arg(0)->Arg(1)->ArgNames({"tickoutput"})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

/// The floor: per update the three files opened and locked, the stock's records read, one
/// slot of each written back, the tick run written and one line appended; the tick files
/// synced once per clock second.
void BM_TickUpdatesFloor(benchmark::State& state)
{
    tickboard board(true);
    const std::string folder = settings::minutefolder;
    std::vector<char> record(store::minuterecordlength);
    std::vector<std::string> minutefiles;
    for (const char* extension : {".dat", ".da1", ".da2"}) {
        minutefiles.push_back(store::minutefilepath(folder, 1, extension));
    }
    const std::string line = "2026/12/18,09:10:00,1000,0.1,1000,999,12,12,12,12\r\n";
    for (auto _ : state) {
        for (int n = 0; n < updates; ++n) {
            const int slot = n % rows + 2;
            if (n % updatespersecond == 0) {
                for (int r = 0; r < rows; ++r) {
                    const int fd = ::open((folder + "tick" + std::to_string(1301 + r) + ".csv").c_str(), O_WRONLY);
                    if (fd >= 0) {
                        benchmark::DoNotOptimize(platform::syncFileData(fd));
                        ::close(fd);
                    }
                }
            }
            qarn::bench::minutetickplain(minutefiles, folder, slot, record);
            const int tick =
                ::open((folder + "tick" + std::to_string(1299 + slot) + ".csv").c_str(), O_WRONLY | O_APPEND | O_CREAT, 0666);
            benchmark::DoNotOptimize(::write(tick, line.data(), line.size()));
            ::close(tick);
        }
    }
    state.counters["updates/s"] = benchmark::Counter(static_cast<double>(updates) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TickUpdatesFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
