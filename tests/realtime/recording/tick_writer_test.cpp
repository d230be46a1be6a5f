/*
 * Feeds single quote updates to the tick writer at a chosen clock time and checks what reaches the
 * disk: the minute files, the tick and quote CSV files and qarn.rtw. A test sets the time with
 * at(), passes one row's update to write(), then reads one minute back with slot() or a CSV with
 * tickfile(). Updates carry the day's cumulative volume, so the order of writes matters: what is
 * stored is the rise since earlier trades, in thousands. Minutes count from 09:00 as 1, so 15:20
 * is 381, and early futures and rates continue the previous day's file, with 08:50 at 1431. The
 * failure tests set the global platform::replacestepfault and must clear it again.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "realtime/feed/feed_traces.h"
#include "realtime/recording/tick_files.h"
#include "tick_fixture.h"

namespace qarn::testing {
namespace {

using Cells = std::array<float, 5>;

class TickWriter : public TickFixture {};

// Volume 5000 appears as 5 in the line because volumes are written in thousands. The last four
// columns are the quote values the fixture supplies.
TEST_F(TickWriter, NewTickFileGetsItsHeaderOnceAndLaterDaysBelow)
{
    at("09:00:40");
    write(stockrow, traded("100", "102", "99", "101", "5000"));
    const std::string first = "2026/12/18,09:00:40,101,5,0,0,1,2,3,4\r\n";
    EXPECT_EQ(tickfile("tick", "7203"), header("7203", "\"トヨタ\"") + first);

    // The next trading day: fresh minute files, the line goes below without a header.
    minutes.date(todayfile, platform::dateSerial(2026, 12, 19));
    // The minute files are written again under the new date, so the new day's volume starts from
    // nothing: 1000 gives 1 below, not a difference from yesterday's 5000.
    minutes.write();
    // The clock is set directly here because the date has to change as well as the time, and at()
    // takes only a time.
    clock.set(platform::dateSerial(2026, 12, 19) + platform::timeSerial(9, 5, 2));
    write(stockrow, traded("100", "100", "100", "100.5", "1000"));
    EXPECT_EQ(tickfile("tick", "7203"), header("7203", "\"トヨタ\"") + first + "2026/12/19,09:05:02,100.5,1,0,0,1,2,3,4\r\n");
}

// The steps build on one another: each expected volume is the cumulative figure less what the
// earlier steps stored, so reordering or dropping a step changes the later ones.
TEST_F(TickWriter, TradesBuildTheMinuteAndItsTickLines)
{
    // dat holds open, high, low, close and volume of the minute. average is the first cell of the
    // .da2 record, the minute's volume-weighted price: (5 * 101 + 3 * 103) / 8 = 101.75 after the
    // second step.
    struct step {
        const char* time;
        const char* last;
        const char* volume;
        int slot;
        Cells dat;
        float average;
        float tickrun;
        bool pricechanged;
    };
    // The first minute takes over the day's open, high and low, 100, 102 and 99. Later minutes
    // start flat at the last price, so 09:01 holds 102 four times although the day's low is 99. In
    // the last step the volume is 10000 - 8000, stored as 2.
    const step steps[] = {
        {"09:00:40", "101", "5000", 1, {100, 102, 99, 101, 5}, 101, 0, true},
        {"09:00:50", "103", "8000", 1, {100, 103, 99, 103, 8}, (5 * 101 + 3 * 103) / 8.0f, 1, true},
        // No new volume after earlier trades: the minute is stored without a line.
        {"09:01:10", "102", "8000", 2, {102, 102, 102, 102, 0}, 102, 0, false},
        {"09:02:00", "104", "10000", 3, {104, 104, 104, 104, 2}, 104, 1, true},
    };
    for (const step& s : steps) {
        SCOPED_TRACE(s.time);
        at(s.time);
        write(stockrow, traded("100", "102", "99", s.last, s.volume));
        EXPECT_EQ(slot(todayfile, stockslot, s.slot), s.dat);
        EXPECT_FLOAT_EQ(slot(todayfile, stockslot, s.slot, ".da2")[0], s.average);
        EXPECT_EQ(store::realtimeworktable[stockslot].tickrun, s.tickrun);
        // In the third step the price falls from 103 to 102, yet the flag stays false and the run
        // returns to 0, because no new volume came with it.
        EXPECT_EQ(realtime::tickstate.tickpricechanged, s.pricechanged);
    }
    // The .da1 record keeps the same four quote values as the line's last columns, but with the
    // middle two swapped: 1, 3, 2, 4.
    EXPECT_EQ(slot(todayfile, stockslot, 1, ".da1"), (Cells{1, 3, 2, 4, 0}));
    EXPECT_EQ(tickfile("tick", "7203"), header("7203", "\"トヨタ\"") + "2026/12/18,09:00:40,101,5,0,0,1,2,3,4\r\n" +
                                             "2026/12/18,09:00:50,103,3,0,0,1,2,3,4\r\n" +
                                             "2026/12/18,09:02:00,104,2,0,0,1,2,3,4\r\n");
    // qarn.rtw holds the stock's run.
    platform::RecordFile rtw(store::realtimeworkpath(), store::realtimeworkrecordlength, platform::FileAccess::read);
    // The loop checked the run in memory; this reads the record back from disk, where it must
    // match the last step's 1.
    EXPECT_EQ(store::decoderealtimeworkrecord(rtw.read(stockslot)).tickrun, 1);
}

// Three kinds of row with the same pattern of updates: the index gets a line for each update, the
// dollar rate at most one in a second, and the stock a line with volume 0 while its first traded
// minute lasts.
TEST_F(TickWriter, LinesWithoutVolumeAndOfTheTerminalRows)
{
    at("10:00:00");
    write(indexrow, traded("100", "100", "100", "100", "0"));
    write(indexrow, traded("100", "101", "100", "101", "0"));
    write(dollarrow, traded("140", "141", "139", "140.25", "0"));
    // Falls into the same second as the 140.25 before it, so it leaves no line; the next dollar
    // line is 140.75, one second later.
    write(dollarrow, traded("140", "141", "139", "140.5", "0"));
    // Within the stock's first minute with trades, an update without new volume still writes.
    write(stockrow, traded("100", "100", "100", "100", "1000"));
    write(stockrow, traded("100", "101", "100", "101", "1000"));
    at("10:00:01");
    write(dollarrow, traded("140", "141", "139", "140.75", "0"));
    EXPECT_EQ(tickfile("tick", "1001"), header("1001", "\"日経平均\"") + "2026/12/18,10:00:00,100,0,0,0,1,2,3,4\r\n" +
                                             "2026/12/18,10:00:00,101,0,0,0,1,2,3,4\r\n");
    EXPECT_EQ(tickfile("tick", "1061"), header("1061", "\"米ドル\"") + "2026/12/18,10:00:00,140.25,0,0,0,1,2,3,4\r\n" +
                                             "2026/12/18,10:00:01,140.75,0,0,0,1,2,3,4\r\n");
    EXPECT_EQ(tickfile("tick", "7203"), header("7203", "\"トヨタ\"") + "2026/12/18,10:00:00,100,1,0,0,1,2,3,4\r\n" +
                                             "2026/12/18,10:00:00,101,0,0,0,1,2,3,4\r\n");
}

TEST_F(TickWriter, AnEmptyTerminalSymbolNamesNoRow)
{
    settings::realtimesettings.TickersymbolEURJPY = "";
    EXPECT_EQ(realtime::terminalrowof(""), std::nullopt);
    EXPECT_EQ(realtime::terminalrowof("USDJPY_"), realtime::terminalusdjpy);
    // A row without a feed symbol writes each of its trades, not one a second.
    realtime::quoterows[indexrow + 1].rowsymbol = "";
    at("10:00:00");
    write(indexrow, traded("100", "100", "100", "100", "0"));
    // Same second as the trade before. Both lines must appear, unlike for the dollar row, where
    // the second of two such trades is left out.
    write(indexrow, traded("100", "101", "100", "101", "0"));
    EXPECT_EQ(tickfile("tick", "1001"), header("1001", "\"日経平均\"") + "2026/12/18,10:00:00,100,0,0,0,1,2,3,4\r\n" +
                                             "2026/12/18,10:00:00,101,0,0,0,1,2,3,4\r\n");
}

// The quote file is written in the minute before a session opens, and which minute that is depends
// on the row: at 12:29 the stock gets a quote line while the futures, still trading, get an
// ordinary tick line; the futures' turn comes at 16:29.
TEST_F(TickWriter, QuoteTicksInTheLastMinuteBeforeEachOpening)
{
    at("12:29:30");
    write(stockrow, traded("100", "100", "100", "100", "1000", "99.5"));
    write(futuresrow, traded("14000", "14000", "14000", "14000", "1000", "13990"));
    EXPECT_EQ(tickfile("kehaitick", "7203"), quoteheader("7203", "\"トヨタ\"") + "2026/12/18,12:29:30,0,99.5,1,2,3,4\r\n");
    EXPECT_FALSE(std::filesystem::exists(temp / "kehaitick1006.csv"));
    at("16:29:30");
    // Volume has risen from 1000 to 1500, but this minute counts as quotes only: no tick line is
    // written and the 500 stays uncounted until the next trade.
    write(futuresrow, traded("14000", "14000", "14000", "14005", "1500", "13995"));
    EXPECT_EQ(tickfile("kehaitick", "1006"), quoteheader("1006", "\"日経225先物\"") + "2026/12/18,16:29:30,0,13995,1,2,3,4\r\n");
    // Before the evening opening the futures' quotes go into 16:30 as a minute without trades.
    EXPECT_EQ(slot(todayfile, futuresslot, 451), (Cells{13995, 13995, 13995, 13995, -1}));
    at("16:30:05");
    write(futuresrow, traded("14000", "14010", "14000", "14010", "2000", "14000"));
    // The first trade replaces the quote prices instead of extending them, so 13995 does not
    // survive as the low. Volume is 2000 - 1000, stored as 1, including the 500 seen at 16:29:30.
    EXPECT_EQ(slot(todayfile, futuresslot, 451), (Cells{14010, 14010, 14010, 14010, 1}));
    EXPECT_EQ(tickfile("tick", "1006"), header("1006", "\"日経225先物\"") + "2026/12/18,12:29:30,14000,1,0,13990,1,2,3,4\r\n" +
                                             "2026/12/18,16:30:05,14010,1,0,14000,1,2,3,4\r\n");
}

// Three times on the way to the opening: at 07:50 nothing is kept, at 08:30 the quote goes into
// minute 1, and at 08:59 a quote line is written as well.
TEST_F(TickWriter, QuotesBeforeTheFirstTradeGoIntoTheOpeningMinute)
{
    struct clockcase {
        const char* time;
        bool stored;
        bool quoteline;
    };
    for (const clockcase& c : {clockcase{"07:50:00", false, false}, clockcase{"08:30:00", true, false},
                               clockcase{"08:59:10", true, true}}) {
        SCOPED_TRACE(c.time);
        // Writing the minute files anew and removing the quote file gives each time a clean start;
        // otherwise the 08:30 result would already be in place for the 08:59:10 check.
        minutes.write();
        std::filesystem::remove(temp / "kehaitick7203.csv");
        at(c.time);
        write(stockrow, quotesonly("1200"));
        // A volume cell of -1 marks a minute without trades, whether or not a quote has filled the
        // prices. It is distinct from 0, which stands for a stored price without volume.
        const Cells expected = c.stored ? Cells{1200, 1200, 1200, 1200, -1} : Cells{0, 0, 0, 0, -1};
        EXPECT_EQ(slot(todayfile, stockslot, 1), expected);
        EXPECT_EQ(std::filesystem::exists(temp / "kehaitick7203.csv"), c.quoteline);
    }
    // Checks what the last case, 08:59:10, left behind: the quote is also kept in the fifth .da2
    // cell, while the average in the first stays 0 without trades.
    EXPECT_EQ(slot(todayfile, stockslot, 1, ".da2"), (Cells{0, 0, 0, 0, 1200}));
    // The first trade then opens the minute afresh with the day's range.
    at("09:00:10");
    write(stockrow, traded("1210", "1215", "1205", "1212", "3000"));
    // The quote of 1200 lies below the day's low of 1205 and must not remain in the minute.
    EXPECT_EQ(slot(todayfile, stockslot, 1), (Cells{1210, 1215, 1205, 1212, 3}));
}

TEST_F(TickWriter, NumbersAreRoundedAndWrittenPlain)
{
    // The second number allows one decimal fewer than its value: 98.7654 with 4 gives 98.765 and
    // 2.345 with 3 gives 2.35. Trailing zeros are dropped, so 512.5 with 4 stays 512.5. Both
    // arrays must stay in the same order, as the loop pairs them by index.
    const std::pair<float, int> values[] = {{512.5f, 4}, {2.345f, 3}, {0, 3}, {100, 4}, {0.1f, 4}, {-3.25f, 4}, {98.7654f, 4}};
    const char* texts[] = {"512.5", "2.35", "0", "100", "0.1", "-3.25", "98.765"};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        EXPECT_EQ(realtime::ticknumber(values[i].first, values[i].second), texts[i]);
    }
}

TEST_F(TickWriter, AfternoonCloseAndUntradedOpening)
{
    // Both rows start with a priced first minute of volume 0, so the difference after the next
    // write comes from the kind of row alone.
    minutes.price(todayfile, stockslot, 1, 100, 100, 100, 100, 0);
    minutes.price(todayfile, indexslot, 1, 200, 200, 200, 200, 0);
    minutes.write();
    at("09:01:00");
    write(stockrow, traded("100", "100", "100", "100", "1000"));
    write(indexrow, traded("200", "200", "200", "200", "0"));
    // Once the following minute is written, the stock's volume of 0 in the opening minute turns
    // into -1, no trades. The index carries no volume, so its 0 is left as it is.
    EXPECT_EQ(slot(todayfile, stockslot, 1)[4], -1);
    EXPECT_EQ(slot(todayfile, indexslot, 1)[4], 0);
    at("15:20:00");
    write(stockrow, traded("100", "100", "100", "101", "2000"));
    write(dollarrow, traded("140", "140", "140", "140", "0"));
    // At 15:20 the stock's price is still stored, but the rise from 1000 to 2000 is not counted
    // and the minute stays marked as untraded. The dollar rate has no such close and gets 0.
    EXPECT_EQ(slot(todayfile, stockslot, 381), (Cells{101, 101, 101, 101, -1}));
    EXPECT_EQ(slot(todayfile, dollarslot, 381), (Cells{140, 140, 140, 140, 0}));
}

TEST_F(TickWriter, EarlyMorningFuturesGoIntoThePreviousDay)
{
    minutes.price(todayfile, futuresslot, 1, 14000, 14000, 14000, 14000, 3);
    // Minute 1390 of the previous day is 08:09 in the early morning; its volume of 10 is the base
    // for the next update.
    minutes.trade(yesterdayfile, futuresslot, 1390, 13900, 10);
    minutes.write();
    at("08:50:00");
    write(futuresrow, traded("13900", "13950", "13900", "13950", "12000"));
    // 12000 less the 10 already held for the early hours leaves 2, stored at 08:50, which is
    // minute 1431 of the day that began the morning before.
    EXPECT_EQ(slot(yesterdayfile, futuresslot, 1431), (Cells{13950, 13950, 13950, 13950, 2}));
    // The early update also clears the prices in today's first minute but leaves its volume of 3,
    // which the day session's sum below relies on.
    EXPECT_EQ(slot(todayfile, futuresslot, 1), (Cells{0, 0, 0, 0, 3}));
    EXPECT_EQ(realtime::prevdaylatevolumeheld(1006), 10 * platform::moneyScale);
    // The day session measures its volume against the early minutes.
    at("09:00:30");
    write(futuresrow, traded("13960", "13960", "13960", "13960", "15000"));
    // Of the cumulative 15, the 10 held from the early minutes and the 3 already in today's file
    // are taken off; the remaining 2 are added to the 3 in this minute, giving 5.
    EXPECT_EQ(slot(todayfile, futuresslot, 1)[4], 15 - 10 - 3 + 3);
}

TEST_F(TickWriter, RatesKeepOneEarlyMorningTickAnHour)
{
    // Only the first tick of an hour counts: 05:00:40 and 05:30:00 are dropped because 05:00:05
    // came first, and 06:00:10 opens the next hour.
    const std::pair<const char*, const char*> ticks[] = {
        {"05:00:05", "140.1"}, {"05:00:40", "140.2"}, {"05:30:00", "140.3"}, {"06:00:10", "140.4"}};
    for (const auto& [time, price] : ticks) {
        at(time);
        write(dollarrow, traded("140", "141", "139", price, "0"));
    }
    // Still the price of 05:00:05, so the dropped tick changed neither the minute nor the file.
    // The prices go into the previous day's minutes, while the tick lines carry the calendar date.
    EXPECT_EQ(slot(yesterdayfile, dollarslot, 1201)[3], 140.1f);
    EXPECT_EQ(slot(yesterdayfile, dollarslot, 1231), (Cells{0, 0, 0, 0, -1}));
    EXPECT_EQ(slot(yesterdayfile, dollarslot, 1261)[3], 140.4f);
    EXPECT_EQ(tickfile("tick", "1061"), header("1061", "\"米ドル\"") + "2026/12/18,05:00:05,140.1,0,0,0,1,2,3,4\r\n" +
                                             "2026/12/18,06:00:10,140.4,0,0,0,1,2,3,4\r\n");
}

TEST_F(TickWriter, ACutLastLineIsEndedBeforeTheNextOne)
{
    // The header is converted to CP932, the encoding of the file on disk, and the last line stops
    // in the middle of its price with no line end. Without the added line end the new line would
    // be glued to it.
    writeBytes(temp / "tick7203.csv", platform::cp932FromUtf8(header("7203", "\"トヨタ\"")) + "2026/12/18,09:00:01,10");
    at("09:00:40");
    write(stockrow, traded("100", "102", "99", "101", "5000"));
    EXPECT_EQ(tickfile("tick", "7203"), header("7203", "\"トヨタ\"") + "2026/12/18,09:00:01,10\r\n" +
                                             "2026/12/18,09:00:40,101,5,0,0,1,2,3,4\r\n");
}

TEST_F(TickWriter, AFileThatCannotBeWrittenFailsOneUpdateAndTheNextGoesThrough)
{
    const std::filesystem::path trace = temp / "app" / "RssRetryPrint_20261218.txt";
    // Each file of the update in turn cannot be opened: nothing of the update is written
    // (the tick line, the minute and the tick run go together), the failure is noted once,
    // and the next update goes through.
    for (const char* blocked : {"qarnt0002.da1", "qarn.rtw", "tick7203.csv"}) {
        SCOPED_TRACE(blocked);
        // Each round starts from the same files and a fresh state, so that nothing written in the
        // round before can count as earlier volume or hide a missing write.
        minutes.write();
        std::filesystem::remove(trace);
        std::filesystem::remove(temp / "tick7203.csv");
        std::filesystem::remove(temp / "qarn.rtw");
        realtime::tickstatereset();
        const std::filesystem::path kept = temp / "kept";
        // Only the .da1 file exists at this point, since the other two have just been removed. It
        // is set aside so that it can be put back after the round.
        if (std::filesystem::exists(temp / blocked)) {
            std::filesystem::rename(temp / blocked, kept);
        }
        // A directory under the file's name makes opening it for writing fail, whatever rights the
        // process has.
        std::filesystem::create_directory(temp / blocked);
        at("09:00:40");
        write(stockrow, traded("100", "102", "99", "101", "5000"));
        // The same update fails a second time while the file is still blocked, which is what puts
        // the single note to the test.
        write(stockrow, traded("100", "102", "99", "101", "5000"));
        EXPECT_EQ(slot(todayfile, stockslot, 1)[4], -1);
        const std::string traced = platform::utf8FromCp932(readBytes(trace));
        EXPECT_NE(traced.find("ティックデータを書き込めません"), std::string::npos);
        // First and last occurrence being the same means the message stands in the trace exactly
        // once.
        EXPECT_EQ(traced.find("ティックデータ"), traced.rfind("ティックデータ"));

        std::filesystem::remove(temp / blocked);
        if (std::filesystem::exists(kept)) {
            std::filesystem::rename(kept, temp / blocked);
        }
        at("09:01:00");
        write(stockrow, traded("100", "102", "99", "102", "6000"));
        // The whole 6000 counts as new because none of the failed 5000 was stored. A leftover from
        // the failed update would make this 1.
        EXPECT_EQ(slot(todayfile, stockslot, 2), (Cells{102, 102, 102, 102, 6}));
        EXPECT_EQ(tickfile("tick", "7203"), header("7203", "\"トヨタ\"") + "2026/12/18,09:01:00,102,6,0,0,1,2,3,4\r\n");
    }
}

/// Files of the folder the process holds open.
std::vector<std::string> openfilesin(const std::filesystem::path& folder)
{
    std::vector<std::string> open;
    // Each entry is a link the kernel keeps to an open file. It follows a rename, so a file moved
    // within the folder is still found here, under its new name.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor can be gone by the time its link is read, and the error code lets such an
        // entry be skipped instead of throwing.
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(entry.path(), error);
        if (!error && target.parent_path() == folder) {
            open.push_back(target.filename().string());
        }
    }
    return open;
}

TEST_F(TickWriter, FilesKeptOpenBetweenUpdatesAreUnlockedFollowAReplacedFileAndAreLetGoAtTheSecondsEnd)
{
    at("09:00:40");
    write(stockrow, traded("100", "102", "99", "101", "5000"));
    EXPECT_FALSE(openfilesin(temp.path()).empty());
    for (const char* name : {"qarnt0002.dat", "qarnt0002.da1", "qarnt0002.da2", "qarn.rtw"}) {
        const int fd = ::open((temp / name).c_str(), O_RDWR);
        // flock locks belong to the open file, not to the process, so a lock left by the writer
        // would block this second handle even in the same process. LOCK_NB makes that fail at once
        // instead of hanging the test.
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0) << name << " is left locked";
        ::close(fd);
    }

    // The day file and the tick file replaced meanwhile: the next update goes to the new ones.
    const std::string dat = store::minutefilepath(minutes.folder(), todayfile, ".dat");
    // Replacing a file atomically puts a new one under the same name, so a handle kept from before
    // would still write to the old one and the update would be lost.
    ASSERT_TRUE(platform::writeFileAtomically(dat, readBytes(dat)));
    ASSERT_TRUE(platform::writeFileAtomically(temp / "tick7203.csv", "copied\r\n"));
    at("09:00:50");
    write(stockrow, traded("100", "103", "99", "103", "8000"));
    EXPECT_EQ(slot(todayfile, stockslot, 1), (Cells{100, 103, 99, 103, 8}));
    // No header is added because the replaced file already has content. The volume of 3 shows that
    // the 5 from the first update was read back from the copied day file.
    EXPECT_EQ(tickfile("tick", "7203"), "copied\r\n2026/12/18,09:00:50,103,3,0,0,1,2,3,4\r\n");

    // At the second's end the record files are closed; the tick file its name still names
    // stays open for the next second, one renamed away is let go.
    realtime::tickfilessync();
    // The sync runs beside the caller, so the open files can be compared only after waiting for
    // it.
    realtime::tickfilessyncwait();
    EXPECT_EQ(openfilesin(temp.path()), std::vector<std::string>{"tick7203.csv"});
    std::filesystem::rename(temp / "tick7203.csv", temp / "tick7203-moved.csv");
    realtime::tickfilessync();
    realtime::tickfilessyncwait();
    EXPECT_EQ(openfilesin(temp.path()), std::vector<std::string>{});
    at("09:00:55");
    write(stockrow, traded("100", "103", "99", "102", "9000"));
    // With the old file moved away, a new one is started with its own header, while the volume
    // goes on from the minute files: 9000 - 8000 gives 1.
    EXPECT_EQ(tickfile("tick", "7203"), header("7203", "\"トヨタ\"") + "2026/12/18,09:00:55,102,1,0,0,1,2,3,4\r\n");
}

TEST_F(TickWriter, AFailedUpdateCutsOnlyItsOwnLineFromATickFileThatGrewWhileKeptOpen)
{
    at("09:00:40");
    write(stockrow, traded("100", "102", "99", "101", "5000"));
    {
        std::ofstream added(temp / "tick7203.csv", std::ios::binary | std::ios::app);
        added << "added\r\n";  // by another writer, the file kept open meanwhile
    }
    const std::string grown = readBytes(temp / "tick7203.csv");

    // The next update's first minute file cannot be written (its intent is the first
    // record step): its line is cut off again, down to the file's length before it.
    platform::replacestepfault = [seen = 0](platform::ReplaceStep step) mutable {
        return step == platform::ReplaceStep::record && ++seen == 2;
    };
    at("09:00:50");
    write(stockrow, traded("100", "103", "99", "103", "8000"));
    platform::replacestepfault = nullptr;
    // Compared byte for byte: the other writer's text must survive, which it would not if the file
    // were cut to the length the writer had left it at.
    EXPECT_EQ(readBytes(temp / "tick7203.csv"), grown);
    EXPECT_EQ(slot(todayfile, stockslot, 1), (Cells{100, 102, 99, 101, 5}));

    at("09:01:00");
    write(stockrow, traded("100", "104", "99", "104", "9000"));
    // 9000 - 5000 gives 4, since the failed update's 8000 was never stored.
    EXPECT_EQ(readBytes(temp / "tick7203.csv"), grown + "2026/12/18,09:01:00,104,4,0,0,1,2,3,4\r\n");
}

TEST_F(TickWriter, AFailedFirstLineThroughALinkToNoFileKeepsTheLinkAndRemovesOnlyWhatItMade)
{
    // The user keeps the stock's tick file elsewhere, through a link to a file not made yet.
    std::filesystem::create_directory(temp / "elsewhere");
    const std::filesystem::path target = temp / "elsewhere" / "ticks7203.csv";
    const std::filesystem::path link = temp / "tick7203.csv";
    // The link points to a file that does not exist, so the first write has to create the target
    // through it.
    std::filesystem::create_symlink(target, link);
    const struct {
        const char* name;
        platform::ReplaceStep step;
        int nth;
    } cases[] = {
        {"the line's append fails", platform::ReplaceStep::append, 1},
        // The intent is the first record step, the first minute file the second.
        {"the minute's write after the line fails", platform::ReplaceStep::record, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new lambda for each case starts the count at zero again.
        platform::replacestepfault = [&c, seen = 0](platform::ReplaceStep step) mutable {
            return step == c.step && ++seen == c.nth;
        };
        at("09:00:40");
        write(stockrow, traded("100", "102", "99", "101", "5000"));
        // Cleared before the ASSERT below, which would leave the test at once and let the fault
        // reach later tests.
        platform::replacestepfault = nullptr;
        ASSERT_TRUE(std::filesystem::is_symlink(link));
        EXPECT_EQ(std::filesystem::read_symlink(link), target);
        // The target was made by the failed update and must go again; the link was there before
        // and must stay.
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(slot(todayfile, stockslot, 1)[4], -1);
    }

    at("09:00:50");
    write(stockrow, traded("100", "102", "99", "101", "5000"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(platform::utf8FromCp932(readBytes(target)),
              header("7203", "\"トヨタ\"") + "2026/12/18,09:00:50,101,5,0,0,1,2,3,4\r\n");
}

TEST_F(TickWriter, ASecondsTickFilesAreSyncedBesideTheNextSecondWhichNotesTheirFailure)
{
    const std::filesystem::path trace = temp / "app" / "RssRetryPrint_20261218.txt";
    std::filesystem::remove(trace);
    // Every flush fails while this is set, but appending does not, so the lines themselves are
    // still written.
    platform::replacestepfault = [](platform::ReplaceStep step) { return step == platform::ReplaceStep::flush; };
    at("09:00:40");
    write(stockrow, traded("100", "102", "99", "101", "5000"));
    // Starts the sync of 09:00:40 and returns; its failure must not hold up or undo the write of
    // the next second.
    realtime::tickfilessync();
    at("09:00:41");
    write(stockrow, traded("100", "102", "99", "102", "6000"));
    EXPECT_EQ(tickfile("tick", "7203"), header("7203", "\"トヨタ\"") + "2026/12/18,09:00:40,101,5,0,0,1,2,3,4\r\n" +
                                             "2026/12/18,09:00:41,102,1,0,0,1,2,3,4\r\n");
    realtime::tickfilessync();  // the previous second's sync is done before this one starts
    EXPECT_NE(platform::utf8FromCp932(readBytes(trace)).find("ティックデータを書き込めません"), std::string::npos);
    // The second sync may still be running and reading the fault, so it is waited for before the
    // fault is cleared.
    realtime::tickfilessyncwait();
    platform::replacestepfault = nullptr;
}

// The unusable figure must not become the base for later volumes either: the next good one, 6000,
// is measured against 5000 and gives 1.
TEST_F(TickWriter, ADamagedVolumeAddsNothingAndTheRestOfTheTickIsStored)
{
    at("09:00:40");
    write(stockrow, traded("100", "102", "99", "101", "5000"));
    // A cumulative volume beyond the range of money amounts: the price and the quotes are
    // stored, the minute gains no volume and no tick line is written.
    at("09:01:10");
    write(stockrow, traded("100", "104", "99", "104", "1e30", "103"));
    EXPECT_EQ(slot(todayfile, stockslot, 2), (Cells{104, 104, 104, 104, 0}));
    EXPECT_EQ(slot(todayfile, stockslot, 2, ".da2")[4], 103);
    at("09:01:20");
    write(stockrow, traded("100", "104", "99", "103", "6000"));
    // The minute keeps 104 as open and high from the damaged tick, and 103 becomes low and close.
    EXPECT_EQ(slot(todayfile, stockslot, 2), (Cells{104, 104, 103, 103, 1}));
    EXPECT_EQ(tickfile("tick", "7203"), header("7203", "\"トヨタ\"") + "2026/12/18,09:00:40,101,5,0,0,1,2,3,4\r\n" +
                                             "2026/12/18,09:01:20,103,1,0,0,1,2,3,4\r\n");
}

TEST_F(TickWriter, APlaceOutsideTheFilesWritesNothing)
{
    at("09:00:40");
    realtime::tickupdate u = traded("100", "102", "99", "101", "5000");
    // One past the 1440 minutes of a day.
    u.slot = "1441";
    write(stockrow, u);
    // Calls the CSV writer directly, so the refusal has to hold there as well and not only on the
    // way through write().
    realtime::tickcsvwrite(stockrow, 7, traded("100", "102", "99", "101", "5000"));
    EXPECT_EQ(slot(todayfile, stockslot, 1), (Cells{0, 0, 0, 0, -1}));
    EXPECT_FALSE(std::filesystem::exists(temp / "tick7203.csv"));
    EXPECT_FALSE(std::filesystem::exists(temp / "qarn.rtw"));
}

}  // namespace
}  // namespace qarn::testing
