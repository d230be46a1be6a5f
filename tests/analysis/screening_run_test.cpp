/*
 * Runs whole screenings from a condition file and checks what comes out: the result lists, the
 * work list, the messages and what the view was shown. The fixture's store has to be opened before
 * a condition is written, because open() creates the results folder that condition() writes to. A
 * run with hits leaves a numbered list whose name starts with k, and updates a work list when the
 * condition names one. The globals workresultpath and datefilerun carry state between runs, so
 * some tests set them by hand. The last test calls resultdatesload directly and needs no store.
 */
#include "analysis/screening/screening_run.h"

#include <filesystem>

#include "platform/files.h"
#include "screening_fixture.h"
#include "store/stock_lookup.h"
#include "support/market_store.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

using Codes = std::set<std::int32_t>;

class ScreeningRun : public ScreeningTest {
protected:
    /// The codes of the run's numbered result list ({} when it left none).
    Codes hitsof(const std::string& conditionpath, const std::string& datetext = "")
    {
        const screeningresult result = screeningrun(conditionpath, datetext, 1, view);
        EXPECT_TRUE(result.ran);
        Codes found;
        for (const auto& entry : std::filesystem::directory_iterator(results())) {
            const std::string name = entry.path().filename().string();
            if (name.starts_with("k")) {
                const Codes listed = codes(entry.path().string());
                found.insert(listed.begin(), listed.end());
                // The list is removed once read, so the next call in the same test sees its own
                // hits and not these.
                std::filesystem::remove(entry.path());
            }
        }
        return found;
    }
};

// Runs each market name over the whole market, over a list file and over single codes. The market
// run and the list run go by different tables: for プライム銘柄 the first finds 1302 and 1305, the
// second 1305 and 1306, although the list holds all nine stocks.
TEST_F(ScreeningRun, EachScopeFiltersItsMarketByItsOwnTable)
{
    open();
    std::string list = "T:一覧\r\nD:2024/01/04\r\n";
    // Stock 9 is in the list as well, yet in no expected set while deleteshow_check is 0, because
    // it is deleted.
    for (int s = 1; s <= 9; ++s) {
        list += std::to_string(store.code(s)) + ",銘柄\r\n";
    }
    testing::writeBytes(results() + "list.txt", platform::cp932FromUtf8(list));
    struct Case {
        const char* market;
        Codes wholemarket;
        Codes listed;
    };
    const Case cases[] = {
        {"全銘柄", {1001, 1302, 1303, 1304, 1305, 1306, 1307, 1308}, {1001, 1302, 1303, 1304, 1305, 1306, 1307, 1308}},
        {"プライム銘柄", {1302, 1305}, {1305, 1306}},
        {"東証一部銘柄", {1302, 1305}, {1305, 1306}},
        {"スタンダード銘柄", {1303, 1306}, {1303}},
        {"グロース銘柄", {1304}, {1304}},
        {"貸借銘柄", {1305, 1306, 1307}, {1305, 1306}},
        {"日経２２５銘柄", {1306, 1308}, {1306}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.market);
        EXPECT_EQ(hitsof(condition("m", "終値(0)>0", store.date(250), c.market)), c.wholemarket);
        EXPECT_EQ(hitsof(condition("l", "終値(0)>0", store.date(250), c.market, "", results() + "list.txt", 0, true)),
                  c.listed);
        Codes single;
        // Each code the market run found is run alone. For スタンダード銘柄 these are 1303 and 1306, and
        // 1306 must give no hit because the list run leaves it out.
        for (std::int32_t code : c.wholemarket) {
            const Codes one = hitsof(condition("o", "終値(0)>0", store.date(250), c.market, "", std::to_string(code)));
            single.insert(one.begin(), one.end());
        }
        EXPECT_TRUE(std::includes(c.listed.begin(), c.listed.end(), single.begin(), single.end()));
    }
    // Showing deleted stocks brings in 1309, whose listing code 1 and type code 1 count as プライム銘柄
    // in the market run.
    settings::deleteshow_check = 1;
    EXPECT_EQ(hitsof(condition("m", "終値(0)>0", store.date(250), "プライム銘柄")), (Codes{1302, 1305, 1309}));
}

TEST_F(ScreeningRun, AnUnknownSingleCodeRunsTheWholeMarketAfterItsMessage)
{
    open();
    EXPECT_EQ(hitsof(condition("o", "終値(0)>1450", store.date(250), "全銘柄", "", "9999")), (Codes{1305, 1306, 1307, 1308}));
    ASSERT_FALSE(notifier.shown().empty());
    EXPECT_EQ(notifier.shown().front().text, "銘柄コード：9999が見つかりません。");
}

// A misspelt word used to count as 0, so that "終植(0)<1" found every stock, silently.
TEST_F(ScreeningRun, AMisspeltWordFindsNothingAndIsNamedOnceAfterTheRun)
{
    open();
    EXPECT_EQ(hitsof(condition("m", "終植(0)<1", store.date(250))), Codes{});
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "分析式の語「終植(0)」が見つかりません。");
}

TEST_F(ScreeningRun, ListLinesWithAPartnerScreenEachStockAgainstIt)
{
    open();
    // 1303 on its own hit line (a date in field 4: no partner, the market index stays the
    // second stock), 1302 against 1309 (a name in field 4), an unknown code (its message,
    // skipped), a comment.
    testing::writeBytes(results() + "pairs.txt",
                        platform::cp932FromUtf8("T:組\r\n1303,銘柄3,1309,2024/01/04\r\n1302,銘柄2,1309,銘柄9\r\n"
                                                "9998,不明\r\n#1304\r\n"));
    // Stock 9 closes at 1900 to 1930, so 1302 passes against it, while 1303 is held against the
    // market index and fails. 1309 serves as partner although it is deleted and deleted stocks are
    // not shown.
    EXPECT_EQ(hitsof(condition("p", "第二銘柄終値(0)>1800", store.date(250), "全銘柄", "", results() + "pairs.txt", 0,
                               true)),
              (Codes{1302}));
    EXPECT_EQ(notifier.shown().back().text, "銘柄コード：9998が見つかりません。");
}

TEST_F(ScreeningRun, TheAnalysisDayIsTheLastTradingDayOnOrBeforeTheDateAsked)
{
    const platform::DateTime holiday = platform::dateSerial(2024, 2, 12);  // a Monday
    store.holiday(holiday);
    open();
    const platform::DateTime friday = platform::dateSerial(2024, 2, 9);
    struct Case {
        const char* name;
        platform::DateTime asked;
        platform::DateTime expected;
    };
    // From the holiday Monday the day goes back over the weekend to Friday the 9th. A date before
    // the first trading day is the exception: there is nothing to go back to, so the first day is
    // taken.
    const Case cases[] = {
        {"holiday", holiday, friday},
        {"after the newest day", store.date(250) + 30, store.date(250)},
        {"before the first day", store.date(1) - 10, store.date(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(screeningrun(condition("d", "終値(0)>1450", c.asked), "", 1, view).ran);
        const std::string day = platform::formatDateCompact(c.expected);
        EXPECT_EQ(view.day, "分析日：" + platform::formatDate(c.expected));
        EXPECT_EQ(codes(results() + "k" + day + "_0004.txt"), (Codes{1305, 1306, 1307, 1308}));
        EXPECT_TRUE(std::filesystem::remove(results() + "k" + day + "_0004.txt"));
    }
    // The caller's date text wins over the file's.
    ASSERT_TRUE(screeningrun(condition("d", "終値(0)>1450", store.date(3)), platform::formatDate(holiday), 1, view).ran);
    EXPECT_EQ(view.day, "分析日：" + platform::formatDate(friday));
}

TEST_F(ScreeningRun, TheNumberedListWithoutARankingTableIsTheResultListItself)
{
    open();
    const platform::DateTime day = store.date(250);
    ASSERT_EQ(screeningrun(condition("n", "終値(0)>1450", day), "", 1, view).hits, 4);
    const std::string date = platform::formatDate(day);
    std::string expected = "T:題n\r\nD:" + date + "\r\n";
    // Stock 9 closes above 1450 too, but it is deleted and so missing from both the list and the
    // count of 4.
    for (int s = 5; s <= 8; ++s) {
        expected += std::to_string(store.code(s)) + ",銘柄" + std::to_string(s) + "," +
                    platform::formatSingle(store.price(s, 250).close) + "," + date + "\r\n";
    }
    EXPECT_EQ(text(results() + "k" + platform::formatDateCompact(day) + "_0004.txt"), expected);
    EXPECT_FALSE(std::filesystem::exists(results() + "k" + platform::formatDateCompact(day) + ".txt"));
    EXPECT_EQ(view.captions.front(), "株ぽるてむ（株価分析：題n）");
    EXPECT_EQ(view.values.back(), 100);
    // Once for each stock of the master, the market index and the deleted stock among them.
    EXPECT_EQ(notifier.yields(), 9);
}

// Joins the hits with a table by stock code. The table's listing code and type code give way to
// the close and date of the hit, and the rest of the row follows: 1305,銘柄5,1,4,1,2 and so on
// becomes 1305,銘柄5,close,date,1,2 and so on.
TEST_F(ScreeningRun, TheRankingTableAddsItsHeadingAndValuesAndDropsHitsWithoutARow)
{
    open();
    const platform::DateTime day = store.date(250);
    const std::string compact = platform::formatDateCompact(day);
    std::filesystem::create_directories(store.folder() + "rank");
    const std::string values = ",1,2,3,4,5,6,7.5,3";
    // 1306 and 1308 are hits as well but have no row here, so they drop out of the list.
    const std::string rows = "1305,銘柄5,1,4" + values + "\r\n1307,銘柄7,4,0" + values + "\r\n";
    const std::string prefix = "T:題r\r\nD:" + platform::formatDate(day) + "\r\n";
    const auto hitline = [&](int s) {
        return std::to_string(store.code(s)) + ",銘柄" + std::to_string(s) + "," +
               platform::formatSingle(store.price(s, 250).close) + "," + platform::formatDate(day) + values + "\r\n";
    };
    struct Case {
        const char* name;
        std::string table;
        std::string heading;
    };
    // A table that starts straight with its rows still costs the list a line: the heading is then
    // an empty line, so the stocks begin on the fourth line either way.
    const Case cases[] = {
        {"heading", "銘柄コード,銘柄名,上場コード,上場種別コード,項1,項2,項3,項4,項5,項6,項7,順位\r\n" + rows,
         "銘柄コード,銘柄名,終値,日付,項1,項2,項3,項4,項5,項6,項7,順位\r\n"},
        {"no line before the rows", rows, "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::writeBytes(store.folder() + "rank/R" + compact + ".csv", platform::cp932FromUtf8(c.table));
        // The count stays 4, and so does the 0004 in the file name, although two stock lines are
        // left: both count the hits before the table drops any.
        ASSERT_EQ(screeningrun(condition("r", "終値(0)>1450", day), "", 1, view).hits, 4);
        EXPECT_EQ(text(results() + "k" + compact + "_0004.txt"), prefix + c.heading + hitline(5) + hitline(7));
    }
}

// With flag 0 a stock found again keeps the close and date of its first hit and gets the new date
// appended. With flag 1 its line is made anew from the latest hit. Found on days 200, 210 and 220,
// a line ends in three dates or in one.
TEST_F(ScreeningRun, AStockFoundAgainExtendsOrReplacesItsWorkListLine)
{
    open();
    // Has to follow open(), which sets this to 0. Stocks 8 and 9 close above 1750, so hiding the
    // deleted 9 would leave one hit.
    settings::deleteshow_check = 1;
    const std::string worklist = results() + "work.txt";
    for (int flag : {0, 1}) {
        SCOPED_TRACE(flag);
        // Each flag starts without a work list, or flag 1 would meet the lines that flag 0 left.
        std::filesystem::remove(worklist);
        for (int day : {200, 210, 220}) {
            const std::string path = condition("w", "終値(0)>1750", store.date(day), "全銘柄", worklist, "", flag);
            ASSERT_EQ(screeningrun(path, "", 1, view).hits, 2);
            EXPECT_EQ(workresultpath, worklist);
        }
        const auto hit = [&](int s, int day) {
            return std::to_string(store.code(s)) + ",銘柄" + std::to_string(s) + "," +
                   platform::formatSingle(store.price(s, day).close) + "," + platform::formatDate(store.date(day));
        };
        const std::string later = "," + platform::formatDate(store.date(210)) + "," + platform::formatDate(store.date(220));
        const std::string lines = flag == 0 ? hit(8, 200) + later + "\r\n" + hit(9, 200) + later + "\r\n"
                                            : hit(8, 220) + "\r\n" + hit(9, 220) + "\r\n";
        EXPECT_EQ(text(worklist), "T:題w\r\nD:" + platform::formatDate(store.date(220)) + "\r\n" + lines);
    }
}

// Tests both sides of the limit, in calendar days: a line dated 120 days before the analysis day
// goes, one dated 119 days before it stays. In a date-file run both stay.
TEST_F(ScreeningRun, WorkListLinesOlderThan120DaysAreDroppedOutsideDateFileRuns)
{
    open();
    const std::string worklist = results() + "work.txt";
    const platform::DateTime day = store.date(250);
    const std::string old = "1302,銘柄2,1200," + platform::formatDate(day - 120) + "\r\n";
    const std::string recent = "1303,銘柄3,1300," + platform::formatDate(day - 119) + "\r\n";
    for (bool datefile : {false, true}) {
        SCOPED_TRACE(datefile);
        datefilerun = datefile;
        // The run writes its own title and date over the old ones, and drops the 1304 line, which
        // has no date, in either case.
        testing::writeBytes(worklist, platform::cp932FromUtf8("T:古\r\nD:2000/01/01\r\n" + old + recent + "1304,日付なし\r\n"));
        ASSERT_EQ(screeningrun(condition("a", "終値(0)>9000", day, "全銘柄", worklist), "", 1, view).hits, 0);
        EXPECT_EQ(text(worklist), "T:題a\r\nD:" + platform::formatDate(day) + "\r\n" + (datefile ? old : "") + recent);
    }
    // Nothing kept and nothing found: the work list goes, and no result list is left.
    datefilerun = false;
    // The one line is 120 days old and goes, and with no hit to add there is nothing left to
    // write.
    testing::writeBytes(worklist, platform::cp932FromUtf8(old));
    ASSERT_EQ(screeningrun(condition("a", "終値(0)>9000", day, "全銘柄", worklist), "", 1, view).hits, 0);
    EXPECT_FALSE(std::filesystem::exists(worklist));
    EXPECT_EQ(workresultpath, "");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(results()), {}), 1);  // the condition file
}

TEST_F(ScreeningRun, TheScratchWorkListLastsOneRun)
{
    open();
    // A path from before must not survive. The condition names the results folder and no work
    // list, so the run uses its scratch file and ends with the path empty.
    workresultpath = "left over";
    ASSERT_EQ(screeningrun(condition("s", "終値(0)>1450", store.date(250)), "", 1, view).hits, 4);
    EXPECT_FALSE(std::filesystem::exists(results() + "workresultfilename.txt"));
    EXPECT_EQ(workresultpath, "");
}

TEST_F(ScreeningRun, AFileThatDoesNotSetUpARunWritesNothing)
{
    open();
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::string head = "タイトル：t\r\n分析結果格納場所：" + results() + "\r\n分析日付：2024/05/10\r\n";
    // The full-width colon parts label and value, so one inside the formula spoils its line. A
    // second code that is not a number stops the run, whereas a number the store does not know,
    // such as 9999 above, runs the whole market.
    const Case cases[] = {
        {"colon in the formula", head + "分析上場市場：全銘柄\r\n分析項目：終値(0)：1\r\n"},
        {"unknown market", head + "分析上場市場：全市場\r\n分析項目：終値(0)>0\r\n"},
        {"four lines", head + "分析上場市場：全銘柄\r\n"},
        {"second code not a number", head + "分析上場市場：全銘柄\r\n分析項目：終値(0)>0\r\n第二銘柄コード：x\r\n"},
        {"missing folder", "タイトル：t\r\n分析結果格納場所：/nowhere/at/all/\r\n分析日付：2024/05/10\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing::writeBytes(results() + "bad.txt", platform::cp932FromUtf8(c.bytes));
        EXPECT_FALSE(screeningrun(results() + "bad.txt", "", 1, view).ran);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(results()), {}), 1);
    }
    EXPECT_FALSE(screeningrun(results() + "missing.txt", "", 1, view).ran);
}

// resultplaceread sets workresultpath without a screening. A named work list gives its path, the
// results folder gives an empty path, and a missing condition file leaves the old value as it was.
TEST_F(ScreeningRun, ResultPlaceReadTakesANamedWorkListOfAnyDepth)
{
    open();
    const std::string deep = results() + "a/b/c/d/e/f/g/h/i/j/k/work.txt";
    std::filesystem::create_directories(results() + "a/b/c/d/e/f/g/h/i/j/k");
    resultplaceread(condition("p", "終値(0)>0", store.date(250), "全銘柄", deep));
    EXPECT_EQ(workresultpath, deep);
    resultplaceread(condition("p", "終値(0)>0", store.date(250)));
    EXPECT_EQ(workresultpath, "");
    workresultpath = "kept";
    resultplaceread(results() + "missing.txt");
    EXPECT_EQ(workresultpath, "kept");
}

TEST_F(ScreeningRun, TheMarketPassFindsWhatTheChartLoadersFind)
{
    // A market with splits, empty days and stocks listed part-way; a word in double quotes
    // is dropped from the formula but still picks the loader: "売り残" the load without
    // months, "月間" the full load, none the market pass with the formula's look-back.
    testing::TempFolder marketfolder;
    testing::StoreBuilder market(marketfolder);
    testing::marketstore(market, 60, 700);
    market.open();
    settings::appfolder = market.folder();
    settings::barsshown = 240;
    settings::bunkatsu_auto_check = 1;
    std::filesystem::create_directories(market.folder() + "result/");
    const char* const formulas[] = {
        "終値(0)>移動平均(25,0)",
        "出来高(0)>出来高(-1) and 終値(0)>終値(-5)",
        "週間終値(0)>=週間終値(-1)",
        "ＲＳＩ(14,0)<40",
    };
    int withhits = 0;
    for (const char* formula : formulas) {
        for (int day : {700, 433}) {
            SCOPED_TRACE(std::string(formula) + " " + std::to_string(day));
            std::vector<std::string> found;
            for (const char* quoted : {"", " \"売り残\"", " \"月間\""}) {
                ConditionFields fields;
                // The title goes into the list's T line, so it has to be the same in all three
                // runs for the files to match.
                fields.title = "比";
                fields.location = market.folder() + "result/";
                fields.date = platform::formatDate(market.date(day));
                fields.market = "全銘柄";
                fields.formula = std::string(formula) + quoted;
                ASSERT_TRUE(conditionfilewrite(market.folder() + "c.txt", fields));
                ASSERT_TRUE(screeningrun(market.folder() + "c.txt", "", 1, view).ran);
                std::string files;
                for (const auto& entry : std::filesystem::directory_iterator(market.folder() + "result/")) {
                    // The name is compared along with the contents, so a different hit count shows
                    // too. Removing the file gives the next run an empty folder.
                    files += entry.path().filename().string() + text(entry.path().string());
                    std::filesystem::remove(entry.path());
                }
                found.push_back(files);
            }
            withhits += found[0].empty() ? 0 : 1;
            EXPECT_EQ(found[1], found[0]);
            EXPECT_EQ(found[2], found[0]);
        }
    }
    // Three empty results would agree as well, so at least 6 of the 8 pairs of formula and day
    // must have hits.
    EXPECT_GE(withhits, 6);
}

// Turns the dates of work list lines into positions on the axis, counted from 1, the last date
// first. Ten entries are kept: of twelve dates at positions 2 to 13, entries 0 to 9 get 13 down to
// 4, and the first two dates are left out.
TEST(ResultDatesLoad, FillsTenEntriesFromTheLastDateBackAndWarnsOncePerDate)
{
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    std::vector<platform::DateTime> axis;
    for (int d = 0; d < 20; ++d) {
        axis.push_back(platform::dateSerial(2024, 1, 1) + d);
    }
    std::vector<std::string> twelve;
    for (int d = 1; d <= 12; ++d) {
        twelve.push_back(platform::formatDate(axis[static_cast<std::size_t>(d)]));
    }
    DateWarnings warned;
    const auto filled = resultdatesload({twelve}, axis, warned);
    for (int e = 0; e < 10; ++e) {
        EXPECT_EQ(filled[static_cast<std::size_t>(e)], 13 - e) << e;
    }
    const auto none = resultdatesload({}, axis, warned);
    EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](std::int16_t v) { return v == -32767; }));
    // A later line fills again from entry 1; a date off the axis is -999, warned once.
    const std::string off = "2030/01/01";
    // A later line overwrites from the front and does not clear what lies behind. The first line
    // gives 13, 12, 11; the last puts 3 into entry 0 and -999 into entry 1, so entry 2 still holds
    // 11.
    const auto later = resultdatesload({twelve, {off}, {off, platform::formatDate(axis[2])}}, axis, warned);
    EXPECT_EQ(later[0], 3);
    EXPECT_EQ(later[1], -999);
    EXPECT_EQ(later[2], 11);
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "日付：2030/01/01が見つかりません。");
}

}  // namespace
}  // namespace qarn::analysis
