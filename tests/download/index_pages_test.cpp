/*
 * Checks how index and exchange-rate pages become the files named by a code and Data.txt. A
 * loopback server plays the web sites: a test registers pages under the exact address the download
 * will ask for, runs the download, and compares the file byte for byte. Addresses without a page
 * fail, which exercises the retries, the list of failed pages and the rule that a file is kept
 * when nothing could be fetched. The exchange-rate tests also need the market index bars in
 * memory, because their rows are matched against those dates.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "download/download_tables.h"
#include "download/index_files.h"
#include "download/index_pages.h"
#include "import_fixture.h"
#include "platform/registry.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

// Data files hold CP932 while the literals here are UTF-8, so expected text is converted before
// the bytes are compared.
std::string cp(const std::string& utf8) { return platform::cp932FromUtf8(utf8); }

/// One day of a history page: the date cell (behind the row marker, or first on its own
/// line), then open, high, low, close, adjusted close and volume.
std::string historyrow(const std::string& date, const std::string& open, const std::string& high,
                       const std::string& low, const std::string& close, const std::string& volume,
                       bool marker = true)
{
    // With the marker, rows can be found even when the whole page is one line. Without it, the row
    // has to stand on a text line of its own.
    std::string row = marker ? "<tr class=\"BdT\"><td class=\"Py(10px) Ta(start) Pend(10px)\">" : "<td>";
    row += "<span>" + date + "</span></td>";
    // The close is written twice, for the close and the adjusted close, which makes the volume the
    // seventh cell counted from the date.
    for (const std::string& value : {open, high, low, close, close, volume}) {
        row += "<td class=\"Py(10px) Pstart(10px)\"><span>" + value + "</span></td>";
    }
    return row + "</tr>";
}

// Its date cell has the same class as that of a marked price row, but one wide cell follows
// instead of six values. Such a row must not produce a day.
std::string dividendrow(const std::string& date)
{
    return "<tr><td class=\"Py(10px) Ta(start) Pend(10px)\"><span>" + date +
           "</span></td><td colspan=\"6\"><strong>0.5</strong> Dividend</td></tr>";
}

class IndexPages : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // Both folder settings end in a slash, unlike folder.path() itself.
        settings::systemfolder = folder.path().string() + "/";
        settings::appfolder = (folder / "app").string() + "/";
        // Two host settings point at the same server, so only the path of a request tells the
        // pages apart.
        settings::ushistorypage_host = server.host();
        settings::historypage_host = server.host();
    }

    std::string datafile(const std::string& code) const { return readBytes(folder / (code + "Data.txt")); }

    /// Loaded market-index bars: the weekdays up to 2026/12/21 without 2026/12/16, 210 of them.
    void marketdays()
    {
        // Walks back from the newest day and inserts at the front, which leaves the dates in
        // ascending order.
        std::vector<platform::DateTime> days;
        for (platform::DateTime day = platform::dateSerial(2026, 12, 21); days.size() < 210; --day) {
            int weekday = platform::weekday(day);
            // Weekdays count from Sunday as 1 to Saturday as 7. Leaving out a Wednesday gives the
            // tests a weekday on which the exchange was closed.
            if (weekday != 1 && weekday != 7 && day != platform::dateSerial(2026, 12, 16)) {
                days.insert(days.begin(), day);
            }
        }
        store::dailybars.reset(days.size());
        for (std::size_t n = 0; n < days.size(); ++n) {
            // Bars count from 1, so days[0] goes to bar 1 and 2026/12/21 to bar 210. Bar 209 is
            // 12/18, 208 is 12/17 and 207 is 12/15. Only the dates are filled in.
            store::dailybars[static_cast<long long>(n + 1)].date = days[n];
        }
        store::newestdayindex = static_cast<int>(days.size());
    }

    LoopbackServer server;
};

TEST_F(IndexPages, HistoryRowsOnOneLongLineAreWrittenOldestFirstWithTheirCorrections)
{
    // Line feeds only: the page is one text line, cut into rows at the marker.
    std::string page = "<html><body><table>\n<tbody>" +
                       historyrow("Dec 18, 2026", "34,500.10", "34,600.00", "34,400.5", "34,550.25", "300,123,000") +
                       historyrow("Dec 17, 2026", "1", "2", "1", "2", "1000") +
                       historyrow("Dec 17, 2026", "21.00", "22.50", "20.00", "21.50", "500") +
                       historyrow("2026/12/16", "100", "90", "80", "85", "2,000") +  // high below open
                       historyrow("Dec 15, 2026", "100", "110", "95", "90", "3000") +  // low above close
                       dividendrow("Dec 15, 2026") + dividendrow("Dec 14, 2026") +
                       historyrow("Dec 14, 2026", "10", "11", "9", "10", "0") +  // no volume: zeros
                       historyrow("Dec 11, 2026", "10", "11", "9", "10", "-") +  // not a number: left out
                       historyrow("Dec 10, 2026", "0", "11", "9", "10", "4000") +  // a zero price: zeros
                       "</tbody></table>\n</body></html>\n";
    server.page("/quote/^DJI/history?p=^DJI", page);
    // The code is passed by reference and comes back without its blanks; the cleaned form also
    // names the file.
    std::string code = " 10 51";
    download::ushistorypagedownload(code, "\"ダウ指数\"", "^DJI", 2);
    EXPECT_EQ(code, "1051");
    // Volume is divided by 1000: 300,123,000 becomes 300123. On 12/16 the high of 90 is raised to
    // the open of 100, and on 12/15 the low of 95 is lowered to the close of 90. Of the two rows
    // for 12/17, the one further down the page wins. Zero volume or a zero price turns the whole
    // day into zeros, while the volume of - on 12/11 removes the day.
    EXPECT_EQ(datafile("1051"), cp("1051,\"ダウ指数\"\r\n"
                                   "年月日 , 始値, 高値, 安値, 終値, 出来高\r\n"
                                   "2026/12/10,0,0,0,0,0\r\n"
                                   "2026/12/14,0,0,0,0,0\r\n"
                                   "2026/12/15,100,110,90,90,3\r\n"
                                   "2026/12/16,100,100,80,85,2\r\n"
                                   "2026/12/17,21,22.5,20,21.5,0.5\r\n"
                                   "2026/12/18,34500.1,34600,34400.5,34550.25,300123\r\n"));
    // A direct call leaves the page on disk exactly as it was served. The test of usindexupdate()
    // below expects this file to be gone afterwards.
    EXPECT_EQ(readBytes(folder / "app" / "yahoo" / "usaday1.htm"), page);
    EXPECT_TRUE(download::failedpages.empty());
}

TEST_F(IndexPages, AShortPageIsReadLineByLineAndTheVolatilityIndexNeedsNoVolume)
{
    // A volume of - removed the day for code 1051 above, but for 1054 it is written as 0. The open
    // of abc still removes the second row.
    std::string page = "<html>\r\n" + historyrow("Dec 18, 2026", "17.50", "18", "16.25", "17", "-", false) + "\r\n" +
                       historyrow("Dec 17, 2026", "abc", "18", "16", "17", "-", false) + "\r\n</html>\r\n";
    server.page("/quote/^VIX/history?p=^VIX", page);
    std::string code = "1054";
    download::ushistorypagedownload(code, "\"ＶＩＸ指数\"", "^VIX", 1);
    EXPECT_EQ(datafile("1054"), cp("1054,\"ＶＩＸ指数\"\r\n"
                                   "年月日 , 始値, 高値, 安値, 終値, 出来高\r\n"
                                   "2026/12/18,17.5,18,16.25,17,0\r\n"));
}

TEST_F(IndexPages, UsIndexUpdateLoadsTheMarketIndexAndAFailedPageKeepsItsFile)
{
    builder.stocks(2).days(60);
    open();
    // One value fills all four prices, so each file shows which page it came from.
    auto onerow = [](const std::string& close) {
        return "<html>\r\n" + historyrow("2024/03/01", close, close, close, close, "1000", false) + "\r\n";
    };
    server.page("/quote/^DJI/history?p=^DJI", onerow("1"));
    server.page("/quote/^IXIC/history?p=^IXIC", onerow("2"));
    server.page("/quote/^GSPC/history?p=^GSPC", onerow("3"));
    // No page is registered for ^VIX, so this old content has to survive the update.
    writeBytes(folder / "1054Data.txt", "kept\r\n");
    download::usindexupdate(2);

    // The update leaves the market index loaded as the current stock, with its 60 days, whatever
    // was loaded before.
    EXPECT_EQ(store::currentstockcode, 1001);
    EXPECT_EQ(store::newestdayindex, 60);
    EXPECT_EQ(datafile("1052"), cp("1052,\"ナスダック\"\r\n年月日 , 始値, 高値, 安値, 終値, 出来高\r\n"
                                   "2024/03/01,2,2,2,2,1\r\n"));
    EXPECT_EQ(datafile("1053").substr(0, 6), "1053,\"");
    EXPECT_EQ(datafile("1054"), "kept\r\n");
    std::string vix = server.host() + "/quote/^VIX/history?p=^VIX";
    EXPECT_EQ(failedaddresses(), std::vector<std::string>{vix});
    std::vector<std::string> asked = server.requests();
    EXPECT_EQ(asked.size(), 6U);  // one each, three attempts at the missing page
    EXPECT_EQ(std::count(asked.begin(), asked.end(), "/quote/^VIX/history?p=^VIX"), 3);
    EXPECT_FALSE(std::filesystem::exists(folder / "app" / "yahoo" / "usaday1.htm"));

    download::usindexupdate(0);  // a window that cannot fetch: nothing asked, nothing written
    // This second download must not send a request either: the count stays at the 6 reached above.
    download::cmefuturesupdate(2);
    EXPECT_EQ(server.requests().size(), 6U);
    EXPECT_EQ(datafile("1054"), "kept\r\n");
}

TEST_F(IndexPages, TheUsIndexCommandUsesTheFirstStockSiteAndKeepsThatChoice)
{
    builder.stocks(2).days(20);
    open();
    // Sends the settings written by the command to the test's own folder. The empty folder at the
    // end undoes this for later tests.
    platform::setRegistryFolder(folder / "registry");
    // The whole table is saved and put back, since the replacement below holds a reference to a
    // local variable and must not outlive this test.
    const download::indicatorpages installed = download::indicatorfetchers;
    int fetches = 0;
    download::indicatorfetchers.usindexupdate = [&](int mode) { fetches += mode; };
    // Starts from site 2 so that the switch to 1 is visible, both in memory and in the registry
    // value.
    settings::StockWebSite = 2;

    download::usindexfetchimport();
    download::indicatorfetchers = installed;
    EXPECT_EQ(fetches, 2);
    EXPECT_EQ(settings::StockWebSite, 1);
    EXPECT_EQ(platform::registry().value("QARN", "Common", "StockWebSite"), "1");
    platform::setRegistryFolder({});
}

/// A price-table page as the quote service sends it (EUC-JP, line feeds): a row is a date
/// line followed by the open, high, low and close lines.
std::string pricetablepage(const std::vector<std::vector<std::string>>& rows)
{
    std::string page = "<html>\n<table>\n";
    for (const auto& row : rows) {
        page += "<tr><td>" + row[0] + "</td>\n";
        for (std::size_t k = 1; k < row.size(); ++k) {
            page += "<td><b>" + row[k] + "</b></td>\n";
        }
        // An extra cell after the close ends the row; its 0 is not a price and must not be read as
        // one.
        page += "<td><b>0</b></td></tr>\n";
    }
    // The whole page is converted at once, so Japanese dates such as 2026年12月18日 reach the reader
    // as EUC-JP bytes.
    return platform::eucJpFromUtf8(page + "</table>\n</html>\n");
}

TEST_F(IndexPages, PriceTableRowsAreLinedUpWithTheTradingDaysOfTheMarketIndex)
{
    marketdays();
    // The end date in the request is the current day, so the clock is fixed to match the 2026, 12
    // and 21 in the query below.
    platform::FixedClock today(platform::dateSerial(2026, 12, 21));
    // Bar 110 lies 100 bars before bar 210, which is two pages of 50 rows. The addresses below ask
    // for those pages with y=0 and y=50.
    platform::DateTime start = store::dailybars[110].date;
    platform::CalendarDate from = platform::calendarDate(start);
    char query[128];
    // The start date goes in as c, a and b for year, month and day, with leading zeros. The server
    // matches the address literally, so a different width would count as a missing page.
    std::snprintf(query, sizeof query, "/t?c=%04d&a=%02d&b=%02d&f=2026&d=12&e=21&g=d&s=", from.year, from.month,
                  from.day);
    std::string usd = std::string(query) + "usdjpy=x&y=";
    std::string eur = std::string(query) + "eurjpy=x&y=";
    std::string early = platform::formatDate(store::dailybars[5].date);  // a trading day before the last 201
    // Commas and both kinds of blank are removed from prices: 1 145.50 becomes 1145.50. The row
    // for 12/15 appears on the second page too, and that one replaces the 9s given here.
    server.page(usd + "0&z=", pricetablepage({{"2026年12月18日", "1,145.10", "1 145.50", "1　144.90", "145.20"},
                                             {"2026年12月16日", "1", "1", "1", "1"},  // the exchange was closed
                                             {"2026年12月15日", "9", "9", "9", "9"}}));
    server.page(usd + "50&z=", pricetablepage({{"2026年12月15日", "144.5", "145", "144", "144.8"},
                                              {"2026年12月14日", "143", "144", "142", "143.5"},
                                              {"2026年12月11日", "143", "---", "142", "143.5"},
                                              {early, "130", "131", "129", "130"}}));  // before the window
    server.page(eur + "0&z=", pricetablepage({{"2026/12/21", "160", "161", "159", "160.5"}}));
    writeBytes(folder / "1062Data.txt", "old\r\n");

    download::fxrateupdate(2);

    // The day 12/17 is on no page, so it repeats the prices of 12/15, the trading day before it.
    // The day 12/11 is dropped for its --- and is not filled, because no usable row precedes it in
    // the window. Nothing is added after the last row, 12/18. Prices keep their digits as text, so
    // 1145.10 keeps its final zero, and volume is 0.
    EXPECT_EQ(datafile("1061"), cp("1061,\"アメリカドル\"\r\n"
                                   "年月日,始値,高値,安値,終値,出来高\r\n"
                                   "2026/12/14,143,144,142,143.5,0\r\n"
                                   "2026/12/15,144.5,145,144,144.8,0\r\n"
                                   "2026/12/17,144.5,145,144,144.8,0\r\n"
                                   "2026/12/18,1145.10,1145.50,1144.90,145.20,0\r\n"));
    // The second page failed: the first page's rows alone.
    EXPECT_EQ(datafile("1062"), cp("1062,\"欧州ユーロ\"\r\n"
                                   "年月日,始値,高値,安値,終値,出来高\r\n"
                                   "2026/12/21,160,161,159,160.5,0\r\n"));
    // Three of the four pages arrive, so exactly one address is listed, although several attempts
    // may lie behind it.
    EXPECT_EQ(failedaddresses(), std::vector<std::string>{server.host() + eur + "50&z="});
    EXPECT_FALSE(std::filesystem::exists(folder / "app" / "yahoo" / "yahooday.txt"));
}

TEST_F(IndexPages, PriceTableWhoseEveryPageFailsKeepsItsFile)
{
    marketdays();
    writeBytes(folder / "1061Data.txt", "old\r\n");
    // Neither of the two pages is registered. Each is tried three times, which gives 6 requests
    // but only 2 entries in the failed list.
    download::pricetabledownload(1061, "\"アメリカドル\"", "usdjpy=x", store::dailybars[1].date, 2);
    EXPECT_EQ(datafile("1061"), "old\r\n");
    EXPECT_EQ(download::failedpages.size(), 2U);
    EXPECT_EQ(server.requests().size(), 6U);
}

}  // namespace
}  // namespace qarn::testing
