// The quote board's cell changes through their handlers and the tick dispatch into a store
// on disk, with the tick lines on: a burst of 3,000 changes over 300 stock rows, a clock
// second for each pass over the board, the passes changing in turn the last prices, the
// volumes (a trade each: its minute, tick line and today's bar) and the best ask
// quantities. And computer No.1 taking 100 relayed quotes off the relay into its minutes
// and today's bar. Each rate stands beside its floor: the same records read and written
// back and the same lines appended with plain system calls.

#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/instance_marker.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/udp_socket.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/quote_window_state.h"
#include "realtime/recording/quote_cell_handlers.h"
#include "realtime/recording/quote_relay.h"
#include "realtime/recording/tick_files.h"
#include "realtime/recording/tick_state.h"
#include "realtime/relay/computer_list.h"
#include "realtime/relay/lan_relay.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"
#include "support/minute_fixture.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace {

using namespace qarn;

constexpr int rows = 300;
constexpr int changes = 3000;
constexpr int relayed = 100;

/// A store of 300 stocks whose newest day is today, today's minute file, the tick folder,
/// and a board of the stocks with the cell handlers installed.
struct dispatchboard {
    dispatchboard()
    {
        settings::resetsettings();
        store.stocks(rows).days(5).open();
        settings::appfolder = folder.path().string() + "/app/";
        settings::settingsfolder = folder.path().string() + "/";
        std::filesystem::create_directories(settings::appfolder + "tick");
        minutefilesfresh();
        settings::minutefilecount = 1;
        settings::realtimesettings.RealPutTickDataSwitch = 1;
        common::ownsappfolder = true;
        store::realtimeworktable.reset(rows + 1);
        realtime::feedstatereset();
        realtime::tickstatereset();
        realtime::quoteboard.reset();
        realtime::quotewindowstatereset();
        realtime::quotecellhandlersinstall();
        realtime::runcommandenabled = false;  // the opening texts are no updates
        for (int r = 1; r <= rows; ++r) {
            realtime::quoterow& row = realtime::quoterows[r];
            row.rowcode = std::to_string(store.code(r));
            row.rowname = "\"銘柄" + std::to_string(r) + "\"";
            row.rowsymbol = row.rowcode + ".T";
            row.rowslot = static_cast<std::int16_t>(store.slot(r));
            row.rowunit = 100;
            realtime::boardrow& cells = realtime::quoteboard.row(r - 1);
            for (realtime::boardcell cell : {realtime::cellopen, realtime::cellhigh, realtime::celllow, realtime::celllast}) {
                cells[cell].settext("1000");
            }
            for (int q = 0; q < 5; ++q) {
                cells[static_cast<realtime::boardcell>(realtime::cellbidquantity1 + q)].settext("500");
                cells[static_cast<realtime::boardcell>(realtime::cellaskquantity1 + q)].settext("700");
            }
            cells[realtime::cellbidprice].settext("999");
            cells[realtime::cellaskprice].settext("1000");
        }
        realtime::quoterowcount = rows;
        realtime::runcommandenabled = true;
    }
    ~dispatchboard()
    {
        realtime::quoteboard.reset();
        common::ownsappfolder = false;
    }

    void minutefilesfresh() const
    {
        qarn::testing::MinuteDayFiles minutes(folder, rows + 2);
        minutes.date(1, store.date(5));
        minutes.write();
    }
    platform::DateTime at(int second) const { return store.date(5) + platform::timeSerial(10, 0, 0) + second / 86400.0; }

    qarn::testing::TempFolder folder;
    qarn::testing::StoreBuilder store{folder};
};

/// The text change `n` of the burst: the row, the cell and its new text.
void change(int n)
{
    const int row = n % rows;
    const int pass = n / rows;
    realtime::boardrow& cells = realtime::quoteboard.row(row);
    switch (pass % 3) {
    case 0: cells[realtime::celllast].settext(std::to_string(1000 + pass % 7)); break;
    case 1: cells[realtime::cellvolume].settext(std::to_string((pass + 1) * 100)); break;
    default: cells[realtime::cellaskquantity1].settext(std::to_string(700 + pass)); break;
    }
}

void BM_CellChanges(benchmark::State& state)
{
    dispatchboard board;
    platform::FixedClock clock(board.at(0));
    for (auto _ : state) {
        state.PauseTiming();
        board.minutefilesfresh();
        state.ResumeTiming();
        for (int n = 0; n < changes; ++n) {
            if (n % rows == 0) {
                clock.set(board.at(n / rows));
                realtime::tickfilessync();
            }
            change(n);
        }
        realtime::tickfilessync();
    }
    state.counters["changes/s"] = benchmark::Counter(static_cast<double>(changes) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CellChanges)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

/// Reads a record of the file and writes a part of it back.
void recordtouch(const std::string& path, int record, std::size_t length, std::size_t part, std::vector<char>& buffer)
{
    const int fd = ::open(path.c_str(), O_RDWR);
    const off_t at = static_cast<off_t>(record - 1) * static_cast<off_t>(length);
    benchmark::DoNotOptimize(::pread(fd, buffer.data(), length, at));
    benchmark::DoNotOptimize(::pwrite(fd, buffer.data(), part, at));
    ::close(fd);
}

/// The file work of a trade's update or a relayed quote: the stock's three minute records
/// read and a slot of each written back, and its record of the newest block file read and
/// today's entry written back; a trade also writes its tick run and appends its line.
void floorupdate(const std::string& folder, int slot, bool trade, std::vector<char>& buffer)
{
    for (const char* extension : {".dat", ".da1", ".da2"}) {
        recordtouch(store::minutefilepath(folder, 1, extension), slot, store::minuterecordlength, 20, buffer);
    }
    recordtouch(folder + "qarn001.dat", slot, 2000, 20, buffer);
    if (!trade) {
        return;
    }
    const int rtw = ::open(store::realtimeworkpath().c_str(), O_WRONLY | O_CREAT, 0666);
    benchmark::DoNotOptimize(::pwrite(rtw, buffer.data(), 24, static_cast<off_t>(slot - 1) * 24));
    ::close(rtw);
    static const std::string line = "2026/12/18,10:00:00,1001,0.1,1000,999,7,5,21,15\r\n";
    const int tick = ::open((settings::appfolder + "tick/tick" + std::to_string(slot) + ".csv").c_str(),
                            O_WRONLY | O_APPEND | O_CREAT, 0666);
    benchmark::DoNotOptimize(::write(tick, line.data(), line.size()));
    ::close(tick);
}

/// Syncs the tick files of the board's stocks, as the end of a clock second does after
/// a pass of trades.
void floorsync()
{
    for (int slot = 2; slot <= rows + 1; ++slot) {
        const int fd = ::open((settings::appfolder + "tick/tick" + std::to_string(slot) + ".csv").c_str(), O_WRONLY);
        if (fd >= 0) {
            benchmark::DoNotOptimize(platform::syncFileData(fd));
            ::close(fd);
        }
    }
}

/// The floor of the burst: the file work of its trades, every third pass over the board,
/// and the sync of their lines at the end of the pass.
void BM_CellChangesFloor(benchmark::State& state)
{
    dispatchboard board;
    const std::string folder = settings::minutefolder;
    std::vector<char> buffer(store::minuterecordlength);
    for (auto _ : state) {
        for (int n = 0; n < changes; ++n) {
            const bool trades = (n / rows) % 3 == 1;
            if (trades) {
                floorupdate(folder, n % rows + 2, true, buffer);
            }
            if (trades && n % rows == rows - 1) {
                floorsync();
            }
        }
    }
    state.counters["changes/s"] = benchmark::Counter(static_cast<double>(changes) * static_cast<double>(state.iterations()),
                                                     benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CellChangesFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

/// Computer No.1 on 127.0.0.1 with computer 2 listed at 127.0.0.2, which sends quotes of
/// the stocks' 10:00 minute.
struct relayend {
    relayend()
    {
        qarn::testing::writeBytes(board.folder / realtime::computerlistfile, "PC1 127.0.0.1\r\nPC2 127.0.0.2\r\n");
        realtime::lanrelayreset();
        settings::relay_localaddress = "127.0.0.1";
        settings::relay_port = 0;
        realtime::openpricemailslot();
        settings::relay_port = realtime::pricemailslotport();
        std::string error;
        sender.open("127.0.0.2", 0, error);
        ::inet_pton(AF_INET, "127.0.0.1", &no1);
    }
    ~relayend() { realtime::lanrelayreset(); }

    void send(int pass)
    {
        for (int q = 0; q < relayed; ++q) {
            realtime::lanquotemessage quote;
            quote.dataslot = static_cast<std::int16_t>(q % rows + 2);
            quote.minuteslot = 61;
            const float price = static_cast<float>(1000 + pass % 7);
            quote.values = {1000, 1010, 990, price, static_cast<float>((pass + 1) * 100), 1, 1, 7, 21, 5, 15, 1000, 999};
            sender.sendto(no1, settings::relay_port, realtime::encodelanquote(quote));
        }
    }

    dispatchboard board;
    platform::UdpSocket sender;
    in_addr no1{};
};

void BM_RelayedQuotes(benchmark::State& state)
{
    relayend relay;
    platform::FixedClock clock(relay.board.at(0));
    int pass = 0;
    for (auto _ : state) {
        state.PauseTiming();
        relay.send(pass++);
        state.ResumeTiming();
        realtime::quoterelayreceive(relayed);
    }
    state.counters["quotes/s"] = benchmark::Counter(static_cast<double>(relayed) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RelayedQuotes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

/// The floor of the relay: each quote's file work.
void BM_RelayedQuotesFloor(benchmark::State& state)
{
    dispatchboard board;
    const std::string folder = settings::minutefolder;
    std::vector<char> buffer(store::minuterecordlength);
    for (auto _ : state) {
        for (int q = 0; q < relayed; ++q) {
            floorupdate(folder, q % rows + 2, false, buffer);
        }
    }
    state.counters["quotes/s"] = benchmark::Counter(static_cast<double>(relayed) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RelayedQuotesFloor)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(20);

}  // namespace
