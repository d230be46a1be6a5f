/*
 * Exports stored prices as comma-separated files through csvcommand and compares the files with
 * expected text, for daily, weekly, monthly and minute bars. The fixture clears the global tables
 * and settings, describes a small store and leaves opening it to open(), so a test can change the
 * store first. After that a test sets csvsettings or the analysis formulas, runs the command and
 * reads the file back as UTF-8. Settings and tables are global and outlive a command, so several
 * tests also check that an export puts back what it changed. Number texts and the minute input are
 * tested without a store.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "maintenance/csv_export.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "platform/numbers.h"
#include "store/daily_loader.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/minute_fixture.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

// No value may come out with an exponent, however large or small. 3e10F gives 30000001024 because
// that is the nearest number a float can hold.
TEST(CsvTexts, ValuesAndRoundedValuesAreWrittenInPlainDigits)
{
    struct Case {
        float value;
        const char* text;
    } values[] = {{980, "980"}, {12.5F, "12.5"}, {0.5F, "0.5"}, {-3.25F, "-3.25"}, {9999999, "9999999"},
                  {12345678, "12345678"}, {10000001, "10000001"}, {3e10F, "30000001024"},
                  {1.5e-7F, "0.00000015"}, {-2.5e-5F, "-0.000025"}, {-3e10F, "-30000000000"}, {-1234.5F, "-1234.5"}};
    for (const Case& c : values) {
        EXPECT_EQ(csvvaluetext(c.value), c.text) << c.text;
    }
    // The digits argument is one more than the decimals kept: 12.345 with 3 gives 12.35, and
    // 1.0005 with 4 gives 1.001. Halves go away from zero on both sides, and zeros at the end are
    // not written. A value as large as 1e300 has no text.
    struct Rounded {
        double value;
        int digits;
        const char* text;
    } rounded[] = {{12.345, 3, "12.35"}, {-12.345, 3, "-12.35"}, {-3, 3, "-3"}, {0, 3, "0"},
                   {1.0005, 4, "1.001"}, {2.5, 3, "2.5"}};
    for (const Rounded& c : rounded) {
        EXPECT_EQ(csvroundedtext(c.value, c.digits), c.text) << c.text;
    }
    EXPECT_EQ(csvroundedtext(1e300, 3), std::nullopt);
}

// A length that is not allowed falls back to the chart's 5 minutes, and a day count out of range
// to the 2 days of the chart. An answer that cannot be read keeps the previous values, and a
// cancelled one takes 5, 2 and 1.
TEST(CsvTexts, TheMinuteInputGivesLengthDaysAndMode)
{
    settings::minutesperbar = 5;
    settings::minutefilecount = 3;
    settings::DaytimeFileViewcount = 2;
    struct Case {
        const char* name;
        std::optional<std::string> answer;
        int length, days, all;
    } cases[] = {
        {"first input unreadable: the chart's length", "a,b,c", 5, 2, 0},
        {"too many days", "5,20,0", 5, 2, 0},
        {"a length not allowed", "7,2,1", 5, 2, 1},
        {"allowed length", "15,3,1", 15, 3, 1},
        {"unreadable keeps the last", "x,1,1", 15, 3, 1},
        {"days below 1", "3,0,1", 3, 2, 1},
        {"parts after the third ignored", "10,1,0,9,9", 10, 1, 0},
        {"too few parts keep the last", "30,1", 10, 1, 0},
        {"cancelled", std::nullopt, 5, 2, 1},
        {"beyond 16 bits keeps the last", "70000,1,1", 5, 2, 1},
    };
    // The reset stands before the loop and not inside it, because the cases build on each other:
    // "x,1,1" expects 15, 3 and 1 from the answer before it. Reordering the cases changes their
    // results.
    resetcsvsettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        csvminuteinput(c.answer);
        EXPECT_EQ(csvsettings.csvminutelength, c.length);
        EXPECT_EQ(csvsettings.csvminutedays, c.days);
        EXPECT_EQ(csvsettings.csvminuteall, c.all);
    }
    // The suggested text offers the 3 days of minutefilecount, not the 2 of DaytimeFileViewcount.
    EXPECT_EQ(csvminutedefault(), "5,3,1");
}

class CsvExportTest : public ::testing::Test {
protected:
    // The tables and settings are global, so they are cleared before the store is described;
    // otherwise values of an earlier test would show up in the files.
    void SetUp() override
    {
        store::resetsystemtables();
        store::resetpricetables();
        settings::resetsettings();
        resetcsvsettings();
        // Stock 2: day d opens at 100 + d and closes at 100.5 + d; no data on day 3; day 4
        // trades 12,345,678 shares.
        store.stocks(3).days(5).emptyday(2, 3).prices([](int s, int d) {
            const float f = static_cast<float>(d);
            // The volume tells day and stock apart: stock 2 on day 1 has 1000 × 1 + 2 = 1002
            // shares.
            return testing::StoredDay{100 + f, 110 + f, 90 + f, 100.5F + f, d == 4 ? 12345678.0F : 1000 * f + s};
        });
    }
    // Kept apart from SetUp so that a test can still change days, codes or margin weeks. The
    // settings are filled in after the store is opened, and the clock stands on the day after the
    // fifth day.
    void open()
    {
        store.open();
        clock.emplace(store.date(5) + 1);
        settings::appfolder = folder.path().string() + "/";
        // Set to 1 so that the tests can see whether a command, finished or refused, leaves it at
        // 1.
        settings::bunkatsu_auto_check = 1;
        settings::daykoumoku1 = "１４日ＲＳＩ";
        settings::daykoumoku2 = "２５日ＶＲ";
        settings::daykoumoku3 = "２６日乖離";
        // The formulas have known results that do not depend on prices: 1+2 fills its column with
        // 3, the empty one leaves its column empty, and 10/4 gives 2.5.
        settings::dayanalysis1 = "1+2";
        settings::dayanalysis2 = "";
        settings::dayanalysis3 = "10/4";
    }
    std::string file(const std::string& name) const { return platform::utf8FromCp932(testing::readBytes(folder / name)); }
    std::string day(int d) const { return platform::formatDate(store.date(d)); }
    std::string lastmessage() const { return notifier.shown().empty() ? "" : notifier.shown().back().text; }

    testing::TempFolder folder;
    // The order of the members counts: the builder needs the folder and the scope needs the
    // notifier, and they are destroyed in reverse.
    testing::StoreBuilder store{folder};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
    std::optional<platform::FixedClock> clock;
};

// The fourth argument chooses the form: true gives the prices and volume, false adds the change
// and the three analysis columns. The change is 0 on the first day and also on day 4, which
// follows the day without data; day 5 then has 105.5 - 104.5 = 1.
TEST_F(CsvExportTest, TheDailyFileHoldsTheDaysWithDataInBothForms)
{
    open();
    ASSERT_TRUE(csvcommand(csvkind::day, "1302", false, true, {}));
    EXPECT_EQ(file("1302.csv"), "1302,\"銘柄2\"\r\n年月日,始値,高値,安値,終値,出来高\r\n" +
                                    day(1) + ",101,111,91,101.5,1002\r\n" + day(2) + ",102,112,92,102.5,2002\r\n" +
                                    day(4) + ",104,114,94,104.5,12345678\r\n" + day(5) +
                                    ",105,115,95,105.5,5002\r\n");
    ASSERT_TRUE(csvcommand(csvkind::day, "1302", false, false, {}));
    EXPECT_EQ(file("1302.csv"),
              "1302,\"銘柄2\"\r\n年月日,始値,高値,安値,終値,前日比,出来高,１４日ＲＳＩ,２５日ＶＲ,２６日乖離\r\n" + day(1) +
                  ",101,111,91,101.5,0,1002,3,,2.5\r\n" + day(2) + ",102,112,92,102.5,1,2002,3,,2.5\r\n" + day(4) +
                  ",104,114,94,104.5,0,12345678,3,,2.5\r\n" + day(5) + ",105,115,95,105.5,1,5002,3,,2.5\r\n");
    EXPECT_EQ(settings::bunkatsu_auto_check, 1);
}

// Appending writes no title lines, starts at the first date, here day 4, and puts the file into
// "before" instead of the application folder.
TEST_F(CsvExportTest, AppendModeAndTheFirstDateAddLinesToTheFileInBefore)
{
    open();
    fs::create_directories(settings::appfolder + "before");
    std::ofstream(settings::appfolder + "before/1302.csv", std::ios::binary) << "old\r\n";
    csvsettings.csvappendmode = -1;
    csvsettings.csvfirstdate = store.date(4);
    ASSERT_TRUE(csvcommand(csvkind::day, "1302", true, true, {}));
    EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(settings::appfolder + "before/1302.csv")),
              "old\r\n" + day(4) + ",104,114,94,104.5,12345678\r\n" + day(5) + ",105,115,95,105.5,5002\r\n");
    EXPECT_FALSE(fs::exists(folder / "1302.csv"));

    // Without append mode the file is written anew with its titles, even when the first date lies
    // behind the last stored day and no line follows.
    csvsettings.csvappendmode = 0;
    csvsettings.csvfirstdate = store.date(5) + 1;
    ASSERT_TRUE(csvcommand(csvkind::day, "1303", true, true, {}));
    EXPECT_EQ(file("1303.csv"), "1303,\"銘柄3\"\r\n年月日,始値,高値,安値,終値,出来高\r\n");
}

// A text that names no stocks is refused with false before the export starts. A well-formed code
// that is not in the store counts as run and returns true, yet reports the code. "*fnmakeallcode"
// is refused for months, though the daily export takes it.
TEST_F(CsvExportTest, TheCodeBoxTextsThatNameNoStocksAreRefused)
{
    open();
    struct Case {
        csvkind kind;
        const char* text;
        bool ran;
        const char* message;
    } cases[] = {
        {csvkind::day, "", false, "必要なデータが設定されていません"},
        {csvkind::day, "abc", false, "銘柄コードが設定されていません"},
        {csvkind::week, "*fnsamplecode", false, "銘柄コードが設定されていません"},
        {csvkind::month, "*fnmakeallcode", false, "銘柄コードが設定されていません"},
        {csvkind::day, "9999", true, "銘柄コード：9999が見つかりません。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(csvcommand(c.kind, c.text, true, true, {}), c.ran);
        EXPECT_EQ(lastmessage(), c.message);
        EXPECT_EQ(settings::bunkatsu_auto_check, 1);
    }
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        EXPECT_NE(entry.path().extension(), ".csv") << entry.path();
    }
}

// The command still returns true when the folder is missing, so the message is the one sign of the
// failure.
TEST_F(CsvExportTest, AMissingFolderEndsTheExportWithTheSettingsPutBack)
{
    open();
    settings::bunkatsu_auto_check = 1;
    csvsettings.csvappendmode = -1;  // the folder "before" does not exist
    EXPECT_TRUE(csvcommand(csvkind::day, "1302", true, true, {}));
    EXPECT_EQ(lastmessage(), "出力先のフォルダがありません。（" + settings::appfolder + "before/）");
    EXPECT_EQ(settings::bunkatsu_auto_check, 1);
}

// The progress call comes once for each stock, the index 1001 included, with its code and the
// share done; the last one has to reach exactly 100.
TEST_F(CsvExportTest, TheWholeMarketGivesAFileEachWithProgress)
{
    open();
    std::vector<std::pair<std::int32_t, double>> steps;
    ASSERT_TRUE(csvcommand(csvkind::week, "*fnallcode", false, true,
                           [&](std::int32_t code, double percent) { steps.emplace_back(code, percent); }));
    ASSERT_EQ(steps.size(), 3U);
    EXPECT_EQ(steps.back().first, 1303);
    EXPECT_DOUBLE_EQ(steps.back().second, 100);
    // The five days make one or two weeks, each dated by its first day.
    const std::string weekly = file("1302.csv");
    // Searching for the second line end cuts off the two title lines, so the check does not depend
    // on how many weeks follow.
    EXPECT_EQ(weekly.substr(0, weekly.find("\r\n", weekly.find("\r\n") + 2) + 2),
              "1302,\"銘柄2\"\r\n年月日,始値,高値,安値,終値,出来高\r\n");
    EXPECT_NE(weekly.find(day(1) + ",101,"), std::string::npos);
    EXPECT_TRUE(fs::exists(folder / "1001.csv"));
    EXPECT_TRUE(fs::exists(folder / "1303.csv"));
}

// The fields of the lines after the two title lines of an exported file.
std::vector<std::vector<std::string>> csvrows(const std::string& text)
{
    // The text must have its two title lines, since reading starts behind the second line end. An
    // empty field is kept: "a,,b" gives three fields. A last line without a line end is not
    // returned.
    std::vector<std::vector<std::string>> rows;
    std::size_t at = text.find("\r\n", text.find("\r\n") + 2) + 2;
    for (std::size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        std::vector<std::string> fields{""};
        for (const char c : text.substr(at, end - at)) {
            if (c == ',') {
                fields.emplace_back();
            } else {
                fields.back().push_back(c);
            }
        }
        rows.push_back(fields);
    }
    return rows;
}

// With the whole market exported in one run, balances left from the stock before would show up
// here, as the values differ by stock: week 5 gives 305 sold for stock 3 but 105 for stock 1.
TEST_F(CsvExportTest, TheWeeklyAndMonthlyMarginColumnsAreEachStocksOwnBalances)
{
    store.days(80).marginweeks(10);
    open();
    // open() set the clock for a store of five days; with 80 days it has to be moved behind the
    // last one.
    clock.emplace(store.date(80) + 1);
    store::marginvalid = -1;
    settings::weekanalysis1 = "週間売り残(0)";  // the settings' defaults
    settings::weekanalysis2 = "週間買い残(0)";
    settings::monthanalysis1 = "月間売り残(0)";
    settings::monthanalysis2 = "月間買い残(0)";
    ASSERT_TRUE(csvcommand(csvkind::week, "*fnallcode", false, false, {}));
    for (int s = 1; s <= 3; ++s) {
        const auto rows = csvrows(file(std::to_string(store.code(s)) + ".csv"));
        ASSERT_GT(rows.size(), 12U);
        for (std::size_t w = 1; w <= rows.size(); ++w) {
            const std::vector<std::string>& row = rows[w - 1];
            ASSERT_EQ(row.size(), 10U);
            // Balances are stored for ten weeks. More than twelve rows are required above, so
            // weeks without a balance are checked too and have to show 0.
            const bool stored = w <= 10;
            EXPECT_EQ(row[7], stored ? std::to_string(100 * s + w) : "0") << "stock " << s << " week " << w;
            EXPECT_EQ(row[8], stored ? std::to_string(200 * s + w) : "0") << "stock " << s << " week " << w;
        }
    }
    ASSERT_TRUE(csvcommand(csvkind::month, "*fnallcode", false, false, {}));
    for (int s = 1; s <= 3; ++s) {
        const auto rows = csvrows(file(std::to_string(store.code(s)) + ".csv"));
        // The export has left the tables at some other point, so the stock is loaded again before
        // its monthly bars serve as the expected values. The bars count from 1 and the rows from
        // 0, hence m - 1.
        store::dailypriceload(store.slot(s), store.date(80));
        ASSERT_EQ(rows.size(), static_cast<std::size_t>(store::monthlycount));
        for (int m = 1; m <= store::monthlycount; ++m) {
            const store::marginbar& month = store::monthlymarginbars[m];
            EXPECT_EQ(rows[m - 1][7], platform::formatSingle(month.sellbalance)) << "stock " << s << " month " << m;
            EXPECT_EQ(rows[m - 1][8], platform::formatSingle(month.buybalance)) << "stock " << s << " month " << m;
        }
    }
    // The tables still hold stock 3 from the last round, so its base is 100 × 3. This fixed number
    // keeps the comparison above from passing on two equally wrong sides.
    EXPECT_EQ(store::monthlymarginbars[1].sellbalance, 300 + 5);  // the last week of January
}

// The date files go to the application folder and the stock files to csvday_dir. The first 12
// characters of the week list are one date of ten characters and its line end.
TEST_F(CsvExportTest, ThePublicDataSetWritesItsDateFilesAndTheFilesToItsFolder)
{
    store.stockcode(3, 6501);
    open();
    settings::csvday_dir = (folder / "brand").string() + "/";
    fs::create_directories(settings::csvday_dir);
    ASSERT_TRUE(csvcommand(csvkind::day, "*fnmakeallcode", false, true, {}));
    EXPECT_EQ(file("株価更新用日付ファイル.txt"), day(5) + "\r\n");
    const std::string weeks = file("信用データ作成用日付ファイル.txt");
    EXPECT_EQ(weeks.substr(0, 12), day(1) + "\r\n");
    const std::string stock = platform::utf8FromCp932(testing::readBytes(settings::csvday_dir + "6501.csv"));
    // The date stock's days carry the foreign orders of the day (no such words yet: 0).
    EXPECT_NE(stock.find("\r\n" + day(1) + ",101,111,91,101.5,1003,0,0\r\n"), std::string::npos) << stock;
    EXPECT_TRUE(fs::exists(settings::csvday_dir + "1302.csv"));
    EXPECT_EQ(settings::bunkatsu_auto_check, 1);
}

}  // namespace
}  // namespace qarn::maintenance

namespace qarn::maintenance {
namespace {

// This test has no fixture, so it clears the tables and settings itself. The store is opened
// before the minute files are made, because they take its dates, slots and stock count.
TEST(CsvMinuteExport, TwoDaysOfFiveMinuteBarsGive575LinesAndAStockWithoutMinutesNoFile)
{
    testing::minutesettings(3, 3, 5);
    store::resetsystemtables();
    store::resetpricetables();
    resetcsvsettings();
    testing::TempFolder folder;
    testing::StoreBuilder store(folder);
    store.stocks(3).days(10).open();
    testing::TempFolder minutes;
    testing::MinuteDayFiles files(minutes, store.stockcount() + 1);
    for (int n = 1; n <= 3; ++n) {
        // Files 1 to 3 stand for days 8 to 10. Trades go into files 2 and 3 alone, so the two
        // exported days are 9 and 10.
        files.date(n, store.date(7 + n));
    }
    for (int n = 2; n <= 3; ++n) {
        for (int m = 1; m <= 1440; ++m) {
            // The price runs with the minute, which makes the first bar easy to work out: minutes
            // 1 to 5 give 101 to 105, and five trades of 10 give a volume of 50.
            files.trade(n, store.slot(2), m, 100.0F + static_cast<float>(m % 7), 10);
        }
    }
    files.write();
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope(notifier);
    const platform::FixedClock clock(store.date(10) + 1);

    // The answer has to be taken over before the command runs, as the export reads length and days
    // from csvsettings.
    csvminuteinput("5,2,1");
    ASSERT_TRUE(csvcommand(csvkind::minute, "1302", false, true, {}));
    const std::string text = platform::utf8FromCp932(testing::readBytes(folder / "1302.csv"));
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 575);
    // Minutes 1 to 5 of the first exported day: prices 101 to 105 by the minute.
    const std::string head = "1302,\"銘柄2\"\r\n日時,始値,高値,安値,終値,出来高\r\n" +
                             platform::formatDate(store.date(9)) + " 09:00,101,105,101,105,50\r\n";
    EXPECT_EQ(text.substr(0, head.size()), head);
    EXPECT_EQ(settings::minutesperbar, 5);
    // Two days were exported, but the chart's own count has to be 3 again afterwards.
    EXPECT_EQ(settings::DaytimeFileViewcount, 3);

    // A stock without minute trades is no error: the command returns true, writes no file and
    // shows no message.
    ASSERT_TRUE(csvcommand(csvkind::minute, "1303", false, true, {}));
    EXPECT_FALSE(fs::exists(folder / "1303.csv"));
    EXPECT_TRUE(notifier.shown().empty());
}

}  // namespace
}  // namespace qarn::maintenance
