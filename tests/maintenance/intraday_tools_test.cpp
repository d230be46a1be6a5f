/*
 * Calls the functions behind the intraday tools directly on files in a temporary folder, without
 * any window. The bar makers take one tick or minute file and write the result beside it, while
 * the tick tools work through folders of files, partly guided by a code list. The functions that
 * write return an empty optional on success and otherwise the text for the user, so a test checks
 * the return value first and then compares the written files byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "maintenance/intraday_bar_files.h"
#include "maintenance/tick_file_tools.h"
#include "platform/encoding.h"
#include "support/temp_folder.h"
#include "tool_files.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

using toolfiles::crlf;
using toolfiles::tickheader;
using toolfiles::writefile;

// Gives each test a temporary folder of its own, so files made by one test can't meet those of
// another.
class IntradayTools : public ::testing::Test {
protected:
    // Declared before base, which is initialised from it. Members are initialised in the order of
    // their declaration.
    testing::TempFolder folder;
    // Ends in a slash because the tools put file and folder names directly behind it.
    std::string base = folder.path().string() + "/";
    std::string read(const std::string& name) const { return testing::readBytes(folder / name); }
};

// Each odd line of the input tests one rule for placing a tick in a bar.
TEST_F(IntradayTools, TenMinuteBarsStartAtNineAndFollowTheDaysAndTheLinesOrder)
{
    writefile(folder / "tick1001.csv",
              crlf({tickheader, "1001", "2008/01/31,09:03:10,100,1", "2008/01/31,09:05:00,101.5,2",
                    "2008/01/31,9:09:59,99,3",   // a one-digit hour read by its parts
                    "2008/01/31,09:10:00,102,1",  // opens the 09:10 bar
                    "2008/01/31,09:08:00,103,1",  // before the bar's start: into the bar after it
                    "2008/01/31,24:10:00,105,1",  // no time of day
                    "2008/02/01,09:31:00,0,5",    // a zero price leaves the bar unopened
                    "2008/02/01,09:32:00,110,7", "2008/02/01,09:33:00,abc,7"}));
    EXPECT_EQ(derivedbarsmake(base + "tick1001.csv", 10), std::nullopt);
    EXPECT_EQ(read("10分足(1001).csv"),
              crlf({"1001", "日付,時刻,始値,高値,安値,終値,出来高", "2008/01/31,09:00:00,100,101.5,99,99,6",
                    "2008/01/31,09:10:00,102,102,102,102,1", "2008/01/31,09:20:00,103,103,103,103,1",
                    "2008/02/01,09:30:00,110,110,110,110,7"}));
}

// Bars are counted from 09:00: with 210 minutes they start at 09:00, 12:30 and 16:00, and a tick
// exactly on a boundary opens the new bar.
TEST_F(IntradayTools, LongBarsReachPastTheSixteenBitLengthAndOpenAtTheirBoundaries)
{
    writefile(folder / "簡易tick1001.csv",
              crlf({"2008/01/31,08:59:00,99,1", "2008/01/31,12:29:59,100,1", "2008/01/31,12:30:00,101,2",
                    "2008/01/31,15:59:59,102,3", "2008/01/31,16:00:00,103,4"}));
    EXPECT_EQ(minutebarcsvmake(base + "簡易tick1001.csv", 210), std::nullopt);
    // The tick of 08:59:00 lies before the first bar and is taken into it, which is why that bar
    // opens at 99 with volume 2. Without a code line in the input, no headings are written.
    EXPECT_EQ(read("210分足(1001).csv"),
              crlf({"2008/01/31,09:00:00,99,100,99,100,2", "2008/01/31,12:30:00,101,102,101,102,5",
                    "2008/01/31,16:00:00,103,103,103,103,4"}));
    // 600 minutes are 36000 seconds, more than a signed 16-bit number holds. All five ticks fall
    // into one bar with volume 1+1+2+3+4=11.
    EXPECT_EQ(minutebarcsvmake(base + "簡易tick1001.csv", 600), std::nullopt);
    EXPECT_EQ(read("600分足(1001).csv"), crlf({"2008/01/31,09:00:00,99,103,99,103,11"}));
}

// Morning and afternoon are told apart by comparing the time as text with noon, not by its value.
TEST_F(IntradayTools, HalfDayBarsSplitAtTheTextOfNoon)
{
    // The time 9:30:00 has no leading zero, and as text 9 sorts after 1, so this tick counts as
    // afternoon. It gives that half its low and close of 103 and raises its volume from 3 to 4.
    writefile(folder / "tick1001.csv",
              crlf({tickheader, "1001", "2008/01/31,09:00:00,100,1", "2008/01/31,11:59:59,105,2",
                    "2008/01/31,12:00:00,104,3", "2008/01/31,9:30:00,103,1", "2008/02/01,10:00:00,110.25,4"}));
    EXPECT_EQ(derivedbarsmake(base + "tick1001.csv", halfdayanswer), std::nullopt);
    // A day has one line for both halves. The second day has no afternoon tick, so its last five
    // fields are zeros.
    EXPECT_EQ(read("半日足(1001).csv"),
              crlf({"1001", "日付,前場始値,前場高値,前場安値,前場終値,前場出来高,後場始値,後場高値,後場安値,後場終値,後場出来高",
                    "2008/01/31,100,105,100,105,3,104,104,103,103,4", "2008/02/01,110.25,110.25,110.25,110.25,4,0,0,0,0,0"}));
}

// Each minute bar becomes four ticks, at 0, 15, 30 and 45 seconds, with the open, high, low and
// close as prices.
TEST_F(IntradayTools, SimpleTicksSpreadTheDailyVolumeAndShiftNightHours)
{
    // The daily file beside the minute file supplies the volume that is spread, here 1234.
    writefile(folder / "1001.csv", crlf({"日付,始値,高値,安値,終値,出来高", "2008/01/31,100,110,90,105,1234"}));
    std::string minutes = crlf({"1001"});
    std::string expected = crlf({"1001", "日付,時刻,約定値,出来高（出来高）"});
    // 270 minutes without a break, from 09:00 to 13:29, give 1080 ticks.
    for (int i = 0; i < 270; ++i) {
        char time[16];
        std::snprintf(time, sizeof time, "%02d:%02d", 9 + i / 60, i % 60);
        // The minute's own volume of 9 shows up nowhere in the result.
        minutes += std::string("2008/01/31,") + time + ":00,100,101,99,100.5,9\r\n";
        const std::string stamp = std::string("2008/01/31,") + time;
        // 1234 / 1080 is rounded to 1.143. The first 1079 ticks use up 1233.297, and the last one
        // takes the remaining 0.703, so the day's sum stays exact.
        expected += stamp + ":00,100,1.143\r\n" + stamp + ":15,101,1.143\r\n" + stamp + ":30,99,1.143\r\n" + stamp +
                    (i == 269 ? ":45,100.5,0.703\r\n" : ":45,100.5,1.143\r\n");
    }
    // A day the daily file lacks gets volume 0; a night bar is written with hour 24.
    minutes += crlf({"2008/02/01,23:59:00,5,6,4,5", "2008/02/01,00:30:00,7,8,6,7"});
    // Only the hour is shifted: 00:30 becomes 24:30 while the date stays that of the minute line,
    // which keeps the night after 23:59 in the order of the file.
    expected += crlf({"2008/02/01,23:59:00,5,0", "2008/02/01,23:59:15,6,0", "2008/02/01,23:59:30,4,0",
                      "2008/02/01,23:59:45,5,0", "2008/02/01,24:30:00,7,0", "2008/02/01,24:30:15,8,0",
                      "2008/02/01,24:30:30,6,0", "2008/02/01,24:30:45,7,0"});
    writefile(folder / "1分足1001.csv", minutes);
    EXPECT_EQ(derivedbarsmake(base + "1分足1001.csv", simpletickanswer), std::nullopt);
    EXPECT_EQ(read("簡易tick1001.csv"), expected);
}

// Each refusal returns its text before any output is opened.
TEST_F(IntradayTools, RefusedLengthsAndMissingFilesWriteNothing)
{
    writefile(folder / "tick1001.csv", crlf({"2008/01/31,09:00:00,100,1"}));
    EXPECT_EQ(derivedbarsmake(base + "tick1001.csv", 0), "分足の分数に0は指定できません。");
    EXPECT_EQ(derivedbarsmake(base + "tick1001.csv", -5), "分足の分数に-5は指定できません。");
    EXPECT_EQ(derivedbarsmake(base + "tick1002.csv", 5), base + "tick1002.csvがありません。");
    // The tick file exists here. What is missing is the daily file 1001.csv, without which there
    // is no volume to spread.
    EXPECT_EQ(derivedbarsmake(base + "tick1001.csv", simpletickanswer), base + "1001.csvがありません。");
    // One entry in the folder is the input file itself, so none of the calls left anything.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// The four are counted in characters and not in bytes, which matters for names in Japanese.
TEST(DerivedFileNames, TheCodeIsTheLastFourCharactersOfTheNameBeforeItsFirstDot)
{
    EXPECT_EQ(derivedfileof("/data/簡易tick1001.csv").code, "1001");
    EXPECT_EQ(derivedfileof("/data/簡易tick1001.csv").folder, "/data/");
    EXPECT_EQ(derivedfileof("/data/1分足1001.csv").code, "1001");
    // The name ends at the first dot, not the last. What is left is shorter than four characters
    // and is taken whole.
    EXPECT_EQ(derivedfileof("/data/分足.x.csv").code, "分足");
    // Four characters but eight bytes in UTF-8. A count by bytes would cut the name.
    EXPECT_EQ(derivedfileof("/data/ab分足").code, "ab分足");
}

// Adds what the folder-wide tools need besides the files: a receiver for their progress.
class TickTools : public IntradayTools {
protected:
    // Takes the progress text and value and drops them, since no window is there to show them.
    tickprogress quiet = [](const std::string&, double) {};
};

// Lines up to the date go to the month folder, and later ones stay. Night ticks after midnight
// belong to the evening before and move with it.
TEST_F(TickTools, TheDivisionMovesTheDaysUpToTheDateAndKeepsNightTicksWithTheMonth)
{
    fs::create_directories(folder / "200801");
    writefile(folder / "tick/tick1001.csv", crlf({tickheader, "2008/01/30,09:00:00,100,1", "2008/01/31,15:00:00,101,1",
                                                  "2008/02/01,09:00:00,102,1"}));
    // 01:00 on 1 February belongs to the evening of 31 January and moves, while 17:00 on the same
    // date starts a new evening and stays.
    writefile(folder / "tick/eveningtick1001.csv", crlf({tickheader, "2008/01/31,17:00:00,101,1",
                                                         "2008/02/01,01:00:00,101,1", "2008/02/01,17:00:00,102,1"}));
    // An 08:00 line of the day after the division date moves too, which leaves just the header in
    // the tick folder.
    writefile(folder / "tick/kehaitick1001.csv", crlf({tickheader, "2008/02/01,08:00:00,102,1"}));
    // The code is the first field of a line. An entry that is no number and a code without files
    // are both passed over without stopping the division.
    writefile(folder / "list.txt", crlf({"1001,x", "abcd,y", "1002"}));
    const platform::DateTime date = platform::dateSerial(2008, 1, 31);
    EXPECT_EQ(tickdivision(base, base + "list.txt", date, quiet), std::nullopt);
    EXPECT_EQ(read("200801/tick1001.csv"),
              crlf({tickheader, "2008/01/30,09:00:00,100,1", "2008/01/31,15:00:00,101,1"}));
    EXPECT_EQ(read("tick/tick1001.csv"), crlf({tickheader, "2008/02/01,09:00:00,102,1"}));
    EXPECT_EQ(read("200801/eveningtick1001.csv"),
              crlf({tickheader, "2008/01/31,17:00:00,101,1", "2008/02/01,01:00:00,101,1"}));
    EXPECT_EQ(read("tick/eveningtick1001.csv"), crlf({tickheader, "2008/02/01,17:00:00,102,1"}));
    EXPECT_EQ(read("200801/kehaitick1001.csv"), crlf({tickheader, "2008/02/01,08:00:00,102,1"}));
    EXPECT_EQ(read("tick/kehaitick1001.csv"), crlf({tickheader}));

    // A second division at the same date loses nothing of the month: a line of the month
    // found again in the tick file goes after the month file's own lines.
    writefile(folder / "tick/tick1001.csv",
              crlf({tickheader, "2008/01/31,15:10:00,103,1", "2008/02/01,09:00:00,102,1"}));
    EXPECT_EQ(tickdivision(base, base + "list.txt", date, quiet), std::nullopt);
    // The header is not repeated when lines are added to a month file that already has one.
    EXPECT_EQ(read("200801/tick1001.csv"), crlf({tickheader, "2008/01/30,09:00:00,100,1", "2008/01/31,15:00:00,101,1",
                                                 "2008/01/31,15:10:00,103,1"}));
    EXPECT_EQ(read("tick/tick1001.csv"), crlf({tickheader, "2008/02/01,09:00:00,102,1"}));
    EXPECT_EQ(read("200801/kehaitick1001.csv"), crlf({tickheader, "2008/02/01,08:00:00,102,1"}));
}

// Covers running the division again when an earlier run ended between its two writes: the month
// file first, the shortened tick file second.
TEST_F(TickTools, ADivisionRunAgainAfterAFaultAddsNoLineTwice)
{
    fs::create_directories(folder / "200801");
    const std::string ticks = crlf({tickheader, "2008/01/30,09:00:00,100,1", "2008/02/01,09:00:00,102,1"});
    // A line already in the month file, which has to stay ahead of the ones added.
    writefile(folder / "200801/tick1001.csv", crlf({tickheader, "2008/01/29,09:00:00,99,1"}));
    writefile(folder / "tick/tick1001.csv", ticks);
    writefile(folder / "list.txt", crlf({"1001"}));
    const platform::DateTime date = platform::dateSerial(2008, 1, 31);
    EXPECT_EQ(tickdivision(base, base + "list.txt", date, quiet), std::nullopt);
    const std::string month = crlf({tickheader, "2008/01/29,09:00:00,99,1", "2008/01/30,09:00:00,100,1"});
    EXPECT_EQ(read("200801/tick1001.csv"), month);
    // The remainder is written under this temporary name and then takes the place of the tick
    // file, so it must be gone after a good run.
    EXPECT_FALSE(fs::exists(folder / "tick/tick1001.csv.divided"));

    // A fault after the month file reached the disk and before the tick file was replaced
    // leaves the tick file whole beside the remainder it was to become.
    writefile(folder / "tick/tick1001.csv", ticks);
    // The left-over remainder deliberately lacks the line of 1 February. If the new run took it
    // over instead of building its own, that line would be missing below.
    writefile(folder / "tick/tick1001.csv.divided", crlf({tickheader}));
    EXPECT_EQ(tickdivision(base, base + "list.txt", date, quiet), std::nullopt);
    // The line of 30 January is in both files now and must not be added to the month a second
    // time.
    EXPECT_EQ(read("200801/tick1001.csv"), month);
    EXPECT_EQ(read("tick/tick1001.csv"), crlf({tickheader, "2008/02/01,09:00:00,102,1"}));
    EXPECT_FALSE(fs::exists(folder / "tick/tick1001.csv.divided"));
}

TEST_F(TickTools, TheDivisionStopsWithoutItsMonthFolderAndAtAFileItCannotWrite)
{
    writefile(folder / "tick/tick1001.csv", crlf({tickheader, "2008/01/30,09:00:00,100,1"}));
    writefile(folder / "tick/kehaitick1001.csv", crlf({tickheader, "2008/01/30,08:00:00,100,1"}));
    writefile(folder / "list.txt", crlf({"1001"}));
    // Date 0 falls in December 1899, hence the folder 189912.
    EXPECT_EQ(tickdivision(base, base + "list.txt", 0, quiet), base + "189912のディレクトリが作成されていません。");
    EXPECT_EQ(tickdivision(base, base + "list.txt", platform::dateSerial(2008, 1, 31), quiet),
              base + "200801のディレクトリが作成されていません。");
    // The missing folder is noticed before any file is touched.
    EXPECT_EQ(read("tick/tick1001.csv"), crlf({tickheader, "2008/01/30,09:00:00,100,1"}));

    // The pre-open month file cannot be read: the trading-hours file is divided, the
    // pre-open file stays whole.
    fs::create_directories(folder / "200801/kehaitick1001.csv");
    EXPECT_EQ(tickdivision(base, base + "list.txt", platform::dateSerial(2008, 1, 31), quiet),
              base + "200801/kehaitick1001.csvを読み込めませんでした。");
    // The files of a code are divided one after another, and a fault does not undo those already
    // done.
    EXPECT_EQ(read("200801/tick1001.csv"), crlf({tickheader, "2008/01/30,09:00:00,100,1"}));
    EXPECT_EQ(read("tick/tick1001.csv"), crlf({tickheader}));
    EXPECT_EQ(read("tick/kehaitick1001.csv"), crlf({tickheader, "2008/01/30,08:00:00,100,1"}));
}

// The join goes from days to months to one file per code: first a file for each day, then the
// month file from those days, then all months appended in the base folder.
TEST_F(TickTools, TheJoinBuildsDayAndMonthFilesAndAppendsTheMonthsInOrder)
{
    writefile(folder / "200712/tick1001.csv", crlf({tickheader, "2007/12/28,09:00:00,90,1"}));
    // 15:59:59 is kept and 16:00:00 is left out: the trading-hours file counts only up to 16:00.
    writefile(folder / "200801/tick1001.csv",
              crlf({tickheader, "2008/01/30,09:00:00,100,1", "2008/01/30,15:59:59,101,1", "2008/01/30,16:00:00,102,1",
                    "2008/01/31,09:00:00,103,1"}));
    // Evening ticks follow the day's own ticks under the date they carry, so 02:00 of 31 January
    // stands behind 09:00 of that day. 2 February has evening ticks only and gets a day file, but
    // no place in the month file.
    writefile(folder / "200801/eveningtick1001.csv",
              crlf({tickheader, "2008/01/30,17:00:00,104,1", "2008/01/31,02:00:00,105,1", "2008/02/02,17:00:00,106,1"}));
    // Neither the name newtick1002 nor the folder 200813 fits the pattern, since 13 is no month,
    // so no joined file may appear for these codes.
    writefile(folder / "200801/newtick1002.csv", crlf({"2008/01/30,09:00:00,1,1"}));
    writefile(folder / "200813/tick1003.csv", crlf({"2008/01/30,09:00:00,1,1"}));
    fs::create_directories(folder / "abcdef");
    // The months come back in ascending order, and the appended file depends on that.
    EXPECT_EQ(monthfolderlist(base), (std::vector<std::string>{"200712", "200801"}));

    EXPECT_EQ(tickjoin(base, quiet), std::nullopt);
    const std::string day30 = crlf({"2008/01/30,09:00:00,100,1", "2008/01/30,15:59:59,101,1", "2008/01/30,17:00:00,104,1"});
    const std::string day31 = crlf({"2008/01/31,09:00:00,103,1", "2008/01/31,02:00:00,105,1"});
    EXPECT_EQ(read("200801/20080130tick1001.csv"), day30);
    EXPECT_EQ(read("200801/20080131tick1001.csv"), day31);
    EXPECT_EQ(read("200801/20080202tick1001.csv"), crlf({"2008/02/02,17:00:00,106,1"}));
    EXPECT_EQ(read("200801/200801tick1001.csv"), day30 + day31);
    const std::string joined = crlf({"2007/12/28,09:00:00,90,1"}) + day30 + day31;
    EXPECT_EQ(read("tick1001.csv"), joined);
    EXPECT_FALSE(fs::exists(folder / "tick1002.csv"));
    EXPECT_FALSE(fs::exists(folder / "tick1003.csv"));

    // A second join rebuilds the month files and appends every month again.
    EXPECT_EQ(tickjoin(base, quiet), std::nullopt);
    EXPECT_EQ(read("200801/200801tick1001.csv"), day30 + day31);
    // The file in the base folder is appended to and never emptied by the join, so a second run
    // doubles it.
    EXPECT_EQ(read("tick1001.csv"), joined + joined);
    EXPECT_EQ(tickjoin(base + "none/", quiet), base + "none/がありません。");
}

TEST_F(TickTools, TheCodeListOfAFolderTakesEachCodeOnceInOrder)
{
    for (const char* name : {"tick1003.csv", "tick1001.csv", "tick1001.txt", "eveningtick1002.csv", "tickabcd.csv",
                             "200801tick1004.csv"}) {
        writefile(folder / name, "");
    }
    EXPECT_EQ(tickcodelist(base, "tick"), (std::vector<std::string>{"1001", "1003"}));
    EXPECT_EQ(tickcodelist(base, "200801tick"), (std::vector<std::string>{"1004"}));
}

// The months run from 200701 to the month of the date passed in, both included.
TEST_F(TickTools, TheSelectionCopiesEveryMonthFromJanuary2007UpToThisMonth)
{
    const std::string archive = base + "archive/";
    // The last month lies after the given date of 15 May 2009 and must be left out, although the
    // archive has it.
    for (const char* month : {"200701", "200812", "200905", "200906"}) {
        // Each file contains the name of its month, so a copy put into the wrong folder would be
        // noticed.
        writefile(folder / "archive" / month / "tick1001.csv", crlf({month}));
    }
    writefile(folder / "list.txt", crlf({"1001,x", "abcd"}));
    const std::string app = base + "app/";
    fs::create_directories(app);
    EXPECT_EQ(tickselection(app, base + "list.txt", archive, platform::dateSerial(2009, 5, 15), quiet), std::nullopt);
    EXPECT_EQ(read("app/1001/200701/tick1001.csv"), crlf({"200701"}));
    EXPECT_EQ(read("app/1001/200812/tick1001.csv"), crlf({"200812"}));
    EXPECT_EQ(read("app/1001/200905/tick1001.csv"), crlf({"200905"}));
    EXPECT_FALSE(fs::exists(folder / "app/1001/200906"));
    // A month the archive lacks is skipped without leaving an empty folder.
    EXPECT_FALSE(fs::exists(folder / "app/1001/200702"));
    EXPECT_EQ(tickselection(app, base + "list.txt", base + "none/", platform::dateSerial(2009, 5, 15), quiet),
              base + "none/がありません。");
}

// The date 2007/3/31 with its one-digit month is kept as well, so the month is read as a number
// and not compared as text. Code 1002 has no file and causes no message.
TEST_F(TickTools, TheMonthlyFilterKeepsMarch2007AndTheHeader)
{
    writefile(folder / "200703/kehaitick1001.csv",
              crlf({"日付,時刻", "2007/03/30,08:00:00,1,1", "2007/04/01,08:00:00,1,1", "2007/3/31,08:00:00,1,1"}));
    writefile(folder / "list.txt", crlf({"1001", "1002"}));
    EXPECT_EQ(monthlyfilter(base, base + "list.txt", quiet), std::nullopt);
    EXPECT_EQ(read("200703/kehaitick1001.csv"), crlf({"日付,時刻", "2007/03/30,08:00:00,1,1", "2007/3/31,08:00:00,1,1"}));
}

}  // namespace
}  // namespace qarn::maintenance
