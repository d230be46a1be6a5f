/*
 * Checks the ticks of the evening session and the totals kept beside them. An update brings a
 * cumulative volume, and its difference from the eveningvolume of the row is the volume of the
 * tick. Lines go to a csv named after the stock. The totals go to qarntevening.dat, with a text
 * file naming the trading day and the stocks, by which a later load decides which totals still
 * apply. quoterows is indexed one above the row constants.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/record_file.h"
#include "realtime/recording/evening_ticks.h"
#include "support/record_bytes.h"
#include "tick_fixture.h"

namespace qarn::testing {
namespace {

using realtime::quoterows;

class EveningTicks : public TickFixture {};

TEST_F(EveningTicks, LinesFromHalfPastFourThroughTheNight)
{
    at("16:29:59");
    evening(futuresrow, "14000", "1000");
    EXPECT_FALSE(std::filesystem::exists(temp / "eveningtick1006.csv"));
    quoterows[futuresrow + 1].eveningvolume = 0;
    at("16:30:00");
    evening(futuresrow, "14000.125", "3000");  // the whole cumulative volume: the first evening tick
    evening(futuresrow, "14005", "3000");      // a quote change without a trade
    evening(futuresrow, "14010", "2500");      // the feed counted again from less: no line
    at("00:15:20", true);
    evening(futuresrow, "14020", "4000");
    // Volumes are written in thousands, so 3000 gives 3. The drop to 2500 writes no line but
    // becomes the new base, which makes the last volume (4000 - 2500) / 1000 = 1.5 and not 1.
    // Midnight changes the date in the line, not the file.
    EXPECT_EQ(tickfile("eveningtick", "1006"), header("1006", "\"日経225先物\"") +
                                                    "2026/12/18,16:30:00,14000.13,3,0,13990.5,1,2,3,4\r\n" +
                                                    "2026/12/19,00:15:20,14020,1.5,0,13990.5,1,2,3,4\r\n");
}

TEST_F(EveningTicks, TerminalRowsWriteOnceASecondAndANewFileGetsItsHeader)
{
    at("21:00:00");
    evening(dollarrow, "140.5", "0");
    evening(dollarrow, "140.6", "0");
    evening(stockrow, "100", "0");
    evening(stockrow, "101", "0");
    EXPECT_EQ(tickfile("eveningtick", "1061"), header("1061", "\"米ドル\"") + "2026/12/18,21:00:00,140.5,0,0,13990.5,1,2,3,4\r\n");
    EXPECT_EQ(tickfile("eveningtick", "7203"), header("7203", "\"トヨタ\"") +
                                                    "2026/12/18,21:00:00,100,0,0,13990.5,1,2,3,4\r\n" +
                                                    "2026/12/18,21:00:00,101,0,0,13990.5,1,2,3,4\r\n");
    // A first update that fails the write rule still starts the file.
    quoterows[futuresrow + 1].eveningvolume = 5000;
    // The stored total equals the 5000 received, so there is no trade to write, and the file holds
    // its header alone.
    EXPECT_TRUE(realtime::tickfileappend(*realtime::eveningtick(futuresrow, "14000", "5000", "1", "3", "2", "4", "0", "0")));
    EXPECT_EQ(tickfile("eveningtick", "1006"), header("1006", "\"日経225先物\""));
}

TEST_F(EveningTicks, EveningVolumesBelongToTheTradingDayAndTheRowsStock)
{
    at("23:50:00");
    evening(stockrow, "100", "1000");
    evening(futuresrow, "14000", "2000");
    EXPECT_EQ(readBytes(temp / "qarntevening.dat"), RecordBytes().f32s({1000, 2000}).str());
    EXPECT_EQ(readBytes(temp / "qarntevening.txt"), "2026/12/18\r\n7203\r\n1006\r\n");

    struct loadcase {
        const char* time;
        bool nextmorning;
        const char* futurescode;  // the stock row 2 holds at the load
        float stock;
        float futures;
    };
    const loadcase cases[] = {
        {"00:20:00", true, "1006", 1000, 2000},  // after midnight: the same trading day
        {"00:20:00", true, "1007", 1000, 0},     // the row's stock changed
    };
    for (const loadcase& c : cases) {
        SCOPED_TRACE(c.futurescode);
        at(c.time, c.nextmorning);
        quoterows[futuresrow + 1].rowcode = c.futurescode;
        // A total is taken over when both the trading day and the stock of the row match the text
        // file. 00:20 on the 19th still belongs to the 18th, while 1007 in place of 1006 starts
        // from 0.
        realtime::eveningtotalsload();
        EXPECT_EQ(quoterows[stockrow + 1].eveningvolume, c.stock);
        EXPECT_EQ(quoterows[futuresrow + 1].eveningvolume, c.futures);
    }
    // The next trading day: every row in use starts from 0 and the file says so.
    quoterows[futuresrow + 1].rowcode = "1006";
    // With one row in use the new day zeroes row 1 alone: the 2000 of row 2 stays in the data
    // file, while the text file lists just 7203.
    realtime::quoterowcount = 1;
    at("09:10:00", true);
    realtime::eveningtotalsload();
    EXPECT_EQ(quoterows[stockrow + 1].eveningvolume, 0);
    EXPECT_EQ(readBytes(temp / "qarntevening.dat"), RecordBytes().f32s({0, 2000}).str());
    EXPECT_EQ(readBytes(temp / "qarntevening.txt"), "2026/12/19\r\n7203\r\n");
}

TEST_F(EveningTicks, WithoutAFileEveryRowStartsFromZero)
{
    quoterows[stockrow + 1].eveningvolume = 5;
    realtime::eveningtotalsload();
    EXPECT_EQ(quoterows[stockrow + 1].eveningvolume, 0);
    EXPECT_FALSE(std::filesystem::exists(temp / "qarntevening.dat"));
}

TEST_F(EveningTicks, DayCountersFromTheMinuteFiles)
{
    minutes.price(todayfile, stockslot, 1, 100, 100, 100, 100, 5);
    minutes.extra(todayfile, stockslot, 1, 100, 3, 2);
    minutes.price(todayfile, stockslot, 2, 100, 100, 100, 100, 0);
    minutes.extra(todayfile, stockslot, 2, 100, 4, 1);
    minutes.extra(todayfile, stockslot, 3, 0, 7, 7);  // a minute without trades adds nothing
    minutes.write();
    realtime::daytotalsrebuild();
    // The totals are 3 + 4 = 7 and 2 + 1 = 3. Minute 2 counts despite its volume of 0, as it has
    // prices; minute 3 has counters but no price.
    EXPECT_EQ(quoterows[stockrow + 1].pricecount, 7);
    EXPECT_EQ(quoterows[stockrow + 1].tickcount, 3);
    EXPECT_EQ(quoterows[indexrow + 1].tickcount, 0);
}

}  // namespace
}  // namespace qarn::testing
