/*
 * Tests the foreign price-history code on two levels: the parsing and formatting functions get
 * literal page lines, and whole downloads run against a loopback server that stands in for the
 * configured history host. The China tests call the download functions directly with a list of
 * trading days, while the USA run goes through the maintenance dialog of the main window. Pages
 * have to be registered under the exact request path, so the path helpers build theirs with the
 * same query function that is under test. A trading day without a usable row takes the prices of
 * the day before it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "maintenance/foreign_history.h"
#include "maintenance/maintenance2_form.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/foreign_page_fixture.h"
#include "support/loopback_server.h"
#include "support/main_window_road.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;
using platform::dateSerial;

using testing::tablepage;
using testing::tablerow;

// The files are written in CP932 and the expected texts here are UTF-8, so the Japanese headings
// would never match on raw bytes.
std::string read(const fs::path& path) { return platform::utf8FromCp932(testing::readBytes(path)); }

TEST(ForeignHistoryPages, TheQueryAndTheTableRowsAsThePageGivesThem)
{
    // Months count from zero and days do not: January gives a=0 and December d=11, while the 5th
    // is padded to e=05.
    EXPECT_EQ(historyquery(dateSerial(2005, 1, 31), dateSerial(2005, 12, 5), "^HSI"),
              "a=0&b=31&c=2005&d=11&e=05&f=2005&g=d&s=^HSI");
    const std::vector<std::string> lines = {
        "<p>" + tablerow("9-May-05", {"1", "2", "1", "2", "3"}),  // not a table line
        "</FORM" + tablerow("10-May-05", {"1,234.5", "1,300", "1,200", "1,250", "12,345,600"}) +
            tablerow("9-May-05", {"N/A", "2", "1", "2", "3"}) + tablerow("2005/05/06", {"1", "2", "1", "2", "3"}) +
            "><a>NextRecords</a",
    };
    const foreignhistorypage page = historytablerows(lines, true);
    // All three rows come from the second element. The "<p>" line also holds a well-formed row,
    // which would make four if it were read.
    ASSERT_EQ(page.rows.size(), 3U);
    EXPECT_EQ(page.rows[0].date, dateSerial(2005, 5, 10));
    EXPECT_EQ(page.rows[0].values[0], 1234.5);
    EXPECT_EQ(page.rows[0].values[4], 12345600);
    EXPECT_FALSE(page.rows[1].complete());  // "N/A" is no number
    // A row with an unreadable value is still returned with its date, so callers have to test
    // complete() before using its values.
    EXPECT_EQ(page.rows[1].date, dateSerial(2005, 5, 9));
    EXPECT_FALSE(page.rows[2].date);  // rearranged at "-", a date without one reads as none
    EXPECT_FALSE(page.next);  // "NextRecords" is not longer than 12 characters
    // "Next 200 Records" has 16 characters and passes the length test that "NextRecords" with its
    // 11 fails.
    EXPECT_TRUE(historytablerows({"</form>x>Next 200 Records<"}, false).next);
    // Volumes are written in thousands: 12345600 becomes 12345.6, and the prices stay as they are.
    EXPECT_EQ(quoteline("9001", "1", "\"n\"", {1234.5, 1300, 1200, 1250, 12345600}), "9001,1,\"n\",1234.5,1300,1200,1250,12345.6");
    // A volume of 0 means no trade that day, so the four prices are written as 0 too, whatever the
    // page gave.
    EXPECT_EQ(quoteline("9001", "1", "\"n\"", {1, 2, 1, 2, 0}), "9001,1,\"n\",0,0,0,0,0");
}

// Gives each test its own folder, server and list of trading days. The settings are globals, so
// they are pointed at these before the test body runs.
class ChinaHistory : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::appfolder = home.path().string() + "/";
        settings::pagebody_maxbytes = 1 << 20;
        settings::worldhistorypage_host = server.host();
        // Trading days: the 10th, 11th, 12th (no row), 13th, 16th (no row) of May 2005.
        for (int day : {10, 11, 12, 13, 16}) {
            lists.chinadatelist.push_back(dateSerial(2005, 5, day));
        }
    }
    std::string path(const std::string& symbol, platform::DateTime first, int page) const
    {
        // The y parameter is a row offset and not a page number: page 1 asks for y=0, page 2 for
        // y=200 and page 100 for y=19800.
        return "/d?" + historyquery(first, platform::today(), symbol) + "&y=" + std::to_string((page - 1) * 200);
    }

    testing::TempFolder home;
    testing::LoopbackServer server;
    // Pins today to the day after the last trading day. The end date of every request comes from
    // it, so the registered paths match whatever day the tests run.
    platform::FixedClock clock{dateSerial(2005, 5, 17)};
    foreignlists lists;
};

TEST_F(ChinaHistory, RowsAreMergedOverTheTradingDaysAndAnIndexKeepsItsVolume)
{
    const platform::DateTime first = dateSerial(2005, 5, 10);
    // Newest first over two pages; a row before the first trading day and one of a day that
    // is no trading day are dropped.
    server.page(path("^HSI", first, 1), tablepage({tablerow("13-May-05", {"13", "14", "12", "13.5", "3,000"}),
                                                    tablerow("12-May-05", {"1", "2", "x", "1", "1"}),
                                                    tablerow("11-May-05", {"11", "12", "10", "11.5", "2,000"})},
                                                   true));
    // This page has no next link, which ends the paging after two pages.
    server.page(path("^HSI", first, 2), tablepage({tablerow("10-May-05", {"10", "11", "9", "10.5", "1,000"}),
                                                    tablerow("9-May-05", {"9", "9", "9", "9", "9"})},
                                                   false));
    // The 16th comes after the newest row: it gets no line.
    for (const auto& [code, industry] : {std::pair{"9001", "250"}, std::pair{"0005", "040"}}) {
        // Both codes read the same pages and differ only in the industry. The 12th has an "x"
        // among its values, so it repeats the prices of the 11th: with industry 250 the volume 2
        // is repeated as well, with 040 it becomes 0.
        const foreignoutcome outcome = chinacsvmake(lists, code, industry, "\"恆生指數\"", "^HSI");
        EXPECT_TRUE(outcome.failure.empty() && outcome.failedpages.empty()) << outcome.failure;
        EXPECT_EQ(read(home.path() / (std::string(code) + ".csv")),
                  std::string(code) + ",\"恆生指數\"\r\n年月日,始値,高値,安値,終値,出来高\r\n"
                                      "2005/05/10,10,11,9,10.5,1\r\n2005/05/11,11,12,10,11.5,2\r\n"
                                      "2005/05/12,11,12,10,11.5," +
                      (industry == std::string("250") ? "2" : "0") + "\r\n2005/05/13,13,14,12,13.5,3\r\n");
    }
    // Two codes times two pages: the second code fetches the pages again although the symbol is
    // the same.
    EXPECT_EQ(server.requests().size(), 4U);
    EXPECT_TRUE(fs::exists(home.path() / "chinahtml/chinacsv2.htm"));
}

TEST_F(ChinaHistory, PagingStopsAtTheHundredthPageAndAFailedPageIsAnEmptyPage)
{
    const platform::DateTime first = dateSerial(2005, 5, 10);
    // Each page offers a next link, so nothing but the page limit can end the loop. The 101st is
    // served to show that it is not asked for.
    for (int page = 1; page <= 101; ++page) {
        server.page(path("^SSEB", first, page), tablepage({tablerow("10-May-05", {"1", "2", "1", "2", "1,000"})}, true));
    }
    EXPECT_TRUE(chinacsvmake(lists, "900001", "250", "\"n\"", "^SSEB").failedpages.empty());
    EXPECT_EQ(server.requests().size(), 100U);
    EXPECT_EQ(server.requests().back(), path("^SSEB", first, 100));

    // The previous page's rows are not read again for a page that failed.
    server.failfirst(path("^SSEB", first, 2), 3);
    // Three failures use up the tries for page 2. The empty page that replaces it has no next
    // link, so page 3 is not requested.
    const foreignoutcome outcome = chinacsvmake(lists, "900001", "250", "\"n\"", "^SSEB");
    ASSERT_EQ(outcome.failedpages.size(), 1U);
    EXPECT_NE(outcome.failedpages[0].find(path("^SSEB", first, 2)), std::string::npos);
    // 100 requests of the first run, one for page 1 of the second and three tries for page 2.
    EXPECT_EQ(server.requests().size(), 100U + 1U + 3U);
    // The code becomes the file name, so one that would lead out of the folder is handed back in
    // refusednames.
    EXPECT_EQ(chinacsvmake(lists, "../x", "250", "\"n\"", "^SSEB").refusednames, std::vector<std::string>{"../x"});
}

TEST_F(ChinaHistory, TheDayRowOfTheLastTradingDayIsAppended)
{
    const platform::DateTime last = dateSerial(2005, 5, 16);
    // The request starts at the last trading day. The older row of the 13th shows that the row is
    // picked by its date.
    server.page(path("^HSI", last, 1), tablepage({tablerow("16-May-05", {"1,234.5", "1,300", "1,200", "1,250", "12,345,600"}),
                                                   tablerow("13-May-05", {"1", "2", "1", "2", "3"})},
                                                  false));
    server.page(path("^HSCE", last, 1), tablepage({tablerow("16-May-05", {"5", "6", "4", "5", "0"})}, false));
    std::vector<std::string> dayfile = {"20050516"};
    std::vector<std::string> failed;
    chinadayappend(lists, "9001", "1", "\"恆生指數\"", "^HSI", dayfile, failed);
    chinadayappend(lists, "9002", "1", "\"中國企業指數\"", "^HSCE", dayfile, failed);
    // No page is registered for this symbol, so the fetch fails.
    chinadayappend(lists, "9003", "1", "\"中資企業指數\"", "^HSCC", dayfile, failed);
    EXPECT_EQ(dayfile, (std::vector<std::string>{"20050516", "9001,1,\"恆生指數\",1234.5,1300,1200,1250,12345.6",
                                                 "9002,1,\"中國企業指數\",0,0,0,0,0"}));
    // A failed fetch adds an entry here and no line to the day file, whereas a page with volume 0
    // adds a line of zeros.
    EXPECT_EQ(failed.size(), 1U);
}

TEST(UsaHistory, CsvRowsAreRepairedAndMergedOverTheTradingDays)
{
    const std::vector<platform::DateTime> days = {dateSerial(2005, 5, 2), dateSerial(2005, 5, 3), dateSerial(2005, 5, 4),
                                                  dateSerial(2005, 5, 5), dateSerial(2005, 5, 6)};
    const std::vector<std::string> csv = {
        "Date,Open,High,Low,Close,Volume,Adj Close",
        "6-May-05,10,9,8,11,1500,11",         // repaired to low 8, high 11
        "5-May-05,1,2,1,x,1,1",               // a missing value: dropped
        "4-May-05,1.23456,2,1,2,1234567,2",   // rounded to four decimals
        "1-May-05,5,5,5,5,5,5",               // no trading day
    };
    // The rows arrive newest first and leave oldest first. The 2nd and 3rd get no line because no
    // earlier row exists to repeat; the 5th repeats the 4th with volume 0. 1234567 shares become
    // 1234.567.
    EXPECT_EQ(usahistorylines(days, csv),
              (std::vector<std::string>{"2005/05/04,1.2346,2,1,2,1234.567", "2005/05/05,1.2346,2,1,2,0",
                                        "2005/05/06,10,11,8,11,1.5"}));
}

class UsaHistoryRun : public testing::MainWindowRoad {
protected:
    std::string csvpath(const std::string& ticker) const
    {
        // The range runs from the first to the last date of the day file that the test writes, so
        // the two have to be changed together.
        return "/table.csv?" + historyquery(dateSerial(2005, 5, 2), dateSerial(2005, 5, 4), ticker) + "&y=0&g=d&ignore=.csv";
    }
    void run(const std::string& list)
    {
        start();
        settings::worldhistorypage_host = server.host();
        // The handler has to be in place before choose() opens the dialog, since it fills in the
        // list's path and presses the button from inside it.
        onnextmodal([&](QWidget& modal) {
            modal.findChild<QLineEdit*>(QStringLiteral("sysfiletext"))->setText(QString::fromStdString(list));
            modal.findChild<QPushButton*>(QStringLiteral("Command47"))->click();
        });
        choose("system_maintenance(2)");
    }

    testing::LoopbackServer server;
};

TEST_F(UsaHistoryRun, EveryTickerOfTheListGetsItsFileAndAnUnsafeTickerNone)
{
    fs::create_directories(home / "usahtml");
    testing::writeBytes(home / "usahtml/usagetday.txt", "2005/05/02\r\n2005/05/03\r\n2005/05/04\r\n");
    const std::string name18 = "\"ABCDEFGHIJKLMNOPQR\"";
    testing::writeBytes(home / "list.txt", "20050504\r\nIBM,1," + name18 + "\r\nXOM,1,\"EXXON\"\r\n../evil,1,\"X\"\r\n");
    server.page(csvpath("IBM"), "Date,Open\n3-May-05,10,11,9,10,2000,10\n" + std::string(10, '\n'));
    run((home / "list.txt").string());

    // The 18-letter name is cut to 16 letters inside its quotes. The 4th comes after the newest
    // row and is still filled, unlike the 16th in the China file.
    EXPECT_EQ(read(home / "usahtml/IBM.csv"), "IBM,\"ABCDEFGHIJKLMNOP\"\r\n年月日,始値,高値,安値,終値,出来高\r\n"
                                              "2005/05/03,10,11,9,10,2\r\n2005/05/04,10,11,9,10,0\r\n");
    // No page is served for XOM; the failed page counts as empty and leaves a file with headings
    // only.
    EXPECT_EQ(read(home / "usahtml/XOM.csv"), "XOM,\"EXXON\"\r\n年月日,始値,高値,安値,終値,出来高\r\n");
    // The date line at the head of the list is treated like a ticker, with an empty name.
    EXPECT_EQ(read(home / "usahtml/20050504.csv"), "20050504,\r\n年月日,始値,高値,安値,終値,出来高\r\n");
    EXPECT_FALSE(fs::exists(home / "evil.csv"));
    const std::vector<std::string> shown = messagetexts();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_TRUE(shown[0].starts_with("次のページを取得できなかったため、空のページとして読みました。"));
    EXPECT_EQ(shown[1], "次の名前はファイル名に使えない文字を含むため、ファイルを書きませんでした。\r\n../evil");
}

TEST_F(UsaHistoryRun, ADayListThatIsMissingOrHoldsNoDateWritesNothing)
{
    testing::writeBytes(home / "list.txt", "IBM,1,\"IBM\"\r\n");
    run((home / "list.txt").string());
    fs::create_directories(home / "usahtml");
    testing::writeBytes(home / "usahtml/usagetday.txt", "2005/05/02\r\nMay\r\n");
    // The steps of run() without its start(), because the window is already open from the first
    // attempt.
    onnextmodal([&](QWidget& modal) {
        modal.findChild<QLineEdit*>(QStringLiteral("sysfiletext"))->setText(QString::fromStdString((home / "list.txt").string()));
        modal.findChild<QPushButton*>(QStringLiteral("Command47"))->click();
    });
    choose("system_maintenance(2)");

    EXPECT_FALSE(fs::exists(home / "usahtml/IBM.csv"));
    // The day file is checked before anything is fetched, so neither attempt reaches the server.
    EXPECT_TRUE(server.requests().empty());
    const std::vector<std::string> shown = messagetexts();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_TRUE(shown[0].starts_with("取引日のファイルがないか、空です。")) << shown[0];
    EXPECT_NE(shown[1].find("2行目が日付ではありません。（May）"), std::string::npos) << shown[1];
}

}  // namespace
}  // namespace qarn::maintenance
