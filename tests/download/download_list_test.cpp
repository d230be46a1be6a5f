#include <gtest/gtest.h>

#include "download/download_list.h"
#include "download/new_listings.h"
#include "download/web_download_state.h"
#include "import_fixture.h"
#include "store/kana_index.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

/// The new-listing file merged from the two pages, and the run's download list built from
/// the kana index, the stock master and that file.
class DownloadList : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(3).days(20);
        open();
        settings::appfolder = folder.path().string() + "/app/";
        settings::newlistingpage_host = server.host();
        settings::brokerpage_host = server.host();
        std::filesystem::create_directories(folder / "app/yahoo");
        clock.emplace(*platform::parseDate("2026/12/18"));
        download::quotedate = "20261217";
    }
    std::string yahoofile(const std::string& name) const { return readBytes(folder / "app/yahoo" / name); }
    void listingsfile(const std::string& text)
    {
        writeBytes(folder / "app/yahoo/新規上場銘柄.txt", platform::cp932FromUtf8(text));
    }

    LoopbackServer server;
};

TEST_F(DownloadList, BothPagesMergeIntoTheNewListingFileOnceEach)
{
    listingsfile("銘柄コード,銘柄名\r\n9990,古い会社\r\n9997,前の名前\r\n");
    // The portal's page: one line cut at line feeds, code and name two pieces apart.
    server.page("/ipo/index.html", platform::eucJpFromUtf8("<tr><td><a>9998</a>\n<td>\n<tr><td><a>ポータル社</a>\n"
                                                           "<tr><td><a>9997</a>\n<td>\n<tr><td><a>九九九七社</a>\n"));
    // The broker's page: a date, the code and the name on three lines; a later month is
    // passed over, an earlier one ends the list.
    server.page("/Meigara/Kabusiki/Sinkijyoujyou/Ksi1.asp",
                platform::cp932FromUtf8("<td>2027/01/10</td>\r\n<td>9996</td>\r\n<td>来月社</td>\r\n"
                                        "<td>2026/12/20</td>\r\n<td>9997</td>\r\n<td>●ブローカー社</td>\r\n"
                                        "<td>2026/11/30</td>\r\n<td>9994</td>\r\n<td>先月社</td>\r\n"
                                        "<td>2026/12/01</td>\r\n<td>9995</td>\r\n<td>後の社</td>\r\n"));
    download::newlistingsfetch();
    download::newlistingsfrombroker();
    EXPECT_EQ(yahoofile("新規上場銘柄.txt"),
              platform::cp932FromUtf8("銘柄コード,銘柄名\r\n9997,ブローカー社\r\n9998,ポータル社\r\n9990,古い会社\r\n"));
}

TEST_F(DownloadList, TheListHoldsTheKanaStocksInCodeOrderThenTheNewListings)
{
    listingsfile("銘柄コード,銘柄名\r\n1303,もう索引にある\r\n9999,新会社株式会社長い名前\r\n");
    // Readings that order the stocks against their codes.
    for (int e = 1; e <= store::kanaindexcount; ++e) {
        store::kanaindex[e].reading = store::kanaindex[e].code == 1001 ? "ｳ" : store::kanaindex[e].code == 1302 ? "ｲ" : "ｱ";
    }
    download::downloadlistbuild();

    EXPECT_EQ(yahoofile("kabugetmeigara.txt"),
              platform::cp932FromUtf8("20261218\r\n1001,9,\"銘柄1\",10\r\n1302,1,\"銘柄2\",10\r\n1303,1,\"銘柄3\",10\r\n"
                                      "9999,3,\"新会社株式会社長\",10\r\n"));
    ASSERT_EQ(download::downloadlist.size(), 4U);
    EXPECT_EQ(download::downloadlist[3].name, "\"新会社株式会社長\"");
    EXPECT_EQ(download::newlistingcount, 1);
    EXPECT_EQ(yahoofile("新規上場銘柄.txt"), platform::cp932FromUtf8("銘柄コード,銘柄名\r\n9999,新会社株式会社長い名前\r\n"));
    EXPECT_EQ(yahoofile("YahooHtm.txt"), "20261217\r\n");
    EXPECT_EQ(yahoofile("ZaimuHtm.txt"), "20261217\r\n");
    std::vector<std::int32_t> order;  // the index is left in reading order
    for (int e = 1; e <= store::kanaindexcount; ++e) {
        order.push_back(store::kanaindex[e].code);
    }
    EXPECT_EQ(order, (std::vector<std::int32_t>{1303, 1302, 1001}));
}

}  // namespace
}  // namespace qarn::testing
