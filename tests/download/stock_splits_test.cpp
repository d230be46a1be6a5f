// The split download: the broker's two list pages served on loopback, the month's rows
// appended to 株式分割.txt, and the reload of the split list that keeps each split once.

#include <gtest/gtest.h>

#include "download/stock_splits.h"
#include "import_fixture.h"
#include "store/company_lists.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

constexpr const char* splitspath = "/Meigara/Kabusiki/Bunkatu/Kbu1.asp";
constexpr const char* reversepath = "/meigara/kabusiki/gensi/kge1.asp";

/// A row of a list page: the code, name, ratio and rights-date cells, a line each.
std::string row(const std::string& code, const std::string& name, const std::string& ratio, const std::string& date,
                const std::string& eol = "\r\n")
{
    // The weekday is the same whatever the date. Only the date before the bracket reaches the
    // split file.
    return "<td>" + code + "</td>" + eol + "<td>" + name + "</td>" + eol + "<td>" + ratio + "</td>" + eol + "<td>" +
           date + "（金）</td>" + eol;
}

// Four stocks with both list pages on one loopback server. The split file starts out empty, so a
// test can compare its whole content with the rows it expects.
class StockSplits : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(4).days(20);
        open();
        settings::brokerpage_host = server.host();
        writeBytes(folder / "株式分割.txt", "");
    }
    static std::string sjis(const std::string& text) { return platform::cp932FromUtf8(text); }
    std::string splits() const { return readBytes(folder / "株式分割.txt"); }

    LoopbackServer server;
};

TEST_F(StockSplits, RowsOfTheMonthAreAppendedFromBothPages)
{
    // A row is judged by the month of its date and not by the day: the call is made for 15 June,
    // yet the 27th here and the 5th on the other page both count. The ratio is new shares over
    // old, so "1：1.5" gives 1.5.
    server.page(splitspath, sjis("<table>\r\n" + row("1302", "二番", "1：1.5", "2024/06/27") +
                                 row("1303", "三番", "1：2", "2024/05/31") +      // the month before
                                 row("1304", "四番", "1：3", "2024/07/01") +      // the month after
                                 row("13045", "長い", "1：2", "2024/06/10") +     // five characters
                                 row("1305", "無日", "1：2", "2024/06/31") +      // no date
                                 row("1306", "零", "0：2", "2024/06/12") +        // old number 0
                                 row("1307", "文字", "1：x", "2024/06/12") +      // not a number
                                 "<td>1308</td>\r\n<td>途中</td>\r\n"));           // cut short
    // The same division gives values below 1 here: 10 to 1 is 0.1, 1,000 to 1 is 0.001, and 3 to 1
    // is written with 15 digits. 1301 is not in the stock master, but its row is appended all the
    // same.
    server.page(reversepath, sjis(row("1303", "三番", "10株→1株", "2024/06/05", "\n") +
                                  row("1304", "四番", "1,000株→1株", "2024/06/20", "\n") +
                                  row("1301", "一番", "3株→1株", "2024/06/21", "\n")));
    // The third try succeeds, so the page must not be listed among the failed ones.
    server.failfirst(reversepath, 2);

    ASSERT_TRUE(download::stocksplitdownload(1, platform::dateSerial(2024, 6, 15)));

    EXPECT_EQ(splits(), sjis("1302,二番,1.5,2024/06/27\r\n"
                             "1303,三番,0.1,2024/06/05\r\n"
                             "1304,四番,0.001,2024/06/20\r\n"
                             "1301,一番,0.333333333333333,2024/06/21\r\n"));
    EXPECT_TRUE(download::failedpages.empty());
    // The work file holds the reverse-split page as it came.
    EXPECT_EQ(readBytes(folder / "app/yahoo/meigarabunkatsu.txt"),
              sjis(row("1303", "三番", "10株→1株", "2024/06/05", "\n") +
                   row("1304", "四番", "1,000株→1株", "2024/06/20", "\n") +
                   row("1301", "一番", "3株→1株", "2024/06/21", "\n")));
}

TEST_F(StockSplits, TwoCallsOfOneMonthCountOnceAfterTheReload)
{
    // The first appended row has to begin on a line of its own, so the missing line end must be
    // added before it.
    writeBytes(folder / "株式分割.txt", sjis("1303,銘柄3,2,2024/01/10"));  // its last line unended
    server.page(splitspath, sjis(row("1302", "二番", "1：2", "2024/06/27")));
    server.page(reversepath, "");
    for (int call = 0; call < 2; ++call) {
        ASSERT_TRUE(download::stocksplitdownload(1, platform::dateSerial(2024, 6, 1 + call)));
    }
    // The download itself does not look for rows it already appended, so the second call repeats
    // 1302.
    EXPECT_EQ(splits(), sjis("1303,銘柄3,2,2024/01/10\r\n1302,二番,2,2024/06/27\r\n1302,二番,2,2024/06/27\r\n"));
    // Loading and saving the list drops the repeated split, sorts by code, puts the heading lines
    // in front and takes the names from the stock master: 二番 becomes 銘柄2.
    store::splitlistload();
    store::splitlistsave();
    EXPECT_EQ(splits(), sjis("T:株式分割銘柄,株式減資銘柄\r\nD:2100/01/01\r\n銘柄コード,銘柄名,分割倍率,権利付最終日\r\n"
                             "1302,銘柄2,2,2024/06/27\r\n1303,銘柄3,2,2024/01/10\r\n"));
}

TEST_F(StockSplits, LineLimitsAndTheFirstLineRule)
{
    struct limitcase {
        const char* name;
        std::string page;
        const char* expected;
    };
    std::string filler;
    // With 3997 lines of filler, the four lines of the row are numbers 3998 to 4001.
    for (int i = 0; i < 3997; ++i) {
        filler += "<p>\r\n";
    }
    std::string lfpage;
    for (int i = 0; i < 8; ++i) {
        lfpage += "<p>\n";
    }
    const limitcase cases[] = {
        // Lines 3998 to 4001: the row's date line lies past the 4000 examined.
        {"CR LF page past the limit", filler + row("1302", "二番", "1：2", "2024/06/03"), ""},
        {"CR LF page within the limit", filler.substr(5) + row("1302", "二番", "1：2", "2024/06/03"),
         "1302,二番,2,2024/06/03\r\n"},
        // More than ten LF-cut lines in the first text line: used as cut, the rest unread.
        {"first line of LF lines", lfpage + row("1302", "二番", "1：2", "2024/06/03", "\n") + "\r\n" +
                                       row("1303", "三番", "1：2", "2024/06/03"),
         "1302,二番,2,2024/06/03\r\n"},
    };
    for (const limitcase& c : cases) {
        // The cases share one fixture, so the file is emptied to keep the rows of one case out of
        // the next.
        writeBytes(folder / "株式分割.txt", "");
        server.page(splitspath, sjis(c.page));
        server.page(reversepath, "");
        ASSERT_TRUE(download::stocksplitdownload(3, platform::dateSerial(2024, 6, 1))) << c.name;
        EXPECT_EQ(splits(), sjis(c.expected)) << c.name;
    }
}

TEST_F(StockSplits, NothingIsFetchedForClientZeroAndAFailedPageAddsNothing)
{
    server.page(splitspath, sjis(row("1302", "二番", "1：2", "2024/06/27")));
    // Client 0 counts as success although no request is made.
    ASSERT_TRUE(download::stocksplitdownload(0, platform::dateSerial(2024, 6, 1)));
    EXPECT_TRUE(server.requests().empty());

    // Three failures use up all the tries for the splits page. The reverse-split page is still
    // read, and the call still returns success.
    server.failfirst(splitspath, 3);
    server.page(reversepath, sjis(row("1303", "三番", "2株→1株", "2024/06/05")));
    ASSERT_TRUE(download::stocksplitdownload(1, platform::dateSerial(2024, 6, 1)));
    EXPECT_EQ(splits(), sjis("1303,三番,0.5,2024/06/05\r\n"));
    EXPECT_EQ(failedaddresses(), std::vector<std::string>{server.host() + splitspath});
}

}  // namespace
}  // namespace qarn::testing
