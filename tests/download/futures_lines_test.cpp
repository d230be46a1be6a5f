/*
 * Checks the single lines appended to yahoo/YahooHtm.txt for futures, foreign pseudo stocks and
 * single quote pages. The tests start that file with its date line, place an input file or a
 * downloaded page beside it, call one function and compare the text that was added. Whether a line
 * is written depends on the input and, for futures, on download::quotedate; the single quote pages
 * also use the download list and, for 1001, the market volume totals. These are globals, so they
 * have to be set before the call.
 */
#include <gtest/gtest.h>

#include "download/futures_lines.h"
#include "download/market_pages.h"
#include "download/single_quote_page.h"
#include "quote_batch_fixture.h"

namespace qarn::testing {
namespace {

/// The lines the run adds to its price file besides the batches: the futures day bars,
/// the foreign zero lines and the second source's single quote pages.
class ExtraLines : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        settings::appfolder = folder.path().string() + "/";
        settings::systemfolder = folder.path().string() + "/";
        std::filesystem::create_directories(folder / "yahoo");
        // The date line is eight digits with CR LF, the ten bytes that added() cuts off.
        writeBytes(folder / "yahoo/YahooHtm.txt", "20261217\r\n");
        download::quotedate = "20261217";
    }
    void TearDown() override
    {
        download::resetmarketpages();
        ImportTest::TearDown();
    }
    /// The lines after the date line, as UTF-8.
    std::string added() const { return platform::utf8FromCp932(readBytes(folder / "yahoo/YahooHtm.txt").substr(10)); }

    /// The second source's page: each label on its line, its value on the next.
    static std::string singlepage(const std::string& close, const std::string& open, const std::string& high,
                                  const std::string& low, const std::string& volume,
                                  const std::string& volumelabel = "出来高")
    {
        // The label of the volume can be exchanged, which gives a page on which the parser finds
        // no volume.
        return platform::cp932FromUtf8("<table>\r\n<th>現在値</th>\r\n<td><b>" + close + "</b></td>\r\n<th>始値</th>\r\n<td>" +
                                       open + "</td>\r\n<th>高値</th>\r\n<td>" + high + "</td>\r\n<th>安値</th>\r\n<td>" +
                                       low + "</td>\r\n<th>" + volumelabel + "</th>\r\n<td>" + volume + "</td>\r\n");
    }
};

// A line is written only if the data file exists, its date equals the quote date and all five
// numbers are there and not zero. Otherwise the price file stays as it is, with no zero line in
// place of the missing one.
TEST_F(ExtraLines, AFutureIsWrittenOnlyForTheQuoteDateWithFiveNonZeroNumbers)
{
    struct futurecase {
        const char* name;
        std::string file;  // empty: no file
        std::string line;
    };
    const std::vector<futurecase> cases = {
        {"today", "2026/12/17,27000,27100,26900,27050,500\r\n", "1005,1,\"日経先物ミニ\",27000,27100,26900,27050,0.5,230\r\n"},
        {"an earlier day", "2026/12/16,27000,27100,26900,27050,500\r\n", ""},
        {"no volume", "2026/12/17,27000,27100,26900,27050,0\r\n", ""},
        {"a field missing", "2026/12/17,27000,27100,26900,27050\r\n", ""},
        {"a text", "2026/12/17,27000,x,26900,27050,500\r\n", ""},
        {"no file", "", ""},
    };
    for (const futurecase& c : cases) {
        SCOPED_TRACE(c.name);
        // The function appends, so the price file has to go back to its date line before each
        // case.
        writeBytes(folder / "yahoo/YahooHtm.txt", "20261217\r\n");
        // Without this the "no file" case would read the data that the case before it left behind.
        std::filesystem::remove(folder / "1005TodayData.txt");
        if (!c.file.empty()) {
            writeBytes(folder / "1005TodayData.txt", c.file);
        }
        download::futuresbarappend(1005);
        EXPECT_EQ(added(), c.line);
    }
    // The other future takes another name, and its volume of 250 becomes 0.25.
    writeBytes(folder / "yahoo/YahooHtm.txt", "20261217\r\n");
    writeBytes(folder / "1009TodayData.txt", "2026/12/17,700,710,690,705,250\r\n");
    download::futuresbarappend(1009);
    EXPECT_EQ(added(), "1009,1,\"マザーズ先物\",700,710,690,705,0.25,230\r\n");
}

TEST_F(ExtraLines, TheNineForeignPseudoStocksGetZeroLines)
{
    // Needs no input file: each code gets zeros for its four prices and its volume. The whole text
    // is compared, so the order of the codes counts too.
    download::foreignzerolinesappend();
    std::string expected;
    for (const char* stock : {"1051,1,\"ダウ指数\"", "1052,1,\"ナスダック\"", "1053,1,\"Ｓ＆Ｐ５００\"",
                              "1054,1,\"ＶＩＸ指数\"", "1061,1,\"アメリカドル\"", "1062,1,\"欧州ユーロ\"",
                              "1071,1,\"ＣＭＥ日経先物Ｄ\"", "1072,1,\"ＣＭＥ日経先物Ｙ\"", "1073,1,\"ＣＭＥダウ先物\""}) {
        expected += std::string(stock) + ",0,0,0,0,0,230\r\n";
    }
    EXPECT_EQ(added(), expected);
}

TEST_F(ExtraLines, ASingleQuotePageGivesOneLineWithItsRangeWidened)
{
    struct pagecase {
        const char* name;
        std::string code;
        std::string page;
        std::string line;
        int newlistings = 0;
    };
    // The page arguments run close, open, high, low, volume, while the written line runs open,
    // high, low, close, volume. Dashes or a volume of 0 give a line of zeros, but a missing volume
    // label or an unreadable price gives no line at all.
    const std::vector<pagecase> cases = {
        {"plain", "2001", singlepage("5,050", "5,000", "5,100", "4,900", "123,400"), pricelineof("2001")},
        {"range widened in order", "2001", singlepage("102", "105", "100", "110", "1000"),
         pricelineof("2001", "105,105,100,102,1")},
        {"no trade", "2001", singlepage("-", "-", "-", "-", "-"), pricelineof("2001", "0,0,0,0,0")},
        {"a volume of 0", "2001", singlepage("5,050", "5,000", "5,100", "4,900", "0"), pricelineof("2001", "0,0,0,0,0")},
        {"no volume label", "2001", singlepage("5,050", "5,000", "5,100", "4,900", "100", "売買代金"), ""},
        {"a price no number", "2001", singlepage("5,050", "n/a", "5,100", "4,900", "100"), ""},
        {"1001 with the market volume", "1001", singlepage("5,050", "5,000", "5,100", "4,900", "77"),
         "1001,1,\"株1001\",5000,5100,4900,5050,2000,50\r\n"},
        {"a new listing", "2001", singlepage("5,050", "5,000", "5,100", "4,900", "123,400"), pricelineof("2001"), 1},
    };
    download::marketvolumetotals = {*platform::moneyFromDouble(2e6), 0, 0};
    for (const pagecase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counters checked at the end of the loop have to start from zero for each case; the
        // quote date is set again after the reset.
        download::resetwebdownloadstate();
        download::quotedate = "20261217";
        writeBytes(folder / "yahoo/YahooHtm.txt", "20261217\r\nbefore\r\n");
        downloadlistset({c.code}, c.newlistings);
        writeBytes(folder / "yahoo/yahoodata.txt", c.page);
        download::singlequotepageparse(1);
        EXPECT_EQ(readBytes(folder / "yahoo/YahooHtm.txt"), "20261217\r\nbefore\r\n" + platform::cp932FromUtf8(c.line));
        // The saved copy shows the price file as it was before the new line, and it is made even
        // when no line follows.
        EXPECT_EQ(readBytes(folder / "yahoo/SaveYahooHtm.txt"), "20261217\r\nbefore\r\n");
        // The counters move only with a line really written, and the count of new listings only if
        // the stock is one.
        EXPECT_EQ(download::writtenlinecount, c.line.empty() ? 0 : 1);
        EXPECT_EQ(download::newlistinglinecount, c.newlistings);
    }
}

// Two pages that differ only in where the values stand have to give the same line. A close found
// one line late shifts the place where the other four are looked for by one as well.
TEST_F(ExtraLines, TheOffsetPageReadsItsValuesTenOrElevenLinesBelow)
{
    downloadlistset({"2001"});
    auto page = [](bool closelater) {
        std::string text = "<th>現在値</th>\r\n";
        for (int i = 1; i <= 9; ++i) text += "<p>\r\n";
        // Both forms add two lines, so the labels begin 12 lines below the first label either way
        // and only the close moves, from 10 to 11 lines below it.
        text += closelater ? "<p>\r\n<td><b>5,050</b></td>\r\n" : "<td><b>5,050</b></td>\r\n<p>\r\n";
        std::string labels;
        for (const char* label : {"始値", "高値", "安値", "出来高"}) {
            labels += std::string("<th>") + label + "</th>\r\n";
        }
        // Each value stands 11 lines (12 once the close came late) below its label; the
        // lines after the four labels begin 4 lines below the first.
        std::string values[] = {"5,000", "5,100", "4,900", "123,400"};
        // Twelve lines are just enough: the last value of the later form goes to index 3 + 7 + 1 =
        // 11.
        std::vector<std::string> lines(12, "<p>");
        for (std::size_t v = 0; v < 4; ++v) {
            // The first of these lines is 4 below the first label, so index 7 is 11 below it.
            // Label and value advance together, which keeps the distance the same for all four.
            lines[v + 7 + (closelater ? 1 : 0)] = "<td>" + values[v] + "</td>";
        }
        text += labels;
        for (const std::string& line : lines) text += line + "\r\n";
        return platform::cp932FromUtf8(text);
    };
    for (bool closelater : {false, true}) {
        SCOPED_TRACE(closelater);
        writeBytes(folder / "yahoo/YahooHtm.txt", "20261217\r\n");
        writeBytes(folder / "yahoo/yahoodata.txt", page(closelater));
        download::singlequotepageparseoffset(1);
        EXPECT_EQ(added(), pricelineof("2001"));
    }
}

}  // namespace
}  // namespace qarn::testing
