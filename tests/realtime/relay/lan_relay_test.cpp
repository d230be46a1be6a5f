#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/encoding.h"
#include "platform/notifier.h"
#include "platform/udp_socket.h"
#include "realtime/relay/computer_list.h"
#include "realtime/relay/lan_relay.h"
#include "realtime/relay/relay_key.h"
#include "settings/settings.h"
#include "support/master_fixture.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using qarn::testing::RecordBytes;

in_addr loopback(const char* text)
{
    in_addr address{};
    ::inet_pton(AF_INET, text, &address);
    return address;
}

// The defaults pass the relay's filter: slot 3 is one of the two the fixture stocks. Callers
// change one argument to make a quote that must be dropped.
lanquotemessage samplequote(std::int16_t dataslot = 3, std::int16_t minuteslot = 61)
{
    lanquotemessage quote;
    quote.dataslot = dataslot;
    quote.minuteslot = minuteslot;
    // Each value differs from its neighbours, so a shifted or swapped field shows up. Values such
    // as 100.5 and 112.5 are exact in a float, which lets the tests compare them with ==.
    for (std::size_t v = 0; v < quote.values.size(); ++v) {
        quote.values[v] = 100.5F + static_cast<float>(v);
    }
    return quote;
}

TEST(LanMessages, QuoteAndSummaryLayoutsByteForByte)
{
    // Three 16-bit fields and two zero bytes put the first price at offset 8. Thirteen 4-byte
    // prices end at 60, and two more zero bytes make 62.
    RecordBytes quote;
    quote.i16(2).i16(3).i16(61).zeros(2);
    for (int v = 0; v < 13; ++v) {
        quote.f32(100.5F + static_cast<float>(v));
    }
    quote.zeros(2);
    EXPECT_EQ(encodelanquote(samplequote()), quote.str());
    // The hello is as long as a quote, 2 + 60 = 62 bytes, so only the leading kind (0 against 2)
    // tells them apart.
    EXPECT_EQ(lanhello(), RecordBytes().i16(0).zeros(60).str());

    lanminutemessage summary;
    summary.computernumber = 7;
    summary.block = 2;
    summary.rowcount = 1;
    // The first row in use is rows[1]. rows[0] still takes its place in the message, as the 40
    // zero bytes after the 8-byte header.
    summary.rows[1] = {7203, "トヨタ自動車", 2500, 2550.5F, 2490, 2512, 12345600};
    RecordBytes minute;
    minute.i16(1).i16(7).i16(2).i16(1).zeros(40);
    minute.i32(7203).text("トヨタ自動車", 16).f32(2500).f32(2550.5F).f32(2490).f32(2512).f32(12345600);
    minute.i32(0).text("", 16).zeros(20);
    for (int r = 3; r <= 5; ++r) {
        minute.i32(0).text("", 16).zeros(20);
    }
    // 8 bytes of header and six rows of 4 + 16 + 20 = 40 bytes: 8 + 240 = 248.
    ASSERT_EQ(minute.str().size(), 248U);
    EXPECT_EQ(encodelanminute(summary), minute.str());

    const lanminutemessage back = *decodelanminute(minute.str());
    EXPECT_EQ(back.rows[1].code, 7203);
    // Six two-byte characters fill 12 of the 16 name bytes. Decoding keeps the four spaces of
    // padding, so a caller that wants the bare name has to trim it.
    EXPECT_EQ(back.rows[1].name, "トヨタ自動車    ");
    EXPECT_EQ(back.rows[1].high, 2550.5F);
    EXPECT_EQ(decodelanquote(quote.str())->values[12], 112.5F);

    // A message is recognised only when kind and length agree: kinds 0 and 2 with 62 bytes, kind 1
    // with 248. The failing cases break one half of the pair each, and the last is too short to
    // hold the two-byte kind at all.
    struct Case {
        const char* name;
        std::string bytes;
        bool paired;
    } cases[] = {
        {"quote of 62", quote.str(), true},
        {"hello of 62", lanhello(), true},
        {"summary of 248", minute.str(), true},
        {"quote of 63", quote.str() + "x", false},
        {"62 bytes of kind 1", RecordBytes().i16(1).zeros(60).str(), false},
        {"248 bytes of kind 2", RecordBytes().i16(2).zeros(246).str(), false},
        {"kind 3", RecordBytes().i16(3).zeros(60).str(), false},
        {"one byte", "\x02", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lanmessagekind(c.bytes).has_value(), c.paired) << c.name;
    }
}

class LanRelayTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        lanrelayreset();
        settings::settingsfolder = folder.path().string() + "/";
        qarn::testing::writeBytes(folder / computerlistfile, "PC2 127.0.0.2\r\nPC1 127.0.0.1\r\n");
        qarn::testing::stockmasterset({{1001}, {7203}});  // data slots 2 and 3
        settings::relay_localaddress = "127.0.0.1";
        // Port 0 lets the system pick a free port, so parallel runs do not collide. The port
        // actually bound is then put back into the setting, because senders, including
        // writepricemailslotraw, take their destination from it.
        settings::relay_port = 0;
        // Milliseconds. The hello tests measure against this: an answer must bring the call back
        // well before 2000, and silence must use all of it.
        settings::relay_hellotimeout = 2000;
        ASSERT_TRUE(openpricemailslot());
        settings::relay_port = pricemailslotport();
    }
    void TearDown() override
    {
        lanrelayreset();
        settings::resetsettings();
    }

    /// A computer at the address, on a port of its own.
    platform::UdpSocket computer(const char* address)
    {
        platform::UdpSocket socket;
        std::string error;
        // An EXPECT, because ASSERT macros need a function that returns void and this one returns
        // the socket.
        EXPECT_TRUE(socket.open(address, 0, error)) << error;
        return socket;
    }

    void send(platform::UdpSocket& from, const std::string& bytes)
    {
        // A failed ASSERT here leaves only this helper. The calling test goes on and then fails on
        // what it reads.
        ASSERT_TRUE(from.sendto(loopback("127.0.0.1"), settings::relay_port, bytes));
    }

    /// Reads until the relay reports nothing waiting (the datagrams may take a moment).
    std::vector<std::string> readall()
    {
        // Reading never waits, so without this pause a datagram still on its way would be taken
        // for one the relay dropped.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<std::string> messages;
        std::string message;
        // The return value is the number of messages still waiting after this one, so 0 comes with
        // a message and only a negative value means nothing was read.
        while (readpricemailslot(message) >= 0) {
            messages.push_back(message);
        }
        return messages;
    }

    qarn::testing::TempFolder folder;
};

TEST_F(LanRelayTest, ReadsReportTheWaitingCountAndNeverWait)
{
    // Filled beforehand to show that a read which finds nothing also clears the caller's string.
    std::string message = "left";
    EXPECT_EQ(readpricemailslot(message), -1);
    EXPECT_TRUE(message.empty());

    platform::UdpSocket pc2 = computer("127.0.0.2");
    for (std::int16_t minute : {1, 2, 3}) {
        send(pc2, encodelanquote(samplequote(3, minute)));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::vector<int> counts;
    for (int read = 0; read < 4; ++read) {
        counts.push_back(readpricemailslot(message));
        if (counts.back() >= 0) {
            EXPECT_EQ(decodelanquote(message)->minuteslot, read + 1) << "in the order sent";
        }
    }
    // Three messages were sent: the first read leaves 2, the next 1, the third 0, and the fourth
    // finds nothing and gives -1.
    EXPECT_EQ(counts, (std::vector<int>{2, 1, 0, -1}));
}

TEST_F(LanRelayTest, OnlyPlausibleMessagesOfListedComputersAreKept)
{
    platform::UdpSocket pc2 = computer("127.0.0.2");
    platform::UdpSocket stranger = computer("127.0.0.3");
    lanminutemessage summary;
    summary.computernumber = 2;
    summary.block = 60;
    summary.rowcount = 5;
    const std::string good = encodelanquote(samplequote());
    // A valid quote, so the sender's address is the only reason to drop it.
    send(stranger, good);

    // Starts from a complete summary and changes only the three fields under test, so the kind and
    // length stay right and the dropping can only come from the values.
    const auto summarywith = [&](std::int16_t computer, std::int16_t block, std::int16_t rows) {
        lanminutemessage s = summary;
        s.computernumber = computer;
        s.block = block;
        s.rowcount = rows;
        return encodelanminute(s);
    };
    // Everything is sent from a listed address, so each entry must fail on its own content. The
    // limits are tried just outside: computer 0 and 101, block 0 and 61, row count 0 and 6. With 5
    // rows to a block, block 60 ends at row 60 * 5 = 300, and block 61 would start at row 301.
    for (const std::string& bad : {
             good + "x",                                     // kind and length do not pair
             RecordBytes().i16(1).zeros(60).str(),           // 62 bytes of kind 1
             encodelanquote(samplequote(4)),                 // data slot of no stock
             encodelanquote(samplequote(3, 0)),              // minute slot 0
             encodelanquote(samplequote(3, 1441)),           // minute slot 1441
             summarywith(0, 1, 1), summarywith(101, 1, 1),   // computer numbers
             summarywith(2, 0, 1), summarywith(2, 1, 0), summarywith(2, 1, 6),
             summarywith(2, 60, 6), summarywith(2, 61, 1),   // beyond the computer's 300 rows
             std::string(1001, '\x02'),                      // longer than the buffer
         }) {
        send(pc2, bad);
    }
    // The largest summary that still fits: block 60 with all 5 rows ends exactly at row 300.
    send(pc2, summarywith(2, 60, 5));
    send(pc2, good);
    // readall stops at the first negative result, so finding these two behind all the bad ones
    // also shows that a read passes over dropped datagrams instead of reporting that nothing is
    // waiting.
    EXPECT_EQ(readall(), (std::vector<std::string>{summarywith(2, 60, 5), good}));
}

TEST_F(LanRelayTest, ComputerNo1AnswersAHelloOfAListedComputerOnly)
{
    platform::UdpSocket pc2 = computer("127.0.0.2");
    platform::UdpSocket stranger = computer("127.0.0.3");
    send(pc2, lanhello());
    send(stranger, lanhello());
    // Reading is what makes the relay answer, so this has to come before pc2 waits for the answer.
    // The hello is handed to the caller like any other message.
    EXPECT_EQ(readall(), std::vector<std::string>{lanhello()}) << "the hello is read and changes nothing";
    ASSERT_TRUE(pc2.wait(500));
    const auto answer = pc2.receive(pricemailslotbuffer);
    EXPECT_EQ(answer->bytes, lanhello());
    // The answer leaves from the receiving port itself, not from a temporary one.
    EXPECT_EQ(answer->fromport, settings::relay_port);
    // Silence can only be shown by waiting. Both hellos were already read above, so an answer to
    // the stranger would have been sent by now.
    EXPECT_FALSE(stranger.wait(100));
}

TEST_F(LanRelayTest, AHelloWithoutAnAnswerOrToAnUnlistedNameFails)
{
    // Computer No.1 at 127.0.0.1 reads its messages one timer tick later.
    std::thread no1([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::string message;
        readpricemailslot(message);
    });
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(writepricemailslotraw("pc1", lanhello()), 0) << "names are compared without case";
    // Joined before the relay is used again, so that the two threads never work on it at the same
    // time after this point.
    no1.join();
    // The answer comes after about 300 ms. A return below 1500 ms shows that the call ended on the
    // answer and not on the 2000 ms timeout.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(1500));

    EXPECT_EQ(writepricemailslotraw("PC9", lanhello()), 1) << "not listed";
    // The port setting keeps its value, so the next hello goes to a port where nobody listens.
    closepricemailslot();
    const auto waited = std::chrono::steady_clock::now();
    EXPECT_EQ(writepricemailslotraw("PC1", lanhello()), 1) << "computer No.1 not ready";
    // The whole timeout is used even though the port is closed, which gives a No.1 that starts
    // late its full time to answer.
    EXPECT_GE(std::chrono::steady_clock::now() - waited, std::chrono::milliseconds(2000));
    // Returns 0 with no receiver open: for a quote, success means that it was sent, not that it
    // arrived.
    EXPECT_EQ(writepricemailslotraw("PC1", encodelanquote(samplequote())), 0) << "quotes stay one-way";
}

TEST_F(LanRelayTest, JoiningTheRelay)
{
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);

    settings::realtimesettings.RealComputerNumber = 2;
    // The callback supplies the name of the computer to notify. An empty name means no relay,
    // which is not a failure, so joining returns true and leaves relayenabled at 0.
    EXPECT_TRUE(relayjoin([] { return std::string(); })) << "通知しない: the feed starts";
    EXPECT_EQ(relayenabled, 0);

    closepricemailslot();  // computer No.1 is not ready
    // With no time to wait the hello fails at once, which keeps the test short.
    settings::relay_hellotimeout = 0;
    EXPECT_FALSE(relayjoin([] { return std::string("PC1"); }));
    EXPECT_EQ(relayenabled, 0);
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, relayhellowarning());

    // The warning names the port and the key that moves it.
    const auto receivewarning = [](std::uint16_t port) {
        return "プロセス間通信のための準備が失敗したため、自ＰＣで取得したリアルタイム株価情報のみが反映されます。\n"
               "（他ＰＣが取得したリアルタイム株価情報は反映されません。）\n"
               "（受信ポート" + std::to_string(port) +
               "を他のプログラムが使っている場合は、qarn.iniの[Bus]のrelay_portで別のポートを指定して下さい。）";
    };
    settings::realtimesettings.RealComputerNumber = 1;
    settings::relay_localaddress = "not an address";  // the receiving end cannot be bound
    // Computer No.1 receives and has nobody to name, so the callback must not run; the empty
    // relaycomputername below confirms it. A receiving end that fails to open brings a warning but
    // still returns true, since its own quotes go on.
    EXPECT_TRUE(relayjoin([] { return std::string("never asked"); }));
    EXPECT_TRUE(relaycomputername.empty());
    // The notifier collects over the whole test, so the count rises by one with each failure and
    // the newest text is the last one.
    ASSERT_EQ(notifier.shown().size(), 2U);
    EXPECT_EQ(notifier.shown()[1].text, receivewarning(settings::relay_port));

    // Another program holds the port on the receiving address.
    settings::relay_localaddress = "127.0.0.1";
    // Opened on port 0 so that the system gives it a free port. The relay is then pointed at that
    // port and must report the clash instead of sharing it.
    platform::UdpSocket holder = computer("127.0.0.1");
    settings::relay_port = holder.port();
    EXPECT_TRUE(relayjoin([] { return std::string("never asked"); }));
    EXPECT_FALSE(pricemailslotisopen());
    ASSERT_EQ(notifier.shown().size(), 3U);
    EXPECT_EQ(notifier.shown()[2].text, receivewarning(holder.port()));
}

TEST_F(LanRelayTest, TheReceivingEndHearsOnlyOnTheAddressChosenByDefaultItsOwn)
{
    platform::UdpSocket pc2 = computer("127.0.0.2");
    const std::string quote = encodelanquote(samplequote());
    const auto sendto = [&](const char* address) {
        ASSERT_TRUE(pc2.sendto(loopback(address), settings::relay_port, quote));
    };
    // Sent before the datagram that should arrive, so if the relay heard this address the list
    // below would hold two quotes.
    sendto("127.0.0.4");  // another address of this computer, not the one chosen
    sendto("127.0.0.1");
    EXPECT_EQ(readall(), std::vector<std::string>{quote});

    // By default the address this computer reaches the listed computers from.
    settings::relay_localaddress.clear();
    // With the setting empty, opening has to work out the address itself. The list holds only
    // loopback addresses, and the one they are reached from is 127.0.0.1.
    ASSERT_TRUE(openpricemailslot());
    settings::relay_port = pricemailslotport();
    sendto("127.0.0.4");
    EXPECT_TRUE(readall().empty()) << "not every interface";
    sendto("127.0.0.1");
    EXPECT_EQ(readall(), std::vector<std::string>{quote});
}

/// The relay with a key in the settings folder, readable by this user alone.
class KeyedRelayTest : public LanRelayTest {
protected:
    void SetUp() override
    {
        LanRelayTest::SetUp();
        writekey(folder / relaykeyfile, secret);
        // The base class opened the receiving end before the key file existed. It is opened again
        // so that it runs with the key.
        ASSERT_TRUE(openpricemailslot());
        settings::relay_port = pricemailslotport();
        // Read back through relaykeyread, so the tests seal with what the relay makes of the file
        // and not with the file's text.
        key = *relaykeyread((folder / relaykeyfile).string()).key;
    }
    // Mode 0600 matters: a key file that others may read is refused.
    static void writekey(const std::filesystem::path& file, const std::string& text)
    {
        qarn::testing::writeBytes(file, text);
        ::chmod(file.c_str(), 0600);
    }

    // The word "secret" in this text is what the last keyed test looks for in the warnings, so
    // keep it if the text changes.
    const std::string secret = "a secret the relay's computers share\n";
    relaykey key{};
};

TEST_F(KeyedRelayTest, OnlyDatagramsThatVerifyAndComeInRisingOrderAreKept)
{
    platform::UdpSocket pc2 = computer("127.0.0.2");
    platform::UdpSocket stranger = computer("127.0.0.3");
    const std::string first = encodelanquote(samplequote(3, 61));
    const std::string second = encodelanquote(samplequote(3, 62));
    // Sequences are clock readings in microseconds. The offsets from this one value put each
    // datagram before or after the accepted one.
    const std::uint64_t now = relayclockmicroseconds();
    const std::string sealed = relayseal(first, key, now, "PC2");

    lanquotemessage forgedquote = samplequote(3, 61);
    forgedquote.values[3] = 4321;
    std::string forged = sealed;
    // Only the message at the front is exchanged. The sequence, name and code behind it stay those
    // of the true quote.
    forged.replace(0, lanquotelength, encodelanquote(forgedquote));  // the code of the true quote
    relaykey other = key;
    // A single flipped bit is enough to make it another key.
    other[0] ^= 1;

    // Accepted first, which makes now the last sequence seen from PC2. Entries meant to fail for
    // another reason carry now + 1, so their order cannot be what drops them.
    send(pc2, sealed);
    for (const std::string& dropped : {
             sealed,                                             // replayed
             first,                                              // without a code
             forged,                                             // prices changed under the code
             relayseal(encodelanquote(forgedquote), other, now + 1, "PC2"),  // another key
             relayseal(second, key, now - 1, "PC2"),             // an earlier sequence
             sealed.substr(0, sealed.size() - 1),                // cut short
             relayseal(second, key, now + 1, "PC1"),             // naming a computer of another address
             relayseal(second, key, now + 1, "PC9"),             // naming a computer not listed
             relayseal(second, key, now + 1, ""),                // naming none
         }) {
        send(pc2, dropped);
    }
    ASSERT_TRUE(stranger.sendto(loopback("127.0.0.1"), settings::relay_port, relayseal(second, key, now + 2, "PC2")));
    send(pc2, relayseal(second, key, now + 3, "pc2"));  // names are compared without case
    EXPECT_EQ(readall(), (std::vector<std::string>{first, second}));
}

TEST_F(KeyedRelayTest, ASealedDatagramIsItsMessageSequenceSenderNameAndCode)
{
    // Eight different bytes, none of them zero, make the byte order visible and keep the literal
    // below from ending early.
    const std::string sealed = relayseal("quote", key, 0x0807060504030201ULL, "PC2");
    // Message 5, sequence 8, name 3, name length 1, code 32: 49 bytes. The length follows the
    // name, so the parts can be found from the end whatever the message's length.
    ASSERT_EQ(sealed.size(), 5U + 8 + 3 + 1 + 32);
    // The sequence is stored lowest byte first.
    EXPECT_EQ(sealed.substr(0, 17), std::string("quote\x01\x02\x03\x04\x05\x06\x07\x08PC2\x03"));
    const std::optional<relaysealed> back = relayunseal(sealed, key);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->message, "quote");
    EXPECT_EQ(back->sequence, 0x0807060504030201ULL);
    EXPECT_EQ(back->sender, "PC2");
    std::string renamed = sealed;
    renamed[14] = '3';  // PC3
    EXPECT_FALSE(relayunseal(renamed, key).has_value()) << "the name is under the code";
}

TEST_F(KeyedRelayTest, ADatagramFromBeforeTheReceivingEndOpenedIsAReplay)
{
    platform::UdpSocket pc2 = computer("127.0.0.2");
    const std::string quote = encodelanquote(samplequote());
    const std::uint64_t opened = relayclockmicroseconds();
    // One second older than the allowance permits. The receiving end opened a little before this
    // clock reading, and the second covers that gap.
    send(pc2, relayseal(quote, key, opened - relayclockallowance - 1'000'000, "PC2"));
    EXPECT_TRUE(readall().empty()) << "recorded before No.1 started, sent again after";
    // Half the allowance before the opening is still accepted, so senders' clocks need not match
    // exactly.
    send(pc2, relayseal(quote, key, opened - relayclockallowance / 2, "PC2"));
    EXPECT_EQ(readall(), std::vector<std::string>{quote}) << "a sender whose clock is a little behind";
}

TEST_F(KeyedRelayTest, SendersSealTheirMessagesAndTheHelloIsAnsweredAsSent)
{
    // Computer No.1 at 127.0.0.1 reads its messages one timer tick later.
    std::thread no1([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::string message;
        readpricemailslot(message);
    });
    EXPECT_EQ(writepricemailslotraw("PC1", lanhello()), 0);
    no1.join();
    const std::string quote = encodelanquote(samplequote());
    EXPECT_EQ(writepricemailslotraw("PC1", quote), 0);
    EXPECT_EQ(writepricemailslotraw("PC1", quote), 0);
    // The same bytes written twice both arrive, so each write seals with a higher sequence; with a
    // repeated one the second would be dropped as a replay. What is read is the bare message,
    // without its seal.
    EXPECT_EQ(readall(), (std::vector<std::string>{quote, quote})) << "each with a sequence of its own";
}

TEST_F(KeyedRelayTest, AKeyFileOthersMayReadIsRefusedAndNeverShown)
{
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    ::chmod((folder / relaykeyfile).c_str(), 0640);
    settings::realtimesettings.RealComputerNumber = 1;
    EXPECT_TRUE(relayjoin([] { return std::string("never asked"); }));
    EXPECT_FALSE(pricemailslotisopen()) << "No.1 does not receive with a key others may know";

    settings::realtimesettings.RealComputerNumber = 2;
    settings::relay_hellotimeout = 0;
    EXPECT_FALSE(relayjoin([] { return std::string("PC1"); }));
    // The count covers both joins. The third notice is not compared by text but is still searched
    // for the secret below.
    ASSERT_EQ(notifier.shown().size(), 4U);
    EXPECT_EQ(notifier.shown()[0].text, relaykeywarning(relaykeyread((folder / relaykeyfile).string()).error));
    EXPECT_EQ(notifier.shown()[1].text, relayreceivewarning());
    EXPECT_EQ(notifier.shown()[3].text, relayhellowarning());
    for (const auto& shown : notifier.shown()) {
        EXPECT_EQ(shown.text.find("secret"), std::string::npos) << shown.text;
    }
    for (const char* text : {"short", "\n"}) {
        // writekey also sets the mode back to 0600, so these files are refused for their content
        // and not for the permission given above.
        writekey(folder / relaykeyfile, text);
        EXPECT_FALSE(relaykeyread((folder / relaykeyfile).string()).error.empty()) << "too short";
    }
}

TEST(ComputerList, NamesInFileOrderWithBadLinesNamedOnce)
{
    // This test has no fixture, so it resets the settings itself here and at its end.
    settings::resetsettings();
    qarn::testing::TempFolder folder;
    settings::settingsfolder = folder.path().string() + "/";
    // Written in code page 932. The blank second line is skipped without notice but still counted,
    // which is why the bad lines are reported as 4 and 5. A name without an address is accepted,
    // and extra spaces around the fields do not matter.
    qarn::testing::writeBytes(folder / computerlistfile,
                              platform::cp932FromUtf8("TRADER-1 192.168.1.20\r\n\r\nbackoffice\r\n不正な 名前 です\r\n"
                                                      "PC3 999.1.1.1\r\n  PC4   10.0.0.4  \r\n"));
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    EXPECT_EQ(lancomputerlist(), (std::vector<std::string>{"TRADER-1", "backoffice", "PC4"}));
    // A second call, so that the single notice checked next shows the bad lines are not reported
    // again.
    EXPECT_EQ(lancomputerlist().size(), 3U);
    ASSERT_EQ(notifier.shown().size(), 1U) << "named once";
    EXPECT_EQ(notifier.shown()[0].text,
              "コンピュータ一覧（qarnlan.txt）の次の行は読み飛ばしました。\n4行目：不正な 名前 です\n5行目：PC3 999.1.1.1");
    EXPECT_EQ(lancomputeraddress("trader-1")->s_addr, loopback("192.168.1.20").s_addr);
    EXPECT_FALSE(lancomputeraddress("PC9").has_value());

    std::filesystem::remove(folder / computerlistfile);
    // The removed file has its effect at once, so the list is read again on each call and not kept
    // from the earlier ones.
    EXPECT_TRUE(lancomputerlist().empty()) << "a missing list is an empty one";
    settings::resetsettings();
}

}  // namespace
}  // namespace qarn::realtime
