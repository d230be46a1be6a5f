/*
 * Serves small order tables from a loopback server and checks the lines that the download writes
 * to ForeignCapitalOrder.txt. A run asks for the page of the month before the newest daily bar,
 * then for the current page, and joins their rows in that order. The rows carry only a day, so
 * year and month come from store::dailybars, which each test sets up first. Pages that do not
 * arrive are collected in download::failedpages. The last test goes on to the import, which puts
 * the values into the stored day records.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "download/download_tables.h"
#include "download/foreign_orders.h"
#include "download/index_files.h"
#include "import_fixture.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

// The wanted month is appended as year and month, for example 202612.
const std::string pastpage = "/domestic_stocks/domestic_market/foreign_funding/foreign_funding_bn.asp?BN=";
const std::string currentpage = "/domestic_stocks/domestic_market/foreign_funding/foreign_funding.asp";

/// The lines of an order table: a heading row whose fourth piece is "日付", seven more
/// heading lines, then nine lines per day: the day, the balance, the sell orders, the buy
/// orders and five further cells.
std::vector<std::string> ordertable(const std::vector<std::array<std::string, 4>>& days)
{
    std::vector<std::string> lines = {"<tr><th class=\"h\"><span>日付</span></th>"};
    for (int n = 0; n < 7; ++n) {
        lines.push_back("<th>注文</th>");
    }
    for (const auto& day : days) {
        lines.push_back("<tr><td>" + day[0] + "</td>");
        for (int k = 1; k <= 3; ++k) {
            lines.push_back("<td><b>" + day[k] + "</b></td>");
        }
        for (int n = 0; n < 5; ++n) {
            lines.push_back("<td>-</td>");
        }
    }
    return lines;
}

// The line end is a parameter because the tests serve pages with both LF and CR LF; the finished
// text is converted to code page 932 in one go.
std::string pagebytes(const std::vector<std::string>& lines, const std::string& lineend)
{
    std::string page = "<html>" + lineend;
    for (const std::string& line : lines) {
        page += line + lineend;
    }
    return platform::cp932FromUtf8(page + "</html>" + lineend);
}

class ForeignOrders : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        settings::systemfolder = folder.path().string() + "/";
        settings::appfolder = (folder / "app").string() + "/";
        // All three hosts lead to the loopback server, so the indicator command never leaves the
        // machine, and a page not set up there counts as failed.
        settings::foreignorderpage_host = server.host();
        settings::ushistorypage_host = server.host();
        settings::historypage_host = server.host();
    }

    // Makes a table of a single bar, counted from 1, which is enough for the download to find its
    // month.
    void newestbar(platform::DateTime date)
    {
        store::dailybars.reset(1);
        store::dailybars[1].date = date;
        store::newestdayindex = 1;
    }

    std::string orderfile() const { return readBytes(folder / "ForeignCapitalOrder.txt"); }

    LoopbackServer server;
};

// The newest bar is in January 2027 while the clock already says February. The rows of the current
// page must be dated 2027/01 and the past page must be 202612; going by the clock would shift both
// by a month.
TEST_F(ForeignOrders, ThePreviousMonthThenTheCurrentPageDatedByTheNewestTradingMonth)
{
    newestbar(platform::dateSerial(2027, 1, 29));
    platform::FixedClock clock(platform::dateSerial(2027, 2, 1));  // the clock is a month on
    // Line feeds only; a row with a cell that is not a number is passed over.
    server.page(pastpage + "202612",
                pagebytes(ordertable({{"5", "10", "1,234", "12.5"}, {"6", "10", "--", "3"}, {"28", "1", "2", "3"}}),
                          "\n"));
    // Lines ended by CR LF, with a second heading row whose rows come twice.
    std::vector<std::string> current = ordertable({{"4", "0", "100", "200"}});
    std::vector<std::string> second = ordertable({{"29", "0", "0.25", "-7"}});
    current.insert(current.end(), second.begin(), second.end());
    server.page(currentpage, pagebytes(current, "\r\n"));
    // This older line is missing from the expected result: the file is replaced, not extended.
    writeBytes(folder / "ForeignCapitalOrder.txt", "2026/11/30,1,1\r\n");

    download::foreignorderdownload(2);

    EXPECT_EQ(orderfile(), "2026/12/05,1234,12.5\r\n"
                           "2026/12/28,2,3\r\n"
                           "2027/01/04,100,200\r\n"
                           "2027/01/29,0.25,-7\r\n"
                           "2027/01/29,0.25,-7\r\n");
    // The saved copy holds the current page, the last one fetched, byte for byte as it was served.
    EXPECT_EQ(readBytes(folder / "app" / "yahoo" / "gurikai.txt"), pagebytes(current, "\r\n"));
    EXPECT_TRUE(download::failedpages.empty());
}

// January has to step back into December of the year before, and 31 March has to give February
// although that month has no 31st day.
TEST_F(ForeignOrders, ThePastMonthAskedForFollowsTheNewestBar)
{
    struct Case {
        platform::DateTime newest;
        const char* past;
    };
    for (Case c : {Case{platform::dateSerial(2027, 1, 4), "202612"}, Case{platform::dateSerial(2027, 3, 31), "202702"},
                   Case{platform::dateSerial(2027, 12, 1), "202711"}}) {
        newestbar(c.newest);
        server.page(pastpage + c.past, pagebytes({"<p>休場</p>"}, "\r\n"));  // no heading: no rows
        server.page(currentpage, pagebytes({}, "\n"));
        download::foreignorderdownload(3);
        // The past page is the last request but one, as the current page is fetched after it.
        EXPECT_EQ(server.requests()[server.requests().size() - 2], pastpage + c.past);
        EXPECT_EQ(orderfile(), "");
    }
    EXPECT_TRUE(download::failedpages.empty());
}

TEST_F(ForeignOrders, AFailedPageIsReportedAndWhenBothFailTheFileStays)
{
    newestbar(platform::dateSerial(2027, 3, 31));
    writeBytes(folder / "ForeignCapitalOrder.txt", "2027/02/26,1,1\r\n");
    download::foreignorderdownload(0);  // no window fetches
    EXPECT_TRUE(server.requests().empty());

    download::foreignorderdownload(2);
    EXPECT_EQ(orderfile(), "2027/02/26,1,1\r\n");
    // Six requests for two pages show that a page that fails is asked for again before it is
    // reported.
    EXPECT_EQ(server.requests().size(), 6U);
    EXPECT_EQ(failedaddresses(),
              (std::vector<std::string>{server.host() + pastpage + "202702", server.host() + currentpage}));

    // With one page available the file is rewritten from that page alone, so the old February line
    // goes even though the February page failed again.
    server.page(currentpage, pagebytes(ordertable({{"31", "0", "5", "6"}}), "\r\n"));
    download::failedpages.clear();
    download::foreignorderdownload(2);
    EXPECT_EQ(orderfile(), "2027/03/31,5,6\r\n");
    EXPECT_EQ(failedaddresses(), std::vector<std::string>{server.host() + pastpage + "202702"});
}

// The window's command fetches every indicator page, imports what came and names the pages
// that did not come in one warning.
TEST_F(ForeignOrders, TheForeignIndicatorCommandFetchesThenImports)
{
    open();
    std::string before = readBytes(folder / "qarn002.dat");
    platform::DateTime d119 = builder.date(119);
    platform::DateTime d120 = builder.date(120);
    platform::CalendarDate month = platform::calendarDate(d120);
    // The current page gives its rows one common month, so the two days used below have to lie in
    // the same one.
    ASSERT_EQ(platform::calendarDate(d119).month, month.month);
    server.page(currentpage, pagebytes(ordertable({{std::to_string(platform::calendarDate(d119).day), "0", "100", "200"},
                                                   {std::to_string(month.day), "0", "300.5", "400"}}),
                                       "\r\n"));
    writeBytes(folder / "1051Data.txt", "kept\r\n");
    // A leftover from an earlier run; the warning has to begin with this run's first page instead,
    // and the list must be empty at the end.
    download::failedpages.push_back("/earlier：not this run's");

    download::foreignindicatorsfetchimport();

    std::string expected = before;
    // Day 119 is the 19th record of this file at 20 bytes each, so it begins at byte 360 and its
    // two floats lie at 372 and 376. Day 120 follows 20 bytes later; all other bytes must stay as
    // they were.
    patch(expected, 18 * 20 + 12, RecordBytes().f32(100).f32(200).str());
    patch(expected, 19 * 20 + 12, RecordBytes().f32(300.5F).f32(400).str());
    EXPECT_EQ(readBytes(folder / "qarn002.dat"), expected);
    // A file whose page failed keeps its old content, and one that did not exist is not created
    // empty.
    EXPECT_EQ(readBytes(folder / "1051Data.txt"), "kept\r\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "1061Data.txt"));
    ASSERT_EQ(notes.shown().size(), 1U);
    const std::string& warning = notes.shown()[0].text;
    // Searching backwards from position 0 can only match at the very start, so this checks how the
    // warning begins.
    EXPECT_EQ(warning.rfind("次のページを取得できませんでした。\r\n" + server.host() + "/quote/^DJI/history?p=^DJI：", 0),
              0U);
    EXPECT_EQ(std::count(warning.begin(), warning.end(), '\n'), 9);  // 4 history, 4 table pages, the past month
    EXPECT_TRUE(download::failedpages.empty());
}

}  // namespace
}  // namespace qarn::testing
