/*
 * Serves made-up price and margin pages from a loopback server to the history downloader and
 * compares the work files it leaves, byte for byte. A prepare call reads the reference stock's
 * pages, settles which days and weeks are new and starts one K file a day and one S file a week
 * with its date line. The fetch calls then append one stock at a time, and the finish call turns
 * the S files into X and Z files and clears the work folder. The lists of new days and weeks are
 * shared through the download namespace, so prepare has to succeed before a fetch means anything.
 * The store, the clock and the page addresses must agree on 2024/02/09.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "download/web_history.h"
#include "import_fixture.h"
#include "store/daily_loader.h"
#include "store/stock_lookup.h"
#include "support/history_page_fixture.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

/// The second source's price page: one cell a row after its first ">", the close first.
std::string secondpricepage(const std::vector<pageday>& days)
{
    std::string page = "<html>\r\n<th>日付</th>\n";
    for (const pageday& d : days) {
        // The prices go out in a different order from the one the tests list them in, so a reader
        // that took the cells straight down would put the close where the open belongs. The
        // expected K lines keep the order of the test's own lists.
        page += "<tr>\n<td>" + d.date + "</td>\n<td>" + d.close + "</td>\n<td>" + d.open + "</td>\n<td>" + d.high +
                "</td>\n<td>" + d.low + "</td>\n<td>" + d.volume + "</td>\n</tr>\n";
    }
    return eucjp(page + "</html>\r\n");
}

std::string secondmarginpage(const std::vector<pageweek>& weeks)
{
    std::string page = "<table>\r\n";
    for (const pageweek& w : weeks) {
        page += "<tr>\n<td>" + w.date + "</td>\n<td>" + w.first + "</td>\n<td>" + w.second + "</td>\n";
    }
    return eucjp(page + "</table>\r\n");
}

/// The store holds 20 days, 2024/01/04 to 2024/01/31; stock 3 is the reference stock 6501;
/// today is 2024/02/09. Its days 2/1, 2/2 and 2/5 are the new trading days of the pages.
class HistoryDownload : public ImportTest {
protected:
    // The order matters: the base SetUp resets the settings, so the hosts are set after it, and
    // the builder needs its figures before open() builds the store. open() also creates the clock,
    // on the day after the newest stored day (2024/02/01), so moving it to 2024/02/09 has to come
    // last.
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(3).stockcode(3, 6501).days(20).marginweeks(2);
        open();
        clock->set(platform::dateSerial(2024, 2, 9));
        store::marginvalid = -1;
        settings::historypage_host = server.host() + "/";  // a final "/" is dropped
        settings::historypage2_host = server.host();
        settings::indexquotepage_host = server.host();
        settings::rankingpage_host = server.host();
    }

    // Builds the exact address the downloader must ask for, since a page is found by its whole
    // path. Each page covers 50 rows, so page 1 ends in y=50. With fromtoday the start is
    // 1983/02/09, today's month and day in the first year, instead of 1983/01/01; the reference
    // stock's pages are asked for that way.
    static std::string first(const std::string& path, const std::string& symbol, int page, bool fromtoday = false)
    {
        return path + "?c=1983&a=" + (fromtoday ? "02" : "01") + "&b=" + (fromtoday ? "09" : "01") +
               "&f=2024&d=02&e=09&g=d&s=" + symbol + "&y=" + std::to_string(page * 50) + "&z=";
    }
    // The same span, 1983/01/01 to 2024/02/09, in the second source's parameters; st counts rows
    // as y does, so page 1 is st=50.
    static std::string second(const std::string& path, const std::string& symbol, int page)
    {
        return path + "?qt=" + symbol + "&sy=1983&sm=01&sd=01&ey=2024&em=02&ed=09&k=d&st=" + std::to_string(page * 50);
    }

    /// The reference stock's pages of the first source: three new days, two new weeks.
    void firstreferencepages()
    {
        // The row of 2024/1/31 is the store's newest day and marks where the new days end. Without
        // it the first page would not reach a stored day.
        server.page(first("/t", "6501", 0, true),
                    firstpricepage({{"2024/2/5", "1", "2", "1", "2", "100"},
                                    {"2024/2/2", "1", "2", "1", "2", "100"},
                                    {"2024/2/1", "1", "2", "1", "2", "100"},
                                    {"2024/1/31", "1", "2", "1", "2", "100"}}));
        // 2024/1/19 lies before the cutoff of 2024/01/22, so two of the three weeks are new.
        server.page(first("/bt", "6501", 0, true),
                    firstmarginpage({{"2024/2/2", "1", "1"}, {"2024/1/26", "1", "1"}, {"2024/1/19", "1", "1"}}));
    }

    std::string work(const std::string& name) const { return readBytes(folder / "app" / "yahoo" / name); }
    bool workexists(const std::string& name) const { return std::filesystem::exists(folder / "app" / "yahoo" / name); }
    std::string credit(const std::string& name) const { return readBytes(folder / "app" / "credit" / "data" / name); }
    static std::string cp932(const std::string& text) { return platform::cp932FromUtf8(text); }

    LoopbackServer server;
};

// Follows three codes through the first source: the index 1001, the stock 1302 and the futures
// code 1005. Each is asked for under its page symbol, 998407 for 1001 and 5040469 for 1005, but
// written under its own code.
TEST_F(HistoryDownload, FirstSourcePagesBuildTheDayAndMarginFilesOfTheMissingDays)
{
    firstreferencepages();
    ASSERT_TRUE(download::historydaysprepare().ok);
    using platform::dateSerial;
    // The list counts from 1 with the newest day first, so with a size of 3 the valid places are
    // [1] to [3].
    ASSERT_EQ(download::newtradingdays.size(), 3U);
    EXPECT_EQ(download::newtradingdays[1], dateSerial(2024, 2, 5));
    EXPECT_EQ(download::newtradingdays[3], dateSerial(2024, 2, 1));
    // The reference stock's newest week with balances of its own is week 2 (2024/01/08);
    // weeks after the first day of the week after the next one (2024/01/22) are new.
    EXPECT_EQ(download::marginreferenceday, 13);
    // Newest first and counted from 1, like the days: [1] is 2024/02/02 and [2] is 2024/01/26.
    ASSERT_EQ(download::newmarginweeks.size(), 2U);
    EXPECT_EQ(download::newmarginweeks[2], dateSerial(2024, 1, 26));
    // Prepare leaves the reference stock as the current one, so code that runs after it must
    // select its own stock.
    EXPECT_EQ(store::currentstockcode, 6501);

    // Index volumes: the figure nine rows below the date, times 10; 2/2 has none.
    std::string quote = "<table>\n";
    for (const char* date : {"2024/02/05", "2024/02/01"}) {
        quote += std::string("<tr><td>") + date + "</td>\n";
        for (int filler = 1; filler <= 8; ++filler) {
            quote += "<td>x</td>\n";
        }
        // date[9] is the last digit of the date, so 2024/02/05 gets 1,234,567 and 2024/02/01 gets
        // 98,765. Times 10 they become the 12345670 and 987650 of the K lines, in place of the "-"
        // on the index's price page.
        quote += std::string("<td><small>") + (date[9] == '5' ? "1,234,567" : "98,765") + "</small></td>\n";
    }
    server.page("/cgi-bin/quote/q?c=1001&r=3m&h=2m", quote);
    ASSERT_TRUE(download::indexvolumesfetch().ok);
    // Three failures use up the tries for one page. The K lines below still carry the volumes of
    // the first call, so a failed fetch must not clear them.
    server.failfirst("/cgi-bin/quote/q?c=1001&r=3m&h=2m", 3);
    EXPECT_FALSE(download::indexvolumesfetch().ok);  // the volumes found stay

    server.page(first("/t", "998407", 0), firstpricepage({{"2024/2/5", "36,000.5", "36,100", "35,900", "36,050", "-"},
                                                          {"2024/2/2", "35,000", "35,100", "34,900", "35,050", "-"},
                                                          {"2024/2/1", "34,000", "34,100", "33,900", "34,050", "-"},
                                                          {"2024/1/31", "1", "1", "1", "1", "-"}}));
    // Volumes are written in thousands: 1,500 becomes 1.5 and 12,345,000 becomes 12345. A "-" for
    // one price turns the whole row of 2024/2/2 into zeros, its volume of 2,000 included, while
    // the blank before 980 is dropped.
    server.page(first("/t", "1302", 0),
                firstpricepage({{"2024/2/5", "1,000", "1,020", "990", "1,010", "1,500", true},
                                {"2024/2/2", "-", "1,020", "990", "1,010", "2,000"},
                                {"2024/2/1", " 980", "1,000", "970", "995", "12,345,000"},
                                {"2024/1/31", "1", "1", "1", "1", "1"}}));
    // Balances are in thousands too, so 12,000 and 3,500 become 12 and 3.5. The "-" of 2024/1/26
    // leaves the stock out of that week altogether, and S20240126.txt keeps just its date line.
    server.page(first("/bt", "1302", 0), firstmarginpage({{"2024/2/2", "12,000", "3,500"},
                                                          {"2024/1/26", "-", "3,000"},
                                                          {"2024/1/19", "1", "1"}}));
    // A futures code's volume is always "0".
    server.page(first("/t", "5040469", 0), firstpricepage({{"2024/2/5", "36,000", "36,100", "35,900", "36,050", "900"},
                                                           {"2024/1/31", "1", "1", "1", "1", "1"}}));
    EXPECT_TRUE(download::pricehistoryfetch(1001, 9, "\"日経平均\"", 0).ok);
    EXPECT_TRUE(download::pricehistoryfetch(1302, 1, "\"銘柄2\"", 0).ok);
    // The last argument, -1, suppresses zero lines for days the page lacks. 1005 has a row for
    // 2024/2/5 alone, so it is missing from the K files of 2/2 and 2/1, where an argument of 0
    // would have added zeros.
    EXPECT_TRUE(download::pricehistoryfetch(1005, 9, "\"先物\"", -1).ok);
    EXPECT_TRUE(download::marginhistoryfetch(1302, "\"銘柄2\"").ok);

    // Lines stand in the order of the fetch calls, since each call appends to the day's file.
    EXPECT_EQ(work("K20240205.txt"), cp932("20240205\r\n1001,9,\"日経平均\",36000.5,36100,35900,36050,12345670\r\n"
                                           "1302,1,\"銘柄2\",1000,1020,990,1010,1.5\r\n"
                                           "1005,9,\"先物\",36000,36100,35900,36050,0\r\n"));
    EXPECT_EQ(work("K20240202.txt"), cp932("20240202\r\n1001,9,\"日経平均\",35000,35100,34900,35050,0\r\n"
                                           "1302,1,\"銘柄2\",0,0,0,0,0\r\n"));
    EXPECT_EQ(work("K20240201.txt"), cp932("20240201\r\n1001,9,\"日経平均\",34000,34100,33900,34050,987650\r\n"
                                           "1302,1,\"銘柄2\",980,1000,970,995,12345\r\n"));
    EXPECT_EQ(work("S20240202.txt"), cp932("20240202\r\n1302,\"銘柄2\",12,3.5\r\n"));
    EXPECT_EQ(work("S20240126.txt"), "20240126\r\n");
    // 2024/01/31 is on every price page here but already stored, so it gets no work file.
    EXPECT_FALSE(workexists("K20240131.txt"));
}

// The same store read through the second source, whose pages differ in address, encoding and cell
// order but must end in the same kinds of K and S lines.
TEST_F(HistoryDownload, SecondSourcePagesReadTheirOwnColumnOrderAndCells)
{
    // 2024/2/1 is left out of the reference stock's page, so it is not a trading day for this
    // download and just two days are new.
    server.page(second("/MnStock/mn_slast.html", "6501", 0),
                secondpricepage({{"2024/2/5", "1", "2", "1", "2", "100"},
                                 {"2024/2/2", "1", "2", "1", "2", "100"},
                                 {"2024/1/31", "1", "2", "1", "2", "100"}}));
    server.page(second("/MnStock/mn_smargin.html", "6501", 0),
                secondmarginpage({{"2024/2/2", "1", "1"}, {"2024/1/29", "1", "1"}}));
    ASSERT_TRUE(download::historydaysprepare2().ok);
    ASSERT_EQ(download::newtradingdays.size(), 2U);
    // Two weeks after the last week with balances of its own: 2024/01/29, day 18.
    EXPECT_EQ(download::marginreferenceday, 18);
    // 2024/1/29 is the cutoff day itself and does not count as after it, which leaves 2024/2/2.
    ASSERT_EQ(download::newmarginweeks.size(), 1U);

    // 1001's row of 2/2 has no ">" in its volume row, so it is not used; 1302's page begins
    // with a date row without ">" (passed over), and its 2/2 row ends the page without a
    // volume. 1302's second page adds nothing, which ends its walk.
    std::string index = secondpricepage({{"2024/2/5", "36,000", "36,100", "35,900", "36,050", "0"}}) +
                        eucjp("<td>2024/2/2</td>\n<td>1</td>\n<td>1</td>\n<td>1</td>\n<td>1</td>\nno volume\n"
                              "<td>2024/1/31</td>\n<td>1</td>\n<td>1</td>\n<td>1</td>\n<td>1</td>\n<td>1</td>\n");
    server.page(second("/MnStock/mn_slast.html", "100000018", 0), index);
    // No row reaches 2024/1/31, so the walk goes on to the page at st=50, which therefore has to
    // be served as well.
    server.page(second("/MnStock/mn_slast.html", "1302", 0),
                "2024/2/5\n" + secondpricepage({{"2024/2/5", "1,000", "1,020", "990", "1,010", "1,500"}}) +
                    "<td>2024/2/2</td>\n<td>1</td>\n<td>1</td>\n<td>1</td>\n<td>1</td>\n");
    server.page(second("/MnStock/mn_slast.html", "1302", 1), "<html></html>\r\n");
    // 8,000 and 900 become 8 and 0.9. The row of 2024/2/9 has a single balance and no second cell,
    // and it adds no line.
    server.page(second("/MnStock/mn_smargin.html", "1302", 0),
                secondmarginpage({{"2024/2/2", "8,000", "900"}}) + "<td>2024/2/9</td>\n<td>1</td>\n");
    server.page(second("/MnStock/mn_smargin.html", "1302", 1), "");
    EXPECT_TRUE(download::pricehistoryfetch2(1001, 9, "\"日経平均\"", 0).ok);
    EXPECT_TRUE(download::pricehistoryfetch2(1302, 1, "\"銘柄2\"", 0).ok);
    EXPECT_TRUE(download::marginhistoryfetch2(1302, "\"銘柄2\"").ok);

    EXPECT_EQ(work("K20240205.txt"), cp932("20240205\r\n1001,9,\"日経平均\",36000,36100,35900,36050,0\r\n"
                                           "1302,1,\"銘柄2\",1000,1020,990,1010,1.5\r\n"));
    EXPECT_EQ(work("K20240202.txt"), cp932("20240202\r\n1001,9,\"日経平均\",0,0,0,0,0\r\n"
                                           "1302,1,\"銘柄2\",0,0,0,0,0\r\n"));
    EXPECT_EQ(work("S20240202.txt"), cp932("20240202\r\n1302,\"銘柄2\",8,0.9\r\n"));
}

// Guards against a site that answers a request past the end with its first page again; trusting
// such a page would append every row twice.
TEST_F(HistoryDownload, ASecondPageThatRepeatsTheFirstEndsTheWalkWithoutWritingTwice)
{
    firstreferencepages();
    ASSERT_TRUE(download::historydaysprepare().ok);
    // Both rows are new days, so the page gives no sign that the stored days were reached and a
    // second one is requested.
    std::string page = firstpricepage({{"2024/2/5", "10", "12", "9", "11", "1000"}, {"2024/2/2", "10", "12", "9", "11", "2000"}});
    server.page(first("/t", "1302", 0), page);
    server.page(first("/t", "1302", 1), page);
    ASSERT_TRUE(download::pricehistoryfetch(1302, 1, "\"b\"", 0).ok);
    EXPECT_EQ(work("K20240205.txt"), "20240205\r\n1302,1,\"b\",10,12,9,11,1\r\n");
    EXPECT_EQ(work("K20240202.txt"), "20240202\r\n1302,1,\"b\",10,12,9,11,2\r\n");
    EXPECT_EQ(work("K20240201.txt"), "20240201\r\n1302,1,\"b\",0,0,0,0,0\r\n");
    std::vector<std::string> asked = server.requests();
    // The last request is the one with y=50, so the repeated page ended the walk before y=100 was
    // asked for.
    EXPECT_EQ(asked.back(), first("/t", "1302", 1));
}

TEST_F(HistoryDownload, AStockWithoutNewDaysGetsZeroLinesUnlessFlaggedOrDeleted)
{
    firstreferencepages();
    ASSERT_TRUE(download::historydaysprepare().ok);
    // The single row is a day the store already holds, so none of the three stocks has anything
    // new.
    server.page(first("/t", "1302", 0), firstpricepage({{"2024/1/31", "10", "12", "9", "11", "1000"}}));
    server.page(first("/t", "1303", 0), firstpricepage({{"2024/1/31", "10", "12", "9", "11", "1000"}}));
    server.page(first("/t", "1305", 0), firstpricepage({{"2024/1/31", "10", "12", "9", "11", "1000"}}));
    // The entry and the count are both set by hand here, in place of loading the list.
    store::deletedlist.push_back({1305, "消えた", 0, -1});
    store::deletedcount = 1;
    EXPECT_TRUE(download::pricehistoryfetch(1302, 1, "\"a\"", 0).ok);
    EXPECT_TRUE(download::pricehistoryfetch(1303, 1, "\"b\"", -1).ok);
    EXPECT_TRUE(download::pricehistoryfetch(1305, 1, "\"c\"", 0).ok);
    // Only 1302 has lines: 1303 was fetched with -1 and 1305 is on the deleted list. All three
    // fetches still report success.
    for (const char* day : {"20240205", "20240202", "20240201"}) {
        EXPECT_EQ(work(std::string("K") + day + ".txt"), std::string(day) + "\r\n1302,1,\"a\",0,0,0,0,0\r\n");
    }
}

TEST_F(HistoryDownload, APageThatFailsThreeTimesFailsTheDownloadAndWritesNothing)
{
    firstreferencepages();
    // The price page is answered and the margin page is not, so this checks that prepare is all or
    // nothing: the days already read must not stay in newtradingdays, nor leave K files behind.
    server.failfirst(first("/bt", "6501", 0, true), 3);
    download::historyoutcome prepared = download::historydaysprepare();
    EXPECT_FALSE(prepared.ok);
    EXPECT_NE(prepared.failure.find("/bt?"), std::string::npos);
    EXPECT_EQ(download::newtradingdays.size(), 0U);
    EXPECT_FALSE(workexists("K20240205.txt"));

    server.failfirst(first("/bt", "6501", 0, true), 2);  // the third request is answered
    ASSERT_TRUE(download::historydaysprepare().ok);
    server.page(first("/t", "1302", 0), firstpricepage({{"2024/2/5", "10", "12", "9", "11", "1000"},
                                                        {"2024/2/2", "10", "12", "9", "11", "1000"}}));
    // The first page holds two good rows but no stored day, so the walk needs the second page.
    // When that fails, the rows already read must not reach the files, or a repeated download
    // would add them again.
    server.failfirst(first("/t", "1302", 1), 3);
    EXPECT_FALSE(download::pricehistoryfetch(1302, 1, "\"a\"", 0).ok);
    // Commas part the fields of a K line, so a name containing one would shift the prices after
    // it.
    EXPECT_FALSE(download::pricehistoryfetch(1302, 1, "名前,カンマ", 0).ok);
    for (const char* day : {"20240205", "20240202", "20240201"}) {
        EXPECT_EQ(work(std::string("K") + day + ".txt"), std::string(day) + "\r\n");
    }
}

TEST_F(HistoryDownload, FinishingMovesTheMarginFilesAndWritesTheZFileForX)
{
    firstreferencepages();
    ASSERT_TRUE(download::historydaysprepare().ok);
    // The imports have stored the three new days and left the market index loaded.
    builder.days(23);
    // Uses the builder directly and not the fixture's open(), which would set the clock to the day
    // after the newest day. The 20 stored days plus 2/1, 2/2 and 2/5 make 23.
    builder.build();
    builder.open();
    store::dailypriceloadbare(store::currentstockselect(1001), platform::today());
    // The 13030 and abcd lines must survive in the X file, a plain copy, but be left out of the Z
    // file, which takes the 1302 line.
    std::string balances = cp932("20240126\r\n1302,\"銘柄2\",12,3.5\r\n13030,\"x\",1,1\r\nabcd,\"x\",1,1\r\n");
    writeBytes(folder / "app" / "yahoo" / "S20240126.txt", balances);
    download::historyoutcome finished = download::historyfilesfinish("X", true);
    EXPECT_TRUE(finished.ok) << finished.failure;
    EXPECT_EQ(store::newestdayindex, 23);
    EXPECT_FALSE(workexists("K20240205.txt"));
    EXPECT_FALSE(workexists("S20240202.txt"));
    EXPECT_EQ(credit("X20240202.txt"), "20240202\r\n");
    EXPECT_EQ(credit("X20240126.txt"), balances);
    // Two trading days after 2024/01/26, and the newest day for 2024/02/02's week.
    EXPECT_EQ(credit("Z20240130.txt"), cp932("20240130\r\n1302,\"銘柄2\",12,3.5\r\n"));
    // 2024/01/26 is day 17, so its Z file is dated day 19, 2024/01/30. 2024/02/02 is day 22, and
    // day 24 does not exist yet, so day 23, 2024/02/05, is used.
    EXPECT_EQ(credit("Z20240205.txt"), "20240205\r\n");
}

// With false as the second argument the S files are dropped and no X or Z file is made. An X file
// from an earlier run and a saved page in the work folder go as well.
TEST_F(HistoryDownload, FinishingWithoutKeepingDeletesTheMarginFiles)
{
    firstreferencepages();
    ASSERT_TRUE(download::historydaysprepare().ok);
    std::filesystem::create_directories(folder / "app" / "credit" / "data");
    writeBytes(folder / "app" / "credit" / "data" / "X20240202.txt", "old");
    writeBytes(folder / "app" / "yahoo" / "yahooday.txt", "page");
    EXPECT_TRUE(download::historyfilesfinish("X", false).ok);
    EXPECT_FALSE(workexists("S20240202.txt"));
    EXPECT_FALSE(workexists("S20240126.txt"));
    EXPECT_FALSE(workexists("yahooday.txt"));
    EXPECT_TRUE(std::filesystem::is_empty(folder / "app" / "credit" / "data"));
}

TEST_F(HistoryDownload, TheRankingDateComesFromTheFetchedPage)
{
    // A value no page gives, so the failed fetch can be seen to leave the date as it was.
    download::rankingdate = "19990101";
    EXPECT_FALSE(download::rankingdatefetch().ok);
    EXPECT_EQ(download::rankingdate, "19990101");
    // Mixes bytes of no single encoding around the date. The date has to be found all the same,
    // and yahoodate.htm must hold the page unconverted; 2024/02/08 also differs from the clock's
    // 2024/02/09.
    server.page("/ranking/", "<html>\xff\xfe\r\n2024/02/08 \xa4\xb3 更新\r\n");
    ASSERT_TRUE(download::rankingdatefetch().ok);
    EXPECT_EQ(download::rankingdate, "20240208");
    EXPECT_EQ(work("yahoodate.htm"), "<html>\xff\xfe\r\n2024/02/08 \xa4\xb3 更新\r\n");
}

}  // namespace
}  // namespace qarn::testing
