// The quote link: linking a full quote board (300 rows of 17 cells) to the loopback server,
// and delivering 10,000 pushed values to one link. Each beside its floor: the same request
// and answer lines, or the same pushed lines, through a socket pair in a plain loop.

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/quote_line.h"
#include "platform/quote_link.h"
#include "support/quote_loopback_server.h"
#include "support/temp_folder.h"

namespace {

using qarn::platform::QuoteLinkClient;
using qarn::testing::QuoteLoopbackServer;

constexpr int boardrows = 300;
// Only the links counter uses this, so it has to match the length of cellitems, which holds 17
// names.
constexpr int cellsperrow = 17;
constexpr int pushes = 10000;

// The topics of the board's rows, RSS|1300.T for row 0 up to RSS|1599.T for row 299. They are made
// on the first call and kept, so later calls cost only a reference.
const std::vector<std::string>& celltopics()
{
    static const std::vector<std::string> topics = [] {
        std::vector<std::string> all;
        for (int row = 0; row < boardrows; ++row) {
            all.push_back("RSS|" + std::to_string(1300 + row) + ".T");
        }
        return all;
    }();
    return topics;
}

const std::vector<std::string> cellitems{"始値",           "高値",           "安値",           "現在値",
                                         "出来高",         "最良買気配数量１", "最良買気配数量２", "最良買気配数量３",
                                         "最良買気配数量４", "最良買気配数量５", "最良売気配数量１", "最良売気配数量２",
                                         "最良売気配数量３", "最良売気配数量４", "最良売気配数量５", "最良買気配値１",
                                         "最良売気配値１"};

void BM_LinkBoard(benchmark::State& state)
{
    qarn::testing::TempFolder folder;
    QuoteLoopbackServer server((folder / "feed.sock").string());
    // Every topic and item pair gets its answer before a client connects, 300 x 17 = 5,100 in all.
    // This setup stays outside the timed loop.
    for (const std::string& topic : celltopics()) {
        for (const std::string& item : cellitems) {
            server.answer(topic, item, "2512.5");
        }
    }
    for (auto _ : state) {
        // A new client each iteration makes every link a first one, so the client's construction
        // and destruction are part of the measured time.
        QuoteLinkClient client(server.path());
        for (const std::string& topic : celltopics()) {
            for (const std::string& item : cellitems) {
                if (!client.link(topic, item, 300).ok()) {
                    state.SkipWithError("a link failed");
                    return;
                }
            }
        }
    }
    state.counters["links"] = boardrows * cellsperrow;
}
BENCHMARK(BM_LinkBoard)->Unit(benchmark::kMillisecond);

/// The same request and answer lines, one round trip each, over a socket pair.
void BM_LinkBoardFloor(benchmark::State& state)
{
    int ends[2];
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
    const std::string answer = qarn::platform::quotelinejoin({"value", "1", "2512.5"}) + "\n";
    // One read is taken as one whole request. That holds because the loop below sends the next
    // line only after reading the answer to the last, so two requests never wait in the stream
    // together.
    std::thread echo([&] {
        char buffer[4096];
        while (::read(ends[1], buffer, sizeof buffer) > 0) {
            (void)::write(ends[1], answer.data(), answer.size());
        }
    });
    char buffer[4096];
    for (auto _ : state) {
        for (const std::string& topic : celltopics()) {
            for (const std::string& item : cellitems) {
                // Joined inside the timed loop, so the floor also carries the cost of building
                // each request line.
                const std::string request = qarn::platform::quotelinejoin({"link", "1", topic, item}) + "\n";
                (void)::write(ends[0], request.data(), request.size());
                benchmark::DoNotOptimize(::read(ends[0], buffer, sizeof buffer));
            }
        }
    }
    ::shutdown(ends[0], SHUT_WR);
    // The shutdown above makes the echo thread's read return 0 and end its loop. The join comes
    // before the closes so that the thread never uses a closed descriptor.
    echo.join();
    ::close(ends[0]);
    ::close(ends[1]);
}
BENCHMARK(BM_LinkBoardFloor)->Unit(benchmark::kMillisecond);

void BM_DeliverPushes(benchmark::State& state)
{
    qarn::testing::TempFolder folder;
    QuoteLoopbackServer server((folder / "feed.sock").string());
    server.answer("RSS|7203.T", "現在値", "2500");
    QuoteLinkClient client(server.path());
    long delivered = 0;
    // Counts characters, not calls, to be compared with the expected total below.
    client.onpush([&](std::int32_t, const std::string& text) { delivered += static_cast<long>(text.size()); });
    client.link("RSS|7203.T", "現在値", 300);
    for (auto _ : state) {
        // Cleared before the feed thread starts, so no value of this iteration is lost from the
        // count.
        delivered = 0;
        std::thread feed([&] {
            for (int value = 0; value < pushes; ++value) {
                server.push("RSS|7203.T", "現在値", std::to_string(2500 + value % 100) + ".5");
            }
        });
        // The characters all pushes add up to: four digits plus two for ".5" give 6 each, 60,000
        // for 10,000 pushes.
        long expected = 0;
        for (int value = 0; value < pushes; ++value) {
            expected += static_cast<long>(std::to_string(2500 + value % 100).size() + 2);
        }
        // Polls while the feed is still pushing. Waiting on the total makes it irrelevant how many
        // values one poll delivers.
        while (delivered < expected) {
            client.poll();
        }
        feed.join();
    }
    state.SetItemsProcessed(state.iterations() * pushes);
}
BENCHMARK(BM_DeliverPushes)->Unit(benchmark::kMillisecond);

/// The same pushed lines written to a socket pair and read back in a plain loop.
void BM_DeliverPushesFloor(benchmark::State& state)
{
    // Built once before timing, so the floor measures only the transfer and the writer thread's
    // start and join.
    std::string lines;
    for (int value = 0; value < pushes; ++value) {
        lines += qarn::platform::quotelinejoin({"value", "1", std::to_string(2500 + value % 100) + ".5"}) + "\n";
    }
    int ends[2];
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, ends);
    char buffer[65536];
    for (auto _ : state) {
        // Written from a second thread because a blocking write of more than the socket buffer
        // holds would wait for a reader, and this thread is that reader.
        std::thread writer([&] { (void)::write(ends[1], lines.data(), lines.size()); });
        std::size_t got = 0;
        // A stream keeps no line boundaries, so the end is found by counting bytes.
        while (got < lines.size()) {
            got += static_cast<std::size_t>(::read(ends[0], buffer, sizeof buffer));
        }
        writer.join();
    }
    state.SetItemsProcessed(state.iterations() * pushes);
    ::close(ends[0]);
    ::close(ends[1]);
}
BENCHMARK(BM_DeliverPushesFloor)->Unit(benchmark::kMillisecond);

}  // namespace
