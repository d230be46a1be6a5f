/*
 * Writes small CSV files into a temporary folder, runs the maintenance tools on them and compares
 * the files they leave behind. A tool returns nullopt when it ran and a message when it refuses
 * its input, so the tests check both the return and the output file. The fixture holds the folder,
 * the path prefix and the progress items shown; the free helpers build input days and the expected
 * report blocks. Tests of large trades also set the stock master, which is shared state and is
 * reset after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "maintenance/cme_file.h"
#include "maintenance/filter_days.h"
#include "maintenance/large_trades.h"
#include "maintenance/range_classes.h"
#include "maintenance/range_reports.h"
#include "maintenance/trade_tape_tools.h"
#include "platform/encoding.h"
#include "store/system_tables.h"
#include "support/joined_lines.h"
#include "support/master_fixture.h"
#include "support/temp_folder.h"
#include "tool_files.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

using toolfiles::crlf;
using toolfiles::tickheader;
using toolfiles::writefile;

class AnalysisTools : public ::testing::Test {
protected:
    // The stock master a test sets lives outside the fixture, so without the reset the next test
    // would still find its codes.
    void TearDown() override { store::resetsystemtables(); }
    testing::TempFolder folder;
    // Ends with a slash because file names are appended to it as plain text. It is initialised
    // from folder, which therefore has to be declared first.
    std::string base = folder.path().string() + "/";
    std::string read(const std::string& name) const { return testing::readBytes(folder / name); }
    std::vector<std::string> shown;
    // Keeps the item texts in the order they arrive and drops the fraction. It captures this, so
    // it must not outlive the fixture.
    tickprogress progress = [this](const std::string& item, double) { shown.push_back(item); };
};

// The added column counts the falls in a row as negative numbers: 99, 98 and 97 give -1, -2 and
// -3, and the rise to 125 sets it back to 0.
TEST_F(AnalysisTools, TheTapeToolsNameTheirFilesAfterTheInputAndMarkRunsAndTrades)
{
    // Three falls open a long at the ask; a rise of more than 20 closes it at the bid.
    writefile(folder / "tick1001.csv", crlf({tickheader, "2008/01/31,09:00:00,100,1,101,99",
                                             "2008/01/31,09:00:01,99,1,100,98", "2008/01/31,09:00:02,98,1,99,97",
                                             "2008/01/31,09:00:03,97,1,98,96", "2008/01/31,09:00:04,125,1,126,124"}));
    EXPECT_EQ(ayumireport(base + "tick1001.csv"), std::nullopt);
    EXPECT_EQ(read("Ayumitick1001.csv"),
              crlf({std::string(tickheader) + ",歩み情報", "2008/01/31,09:00:00,100,1,101,99,0",
                    "2008/01/31,09:00:01,99,1,100,98,-1", "2008/01/31,09:00:02,98,1,99,97,-2",
                    "2008/01/31,09:00:03,97,1,98,96,-3", "2008/01/31,09:00:04,125,1,126,124,0"}));
    EXPECT_TRUE(fs::exists(folder / "Ayumi2tick1001.csv"));
    // Reads the file that ayumireport wrote above, so the two calls cannot change places. The long
    // opens at the ask of 98 on the third fall; the rise from 97 to 125 is 28, more than 20, so it
    // closes at the bid of 124 and gains 124 - 98 = 26.
    EXPECT_EQ(ayumitrades(base + "Ayumitick1001.csv"), std::nullopt);
    EXPECT_EQ(read("AnalysisAyumitick1001.csv"),
              crlf({"買い,2008/01/31 09:00:03,98,売り,2008/01/31 09:00:04,124,26"}));

    // The message repeats the path just as it was passed, and no output file is begun for a
    // missing input.
    EXPECT_EQ(ayumireport(base + "tick1002.csv"), base + "tick1002.csvがありません。");
    EXPECT_FALSE(fs::exists(folder / "Ayumitick1002.csv"));
}

// The master has to hold the code taken from the file name before the analysis runs, or no report
// is written. Times after midnight belong to the day before, so 00:30 is counted as 24:30, while
// 24:10 and abc are skipped as no times of day.
TEST_F(AnalysisTools, LargeTradesAreCountedAboveTheThresholdByMinuteOfTheDay)
{
    writefile(folder / "tick1001.csv",
              crlf({tickheader, "2008/01/31,09:00:10,500,100.5", "2008/01/31,09:01:50,500,150",
                    "2008/01/31,09:02:00,500,100",   // at the threshold: not large
                    "2008/02/01,00:30:00,500,200",   // the night: 24:30
                    "2008/02/01,24:10:00,500,200",   // no time of day
                    "2008/02/01,abc,500,200"}));
    testing::stockmasterset({{1001}});
    EXPECT_EQ(largetradeanalysis(base + "tick1001.csv", 100, progress), std::nullopt);
    // The wider classes begin at multiples of their width: 09:00 and 09:01 are separate in the
    // one-minute part and add up to 2 under 09:00 in the others. 24:30 is minute 1470, which 2, 3
    // and 5 all divide, so it keeps its name throughout.
    EXPECT_EQ(read("tick1001大口分析.csv"),
              crlf({"****************  売買単位の100倍の注文を大口として分析  ****************", "",
                    "****************  １分毎の大口分析  ****************", "", "09:00の大口数,1", "09:01の大口数,1",
                    "24:30の大口数,1", "", "****************  ２分毎の大口分析  ****************", "",
                    "09:00の大口数,2", "24:30の大口数,1", "", "****************  ３分毎の大口分析  ****************", "",
                    "09:00の大口数,2", "24:30の大口数,1", "", "****************  ５分毎の大口分析  ****************", "",
                    "09:00の大口数,2", "24:30の大口数,1"}));
    // Progress names each month once, although three lines belong to February.
    EXPECT_EQ(shown, (std::vector<std::string>{"2008/01", "2008/02"}));

    // A unit of 100 shares lowers the threshold to 10; without large trades only the titles.
    EXPECT_EQ(largetradereport(base + "tick1001.csv", base + "unit.txt", 2, 4, 100, 3, progress), std::nullopt);
    // The trade of 100 at 09:02, left out above for lying at the threshold, is counted now. The
    // report is in code page 932, so the text looked for is converted first.
    EXPECT_NE(read("unit.txt").find(platform::cp932FromUtf8("09:02の大口数,1")), std::string::npos);
    EXPECT_EQ(largetradereport(base + "tick1001.csv", base + "none.txt", 2, 4, 1000, 1000, progress), std::nullopt);
    EXPECT_EQ(read("none.txt"),
              crlf({"****************  売買単位の1000倍の注文を大口として分析  ****************", "",
                    "****************  １分毎の大口分析  ****************", "", "",
                    "****************  ２分毎の大口分析  ****************", "", "",
                    "****************  ３分毎の大口分析  ****************", "", "",
                    "****************  ５分毎の大口分析  ****************", ""}));
}

// An unknown code and a name without a code both return nullopt, the same as a written report, so
// only the absent file tells them apart.
TEST_F(AnalysisTools, LargeTradesWriteNothingForACodeTheMasterLacksOrANameWithoutACode)
{
    writefile(folder / "tick1002.csv", crlf({"2008/01/31,09:00:10,500,200"}));
    writefile(folder / "tickabcd.csv", crlf({"2008/01/31,09:00:10,500,200"}));
    // Holds 1001 but not 1002, so the first call below finds its input file and still has no
    // master entry.
    testing::stockmasterset({{1001}});
    EXPECT_EQ(largetradeanalysis(base + "tick1002.csv", 100, progress), std::nullopt);
    EXPECT_EQ(largetradeanalysis(base + "tickabcd.csv", 100, progress), std::nullopt);
    // This code is in the master; it is the missing input file that brings the message.
    EXPECT_EQ(largetradeanalysis(base + "tick1001.csv", 100, progress), base + "tick1001.csvがありません。");
    EXPECT_FALSE(fs::exists(folder / "tick1002大口分析.csv"));
    EXPECT_FALSE(fs::exists(folder / "tickabcd大口分析.csv"));
    EXPECT_FALSE(fs::exists(folder / "tick1001大口分析.csv"));
}

// Gives the hit counts consecutive dates from 2008/03/01, so the entry at index 4 falls on
// 2008/03/05.
std::vector<screeningday> daysof(const std::vector<std::int32_t>& hits)
{
    std::vector<screeningday> days;
    for (std::size_t i = 0; i < hits.size(); ++i) {
        days.push_back({platform::dateSerial(2008, 3, 1) + static_cast<double>(i), hits[i]});
    }
    return days;
}

TEST_F(AnalysisTools, AFilterDayIsTheFourthDayBelowHalfOfAPeakOfAtLeastTheFilterCount)
{
    struct filtercase {
        std::vector<std::int32_t> hits;
        std::vector<std::string> expected;
    };
    // In the first case the peak is 60 and its half 30; the days from 03/02 to 03/05 are all
    // below, and the fourth of them is reported. In the last case 30 is not below half, so 03/03
    // is passed over without starting the count again, and 03/06 is the fourth. The second 60 is a
    // new peak that leads to 03/11.
    const filtercase cases[] = {
        {{60, 20, 25, 10, 10}, {"2008/03/05"}},
        {{60, 20, 70, 20, 20, 20, 20}, {"2008/03/07"}},  // the rise to 70 starts the count again
        {{40, 10, 10, 10, 10, 10}, {}},                  // a peak below the filter count
        {{60, 29, 30, 29, 29, 29, 60, 10, 10, 10, 10}, {"2008/03/06", "2008/03/11"}},
    };
    for (const filtercase& c : cases) {
        // The number of days tells the cases apart in a failure message, since no two cases have
        // the same length.
        EXPECT_EQ(filterdaylines(daysof(c.hits), 50), c.expected) << c.hits.size();
    }
}

// Builds the expected table of one year from counts keyed by class. Class 1 is 0 to 9, class 10 is
// 90 to 99 and class 11 is 100 and more; a class without an entry is printed as 0.
std::vector<std::string> yearblock(const std::string& year, const std::map<int, int>& counts)
{
    std::vector<std::string> lines{year};
    for (int c = 1; c <= 10; ++c) {
        lines.push_back(std::to_string((c - 1) * 10) + " ～ " + std::to_string(c * 10 - 1) + " ： " +
                        std::to_string(counts.contains(c) ? counts.at(c) : 0));
    }
    lines.push_back("100 ～  ： " + std::to_string(counts.contains(11) ? counts.at(11) : 0));
    return lines;
}

// The date and the hit count both come from the names; the files themselves are empty.
TEST_F(AnalysisTools, TheFilterDayFilesCountTheResultFileNamesByYearIntoTheSimulationFolder)
{
    const fs::path results = folder / "results";
    // The count of 0000 enters no class, so 2008 has one file in class 1 (9), four in class 2 (15
    // and three times 10) and one in class 11 (150). The names with xx, ab or no date are passed
    // over.
    for (const char* name : {"k20071228_0005.txt", "k20071229_0100.txt", "k20080104_0000.txt", "k20080105_0015.txt",
                             "k20080106_0150.txt", "k20080107_0009.txt", "k20080108_0010.txt", "k20080109_0010.txt",
                             "k20080110_0010.txt", "k2008xx01_0010.txt", "k20080111_00ab.txt", "other.txt"}) {
        writefile(results / name, "");
    }
    const std::string app = base + "app/";
    // The test does not create app/simulation, so the call has to make it.
    EXPECT_EQ(filterdaysmake(app, results.string() + "/", 50), std::nullopt);
    std::vector<std::string> table = yearblock("2007", {{1, 1}, {11, 1}});
    for (const std::string& line : yearblock("2008", {{1, 1}, {2, 4}, {11, 1}})) {
        table.push_back(line);
    }
    EXPECT_EQ(read("app/simulation/フィルター銘柄数.txt"), crlf(table));
    // The peak of 150 on 01/06 starts the count again after the one of 100. The counts 9, 10, 10
    // and 10 are below its half of 75, which makes 01/10 the fourth day.
    EXPECT_EQ(read("app/simulation/新規売買シミュレーション対象日.txt"), crlf({"2008/01/10"}));

    // A folder without result files: the year 1960 with zero counts and no filter day.
    fs::create_directories(folder / "empty");
    // Uses the same app folder again, so the checks below also show that a run replaces both files
    // and keeps no day of the run before.
    EXPECT_EQ(filterdaysmake(app, base + "empty/", 50), std::nullopt);
    EXPECT_EQ(read("app/simulation/フィルター銘柄数.txt"), crlf(yearblock("1960", {})));
    EXPECT_EQ(read("app/simulation/新規売買シミュレーション対象日.txt"), "");
    EXPECT_EQ(filterdaysmake(app, base + "missing/", 50), base + "missing/のディレクトリがありません。");
}

// Builds the expected block of one period. Classes start at 1 and not at 0: with a width of 50,
// class 1 is 1 to 50, class 2 is 51 to 100 and class 20 is 951 and more.
std::vector<std::string> rangeblock(const std::string& title, const std::map<int, int>& counts, int width = 50)
{
    std::vector<std::string> lines{title};
    for (int c = 1; c <= 19; ++c) {
        lines.push_back(std::to_string((c - 1) * width + 1) + " ～ " + std::to_string(c * width) + " ： " +
                        std::to_string(counts.contains(c) ? counts.at(c) : 0));
    }
    lines.push_back(std::to_string(19 * width + 1) + " ～  ： " + std::to_string(counts.contains(20) ? counts.at(20) : 0));
    return lines;
}

TEST_F(AnalysisTools, RangeClassesAreCountedPerYearAndForTheWholePeriod)
{
    using testing::joined;
    writefile(folder / "ranges.data.csv",
              crlf({"日付,値幅", "2008/01/05,1", "2008/01/06,50", "2008/02/01,51", "2008/03/01,0", "2008/03/02,-5",
                    "bad,10", "2009/01/03,", "2009/01/04,abc", "2009/01/01,951", "2009/01/02,5000", "2009/01/05,950"}));
    // Of the 2008 values, 1, 50, 0 and -5 fall in class 1, as values below the first bound are
    // counted there, and 51 falls in class 2. Of 2009, 950 is the last value of class 19, while
    // 951 and 5000 are in the open class. Lines with a bad date, an empty value or abc are not
    // counted.
    EXPECT_EQ(rangeclassreport(base + "ranges.data.csv", 50, 2), std::nullopt);
    // The output name keeps only the part of the input name before its first dot, so
    // ranges.data.csv gives ranges.
    EXPECT_EQ(read("ranges値幅.txt"), crlf(joined({rangeblock("2008", {{1, 4}, {2, 1}}),
                                                   rangeblock("2009", {{19, 1}, {20, 2}}),
                                                   rangeblock("全期間", {{1, 4}, {2, 1}, {19, 1}, {20, 2}})})));

    // A width beyond the 16-bit bounds still writes its classes.
    writefile(folder / "none.csv", crlf({"日付,値幅"}));
    EXPECT_EQ(rangeclassreport(base + "none.csv", 2000, 2), std::nullopt);
    // The last class begins at 19 * 2000 + 1 = 38001, above the 16-bit limit of 32767. With no
    // data line the single year block is headed 1960.
    EXPECT_EQ(read("none値幅.txt"), crlf(joined({rangeblock("1960", {}, 2000), rangeblock("全期間", {}, 2000)})));

    EXPECT_EQ(rangeclassreport(base + "none.csv", 0, 2), "値幅間隔に0は指定できません。");
    // Columns are counted from 1, so 0 is refused as well as 101.
    EXPECT_EQ(rangeclassreport(base + "none.csv", 50, 101), "値幅カラムに101は指定できません。");
    EXPECT_EQ(rangeclassreport(base + "none.csv", 50, 0), "値幅カラムに0は指定できません。");
    EXPECT_EQ(rangeclassreport(base + "missing.csv", 50, 2), base + "missing.csvがありません。");
    EXPECT_FALSE(fs::exists(folder / "missing値幅.txt"));
}

/// A line of the CME data file: the date, product and kind, the four prices in fields 9, 13,
/// 15 and 21 and the volume in field 22.
std::string cmeline(const std::string& date, const std::string& product, const std::string& kind,
                    const std::array<std::string, 5>& values)
{
    // The unused fields hold x, so a tool that reads the wrong column finds no number there.
    std::vector<std::string> fields(22, "x");
    fields[0] = date;
    fields[1] = product;
    fields[2] = kind;
    fields[8] = values[0];
    fields[12] = values[1];
    fields[14] = values[2];
    fields[20] = values[3];
    fields[21] = values[4];
    std::string line;
    for (const std::string& field : fields) {
        // The comma depends on the line having text already, so the date in the first field must
        // not be empty or the fields would shift.
        line += (line.empty() ? "" : ",") + field;
    }
    return line;
}

// For 01/05 the first line wins and the later one is ignored. For 01/06 the first line has a
// volume of 0 and is incomplete, so the second is taken. Another product, the kind R, the
// impossible date 20081332 and a price of abc give no line.
TEST_F(AnalysisTools, TheCmeFileTakesTheFirstCompleteLineOfEachDateOfTheContract)
{
    writefile(folder / "cme.csv",
              crlf({"header", cmeline("20080105", "NK", "E", {"13500.0", "13600", "13400", "13550", "1200"}),
                    cmeline("20080105", "NK", "E", {"1", "1", "1", "1", "1"}),
                    cmeline("20080106", "NK", "E", {"13500", "13600", "13400", "13550", "0"}),
                    cmeline("20080106", "NK", "E", {"13510", "13610", "13410", "13560", "900"}),
                    cmeline("20080106", "N1", "E", {"1", "1", "1", "1", "1"}),
                    cmeline("20080107", "NK", "R", {"1", "1", "1", "1", "1"}),
                    cmeline("20081332", "NK", "E", {"1", "1", "1", "1", "1"}),
                    cmeline("20080108", "NK", "E", {"1", "1", "abc", "1", "1"})}));
    EXPECT_EQ(cmenikkeimake(base + "cme.csv", "NK"), std::nullopt);
    // Prices are copied as they were written, so 13500.0 keeps its decimal.
    EXPECT_EQ(read("NKCMEnikkei.csv"), crlf({"2008/01/05,13500.0,13600,13400,13550,1200",
                                             "2008/01/06,13510,13610,13410,13560,900"}));
    writefile(folder / "nk.csv", crlf({cmeline("20080105", "NK", "E", {"1", "1", "1", "1", "1"})}));
    EXPECT_EQ(cmenikkeimake(base + "nk.csv", "N1"), std::nullopt);
    // A contract without lines still gets its file, empty, under its own name.
    EXPECT_EQ(read("N1CMEnikkei.csv"), "");
    EXPECT_EQ(cmenikkeimake(base + "missing.csv", "NK"), base + "missing.csvがありません。");
}

// Prices below 4000 are multiplied by ten: 1234.5 becomes 12345, while 15000 stays. A price of 0
// is written as NG. On 01/09 the line with volume 0 gives way to the next one, and the third is
// ignored.
TEST_F(AnalysisTools, TheDollarRLinesGiveTensBelow4000AndMarkDatesThatKeptAZero)
{
    writefile(folder / "cme.csv",
              crlf({cmeline("20080107", "NK", "R", {"1234.5", "15000", "1200", "1210", "100"}),
                    cmeline("20080107", "NK", "R", {"1", "1", "1", "1", "1"}),
                    cmeline("20080108", "NK", "R", {"1300", "0", "1200", "1210", "100"}),
                    cmeline("20080109", "NK", "R", {"1300", "1400", "1200", "1210", "0"}),
                    cmeline("20080109", "NK", "R", {"1301", "1401", "1201", "1211", "50"}),
                    cmeline("20080109", "NK", "R", {"1", "1", "1", "1", "1"}),
                    cmeline("20080109", "N1", "R", {"2", "2", "2", "2", "2"}),
                    cmeline("20080110", "NK", "R", {"1300", "1400", "1200", "0", "7"})}));
    EXPECT_EQ(cmenikkeimakeng(base + "cme.csv"), std::nullopt);
    EXPECT_EQ(read("CMEnikkei.csv"),
              crlf({"2008/01/07,12345,15000,12000,12100,100", "2008/01/08,13000,NG,12000,12100,100,ngng",
                    "2008/01/09,13010,14010,12010,12110,50", "2008/01/10,13000,14000,12000,NG,7"}));
}

// One call makes the bar files of 210 and 400 minutes and the probability files for the morning,
// the afternoon and the whole day.
TEST_F(AnalysisTools, TheTickRangeReportsFollowTheBarFilesInTheirOrder)
{
    writefile(folder / "tick1001.csv",
              crlf({tickheader, "2008/01/31,09:00:00,100,1", "2008/01/31,10:00:00,130,1", "2008/01/31,12:40:00,120,1",
                    "2008/01/31,14:00:00,125,1"}));
    EXPECT_EQ(tickrangereports(base + "tick1001.csv", 10), std::nullopt);
    for (const char* name : {"210分足(1001).csv", "午前値幅確率(1001).csv", "午後値幅確率(1001).csv",
                             "400分足(1001).csv", "一日値幅確率(1001).csv"}) {
        EXPECT_TRUE(fs::exists(folder / name)) << name;
    }
    // A range is the high less the low and cannot be negative, so 0 yen or more is reached on 100
    // percent of the days.
    const std::string first = platform::cp932FromUtf8("     0円以上の値幅になる確率,100");
    EXPECT_NE(read("午前値幅確率(1001).csv").find(first), std::string::npos);
    EXPECT_NE(read("一日値幅確率(1001).csv").find(first), std::string::npos);

    // The width is a step between classes, so 0 is refused by a message although the input file
    // exists.
    EXPECT_EQ(tickrangereports(base + "tick1001.csv", 0), "値幅に0は指定できません。");
    EXPECT_EQ(tickrangereports(base + "tick1002.csv", 10), base + "tick1002.csvがありません。");
    EXPECT_FALSE(fs::exists(folder / "210分足(1002).csv"));
}

}  // namespace
}  // namespace qarn::maintenance
