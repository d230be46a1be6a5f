/*
 * Runs both ends of the quote link over a Unix socket in a temporary folder. A link request waits
 * for its answer, while later values and failures reach the client's callbacks when the test polls
 * it. The messages are lines of tab-separated fields, tested first on their own. Most tests then
 * talk to a scripted loopback server; others put raw bytes on the socket, from the server's side
 * or the client's, to see what is dropped, counted and still served.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "platform/quote_link.h"
#include "platform/quote_link_server.h"
#include "support/quote_loopback_server.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

using qarn::testing::QuoteLoopbackServer;
using qarn::testing::TempFolder;

// What a client's three callbacks delivered, each list in order of arrival. Of a failure only the
// link's id and the number are kept.
struct Received {
    std::vector<std::pair<std::int32_t, std::string>> values;
    std::vector<std::pair<std::int32_t, int>> failures;
    std::vector<std::string> traces;
};

// The callbacks write through the reference, so the record has to be alive whenever the client is
// polled or asked for a link.
void record(QuoteLinkClient& client, Received& received)
{
    client.onpush([&](std::int32_t id, const std::string& text) { received.values.emplace_back(id, text); });
    client.onfailure([&](std::int32_t id, const QuoteLinkFailure& failure) {
        received.failures.emplace_back(id, failure.number);
    });
    client.ontrace([&](const std::string& reason) { received.traces.push_back(reason); });
}

/// Polls until the count is reached or a second has passed.
template <typename Container>
void pollfor(QuoteLinkClient& client, const Container& container, std::size_t count)
{
    // On a timeout it simply returns; the caller's comparison then reports what is missing. The
    // container must be one that the client's callbacks fill, or the full second passes.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (container.size() < count && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(QuoteLine, EscapesTabsLineBreaksAndBackslashes)
{
    // The third field holds each character that needs an escape, and the empty one must survive as
    // two tabs side by side.
    const std::vector<std::string> fields{"value", "7", "a\tb\\c\nd\re", "", "現在値"};
    const std::string line = quotelinejoin(fields);
    EXPECT_EQ(line, "value\t7\ta\\tb\\\\c\\nd\\re\t\t現在値");
    EXPECT_EQ(quotelinesplit(line), fields);

    // One bad field refuses the whole line. In the last two, C0 AF spells a slash in two bytes
    // where one is due, and E7 8F is a three-byte character without its last byte.
    struct Case {
        const char* name;
        std::string line;
    } bad[] = {
        {"unknown escape", "value\t1\ta\\x"},
        {"escape at the end", "value\t1\ta\\"},
        {"raw carriage return", "value\t1\ta\rb"},
        {"invalid UTF-8", "value\t1\t\xff"},
        {"overlong form", "value\t1\t\xc0\xaf"},
        {"cut sequence", "value\t1\t\xe7\x8f"},
    };
    for (const Case& c : bad) {
        EXPECT_FALSE(quotelinesplit(c.line).has_value()) << c.name;
    }
    // An id is a plain decimal from 1 to 2147483647: no sign, no leading zero, nothing after the
    // digits. 2147483648 is one too many.
    for (const char* id : {"0", "01", "-1", "2147483648", "1x", ""}) {
        EXPECT_FALSE(quotelinkid(id).has_value()) << id;
    }
    EXPECT_EQ(quotelinkid("2147483647"), INT32_MAX);
}

TEST(QuoteLine, ReaderDropsAnOversizedLineWholeAndKeepsTheNext)
{
    QuoteLineReader reader;
    // A line is given out once its line feed has come, so "sec" waits until "ond" is appended.
    reader.append("first\nsec");
    EXPECT_EQ(reader.next(), "first");
    EXPECT_EQ(reader.next(), std::nullopt);
    reader.append("ond\n" + std::string(quotelinemaxbytes + 1, 'x'));
    EXPECT_EQ(reader.next(), "second");
    EXPECT_EQ(reader.next(), std::nullopt);
    // The y's still belong to the oversized line begun by the x's, and are dropped up to its line
    // feed, counted as one line together. The z's are exactly at the limit and pass.
    reader.append(std::string(1000, 'y') + "\nthird\n" + std::string(quotelinemaxbytes, 'z') + "\n");
    EXPECT_EQ(reader.next(), "third");
    EXPECT_EQ(reader.next(), std::string(quotelinemaxbytes, 'z'));
    EXPECT_EQ(reader.takeoversized(), 1);
}

class QuoteLinkTest : public ::testing::Test {
protected:
    // Must stay above the path, which is built from it. Each test gets a fresh fixture, and so a
    // folder and socket of its own; "feed" does not exist until a server or a test creates it.
    TempFolder folder;
    std::string path = (folder / "feed" / "quotes.sock").string();
};

TEST_F(QuoteLinkTest, AnswersThenPushesInOrderUntilUnlinked)
{
    QuoteLoopbackServer server(path);
    server.answer("RSS|7203.T", "現在値", "2512.5");
    QuoteLinkClient client(path);
    Received received;
    record(client, received);

    // Blocks until the answer or the limit. The answer's id is what later pushes and failures of
    // this link carry.
    const QuoteLinkAnswer answer = client.link("RSS|7203.T", "現在値", 300);
    ASSERT_TRUE(answer.ok()) << answer.failure->description;
    EXPECT_EQ(answer.value, "2512.5");
    // The count returned is the number of links the value was sent to.
    EXPECT_EQ(server.push("RSS|7203.T", "現在値", "2513"), 1);
    EXPECT_EQ(server.push("RSS|7203.T", "現在値", "2511"), 1);
    pollfor(client, received.values, 2);
    EXPECT_EQ(received.values, (decltype(received.values){{answer.id, "2513"}, {answer.id, "2511"}}));

    client.unlink(answer.id);
    // The unlink crosses the socket on its own time. Without this wait the next push could still
    // find the link and count 1.
    ASSERT_TRUE(server.waitforlinks(0));
    EXPECT_EQ(server.push("RSS|7203.T", "現在値", "2600"), 0);
    client.poll();
    EXPECT_EQ(received.values.size(), 2U);
}

TEST_F(QuoteLinkTest, ACellLinksWithModeOneAndDropsWithModeZero)
{
    QuoteLoopbackServer server(path);
    server.answer("RSS|7203.T", "高値", "2550");
    QuoteLinkClient client(path);
    QuoteCellLink cell;
    cell.topic = "RSS|7203.T";
    cell.item = "高値";
    EXPECT_EQ(cell.setmode(client, 1).value, "2550");
    EXPECT_EQ(cell.mode(), 1);
    // Setting mode 1 again on a linked cell succeeds without a second link: the server is then
    // seen to hold one.
    EXPECT_TRUE(cell.setmode(client, 1).ok()) << "a linked cell stays linked";
    ASSERT_TRUE(server.waitforlinks(1));
    cell.setmode(client, 0);
    EXPECT_EQ(cell.mode(), 0);
    ASSERT_TRUE(server.waitforlinks(0));
    // The server has no answer scripted for this item and refuses it with 285; the cell has to
    // stay at mode 0.
    cell.item = "安値";  // refused
    EXPECT_EQ(cell.setmode(client, 1).failure->number, 285);
    EXPECT_EQ(cell.mode(), 0);
}

TEST_F(QuoteLinkTest, ValuesPushedDuringARequestAreQueuedNotLost)
{
    QuoteLoopbackServer server(path);
    server.answer("RSS|N225", "現在値", "38000");
    server.answer("RSS|N225", "出来高", "0");
    QuoteLinkClient client(path);
    Received received;
    record(client, received);
    const QuoteLinkAnswer first = client.link("RSS|N225", "現在値", 300);
    ASSERT_TRUE(first.ok());
    // These are sent before the second request, so the client meets them while it looks for that
    // request's answer. It must neither take one as the answer nor call back from inside the
    // request.
    for (const char* value : {"38001", "38002", "38003"}) {
        server.push("RSS|N225", "現在値", value);
    }
    const QuoteLinkAnswer second = client.link("RSS|N225", "出来高", 300);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.value, "0");
    EXPECT_TRUE(received.values.empty()) << "delivered only when the caller polls";
    client.poll();
    EXPECT_EQ(received.values,
              (decltype(received.values){{first.id, "38001"}, {first.id, "38002"}, {first.id, "38003"}}));
}

TEST_F(QuoteLinkTest, RefusedSilentAndLostItemsFailWithTheirNumbers)
{
    QuoteLoopbackServer server(path);
    // Three scripted fates: refused, never answered, and answered but lost later. An item with no
    // script at all is refused as well, with the same 285.
    server.refuse("RSS|9999.T", "現在値");
    server.silent("RSS|1301.T", "現在値");
    server.answer("MT4|BID", "USDJPY_", "151.25");
    QuoteLinkClient client(path);
    Received received;
    record(client, received);

    const QuoteLinkAnswer refused = client.link("RSS|9999.T", "現在値", 300);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure->number, 285);
    EXPECT_FALSE(refused.failure->description.empty());
    EXPECT_EQ(client.link("RSS|unscripted", "高値", 300).failure->number, 285);

    const auto before = std::chrono::steady_clock::now();
    const QuoteLinkAnswer timedout = client.link("RSS|1301.T", "現在値", 2);
    // A limit of 2 has to last at least 200 milliseconds: it counts tenths of a second, so the 300
    // used elsewhere is half a minute.
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(200));
    ASSERT_FALSE(timedout.ok());
    EXPECT_EQ(timedout.failure->number, 286);
    EXPECT_EQ(timedout.failure->description, "リアルタイム株価の配信元から応答がありません（タイムアウト）。");
    ASSERT_TRUE(server.waitforlinks(0)) << "a link that timed out is dropped";

    const QuoteLinkAnswer bid = client.link("MT4|BID", "USDJPY_", 300);
    ASSERT_TRUE(bid.ok());
    // The link already had its answer, so its loss cannot come back from a request; it reaches the
    // failure callback at a later poll, as 295.
    EXPECT_EQ(server.lose("MT4|BID", "USDJPY_"), 1);
    pollfor(client, received.failures, 1);
    EXPECT_EQ(received.failures, (decltype(received.failures){{bid.id, 295}}));
}

TEST_F(QuoteLinkTest, NoServerAndAServerThatGoesAway)
{
    QuoteLinkClient client(path);
    Received received;
    record(client, received);
    const QuoteLinkAnswer none = client.link("RSS|N225", "現在値", 10);
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.failure->number, 282);
    EXPECT_EQ(none.failure->description, "リアルタイム株価の配信元に接続できません。");

    // Started after the failed attempt, with the same client: the next link request connects anew,
    // so one failure to connect is not final.
    QuoteLoopbackServer server(path);
    server.answer("RSS|N225", "現在値", "38000");
    const QuoteLinkAnswer linked = client.link("RSS|N225", "現在値", 300);
    ASSERT_TRUE(linked.ok());
    server.push("RSS|N225", "現在値", "38010");
    // Goes away right behind the push. The value is still to be delivered, ahead of the failure
    // that ends the link with 282.
    server.goaway();
    pollfor(client, received.failures, 1);
    EXPECT_EQ(received.values, (decltype(received.values){{linked.id, "38010"}})) << "what came before is kept";
    EXPECT_EQ(received.failures, (decltype(received.failures){{linked.id, 282}}));
    EXPECT_FALSE(client.connected());
    EXPECT_EQ(client.link("RSS|N225", "現在値", 10).failure->number, 282);
}

TEST_F(QuoteLinkTest, AFolderOpenToOthersIsRefusedAtBothEnds)
{
    std::filesystem::create_directories(folder / "feed");
    ::chmod((folder / "feed").c_str(), 0755);
    QuoteLinkServer server;
    std::string error;
    EXPECT_FALSE(server.listen(path, error));
    EXPECT_NE(error.find("not this user's alone"), std::string::npos) << error;
    QuoteLinkClient client(path);
    EXPECT_EQ(client.link("RSS|N225", "現在値", 10).failure->number, 282);

    ::chmod((folder / "feed").c_str(), 0700);
    // The folder is private again, so what stops the server now is the plain file at the socket's
    // path, which must keep its contents.
    qarn::testing::writeBytes(path, "not a socket");
    EXPECT_FALSE(server.listen(path, error)) << "a file that is not a socket is never removed";
    EXPECT_EQ(qarn::testing::readBytes(path), "not a socket");
}

/// A server that writes the given bytes to the first client, then answers nothing.
class RawServer {
public:
    // The socket is bound and listening before the thread starts, so a client can connect as soon
    // as the constructor is done.
    RawServer(const std::string& path, std::string bytes)
    {
        // The folder gets mode 0700 because the client refuses one that is open to others.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        ::chmod(std::filesystem::path(path).parent_path().c_str(), 0700);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The path has to be shorter than sun_path; the zeroed address then supplies the ending
        // zero.
        std::memcpy(address.sun_path, path.data(), path.size());
        fd_ = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        ::listen(fd_, 1);
        // Waits for the first request before it sends, so the client has asked for link 1 when the
        // answer arrives. No further request is read.
        thread_ = std::thread([this, bytes = std::move(bytes)] {
            client_ = ::accept(fd_, nullptr, nullptr);
            char request[256];
            (void)::recv(client_, request, sizeof request, 0);  // the link line
            (void)::send(client_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        });
    }
    ~RawServer()
    {
        // The thread uses both descriptors, so it is joined before they are closed. It ends only
        // after a client has connected, which each test using this server must therefore do.
        thread_.join();
        ::close(client_);
        ::close(fd_);
    }

private:
    int fd_ = -1;
    int client_ = -1;
    std::thread thread_;
};

TEST_F(QuoteLinkTest, TheClientDropsAndTracesHostileLines)
{
    // Written on the client's first id being 1. Five of the eight lines are bad; the good push at
    // the end shows that reading goes on after them.
    const std::string bytes = "value\t1\t100\n"               // the answer of link 1
                              "value\t1\t101\n"               // a push
                              "garbage\n"                     // malformed
                              "value\t99\t5\n"                // unknown id
                              "error\t1\tx\tbad number\n"     // malformed number
                              "value\t1\t\\q\n"               // bad escape
                              + std::string(quotelinemaxbytes + 10, 'v') + "\n"  // oversized
                              "value\t1\t102\n";
    // Declared before the client and so destroyed after it: a send still waiting on a full socket
    // then fails instead of holding up the join.
    RawServer raw(path, bytes);
    QuoteLinkClient client(path);
    Received received;
    record(client, received);
    const QuoteLinkAnswer answer = client.link("RSS|7203.T", "現在値", 300);
    ASSERT_TRUE(answer.ok());
    EXPECT_EQ(answer.value, "100");
    pollfor(client, received.values, 2);
    EXPECT_EQ(received.values, (decltype(received.values){{1, "101"}, {1, "102"}}));
    // The malformed line, the unknown id, the bad number, the bad escape and the oversized line:
    // one count and one trace each.
    EXPECT_EQ(client.droppedmessages(), 5);
    EXPECT_EQ(received.traces.size(), 5U);
}

TEST_F(QuoteLinkTest, PushesBeyondTheQueuesLimitAreDroppedAndTheLinkFailsAsLost)
{
    // The server answers link 1, then pushes on it far more than the queue holds while the
    // client waits for the answer of link 2.
    const std::string padding(1000, '0');
    // With about 1000 bytes each this is some 20 MB, all of it ahead of the answer to link 2.
    const int pushes = 20000;
    std::string bytes = "value\t1\t100\n";
    for (int n = 0; n < pushes; ++n) {
        bytes += "value\t1\t" + std::to_string(n) + padding + "\n";
    }
    bytes += "value\t2\t200\n";
    RawServer raw(path, bytes);
    QuoteLinkClient client(path);
    Received received;
    record(client, received);
    ASSERT_TRUE(client.link("RSS|7203.T", "現在値", 300).ok());
    const QuoteLinkAnswer second = client.link("RSS|7203.T", "出来高", 300);
    ASSERT_TRUE(second.ok()) << "the waiting request still gets its answer";
    EXPECT_EQ(second.value, "200");

    client.poll();
    const std::size_t kept = received.values.size();
    EXPECT_LT(kept, static_cast<std::size_t>(pushes));
    // Counts only the padding, so it stays a little under what was really queued.
    EXPECT_LE(kept * padding.size(), quotelinkqueuemaxbytes);
    EXPECT_GT(kept, static_cast<std::size_t>(pushes) / 2) << "the limit holds a busy board's pushes";
    // The number at the front of each value shows that the first ones were kept without a gap, and
    // that dropping began only once the queue was full.
    for (std::size_t n = 0; n < kept; ++n) {
        ASSERT_EQ(received.values[n], std::make_pair(1, std::to_string(n) + padding)) << "in order, from the first";
    }
    // One failure and one trace for the link, however many pushes were dropped; the count below
    // still has each of them. With 15000 kept it would be 5000.
    EXPECT_EQ(received.failures, (decltype(received.failures){{1, quotelinklost}}));
    ASSERT_EQ(received.traces.size(), 1U);
    EXPECT_NE(received.traces.front().find("queue"), std::string::npos) << received.traces.front();
    EXPECT_EQ(client.droppedmessages(), pushes - static_cast<int>(kept));
}

TEST_F(QuoteLinkTest, TheServerDropsHostileRequestsAndServesTheRest)
{
    QuoteLoopbackServer server(path);
    server.answer("RSS|N225", "現在値", "38000");
    std::string reason;
    // A bare connection, as the test writes the request lines itself.
    const int fd = quotelinkconnect(path, reason);
    ASSERT_GE(fd, 0) << reason;
    const std::string hostile = "link\t0\tRSS|N225\t現在値\n"   // id 0
                                "unlink\t5\n"                  // unknown id
                                "link\t1\tRSS|N225\n"          // missing item
                                + std::string(quotelinemaxbytes + 1, 'l') + "\n"
                                "link\t2\tRSS|N225\t現在値\n";
    ASSERT_EQ(::send(fd, hostile.data(), hostile.size(), MSG_NOSIGNAL), static_cast<ssize_t>(hostile.size()));
    // Lines are handled in order, so once the good link with id 2 stands, the four before it have
    // been dealt with and counted.
    ASSERT_TRUE(server.waitforlinks(1));
    EXPECT_EQ(server.links().front().id, 2);
    EXPECT_EQ(server.droppedmessages(), 4);
    ::close(fd);
}

TEST_F(QuoteLinkTest, AClientThatStopsReadingIsLetGoAndTheOthersAreServed)
{
    QuoteLoopbackServer server(path);
    server.answer("RSS|7203.T", "現在値", "2500");
    std::string reason;
    const int stuck = quotelinkconnect(path, reason);
    const std::string request = "link\t1\tRSS|7203.T\t現在値\n";
    // Asks for a link but never reads, not even the answer, so what the server sends it piles up.
    ASSERT_EQ(::send(stuck, request.data(), request.size(), MSG_NOSIGNAL), static_cast<ssize_t>(request.size()));
    QuoteLinkClient reader(path);
    Received received;
    record(reader, received);
    ASSERT_TRUE(reader.link("RSS|7203.T", "現在値", 300).ok());
    ASSERT_TRUE(server.waitforlinks(2));

    const std::string big(60000, '9');
    int pushes = 0;
    // Ends when the server lets a client go, or after 200 pushes so that the test cannot run
    // forever. The reader is polled in each round to keep its own socket from filling up.
    while (server.links().size() == 2 && pushes < 200) {
        server.push("RSS|7203.T", "現在値", big);
        ++pushes;
        reader.poll();
    }
    EXPECT_EQ(server.links().size(), 1U) << "the client that reads nothing is let go";
    reader.poll();
    EXPECT_EQ(server.push("RSS|7203.T", "現在値", "2600"), 1);
    // The reader must have missed nothing: the large values, one for each round, and then the 2600
    // as the last.
    pollfor(reader, received.values, static_cast<std::size_t>(pushes) + 1);
    EXPECT_EQ(received.values.back().second, "2600");
    ::close(stuck);
}

}  // namespace
}  // namespace qarn::platform
