/*
 * Runs both ends of the LAN relay in one process and checks that what computer 2 sends ends up in
 * computer No.1's files. The settings decide which computer is running, so a test acts as computer
 * 2 to send, switches to No.1, and only then receives; real datagrams wait in the socket in
 * between. QuoteRelay covers the summary blocks and the form of the quote messages. RelayedQuotes
 * adds No.1's minute files and follows a quote into its minute and today's bar, including failed
 * writes, interrupted updates, refused values and keyed datagrams. Settings, relay state and
 * tables are global, so the fixture resets them around each test.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <limits>
#include <thread>

#include "platform/clock.h"
#include "platform/dates.h"
#include "platform/encoding.h"
#include "platform/udp_socket.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/quote_relay.h"
#include "realtime/recording/update_intent.h"
#include "realtime/relay/computer_list.h"
#include "realtime/relay/lan_relay.h"
#include "realtime/relay/relay_key.h"
#include "realtime/relay/relay_summary.h"
#include "recording_chart_window.h"
#include "settings/settings.h"
#include "store/minute_files.h"
#include "store/price_tables.h"
#include "store/realtime_work.h"
#include "store/system_tables.h"
#include "support/file_step_faults.h"
#include "support/minute_fixture.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using platform::dateSerial;
using platform::timeSerial;
using qarn::testing::readBytes;
using qarn::testing::RecordBytes;
using qarn::testing::writeBytes;

/// Computer No.1 receives on 127.0.0.1; computer 2 at 127.0.0.2 is listed, 127.0.0.3 is
/// not. Both computers run in this process: each has its own minute folder, and the
/// settings say which computer is running.
class QuoteRelay : public ::testing::Test {
protected:
    // The resets come first, because everything after them fills the globals they empty.
    void SetUp() override
    {
        settings::resetsettings();
        lanrelayreset();
        feedstatereset();
        store::resetsystemtables();
        store.stocks(12).days(5).open();
        settings::settingsfolder = temp.path().string() + "/";
        writeBytes(temp / computerlistfile, "PC1 127.0.0.1\r\nPC2 127.0.0.2\r\n");
        for (const char* folder : {"no1", "no2"}) {
            std::filesystem::create_directories(temp / folder);
        }
        settings::minutefilecount = 3;
        settings::relay_localaddress = "127.0.0.1";
        // Port 0 lets the system choose a free port. The chosen one is read back below and becomes
        // the port that the senders aim at.
        settings::relay_port = 0;
        ASSERT_TRUE(openpricemailslot());
        settings::relay_port = pricemailslotport();
        // No.1 starts with counts and trailing bytes of its own, so a test can see whether a
        // received block disturbs them.
        writeBytes(summarypath("no1"), no1header());
    }
    // The globals outlive the fixture, so they are reset here too and nothing is carried into the
    // next test.
    void TearDown() override
    {
        lanrelayreset();
        feedstatereset();
        store::resetsystemtables();
        settings::resetsettings();
    }

    std::filesystem::path summarypath(const char* computer)
    {
        return store::minutefilepath((temp / computer).string() + "/", 3, ".adm");
    }

    /// Record 1 of computer No.1's file: its own 3 rows, and bytes past the counts.
    static std::string no1header()
    {
        // One record of 212 bytes: 3 * 2 bytes of counts, 198 zeros, a float of 4 and a text of 4.
        // Computer 1's count is at byte 4 and computer 2's at byte 6, within the zeros.
        RecordBytes header;
        header.i16(3).i16(0).i16(3).zeros(2 * 99).f32(5).str();
        return header.text("tail", 4).str();
    }

    /// Runs as computer 2 with the board's first `rows` stocks, relaying to PC1.
    void ascomputer2(int rows)
    {
        // Every call sets the relay's target and switch again, so a test that wants another name
        // or relaying off must set it after this call.
        settings::realtimesettings.RealComputerNumber = 2;
        settings::minutefolder = (temp / "no2").string() + "/";
        relaycomputername = "PC1";
        relayenabled = -1;
        quoterowcount = rows;
        for (int i = 1; i <= rows; ++i) {
            // The board's rows count from 1 and follow the order of the store's stocks, so row i
            // carries the code and slot of stock i.
            quoterows[i].rowcode = std::to_string(store.code(i));
            quoterows[i].rowname = "\"銘柄" + std::to_string(i) + "\"";
            quoterows[i].rowslot = static_cast<std::int16_t>(store.slot(i));
        }
    }
    void asno1()
    {
        // Only the computer number and the folder change. The board's rows stay as computer 2 left
        // them, since both computers share the process's globals.
        settings::realtimesettings.RealComputerNumber = 1;
        settings::minutefolder = (temp / "no1").string() + "/";
        std::this_thread::sleep_for(std::chrono::milliseconds(20));  // the datagrams arrive
    }

    /// The records of computer k's rows first .. last of a summary file.
    std::string block(const std::filesystem::path& file, int computer, int first, int last)
    {
        const std::string bytes = readBytes(file);
        // Record 0 of the file holds the counts, so computer 1's row 1 starts at byte 212 and
        // computer 2's at (rowspercomputer + 1) * 212.
        const std::size_t at = (static_cast<std::size_t>(computer - 1) * rowspercomputer + first) * 212;
        return bytes.substr(at, static_cast<std::size_t>(last - first + 1) * 212);
    }
    static std::int16_t count(const std::string& file, int computer)
    {
        // Puts the low byte first. Going through an unsigned byte keeps values from 128 up from
        // being sign-extended into the high byte.
        return static_cast<std::int16_t>(static_cast<std::uint8_t>(file[2 + 2 * computer]) |
                                         (static_cast<std::uint8_t>(file[3 + 2 * computer]) << 8));
    }

    // Declared before the store that is built in it, so the folder exists first and is destroyed
    // last.
    qarn::testing::TempFolder temp;
    qarn::testing::StoreBuilder store{temp};
};

// Twelve rows travel as three blocks of 5, 5 and 2. Receiving them in two turns shows how the
// count grows, and a second start with fewer rows shows that block 1 begins the count anew.
TEST_F(QuoteRelay, SummaryRowsLandInTheSendersBlockByteForByte)
{
    ascomputer2(12);
    admrelaysend();
    const std::string sent = readBytes(summarypath("no2"));
    // The sender's own file: computer 1's count (none yet) first, its own count of 12.
    EXPECT_EQ(count(sent, 2), 12);
    EXPECT_EQ(sent.substr(0, 2), std::string(2, '\0'));
    RecordBytes row1;
    // The store was opened with five days, so day 5 is the newest one.
    const qarn::testing::StoredDay day = store.stored(1, 5);
    // The fields take 4 + 16 + 4 * 4 + 4 = 40 bytes and the rest of the 212 are zeros. The name is
    // stored without the quotation marks it has on the board.
    row1.i32(store.code(1)).text("銘柄1", 16).f32(day.open).f32(day.high).f32(day.low).f32(day.close);
    row1.f32(day.volume).zeros(212 - 40);
    EXPECT_EQ(block(summarypath("no2"), 2, 1, 1), row1.str()) << "the newest stored day";
    EXPECT_EQ(summaryrows[1].close, day.close);

    asno1();
    // The argument limits how many messages one call takes, so the count stands at 5 + 5 = 10
    // until the next call.
    quoterelayreceive(2);  // blocks 1 and 2; block 3 waits for the next turn
    EXPECT_EQ(count(readBytes(summarypath("no1")), 2), 10);
    quoterelayreceive(100);
    const std::string received = readBytes(summarypath("no1"));
    EXPECT_EQ(count(received, 2), 12);
    EXPECT_EQ(block(summarypath("no1"), 2, 1, 12), block(summarypath("no2"), 2, 1, 12));
    // Only bytes 6 and 7, computer 2's count, may differ in this record. This check covers the
    // bytes before them and the next one the 204 bytes after.
    EXPECT_EQ(received.substr(0, 6), no1header().substr(0, 6)) << "computer 1's counts stay";
    EXPECT_EQ(received.substr(8, 204), no1header().substr(8, 204)) << "the other bytes of record 1 stay";

    // A later start with 7 rows begins again at block 1.
    ascomputer2(7);
    admrelaysend();
    asno1();
    quoterelayreceive(100);
    // The count is 7 and not 12 + 7, because block 1 replaces the count and later blocks add to
    // it.
    EXPECT_EQ(count(readBytes(summarypath("no1")), 2), 7);
    EXPECT_EQ(block(summarypath("no1"), 2, 1, 7), block(summarypath("no2"), 2, 1, 7));
}

TEST_F(QuoteRelay, WithoutRelayingOrFromAnUnlistedComputerNothingChangesOnNo1)
{
    ascomputer2(6);
    // Must follow ascomputer2, which switches relaying on.
    relayenabled = 0;
    admrelaysend();
    EXPECT_EQ(count(readBytes(summarypath("no2")), 2), 6) << "the local block is still written";
    EXPECT_EQ(summaryrows.size(), 6U);

    platform::UdpSocket stranger;
    std::string error;
    ASSERT_TRUE(stranger.open("127.0.0.3", 0, error)) << error;
    lanminutemessage summary;
    summary.computernumber = 2;
    summary.block = 1;
    summary.rowcount = 1;
    in_addr no1{};
    ::inet_pton(AF_INET, "127.0.0.1", &no1);
    ASSERT_TRUE(stranger.sendto(no1, settings::relay_port, encodelanminute(summary)));
    asno1();
    quoterelayreceive(100);
    // Compares the whole file. An accepted message would at least have turned computer 2's count
    // from 0 into 1.
    EXPECT_EQ(readBytes(summarypath("no1")), no1header());
}

TEST_F(QuoteRelay, AStoreThatFailsIsTracedOnceAndTheNextMessageGoesThrough)
{
    // Sends the trace file into the temporary folder, where the loop below looks for it.
    settings::appfolder = temp.path().string() + "/";
    ascomputer2(12);
    admrelaysend();
    asno1();
    std::filesystem::remove(summarypath("no1"));
    // A directory under the file's name makes opening it fail whatever rights the test runs with.
    std::filesystem::create_directories(summarypath("no1"));  // cannot be opened as a file
    // Takes blocks 1 and 2, and both fail to store. The single trace expected at the end therefore
    // covers two failures.
    quoterelayreceive(2);
    std::filesystem::remove(summarypath("no1"));
    writeBytes(summarypath("no1"), no1header());
    quoterelayreceive(100);
    EXPECT_EQ(count(readBytes(summarypath("no1")), 2), 2) << "block 3 adds its rows to the count the file holds";
    int traced = 0;
    for (const auto& entry : std::filesystem::directory_iterator(temp.path())) {
        if (entry.path().filename().string().starts_with("RssRetryPrint_")) {
            const std::string trace = platform::utf8FromCp932(readBytes(entry.path()));
            // The trace is written in CP932 and this source is UTF-8, so the text is converted
            // before the search. Counting occurrences and not files also catches two traces in one
            // file.
            for (std::size_t at = trace.find("中継"); at != std::string::npos; at = trace.find("中継", at + 1)) {
                ++traced;
            }
        }
    }
    EXPECT_EQ(traced, 1);
}

TEST_F(QuoteRelay, AFailedSummaryWriteStopsTheQuotesButNotTheBlocks)
{
    ascomputer2(7);
    relaycomputername = "PC9";  // not listed: every write fails
    admrelaysend();
    EXPECT_EQ(relayenabled, 0);
    // The name is valid again, so only the switch that the failed write cleared can hold the quote
    // back.
    relaycomputername = "PC1";
    quoterelaysend(2, tickupdate{"1", "1", "1", "1", "1", "5", "1", "1", "1", "1", "1", "1", "1", "1"});
    asno1();
    std::string message;
    // A result of -1 means that no message is waiting.
    EXPECT_EQ(readpricemailslot(message), -1);
}

// The sixth text is the minute's number and goes into minuteslot, while the other thirteen become
// the values in order. Texts without a last price are sent only before the opening and only if
// there is a bid.
TEST_F(QuoteRelay, QuotesAreSentWholeOrBeforeTheOpeningAsQuotesAlone)
{
    ascomputer2(1);
    const tickupdate traded = {"100", "105", "99", "101.5", "12000", "62", "7", "9",
                               "3", "12.5", "4", "20", "101.6", "101.4"};
    const tickupdate beforeopening = {"", "", "", "", "", "1", "0", "0", "3", "12.5", "4", "20", "101.6", "101.4"};
    lanquotemessage whole;
    whole.dataslot = 2;
    whole.minuteslot = 62;
    whole.values = {100, 105, 99, 101.5F, 12000, 7, 9, 3, 12.5F, 4, 20, 101.6F, 101.4F};
    lanquotemessage quotes;
    quotes.dataslot = 2;
    quotes.minuteslot = 1;
    // The bid of 101.4 fills the four prices and the volume is -1, the mark of a minute without a
    // trade. These quotes go to minute 1, which is 09:00.
    quotes.values = {101.4F, 101.4F, 101.4F, 101.4F, -1, 0, 0, 3, 12.5F, 4, 20, 101.6F, 101.4F};
    tickupdate noquotes = beforeopening;
    noquotes.bidprice = "";
    struct Case {
        const char* name;
        int hour;
        tickupdate texts;
        std::vector<std::string> sent;
    } cases[] = {
        {"a trade", 10, traded, {encodelanquote(whole)}},
        {"a trade at 08:59", 8, traded, {encodelanquote(whole)}},
        {"quotes at 08:30", 8, beforeopening, {encodelanquote(quotes)}},
        {"quotes alone at 09:00", 9, beforeopening, {}},
        {"no bid at 08:30", 8, noquotes, {}},
    };
    for (const Case& c : cases) {
        platform::FixedClock clock(dateSerial(2026, 12, 18) + timeSerial(c.hour, c.hour == 8 ? 30 : 0, 0));
        quoterelaysend(2, c.texts);
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::vector<std::string> sent;
        std::string message;
        // Empties the socket, so a case that should send nothing yields an empty list and no
        // message is left for the next case.
        while (readpricemailslot(message) >= 0) {
            sent.push_back(message);
        }
        EXPECT_EQ(sent, c.sent) << c.name;
    }
}


/// No.1's minute files for today (number 3) beside its summary file, and the stocks'
/// tick run table the stores check their data slots against.
class RelayedQuotes : public QuoteRelay {
protected:
    void SetUp() override
    {
        // The base must run first, since it resets the tables and creates the folder that the
        // files are copied into.
        QuoteRelay::SetUp();
        qarn::testing::MinuteDayFiles files{minutes, 13};
        // File 3 carries the date of the newest stored day, the same day that relay sets the clock
        // to.
        files.date(3, store.date(5));
        files.write();
        for (const char* extension : {".dat", ".da1", ".da2"}) {
            std::filesystem::copy_file(store::minutefilepath(minutes.path().string() + "/", 3, extension),
                                       store::minutefilepath((temp / "no1").string() + "/", 3, extension));
        }
        store::realtimeworktable.reset(13);
    }

    /// Sends the update from computer 2 at the time of the newest stored day and lets No.1
    /// take it at the same time.
    void relay(const char* time, const tickupdate& update, int stock = 1)
    {
        // The clock is set before sending, because the sender treats quotes differently before the
        // opening. Sending has to happen as computer 2 and receiving as No.1, so the switch sits
        // between them.
        clock.set(store.date(5) + *platform::parseTime(time));
        ascomputer2(3);
        quoterelaysend(store.slot(stock), update);
        asno1();
        quoterelayreceive(5);
    }
    std::array<float, 5> minute(const char* extension, int slot, int stock = 1) const
    {
        // Only the .dat file is read with the last argument true. Slots count from 1 here and from
        // 0 in the array.
        return store::readminutestock(store::minutefilepath((temp / "no1").string() + "/", 3, extension),
                                      store.slot(stock), std::string_view(extension) == ".dat")
            .slots[static_cast<std::size_t>(slot - 1)]
            .cells;
    }
    /// Today's bars in No.1's block file and its minute files.
    std::string stored() const
    {
        // Joined into one string, so a single comparison notices a change in the block file or in
        // one of the three minute files.
        std::string bytes = readBytes(temp / "qarn001.dat");
        for (const char* extension : {".dat", ".da1", ".da2"}) {
            bytes += readBytes(store::minutefilepath((temp / "no1").string() + "/", 3, extension));
        }
        return bytes;
    }
    /// A computer at the address, on a port of its own.
    static platform::UdpSocket computerat(const char* address)
    {
        platform::UdpSocket socket;
        std::string error;
        EXPECT_TRUE(socket.open(address, 0, error)) << error;
        return socket;
    }
    /// Sends the datagram from the computer to No.1 and lets No.1 take what came.
    void relayedfrom(platform::UdpSocket& computer, const std::string& datagram)
    {
        // Works on No.1's side alone: the caller has already switched to it, and the datagram is
        // sent as given without passing through quoterelaysend.
        in_addr no1{};
        ::inet_pton(AF_INET, "127.0.0.1", &no1);
        ASSERT_TRUE(computer.sendto(no1, settings::relay_port, datagram));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        quoterelayreceive(100);
    }

    qarn::testing::TempFolder minutes;
    platform::FixedClock clock{0};
};

TEST_F(RelayedQuotes, QuotesLandInNo1sMinutesAndTodaysBar)
{
    using cells = std::array<float, 5>;
    // Before the opening only the 09:00 minute takes the quotes, without a trade.
    relay("08:30:00", {"", "", "", "", "", "1", "0", "0", "3", "12", "4", "20", "102", "101"});
    // The message carries the bid of 101 in its four prices, yet the minute's prices stay 0. The
    // quotes themselves go to .da1 and .da2.
    EXPECT_EQ(minute(".dat", 1), (cells{0, 0, 0, 0, -1}));
    EXPECT_EQ(minute(".da1", 1), (cells{3, 12, 4, 20, 0}));
    EXPECT_EQ(minute(".da2", 1), (cells{0, 0, 0, 102, 101}));

    struct step {
        const char* time;
        tickupdate update;
        int slot;
        cells dat;
        // The average weighted by volume. At 09:00:50 it is (5 * 101 + 3 * 106) / 8 = 102.875.
        float average;
    } steps[] = {
        // The first quote of 09:00 takes the day's open, high and low as the feed shows them.
        {"09:00:30", {"100", "105", "99", "101", "5000", "1", "1", "1", "3", "12", "4", "20", "102", "101"}, 1,
         {100, 105, 99, 101, 5}, 101},
        // A second quote in the minute widens it; the average moves by the new volume.
        {"09:00:50", {"100", "106", "99", "106", "8000", "1", "2", "2", "3", "12", "4", "20", "102", "101"}, 1,
         {100, 106, 99, 106, 8}, (5 * 101 + 3 * 106) / 8.0F},
        {"09:01:10", {"100", "106", "99", "104", "9000", "2", "3", "3", "3", "12", "4", "20", "102", "101"}, 2,
         {104, 104, 104, 104, 1}, 104},
        // After the close a minute keeps its prices without a trade.
        {"15:20:00", {"100", "106", "99", "103", "9500", "381", "4", "4", "3", "12", "4", "20", "102", "101"}, 381,
         {103, 103, 103, 103, -1}, 103},
        {"16:29:00", {"100", "106", "99", "103", "10000", "450", "5", "5", "3", "12", "4", "20", "102", "101"}, 450,
         {103, 103, 103, 103, 1}, 103},
        {"16:30:00", {"100", "106", "99", "102", "12000", "451", "6", "6", "3", "12", "4", "20", "102", "101"}, 451,
         {102, 102, 102, 102, 2}, 102},
    };
    // The steps build on each other, because the feed's volume is the day's total and a minute
    // stores only the increase. At 09:01:10 that is 9000 - 8000, stored as 1. The untraded quote
    // at 15:20 does not move the base, so 16:29 gets 10000 - 9000, also 1.
    for (const step& s : steps) {
        SCOPED_TRACE(s.time);
        relay(s.time, s.update);
        EXPECT_EQ(minute(".dat", s.slot), s.dat);
        EXPECT_FLOAT_EQ(minute(".da2", s.slot)[0], s.average);
    }
    // The feed's two change counts also run through the day. They stood at 2 and 2 and now read 3
    // and 3, so this minute keeps 1 and 1.
    EXPECT_EQ(minute(".da2", 2), (cells{104, 1, 1, 102, 101}));  // the counts of the minute alone
    // The minute held a volume of 1 after its own quote. The quote of 16:30 turned it into -1.
    EXPECT_EQ(minute(".dat", 450)[4], -1);  // the evening opening leaves the minute before untraded
    // A last price of 0 stores no minute.
    relay("16:31:00", {"100", "106", "99", "0", "13000", "452", "7", "7", "3", "12", "4", "20", "102", "101"});
    EXPECT_EQ(minute(".dat", 452)[4], -1);

    // Today's bar in No.1's block file: the relayed day values, the volume in thousands.
    const std::string block = readBytes(temp / "qarn001.dat");
    // The bar follows the quote of 16:31 although no minute did, so its last price is 0 and its
    // volume 13000 / 1000 = 13.
    EXPECT_EQ(block.substr(static_cast<std::size_t>(store.slot(1) - 1) * 2000 + 4 * 20, 20),
              RecordBytes().f32(100).f32(106).f32(99).f32(0).f32(13).str());
}

// No.1 stores a relayed trade's minute and today's bar as one update: a kill at any of its
// steps, then the next start, leaves both as before the quote or both as after it.
TEST_F(RelayedQuotes, AKillAtEveryStepOfAStoredQuoteLeavesItsMinuteAndTodaysBarTogether)
{
    const tickupdate quote = {"100", "105", "99", "101", "5000", "1", "1", "1", "3", "12", "4", "20", "102", "101"};
    const std::vector<std::filesystem::path> files = {temp / "qarn001.dat",
                                                      store::minutefilepath((temp / "no1").string() + "/", 3, ".dat"),
                                                      store::minutefilepath((temp / "no1").string() + "/", 3, ".da1"),
                                                      store::minutefilepath((temp / "no1").string() + "/", 3, ".da2")};
    // The bytes from before the quote, put back ahead of every run so that each kill meets the
    // same starting point.
    std::vector<std::string> held;
    for (const auto& file : files) {
        held.push_back(readBytes(file));
    }
    const std::string before = stored();
    // Computer 2's quote waiting for No.1, whose files are as before it.
    auto waiting = [&] {
        for (std::size_t f = 0; f < files.size(); ++f) {
            writeBytes(files[f], held[f]);
        }
        // An intent left by the previous kill would otherwise be replayed into files it does not
        // belong to.
        std::filesystem::remove(updateintentpath());
        clock.set(store.date(5) + timeSerial(9, 0, 30));
        ascomputer2(3);
        quoterelaysend(store.slot(1), quote);
        asno1();
    };
    waiting();
    quoterelayreceive(5);
    const std::string after = stored();
    // If the quote changed nothing, the two states would be equal and the check after each kill
    // could not tell them apart.
    ASSERT_NE(after, before);
    const int kills = qarn::testing::killedateveryfilestep(waiting, [] { quoterelayreceive(5); },
                                                           [&](const std::string& step) {
                                                               // Replaying the intent either completes the update
                                                               // or leaves the files alone. A mixture of old and
                                                               // new files would equal neither string.
                                                               updateintentreplay();  // the next start
                                                               const std::string now = stored();
                                                               EXPECT_TRUE(now == before || now == after) << step;
                                                           });
    // The intent, the three minute files, today's bar and the intent voided.
    EXPECT_EQ(kills, 6);
}

TEST_F(RelayedQuotes, AFailedWriteIsTriedAgainThreeWritesInAll)
{
    const tickupdate quote = {"100", "105", "99", "101", "5000", "1", "1", "1", "3", "12", "4", "20", "102", "101"};
    // Sends one quote and returns how many messages reached No.1's socket, which is 1 if a write
    // went through and 0 if the quote was dropped.
    const auto arrived = [this, &quote] {
        clock.set(store.date(5) + timeSerial(9, 0, 30));
        ascomputer2(3);
        quoterelaysend(store.slot(1), quote);
        asno1();
        int messages = 0;
        for (std::string message; readpricemailslot(message) >= 0;) {
            ++messages;
        }
        return messages;
    };
    // Makes the next two writes fail. The number left over carries from one quote to the next,
    // which the second half of the test uses.
    relaywritefailuresset(2);
    EXPECT_EQ(arrived(), 1);  // the third write goes through
    // Three failures use up the first quote's tries. The fourth hits the next quote, whose second
    // write succeeds.
    relaywritefailuresset(4);
    EXPECT_EQ(arrived(), 0);  // dropped after three writes
    EXPECT_EQ(arrived(), 1) << "the fourth failure was the next quote's first write";
    // A dropped quote leaves relaying on, unlike a failed summary write, which switches it off.
    EXPECT_EQ(relayenabled, -1);
}

TEST_F(RelayedQuotes, TheChartIsReloadedAndRedrawnForItsOwnStockAlone)
{
    const tickupdate quote = {"100", "105", "99", "101", "5000", "61", "1", "1", "3", "12", "4", "20", "102", "101"};
    relay("10:00:00", quote);  // no chart window: nothing to redraw, the quote is stored
    EXPECT_EQ(minute(".dat", 61)[3], 101);

    settings::mainchartshare = 1.0F;  // the daily chart alone
    // Bars of 5 minutes and 288 of them to a day belong together: 5 * 288 = 1440 minutes.
    settings::minutesperbar = settings::minutesperbarx = settings::minutesperbary = 5;
    settings::barsperday = settings::barsperdayx = settings::barsperdayy = 288;
    qarn::testing::RecordingChartWindow window;
    const auto chartstock = [this](int stock) {
        // The chart's stock is chosen by its row in the stock master, so the row is looked up by
        // code.
        for (int row = 1; row <= static_cast<int>(store::stockmaster.size()); ++row) {
            if (store::stockmaster[row].code == store.code(stock)) {
                store::currentstockindex = row;
            }
        }
    };
    // The chart shows stock 2 while the quote is for stock 1, so the window must stay as it is.
    chartstock(2);
    relay("10:00:10", quote);
    EXPECT_FALSE(window.redrawn());
    chartstock(1);
    relay("10:00:20", quote);
    EXPECT_TRUE(window.redrawn());
    EXPECT_EQ(store::newestdayindex, 5) << "the chart stock's days read again";
}

TEST_F(RelayedQuotes, AQuoteWithValuesNoCopySendsIsDroppedBeforeAnythingIsWritten)
{
    clock.set(store.date(5) + timeSerial(10, 0, 0));
    asno1();
    const std::string before = stored();
    // A listed address, so the values alone can be the reason for dropping a message.
    platform::UdpSocket pc2 = computerat("127.0.0.2");
    lanquotemessage good;
    good.dataslot = static_cast<std::int16_t>(store.slot(1));
    good.minuteslot = 61;
    good.values = {100, 105, 99, 101, 5000, 1, 1, 3, 12, 4, 20, 102, 101};
    // Encodes the floats directly. Going through quoterelaysend would need texts and could not
    // place an arbitrary value in a chosen field.
    const auto relayed = [&](const lanquotemessage& quote) { relayedfrom(pc2, encodelanquote(quote)); };

    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        std::size_t value;
        // Both 3e38 and 2e10 are finite floats, so a test for NaN and infinity alone would let
        // them pass. They need an upper limit.
        float bad;
    } cases[] = {
        {"open NaN", 0, nan},
        {"high infinite", 1, infinity},
        {"low minus infinite", 2, -infinity},
        {"last negative", 3, -101},
        {"last huge", 3, 3e38F},
        {"last beyond any market price", 3, 2e10F},
        {"volume NaN", 4, nan},
        {"volume negative", 4, -5000},
        {"volume huge", 4, 3e38F},
        {"best ask price infinite", 11, infinity},
        {"best bid price negative", 12, -101},
        {"a change count NaN", 5, nan},
        {"a quantity infinite", 7, infinity},
    };
    for (const Case& c : cases) {
        // Starts from the good quote each time, so exactly one value is at fault in a case.
        lanquotemessage quote = good;
        quote.values[c.value] = c.bad;
        relayed(quote);
        EXPECT_EQ(stored(), before) << c.name;
    }
    // Sent last because it changes the files. It also shows that the cases failed by their values
    // and not by the address, the slot or the minute.
    relayed(good);
    EXPECT_EQ(minute(".dat", 61), (std::array<float, 5>{101, 101, 101, 101, 5})) << "the quote itself is stored";
}

TEST_F(RelayedQuotes, WithAKeyADatagramSentAgainFromAnotherComputersAddressIsDropped)
{
    // Two senders, PC2 and PC3, and a forger who sends PC2's datagram again from PC3's
    // address, its sequence above every one of PC3's.
    writeBytes(temp / computerlistfile, "PC1 127.0.0.1\r\nPC2 127.0.0.2\r\nPC3 127.0.0.3\r\n");
    writeBytes(temp / relaykeyfile, "a secret the relay's computers share");
    ::chmod((temp / relaykeyfile).c_str(), 0600);
    // Opened again now that the key and the third computer are in the folder. The port is read
    // back because relayedfrom sends to settings::relay_port.
    ASSERT_TRUE(openpricemailslot());
    settings::relay_port = pricemailslotport();
    const relaykey key = *relaykeyread((temp / relaykeyfile).string()).key;
    clock.set(store.date(5) + timeSerial(10, 0, 0));
    asno1();
    platform::UdpSocket pc2 = computerat("127.0.0.2");
    platform::UdpSocket pc3 = computerat("127.0.0.3");
    // Has the same address as PC3 and differs only in its port.
    platform::UdpSocket forger = computerat("127.0.0.3");
    const auto quote = [this](int stock, float last) {
        lanquotemessage message;
        message.dataslot = static_cast<std::int16_t>(store.slot(stock));
        message.minuteslot = 61;
        message.values = {100, last, 99, last, 5000, 1, 1, 3, 12, 4, 20, 102, 101};
        return encodelanquote(message);
    };
    // Later datagrams add 1 to 4 to this number, which keeps the sequences in a known order
    // without waiting for the clock.
    const std::uint64_t now = relayclockmicroseconds();

    relayedfrom(pc3, relayseal(quote(2, 300), key, now, "PC3"));
    const std::string older = relayseal(quote(1, 1200), key, now + 1, "PC2");
    relayedfrom(pc2, older);
    relayedfrom(pc2, relayseal(quote(1, 1210), key, now + 2, "PC2"));
    // The minute opens at 1200 and then takes 1210 as its high and last price. Both quotes carry
    // the day's volume of 5000, so the volume stays 5.
    EXPECT_EQ(minute(".dat", 61), (std::array<float, 5>{1200, 1210, 1200, 1210, 5}));
    const std::string before = stored();
    // Its sequence, now + 1, lies above PC3's last one, now, so a comparison by address alone
    // would accept it. It was sealed under the name PC2, which does not belong to this address.
    relayedfrom(forger, older);
    EXPECT_EQ(stored(), before) << "the older quote must not replace 1,210";

    // Each computer's own datagrams are still taken, PC3's above its own last sequence only.
    relayedfrom(pc3, relayseal(quote(2, 310), key, now + 3, "pc3"));
    // The name was sealed as pc3 here and is still taken for PC3, so upper and lower case do not
    // matter.
    EXPECT_EQ(minute(".dat", 61, 2), (std::array<float, 5>{300, 310, 300, 310, 5}));
    relayedfrom(pc2, relayseal(quote(1, 1220), key, now + 4, "PC2"));
    EXPECT_EQ(minute(".dat", 61), (std::array<float, 5>{1200, 1220, 1200, 1220, 5}));
}

}  // namespace
}  // namespace qarn::realtime
