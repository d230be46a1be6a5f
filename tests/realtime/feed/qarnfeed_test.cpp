/*
 * Starts the qarnfeed program as a child process and talks to it over a local socket, as a client
 * of the feed would. SetUp() writes a master and the tick files of a recorded day to a temporary
 * folder, start() launches the replay at a given speed, and link() keeps trying until the program
 * listens. The tests then compare the answers to link requests and the texts pushed while the
 * client polls. The script test launches the program itself, with a settings file in place of the
 * recorded day.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "platform/encoding.h"
#include "platform/process.h"
#include "platform/quote_link.h"
#include "support/master_fixture.h"
#include "support/recording_order_library.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

// Trade volumes are recorded in thousands of shares and quote quantities in trading units, so the
// tests expect a volume of 10 as 10000 and, for 7203, a quantity of 1.25 as 1250.
const std::string tickheader =
    "日付,時刻,約定値,約定数量（千株）,売り気配値,買い気配値,売り気配数量（売買単位）,買い気配数量（売買単位）,"
    "売り気配総数量（売買単位）,買い気配総数量（売買単位）\r\n";

/// A recorded day (2026/12/18) of two stocks, the Nikkei 225 and its futures, with a line
/// of the day before that the replay leaves out.
class QarnfeedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder / "system");
        std::filesystem::create_directories(folder / "tick");
        // The refusal test relies on 1234 and 1062 being absent from this master.
        writeBytes(folder / "system" / "qarn.sys",
                   qarn::testing::masterBytes({{1001, 2}, {1006, 3}, {7203, 4}, {9984, 5}}));
        // If the replay took in the line of the day before, its 2400 would become both the open
        // and the low, where the tests expect 2500 and 2490.
        tickfile("tick7203.csv", "7203,\"トヨタ\"\r\n" + tickheader +
                                     "2026/12/17,14:59:00,2400,1,2401,2400,1,1,1,1\r\n"
                                     "2026/12/18,09:00:00,2500,10,2501,2500,5,3,9,9\r\n"
                                     "2026/12/18,09:00:01,2510,1.5,2511,2510,1,2,9,9\r\n"
                                     "2026/12/18,09:00:02,2490,2,2491,2490,1.25,4,9,9\r\n");
        // A line of quotes without a trade, one second before the opening. It is the earliest line
        // of the day, so the replay begins here and a client has that second to link before the
        // first trade.
        tickfile("kehaitick7203.csv", "7203,\"トヨタ\"\r\n日付,時刻,売り気配値,買い気配値\r\n"
                                          "2026/12/18,08:59:59,2502,2499,4,2,8,8\r\n");
        // A selling quote of 0 stands for no quote and must be answered as an empty text; the
        // volume of 0.1 becomes 100 shares.
        tickfile("tick9984.csv", "9984,\"ソフトバンク\"\r\n" + tickheader +
                                     "2026/12/18,09:00:01,9000,0.1,0,8990,0,7,0,7\r\n");
        tickfile("tick1001.csv", "1001,\"日経２２５\"\r\n" + tickheader +
                                     "2026/12/18,09:00:00,38000,0,0,0,0,0,0,0\r\n"
                                     "2026/12/18,09:00:02,38010,0,0,0,0,0,0,0\r\n");
        tickfile("tick1006.csv", "1006,\"日経先物\"\r\n" + tickheader +
                                     "2026/12/18,09:00:00,38020,3,38030,38020,10,12,40,50\r\n");
        // The evening session adds to the day session of the same futures: volume 3 + 2 + 1 gives
        // 6000, the high rises to 38100, and the low of 37900 comes from a line dated the next
        // day.
        tickfile("eveningtick1006.csv", "1006,\"日経先物\"\r\n" + tickheader +
                                            "2026/12/18,16:30:00,38100,2,38110,38100,1,1,1,1\r\n"
                                            "2026/12/19,00:15:00,37900,1,37910,37900,1,1,1,1\r\n");
    }
    // This also runs after a failed assertion, so the child process does not outlive its test.
    void TearDown() override { feed.terminate(); }

    void tickfile(const std::string& name, const std::string& utf8)
    {
        writeBytes(folder / "tick" / name, platform::cp932FromUtf8(utf8));
    }

    // The speed is the number of recorded seconds played per real second: at 2, lines one second
    // apart arrive 500 ms apart.
    void start(const std::string& speed)
    {
        feed = platform::Process::start(qarn::testing::RecordingOrderLibrary::folder() + "qarnfeed",
                                        {"--socket", socket, "--system", (folder / "system").string(), "--ticks",
                                         (folder / "tick").string(), "--day", "2026/12/18", "--speed", speed});
        ASSERT_TRUE(feed.started()) << feed.error();
    }

    /// Links the item once the feed listens (it may take a moment to start).
    platform::QuoteLinkAnswer link(platform::QuoteLinkClient& client, const std::string& topic,
                                   const std::string& item)
    {
        // Only the failure that no server is there is retried, for about three seconds of pauses.
        // Any other failure is an answer of the feed and goes straight back to the test.
        for (int attempt = 0; attempt < 300; ++attempt) {
            platform::QuoteLinkAnswer answer = client.link(topic, item, 50);
            if (answer.ok() || answer.failure->number != platform::quotelinknoserver) {
                return answer;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return client.link(topic, item, 50);
    }

    // The order of these members matters: the socket path is built from the folder, so the folder
    // has to be declared first.
    TempFolder folder;
    std::string socket = (folder / "run" / "feed.sock").string();
    platform::Process feed;
};

TEST_F(QarnfeedTest, PushesTheRecordedValuesInOrder)
{
    start("2");  // from the quotes at 08:59:59, a second of the day in half a second
    platform::QuoteLinkClient client(socket);
    std::map<std::int32_t, std::vector<std::string>> values;
    client.onpush([&](std::int32_t id, const std::string& text) { values[id].push_back(text); });
    const auto last = link(client, "RSS|7203.T", "現在値");
    ASSERT_TRUE(last.ok()) << last.failure->description;
    const auto volume = client.link("RSS|7203.T", "出来高", 300);
    const auto high = client.link("RSS|7203.OS", "高値", 300);
    const auto index = client.link("RSS|N225", "現在値", 300);
    ASSERT_TRUE(volume.ok() && high.ok() && index.ok());
    // The answer to the link request is the oldest text of its item. It goes to the front because
    // a push may already have been collected while the later items were being linked.
    values[last.id].insert(values[last.id].begin(), last.value);
    values[volume.id].insert(values[volume.id].begin(), volume.value);
    values[high.id].insert(values[high.id].begin(), high.value);
    values[index.id].insert(values[index.id].begin(), index.value);

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (values[last.id].size() < 4 && std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The loop ends on the fourth last price, but the volume of the same line is pushed after it,
    // so it gets a little more time.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    client.poll();
    // Linked before the opening: empty texts, then each value as the day builds up.
    EXPECT_EQ(values[last.id], (std::vector<std::string>{"", "2500", "2510", "2490"}));
    // The volume adds up, 10000 + 1500 + 2000. The high has one text fewer, because the trade at
    // 2490 leaves it at 2510 and an unchanged value is not pushed.
    EXPECT_EQ(values[volume.id], (std::vector<std::string>{"", "10000", "11500", "13500"}));
    EXPECT_EQ(values[high.id], (std::vector<std::string>{"", "2500", "2510"}));
    EXPECT_EQ(values[index.id], (std::vector<std::string>{"", "38000", "38010"}));
}

TEST_F(QarnfeedTest, PushesALinesQuotesBeforeItsTradeSoThatTheTradeCarriesThem)
{
    start("2");  // from the quotes at 08:59:59, a second of the day in half a second
    platform::QuoteLinkClient client(socket);
    // One list for all items, since the order between items is what is tested.
    std::vector<std::pair<std::int32_t, std::string>> pushes;
    client.onpush([&](std::int32_t id, const std::string& text) { pushes.emplace_back(id, text); });
    const auto volume = link(client, "RSS|7203.T", "出来高");
    ASSERT_TRUE(volume.ok()) << volume.failure->description;
    std::map<std::int32_t, std::string> names{{volume.id, "出来高"}};
    // The items are linked in the exact reverse of the order expected below, so pushes that merely
    // followed the order of linking would fail.
    for (const char* item : {"現在値", "安値", "最良売気配数量１", "最良売気配数量２", "最良売気配値１"}) {
        const auto answer = client.link("RSS|7203.T", item, 300);
        ASSERT_TRUE(answer.ok()) << item;
        names[answer.id] = item;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The link answer is not in this list, so the three trades make three volume pushes. The
    // volume comes last for its line, so with the third one everything of 09:00:02 has arrived.
    while (std::count_if(pushes.begin(), pushes.end(), [&](const auto& p) { return p.first == volume.id; }) < 3 &&
           std::chrono::steady_clock::now() < deadline) {
        client.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<std::string> order;
    for (const auto& [id, text] : pushes) {
        order.push_back(names[id] + "=" + text);
    }
    // 09:00:02: the quotes, then the low, the last price, and the volume last
    const std::vector<std::string> last{"最良売気配値１=2491", "最良売気配数量２=7750", "最良売気配数量１=1250",
                                        "安値=2490",           "現在値=2490",          "出来高=13500"};
    ASSERT_GE(order.size(), last.size());
    // Only the tail is compared. All six items change at 09:00:02, so each is pushed once; the
    // second quantity is the total less the best quote, 9 - 1.25 = 7.75 units.
    EXPECT_EQ(std::vector<std::string>(order.end() - static_cast<long>(last.size()), order.end()), last);
}

TEST_F(QarnfeedTest, AnswersTheDayAsItStandsAndRefusesWhatItCannotServe)
{
    start("1000000");  // the whole day at once
    platform::QuoteLinkClient client(socket);
    ASSERT_TRUE(link(client, "RSS|N225", "現在値").ok());
    // From 08:59:59 to 00:15 are about 55,000 seconds, which at this speed pass in some 55 ms, so
    // the answers below show the finished day.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    struct Case {
        const char* topic;
        const char* item;
        const char* value;  // nullptr: refused
    } cases[] = {
        {"RSS|7203.T", "始値", "2500"},
        {"RSS|7203.T", "高値", "2510"},
        {"RSS|7203.T", "安値", "2490"},
        {"RSS|7203.T", "現在値", "2490"},
        {"RSS|7203.T", "出来高", "13500"},
        {"RSS|7203.T", "最良売気配値１", "2491"},
        {"RSS|7203.T", "最良売気配数量１", "1250"},  // 1.25 units of 1,000 shares
        {"RSS|7203.T", "最良買気配数量１", "4000"},
        {"RSS|7203.T", "最良売気配数量２", "7750"},  // the rest of the total of 9 units
        {"RSS|7203.T", "最良買気配数量２", "5000"},
        {"RSS|7203.T", "最良売気配数量３", ""},
        {"RSS|7203.T", "単位株数", "1000"},
        {"RSS|7203.T", "逆日歩", ""},  // an item without data
        {"RSS|9984.T", "最良売気配値１", ""},  // recorded as an empty cell
        {"RSS|9984.T", "出来高", "100"},
        {"RSS|N225", "出来高", "0"},
        {"RSS|N225.FUT01.OS", "始値", "38020"},
        {"RSS|N225.FUT01.OS", "高値", "38100"},
        {"RSS|N225.FUT01.OS", "安値", "37900"},
        {"RSS|N225.FUT01.OS", "出来高", "6000"},  // the evening after midnight belongs to the day
        {"RSS|1234.T", "現在値", nullptr},         // not in the master
        {"RSS|7203.X", "現在値", nullptr},
        {"RSS|7203.T", "配当", nullptr},          // not an item
        {"DDE|7203.T", "現在値", nullptr},
        {"MT4|BID", "EURJPY_", nullptr},           // 1062 is not in the master
    };
    for (const Case& c : cases) {
        const platform::QuoteLinkAnswer answer = client.link(c.topic, c.item, 300);
        // An unknown code, suffix, item or service is refused, all with the same number. A known
        // item without data is not refused but answered with an empty text.
        if (c.value == nullptr) {
            ASSERT_FALSE(answer.ok()) << c.topic << " " << c.item;
            EXPECT_EQ(answer.failure->number, 285) << c.topic << " " << c.item;
        } else {
            ASSERT_TRUE(answer.ok()) << c.topic << " " << c.item;
            EXPECT_EQ(answer.value, c.value) << c.topic << " " << c.item;
        }
    }
}

TEST_F(QarnfeedTest, PlaysTheScriptItsSettingsFileNames)
{
    // The columns are separated by tabs. The text "a\\tb" reaches the file as a backslash and a t,
    // which the feed has to turn into a real tab. The last line is no valid step and must not keep
    // the others from being played.
    writeBytes(folder / "feed.txt", "# seconds\tcommand\ttopic\titem\ttext\n"
                                    "0\tvalue\tRSS|7203.T\t現在値\t2500\n"
                                    "0\tstall\tRSS|6758.T\t現在値\n"
                                    "1\tvalue\tRSS|7203.T\t現在値\ta\\tb\n"
                                    "1.2\tlose\tRSS|7203.T\t現在値\n"
                                    "1.4\trefuse\tRSS|7203.T\t現在値\n"
                                    "1.8\tquit\n"
                                    "not a step\n");
    writeBytes(folder / "qarnfeed.ini", "[qarnfeed]\r\nscript=" + (folder / "feed.txt").string() + "\r\n");
    feed = platform::Process::start(qarn::testing::RecordingOrderLibrary::folder() + "qarnfeed",
                                    {"--socket", socket, "--config", (folder / "qarnfeed.ini").string()});
    ASSERT_TRUE(feed.started());
    platform::QuoteLinkClient client(socket);
    std::vector<std::string> values;
    std::vector<int> failures;
    client.onpush([&](std::int32_t, const std::string& text) { values.push_back(text); });
    // Failures come in two ways. A link request returns its own, 286 when nothing answers in time
    // and 285 when it is refused; an item already linked reports through this handler, 295 when
    // the script loses it and 282 when the connection breaks.
    client.onfailure([&](std::int32_t, const platform::QuoteLinkFailure& failure) { failures.push_back(failure.number); });
    const auto last = link(client, "RSS|7203.T", "現在値");
    ASSERT_TRUE(last.ok());
    EXPECT_EQ(last.value, "2500");
    EXPECT_EQ(client.link("RSS|6758.T", "現在値", 1).failure->number, 286) << "a stalled item answers nothing";
    EXPECT_EQ(client.link("RSS|9984.T", "現在値", 10).failure->number, 285) << "an item not in the script";
    // The pause has to end between the refusal at 1.4 seconds and the quit at 1.8, so that the
    // next request still meets a running server.
    std::this_thread::sleep_for(std::chrono::milliseconds(1600));
    client.poll();
    EXPECT_EQ(values, std::vector<std::string>{"a\tb"});
    EXPECT_EQ(failures, std::vector<int>{295});
    EXPECT_EQ(client.link("RSS|7203.T", "現在値", 10).failure->number, 285) << "refused from then on";
    // Waiting for the exit first makes sure that the connection is already closed when the client
    // polls again.
    EXPECT_TRUE(feed.waitForExit(2000)) << "the script quits";
    client.poll();
    EXPECT_EQ(failures, (std::vector<int>{295, 282})) << "the link breaks when the server goes";
}

TEST_F(QarnfeedTest, EndsCleanlyOnSigtermAndExplainsItself)
{
    start("1");
    platform::QuoteLinkClient client(socket);
    // A successful link proves that the feed is listening. Without it the signal could arrive
    // before the socket exists, and the check that it is gone would prove nothing.
    ASSERT_TRUE(link(client, "RSS|N225", "現在値").ok());
    ::kill(feed.id(), SIGTERM);
    EXPECT_TRUE(feed.waitForExit(2000));
    EXPECT_FALSE(std::filesystem::exists(socket)) << "the socket goes with the program";

    const auto help = folder / "help.txt";
    // The shell is there to redirect the output into a file. The arguments after the command
    // string become $0, the program, and $1, the file; the quotes keep paths with spaces whole.
    platform::Process shown = platform::Process::start(
        "/bin/sh", {"-c", "\"$0\" --help > \"$1\"", qarn::testing::RecordingOrderLibrary::folder() + "qarnfeed",
                    help.string()});
    ASSERT_TRUE(shown.waitForExit(2000));
    EXPECT_NE(qarn::testing::readBytes(help).find("--speed N"), std::string::npos);
}

}  // namespace
}  // namespace qarn::realtime
