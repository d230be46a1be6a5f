// The quote board: linking a full board of 300 rows of every kind to the loopback server,
// and one watchdog pass over it. Each beside its floor: the same link requests made by a
// plain loop of the quote link client, and a plain loop over the rows' change times.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/quote_link.h"
#include "realtime/board/feed_watch.h"
#include "realtime/feed/feed_symbols.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_links.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/feed/real_list.h"
#include "settings/settings.h"
#include "support/master_fixture.h"
#include "support/quote_loopback_server.h"
#include "support/temp_folder.h"

namespace {

using namespace qarn;

const std::vector<std::string> items = {
    "始値", "高値", "安値", "現在値", "出来高", "買気配値", "最良買気配値１", "最良売気配値１",
    "最良買気配数量１", "最良買気配数量２", "最良買気配数量３", "最良買気配数量４", "最良買気配数量５",
    "最良売気配数量１", "最良売気配数量２", "最良売気配数量３", "最良売気配数量４", "最良売気配数量５"};

/// A board of 300 rows: the indices, futures, currencies and the terminal's Dow futures,
/// then stocks; served by a loopback server that answers every item of every row.
struct Board {
    testing::TempFolder folder;
    testing::QuoteLoopbackServer server{(folder / "feed.sock").string()};
    platform::FixedClock clock{platform::dateSerial(2026, 12, 17) + platform::timeSerial(10, 0, 0)};

    Board()
    {
        settings::resetsettings();
        realtime::feedstatereset();
        realtime::quoteboard.reset();
        settings::appfolder = settings::systemfolder = settings::minutefolder = folder.path().string() + "/";
        settings::realtimesettings.RealComputerNumber = 1;
        settings::realtimesettings.TickersymbolDOWFUTURES = "DJ30";
        std::vector<std::int32_t> codes = {1001, 1002, 1004, 1005, 1006, 1007, 1008, 1009, 1061, 1062, 1073};
        for (std::int32_t code = 1300; codes.size() < realtime::quoterowlimit; ++code) {
            codes.push_back(code);
        }
        std::vector<testing::MasterRow> rows;
        std::string list;
        for (std::int32_t code : codes) {
            rows.push_back({code});
            list += std::to_string(code) + "\r\n";
        }
        testing::stockmasterset(rows);
        testing::writeBytes(folder / "list.txt", list);
        realtime::quoteboard.uselink(server.path());
        realtime::reallistload((folder / "list.txt").string());
        for (int row = 1; row <= realtime::quoterowcount; ++row) {
            const std::string& symbol = realtime::quoterows[row].rowsymbol;
            for (const std::string& item : items) {
                server.answer("RSS|" + symbol, item, "2512.5");
            }
        }
        server.answer("MT4|BID", "DJ30", "35000");
        server.answer("MT4|ASK", "DJ30", "35001");
    }
    ~Board()
    {
        realtime::quoteboard.reset();
        realtime::feedstatereset();
        settings::resetsettings();
    }
};

void BM_BoardFullLink(benchmark::State& state)
{
    Board board;
    const auto all = static_cast<std::int16_t>(realtime::quoterowcount);
    for (auto _ : state) {
        realtime::rsslinkconnect(all);
        state.PauseTiming();
        if (realtime::quoteboard.linkedcells() == 0) {
            state.SkipWithError("nothing linked");
            return;
        }
        realtime::rsslinkdisconnect(all);
        state.ResumeTiming();
    }
    state.counters["rows"] = realtime::quoterowcount;
}
BENCHMARK(BM_BoardFullLink)->Unit(benchmark::kMillisecond);

/// The same link requests, the probes included, made one after another by the client.
void BM_BoardFullLinkFloor(benchmark::State& state)
{
    Board board;
    realtime::rsslinkconnect(static_cast<std::int16_t>(realtime::quoterowcount));
    std::vector<std::pair<std::string, std::string>> requests;
    for (int index = 0; index < realtime::quoterowcount; ++index) {
        const realtime::boardrow& cells = realtime::quoteboard.row(index);
        requests.emplace_back(cells[realtime::celllast].link.topic, cells[realtime::celllast].link.item);  // probe
        for (const realtime::quotecell& cell : cells.cells) {
            if (cell.link.mode() == 1) {
                requests.emplace_back(cell.link.topic, cell.link.item);
            }
        }
    }
    realtime::rsslinkdisconnect(static_cast<std::int16_t>(realtime::quoterowcount));
    for (auto _ : state) {
        platform::QuoteLinkClient client(board.server.path());
        for (const auto& [topic, item] : requests) {
            const platform::QuoteLinkAnswer answer = client.link(topic, item, 300);
            benchmark::DoNotOptimize(answer.value);
            client.unlink(answer.id);
        }
    }
    state.counters["links"] = static_cast<double>(requests.size());
}
BENCHMARK(BM_BoardFullLinkFloor)->Unit(benchmark::kMillisecond);

void BM_WatchdogPass(benchmark::State& state)
{
    Board board;
    realtime::rsslinkconnect(static_cast<std::int16_t>(realtime::quoterowcount));
    for (auto _ : state) {
        realtime::feedwatch();
    }
    state.counters["rows"] = realtime::quoterowcount;
}
BENCHMARK(BM_WatchdogPass)->Unit(benchmark::kMicrosecond);

/// A plain loop over the rows: the quiet seconds of each and the close against the volume.
void BM_WatchdogPassFloor(benchmark::State& state)
{
    Board board;
    realtime::rsslinkconnect(static_cast<std::int16_t>(realtime::quoterowcount));
    for (auto _ : state) {
        const platform::DateTime now = platform::now();
        int stale = 0;
        for (int row = 1; row <= realtime::quoterowcount; ++row) {
            const realtime::quoterow& r = realtime::quoterows[row];
            stale += (now - r.lastupdatetime) * 86400 >= 120;
            stale += r.volumechangetime + 5.0 / 86400 <= r.lastpricetime;
        }
        benchmark::DoNotOptimize(stale);
    }
}
BENCHMARK(BM_WatchdogPassFloor)->Unit(benchmark::kMicrosecond);

}  // namespace
