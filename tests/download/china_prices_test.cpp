// The China-stock prices: list pages served on loopback, market by market and page by
// page, into chinahtml/C<yyyymmdd>.txt.

#include <gtest/gtest.h>

#include <algorithm>

#include "download/china_prices.h"
#include "download/download_view.h"
#include "import_fixture.h"
#include "support/joined_lines.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

// The cells as a page prints them, thousands commas and blanks included. They are filled by
// position, and the close comes before the open, while the price file has open, high, low, close:
// {"388", name, "300.2", "299", "301", "298", "1,000"} ends up as 299,301,298,300.2,1000.
struct stockcells {
    std::string code, name, close, open, high, low, volume;
};

/// The 13 lines of a row of the first lists; the current price shift lines lower.
std::vector<std::string> firstrow(const stockcells& s, int shift = 0)
{
    std::vector<std::string> lines = {"<td><!-- コード -->" + s.code + "</td>", "<td>HK</td>", "<td>" + s.name + "</td>"};
    // The fillers go in right after the name, so every later cell moves down with the price: a
    // shift of 2 takes the close from index 3 to 5 and the volume from 9 to 11.
    for (int i = 0; i < shift; ++i) {
        lines.push_back("<td><!-- 注 -->*</td>");
    }
    // The cells made only of literals are wrapped in std::string because a braced list in a
    // range-for needs one element type; a bare literal beside the joined strings would not
    // compile.
    for (const std::string& line :
         {"<td><!-- 現値 -->" + s.close + "</td>", std::string("<td><!-- 前日比 -->+0.5</td>"),
          "<td><!-- 始値 -->" + s.open + "</td>", "<td><!-- 高値 -->" + s.high + "</td>",
          "<td><!-- 安値 -->" + s.low + "</td>", std::string("<td><!-- 代金 -->9</td>"),
          "<td><!-- 出来高 -->" + s.volume + "</td>"}) {
        lines.push_back(line);
    }
    // An unshifted row has 10 lines by now and gets 3 fillers, a shift of 2 leaves room for 1. A
    // shift above 3 would make the row longer than 13 lines.
    while (lines.size() < 13) {
        lines.push_back("<td>-</td>");
    }
    return lines;
}

/// The 16 lines of a row of the second lists.
std::vector<std::string> secondrow(const stockcells& s, const std::string& secondname)
{
    // Lines not set below keep the dash, so a value read from the wrong line is no number and
    // shows up in the result.
    std::vector<std::string> lines(16, "<td>-</td>");
    lines[0] = "<td>" + s.code + "</td>";
    lines[1] = "<td>N</td>";
    lines[3] = "<td>" + secondname + "</td>";
    lines[4] = "<td>" + s.name + "</td>";
    lines[6] = "<td>" + s.close + "</td>";
    lines[8] = "<td>" + s.open + "</td>";
    lines[9] = "<td>" + s.high + "</td>";
    lines[10] = "<td>" + s.low + "</td>";
    lines[12] = "<td>" + s.volume + "</td>";
    return lines;
}

// Joins rows into a page, as the standard library has no + for vectors. The left side is taken by
// value, so a chain of rows extends a copy and leaves its operands as they were.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Points the China download at a loopback server and records the captions and progress it reports.
// GoogleTest builds a new fixture for each test, so both records start empty.
class ChinaPrices : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(2).days(10);
        open();
        settings::chinapage_host = server.host();
        download::downloadview.caption = [this](const std::string& text) { captions.push_back(text); };
        download::downloadview.progress = [this](int value) { progress.push_back(value); };
    }
    static std::string firstpage(const std::string& market, int page)
    {
        // Of the markets, SHB and SZB alone are asked for under CN. The result is a path without
        // its host, which the setting supplies.
        std::string country = market == "SHB" || market == "SZB" ? "CN" : "HK";
        return "/stock/index.html?country=" + country + "&market=" + market + "&sort=&istock=&page=" + std::to_string(page);
    }
    std::string pricefilebytes() const
    {
        // The file is named after the day of the run; nothing on the served pages gives a date.
        return readBytes(folder / "app/chinahtml" / ("C" + compact(platform::today()) + ".txt"));
    }
    static std::string sjis(const std::string& text) { return platform::cp932FromUtf8(text); }

    LoopbackServer server;
    std::vector<std::string> captions;
    std::vector<int> progress;
};

TEST_F(ChinaPrices, ListPagesGiveAPriceLinePerStockMarketByMarket)
{
    // Page 1 of ハンセン: CR LF lines, a row with its current price two lines lower, a row
    // with no volume, a row whose close is no number, and the next-page link.
    server.page(firstpage("HKS", 1),
                sjis(linestext(std::vector<std::string>{"<html>"} + firstrow({"5", "ＨＳＢＣ ホールディングス", "84.5", "84", "85", "83.5", "1,234,567"}) +
                                firstrow({"11", "恒生 銀行", "120", "119", "121", "118.5", "2,000"}, 2) +
                                firstrow({"12", "無取引", "10", "10", "10", "10", "0"}) +
                                firstrow({"13", "気配", "-", "10", "10", "10", "5"}) + std::vector<std::string>{"<p>次のページへ >"},
                            "\r\n")));
    // Page 2: LF lines, no link, so the market ends.
    server.page(firstpage("HKS", 2),
                sjis(linestext(firstrow({"388", "香港取引所", "300.2", "299", "301", "298", "1,000"}), "\n")));
    // A market after several without a list, so the run must go on past failed ones. Its volume is
    // also written differently: 5,000 becomes 500 here, while the 1,000 of HKS stays 1000.
    server.page(firstpage("SHB", 1), sjis(linestext(firstrow({"900901", "上海 B", "0.5", "0.49", "0.51", "0.48", "5,000"}), "\n")));

    ASSERT_TRUE(download::chinapricesfetch());

    // Codes are padded to six digits, the market's number follows, and names lose their blanks. A
    // volume of 0 (stock 12) or a close that is no number (stock 13) turns all five figures to 0,
    // even the volume of 5 that stock 13 has on the page.
    EXPECT_EQ(pricefilebytes(), sjis(compact(platform::today()) +
                                     "\r\n"
                                     "000005,1,\"ＨＳＢＣホールディングス\",84,85,83.5,84.5,1234567\r\n"
                                     "000011,1,\"恒生銀行\",119,121,118.5,120,2000\r\n"
                                     "000012,1,\"無取引\",0,0,0,0,0\r\n"
                                     "000013,1,\"気配\",0,0,0,0,0\r\n"
                                     "000388,1,\"香港取引所\",299,301,298,300.2,1000\r\n"
                                     "900901,6,\"上海B\",0.49,0.51,0.48,0.5,500\r\n"));
    EXPECT_EQ(captions, (std::vector<std::string>{
                            "株ぽるてむ（中国株価を取得：ハンセン）", "株ぽるてむ（中国株価を取得：Ｈ株）",
                            "株ぽるてむ（中国株価を取得：レッドチップ）", "株ぽるてむ（中国株価を取得：香港・その他）",
                            "株ぽるてむ（中国株価を取得：ＧＥＭ）", "株ぽるてむ（中国株価を取得：上海Ｂ株）",
                            "株ぽるてむ（中国株価を取得：深センＢ株）"}));
    // Each of the seven markets moves the bar on by 11, whether its list could be fetched or not.
    EXPECT_EQ(progress, (std::vector<int>{11, 22, 33, 44, 55, 66, 77}));
    // The markets without a served list failed their first page and ended there.
    EXPECT_EQ(failedaddresses().size(), 5U);
    // The first market's working file holds its last page: page 2 has replaced page 1, and the
    // later SHB page has not touched it.
    EXPECT_EQ(readBytes(folder / "app/chinahtml/china1.htm"),
              sjis(linestext(firstrow({"388", "香港取引所", "300.2", "299", "301", "298", "1,000"}), "\n")));
}

TEST_F(ChinaPrices, AListOfMoreThanAHundredPagesIsReadToItsHundredth)
{
    // The page number doubles as the stock code, so the price file shows which pages were read.
    // Page 101 is served and page 100 links to it, so only the download's own limit can end the
    // market there.
    for (int page = 1; page <= 101; ++page) {
        server.page(firstpage("HKH", page),
                    sjis(linestext(firstrow({std::to_string(page), "頁", "2", "1", "3", "1", "1"}) +
                                    std::vector<std::string>{"<p>次のページへ >"},
                                "\n")));
    }
    ASSERT_TRUE(download::chinapricesfetch());
    std::vector<std::string> requests = server.requests();
    // Requests are counted for HKH alone, because the other markets ask for their first pages in
    // the same run.
    EXPECT_EQ(std::count_if(requests.begin(), requests.end(),
                            [](const std::string& path) { return path.find("market=HKH") != std::string::npos; }),
              100);
    std::string file = pricefilebytes();
    EXPECT_NE(file.find("000100,2,"), std::string::npos);
    EXPECT_EQ(file.find("000101,2,"), std::string::npos);
}

TEST_F(ChinaPrices, TheSecondListsCarryTheSecondName)
{
    server.page("/davevi/list.html?market=NGEM&sort=&page=1",
                sjis(linestext(secondrow({"8001", "香港 上海銀行", "1.5", "1.4", "1.6", "1.3", "3,000"}, "エイチ　エス") +
                                std::vector<std::string>{"<p><a>次のページへ >"},
                            "\n")));
    // The volume of 0 clears the prices in these lists too, and the missing link ends the market.
    server.page("/davevi/list.html?market=NGEM&sort=&page=2",
                sjis(linestext(secondrow({"8002", "二頁", "2", "2", "2", "2", "0"}, "ニ"), "\r\n")));
    ASSERT_TRUE(download::chinapricesfetch2());
    EXPECT_EQ(pricefilebytes(), sjis(compact(platform::today()) +
                                     "\r\n"
                                     "008001,4,\"香港上海銀行\",\"ｴｲﾁｴｽ\",1.4,1.6,1.3,1.5,3000\r\n"
                                     "008002,4,\"二頁\",\"ﾆ\",0,0,0,0,0\r\n"));
    // ＧＥＭ is the fourth market in this run, but the fifth in the run over the first lists.
    EXPECT_EQ(captions[3], "株ぽるてむ（中国株価を取得：ＧＥＭ）");
}

}  // namespace
}  // namespace qarn::testing
