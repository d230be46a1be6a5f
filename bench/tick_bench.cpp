// Quote updates through the tick writer as the dispatch hands them over, today's bar of each
// in the same update: 10,000 updates of a full board of 300 stocks into their minutes of
// today's minute files and their entries of today in the last daily block file on disk,
// with the tick lines on and off and the
// tick files synced once per clock second (every 1,000 updates: a busy board of 300 rows
// with several updates a second per row), beside the next second's updates. The updates
// go one at a time, or in batches as the quote window's delivery of what the link
// received together hands them over (50 a batch: a poll every 50 ms at 1,000 updates a
// second). The floor does the same file work as plain system calls on files kept open, its
// syncs beside the updates too. With busydisk 1 the updates and the floor run beside a
// second process writing and flushing a large file (the files lie in TMPDIR: give one on a
// real disk, TMPDIR=/var/tmp).

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "busy_disk.h"
#include "common/instance_marker.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/files.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/live_batch.h"
#include "realtime/recording/minute_slot.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/tick_state.h"
#include "realtime/recording/tick_writer.h"
#include "realtime/recording/update_intent.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/minute_files.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"
#include "support/minute_fixture.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace {

using namespace qarn;

constexpr int rows = 300;
constexpr int updates = 10000;
constexpr int updatespersecond = 1000;
constexpr std::size_t dayentrylength = 20;  // a stock's day in a daily block file

/// Today's minute file of 300 stocks, the last daily block file of the trading days 12/14 to
/// 12/18 in the price folder, and a board of the stocks, the clock at 09:00.
struct tickboard {
    explicit tickboard(bool tickoutput)
    {
        qarn::testing::StoreBuilder(folder).stocks(rows).days(5).firstday(platform::dateSerial(2026, 12, 14)).open();
        qarn::testing::MinuteDayFiles minutes(folder, rows + 1);
        minutes.date(1, platform::dateSerial(2026, 12, 18));
        minutes.write();
        settings::systemfolder = minutes.folder();
        settings::pricefolder = minutes.folder() + "price/";
        std::filesystem::create_directories(settings::pricefolder);
        std::filesystem::rename(minutes.folder() + "qarn001.dat", settings::pricefolder + "qarn001.dat");
        settings::minutefilecount = 1;
        settings::realtimesettings.RealPutTickDataSwitch = tickoutput ? 1 : 0;
        common::ownsappfolder = true;
        store::realtimeworktable.reset(rows + 1);
        realtime::feedstatereset();
        realtime::tickstatereset();
        for (int r = 1; r <= rows; ++r) {
            realtime::quoterows[r].rowcode = std::to_string(1300 + r);
            realtime::quoterows[r].rowname = "\"銘柄" + std::to_string(r) + "\"";
            realtime::quoterows[r].rowsymbol = std::to_string(1300 + r) + ".T";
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

/// With the benchmark's third argument 1, a second process keeping the disk busy in the folder.
std::optional<bench::busydisk> busywriter(const benchmark::State& state, const std::string& folder)
{
    return state.range(2) != 0 ? std::make_optional<bench::busydisk>(folder) : std::nullopt;
}

void BM_TickUpdates(benchmark::State& state)
{
    tickboard board(state.range(0) != 0);
    const int batch = static_cast<int>(state.range(1));
    const auto writer = busywriter(state, board.folder.path().string() + "/");
    platform::FixedClock clock(platform::dateSerial(2026, 12, 18) + platform::timeSerial(9, 10, 0));
    std::vector<realtime::tickupdate> feed;
    for (int n = 0; n < updates; ++n) {
        feed.push_back(updateof(n / rows));
    }
    for (auto _ : state) {
        state.PauseTiming();
        qarn::testing::MinuteDayFiles(board.folder, rows + 1).write();
        state.ResumeTiming();
        for (int first = 0; first < updates; first += batch) {
            if (first % updatespersecond == 0) {
                realtime::tickfilessync();
            }
            auto delivery = [&clock, &feed, first, batch] {
                for (int n = first; n < first + batch; ++n) {
                    clock.set(platform::dateSerial(2026, 12, 18) + platform::timeSerial(9, 10, n / updatespersecond));
                    realtime::tickcsvwrite(n % rows, n % rows + 2, feed[static_cast<std::size_t>(n)], true);
                }
            };
            if (batch == 1) {
                delivery();
            } else {
                realtime::liveupdatesbatched(delivery);
            }
        }
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
    }
    state.counters["updates/s"] = benchmark::Counter(static_cast<double>(updates) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TickUpdates)
    ->Args({0, 1, 0})
    ->Args({1, 1, 0})
    ->Args({1, 50, 0})
    ->Args({1, 1, 1})
    ->Args({1, 50, 1})
    ->ArgNames({"tickoutput", "batch", "busydisk"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

/// Where update n's entry of today lies in the block file: its stock's record (data slot
/// n % rows + 2), at the day's offset.
off_t blockentry(int n, off_t day)
{
    return static_cast<off_t>(n % rows + 1) * static_cast<off_t>(store::dailyblockrecordlength) + day;
}

/// Syncs the descriptors' data side by side in eight lanes, as the tick files are synced.
void syncsidebyside(const std::vector<int>& fds)
{
    std::vector<std::thread> lanes;
    for (std::size_t lane = 0; lane < 8; ++lane) {
        lanes.emplace_back([&fds, lane] {
            for (std::size_t i = lane; i < fds.size(); i += 8) {
                benchmark::DoNotOptimize(platform::syncFileData(fds[i]));
            }
        });
    }
    for (std::thread& lane : lanes) {
        lane.join();
    }
}

/// The intent the writer writes for `count` updates of this board together: each one's
/// steps (the line appended to a file holding lines, a slot of each minute file, the
/// stock's tick run, its entry of today) with their paths and fields, between its marks,
/// length, count and hash.
std::string floorintent(const std::string& tickpath, const std::string& line,
                        const std::array<std::string, 3>& minutepaths, const std::string& blockpath, int count)
{
    constexpr std::size_t marks = 4 + 8 + 8 + 8 + 4;
    constexpr std::size_t stepfields = 1 + 8 + 8 + 8 + 8 + 8 + 8;
    std::size_t steps = stepfields + tickpath.size() + line.size();
    for (const std::string& path : minutepaths) {
        steps += stepfields + path.size() + store::minuteslotlength;
    }
    steps += stepfields + store::realtimeworkpath().size() + store::realtimeworkrecordlength;
    steps += stepfields + blockpath.size() + dayentrylength;
    return std::string(marks + steps * static_cast<std::size_t>(count), 'i');
}

/// The floor: the same file work as plain system calls on files kept open, the same bytes
/// read and written, the record files opened as the writer opens them, for `batch` updates
/// together (1: one at a time). Per batch the three minute files locked; per update the
/// stock's records read as far as the minute needs (the prices and the averages to the
/// minute, the quantities the minute) and the tick file's length taken; then the block
/// file locked and each update's entry of today looked at (the day's date slot and the
/// entry read), the batch's intent written at the start of the intent file, each update's
/// tick line appended, a slot of each minute file written back, qarn.rtw locked and the
/// stocks' tick runs written in one write (the records between read first when there are
/// several), each entry of today written, the intent voided by a mark over its start and
/// the block and minute files unlocked; the tick files synced
/// once per clock second, beside the next second's updates. With `looks` 1, also what the
/// writer looks at to follow a file replaced meanwhile: each locked file's state and the
/// intent file's.
void BM_TickUpdatesFloor(benchmark::State& state)
{
    const bool looks = state.range(0) != 0;
    const int batch = static_cast<int>(state.range(1));
    tickboard board(true);
    const auto writer = busywriter(state, board.folder.path().string() + "/");
    const std::string folder = settings::minutefolder;
    constexpr std::size_t slotlength = store::minuteslotlength;
    constexpr std::size_t minute = 11;  // 09:10
    const std::array<std::size_t, 3> readfrom = {0, (minute - 1) * slotlength, 0};
    const std::array<std::size_t, 3> readlength = {minute * slotlength, slotlength, minute * slotlength};
    std::vector<char> record(store::minuterecordlength);
    std::vector<char> runs(store::realtimeworkrecordlength * static_cast<std::size_t>(batch));
    const std::string line = platform::cp932FromUtf8Replacing("2026/12/18,09:10:00,1000,0.1,1000,999,12,12,12,12\r\n");
    std::array<std::string, 3> minutepaths;
    std::array<int, 3> minutefiles{};
    int f = 0;
    for (const char* extension : {".dat", ".da1", ".da2"}) {
        minutepaths[static_cast<std::size_t>(f)] = store::minutefilepath(folder, 1, extension);
        minutefiles[static_cast<std::size_t>(f)] =
            ::open(minutepaths[static_cast<std::size_t>(f)].c_str(), O_RDWR | O_NOATIME);
        ++f;
    }
    const int rtw = ::open(store::realtimeworkpath().c_str(), O_RDWR | O_CREAT | O_NOATIME, 0666);
    const int intent = ::open(realtime::updateintentpath().c_str(), O_RDWR | O_CREAT, 0666);
    const std::string blockpath = settings::pricefolder + "qarn001.dat";
    const int block = ::open(blockpath.c_str(), O_RDWR | O_NOATIME);
    const off_t today = 4 * static_cast<off_t>(dayentrylength);  // the entry of the 18th
    std::array<char, dayentrylength> entry{};
    const std::string steps =
        floorintent(realtime::tickfilepath("tick", "1301"), line, minutepaths, blockpath, batch);
    const std::string voidmark = "QRTV";
    std::vector<int> ticks;
    for (int r = 0; r < rows; ++r) {
        ticks.push_back(::open(realtime::tickfilepath("tick", std::to_string(1301 + r)).c_str(),
                               O_WRONLY | O_APPEND | O_CREAT, 0666));
    }
    struct stat look {};
    auto lock = [looks, &look](int fd) {
        ::flock(fd, LOCK_EX);
        if (looks) {
            benchmark::DoNotOptimize(::fstat(fd, &look));
        }
    };
    for (auto _ : state) {
        std::thread syncing;
        for (int first = 0; first < updates; first += batch) {
            if (first % updatespersecond == 0) {
                if (syncing.joinable()) {
                    syncing.join();
                }
                syncing = std::thread([&ticks] { syncsidebyside(ticks); });
            }
            for (const int fd : minutefiles) {
                lock(fd);
            }
            for (int n = first; n < first + batch; ++n) {
                const off_t at =
                    static_cast<off_t>(n % rows + 1) * static_cast<off_t>(store::minuterecordlength);
                for (std::size_t k = 0; k < minutefiles.size(); ++k) {
                    benchmark::DoNotOptimize(::pread(minutefiles[k], record.data(), readlength[k],
                                                     at + static_cast<off_t>(readfrom[k])));
                }
                benchmark::DoNotOptimize(::fstat(ticks[static_cast<std::size_t>(n % rows)], &look));
            }
            lock(block);
            for (int n = first; n < first + batch; ++n) {
                benchmark::DoNotOptimize(::pread(block, entry.data(), entry.size(), today));
                benchmark::DoNotOptimize(::pread(block, entry.data(), entry.size(), blockentry(n, today)));
            }
            if (looks) {
                benchmark::DoNotOptimize(::fstat(intent, &look));
            }
            benchmark::DoNotOptimize(::pwrite(intent, steps.data(), steps.size(), 0));
            for (int n = first; n < first + batch; ++n) {
                benchmark::DoNotOptimize(::write(ticks[static_cast<std::size_t>(n % rows)], line.data(), line.size()));
            }
            for (int n = first; n < first + batch; ++n) {
                const off_t at = static_cast<off_t>(n % rows + 1) * static_cast<off_t>(store::minuterecordlength) +
                                 static_cast<off_t>((minute - 1) * slotlength);
                for (const int fd : minutefiles) {
                    benchmark::DoNotOptimize(::pwrite(fd, record.data(), slotlength, at));
                }
            }
            const off_t run = static_cast<off_t>(first % rows + 1) * static_cast<off_t>(store::realtimeworkrecordlength);
            lock(rtw);
            if (batch > 1) {
                benchmark::DoNotOptimize(::pread(rtw, runs.data(), runs.size(), run));
            }
            benchmark::DoNotOptimize(::pwrite(rtw, runs.data(), runs.size(), run));
            ::flock(rtw, LOCK_UN);
            for (int n = first; n < first + batch; ++n) {
                benchmark::DoNotOptimize(::pwrite(block, entry.data(), entry.size(), blockentry(n, today)));
            }
            benchmark::DoNotOptimize(::pwrite(intent, voidmark.data(), voidmark.size(), 0));
            ::flock(block, LOCK_UN);
            for (const int fd : minutefiles) {
                ::flock(fd, LOCK_UN);
            }
        }
        syncing.join();
        syncsidebyside(ticks);
    }
    for (const int fd : ticks) {
        ::close(fd);
    }
    ::close(rtw);
    ::close(intent);
    ::close(block);
    for (const int fd : minutefiles) {
        ::close(fd);
    }
    state.counters["updates/s"] = benchmark::Counter(static_cast<double>(updates) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TickUpdatesFloor)
    ->ArgsProduct({{0, 1}, {1, 50}, {0, 1}})
    ->ArgNames({"looks", "batch", "busydisk"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
