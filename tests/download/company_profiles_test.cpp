/*
 * Tests the collection of company profiles against pages served on loopback. A list of stocks
 * leads to one page per stock from a first portal, which gives an address, and then one from a
 * second portal, which gives name, reading and perhaps a better address. The results go into two
 * text files, one of profile lines and one of addresses, and the addresses can also be read back
 * from the store. The name-change run compares an information file with the stock master, writes
 * the changed stocks to a dated list and passes them to the same collection. Both portals share
 * one server, so its request log shows the order across them.
 */
#include <gtest/gtest.h>

#include "download/company_profiles.h"
#include "download/download_tables.h"
#include "download/market_pages.h"
#include "import_fixture.h"
#include "store/company_lists.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

/// A second-portal profile page (EUC-JP): the labels and values on lines of their own.
std::string profilepage(const std::string& name, const std::string& reading, const std::string& address)
{
    // Two values follow the URL label, and the address is the second; the dash before it must not
    // be taken for the address. A dash as the address itself means the page gives none.
    return platform::eucJpFromUtf8("<table>\n<th>社名</th>\n<td>" + name + "</td>\n<th>社名よみ</th>\n<td>" + reading +
                                   "</td>\n<th>URL</th>\n<td>-</td>\n<td>" + address + "</td>\n</table>\n");
}

/// A first-portal profile page whose 【URL】 line links to the address.
std::string portalpage(const std::string& address)
{
    return platform::eucJpFromUtf8("<html>\n<tr><th>【URL】</th><td><a href=\"" + address + "\">x</a></td>\n");
}

class CompanyProfiles : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(5).days(10);
        open();
        settings::quoteprofilepage_host = server.host();
        settings::profilepage_host = server.host();
        // One address line per stock of the master, in code order. The old addresses differ from
        // those on the served pages, so a test can tell a kept address from a fetched one.
        writeBytes(folder / "企業url.txt", sjis("1001,銘柄1,http://index.example/\r\n1302,銘柄2,http://two.old/\r\n"
                                                "1303,銘柄3,http://three.old/\r\n1304,銘柄4,http://four.old/\r\n"
                                                "1305,銘柄5,http://five.old/\r\n"));
        // 1999 has a profile line but is not in the master, so the line shows that a run keeps
        // what the file held and adds to it.
        writeBytes(folder / "銘柄情報.txt", sjis("1999,1,\"前\",\"前\",\"ﾏｴ\",10,1,0\r\n"));
    }
    void TearDown() override
    {
        download::resetmarketpages();
        ImportTest::TearDown();
    }

    static std::string sjis(const std::string& text) { return platform::cp932FromUtf8(text); }
    std::string listfile(const std::string& text)
    {
        // Each call overwrites the same file, so a test must be done with one list before it
        // writes the next.
        writeBytes(folder / "files" / "list.txt", sjis(text));
        return (folder / "files" / "list.txt").string();
    }

    LoopbackServer server;
};

TEST_F(CompanyProfiles, ListedStocksGetTheirProfileLinesAndEveryMasterStockOneUrlLine)
{
    store::stockmaster[3].sectorcode = 999;  // 1302: held to 10
    store::stockmaster[3].listingtype = 0;   // written as the listing code
    store::stockmaster[3].stockrank = 4;
    server.page("/quote/profile/c/1302", portalpage("http://two.portal/"));
    server.page("/quote/profile/c/1303", portalpage("http://three.portal/"));
    // 1999 gets a page on the first portal only. As the run must end without failed pages, its
    // profile page may not be asked for.
    for (const char* code : {"1304", "1305", "1999"}) {
        server.page(std::string("/quote/profile/c/") + code, portalpage("-"));
    }
    server.page("/MnStock/cprofile.html?qt=1302", profilepage("(株)二番 商事", "にばんしょうじ", "-"));
    server.page("/MnStock/cprofile.html?qt=1303", profilepage("三番(株)", "サンバン", "http://three.profile/"));
    // The URL label before the name: nothing for 1304, whose old address goes.
    server.page("/MnStock/cprofile.html?qt=1304",
                platform::eucJpFromUtf8("<th>URL</th>\n<td>http://x/</td>\n<th>社名</th>\n<td>四</td>\n"));
    // The profile has (株) inside the name and a dash as reading. 1305 gets no profile line, and
    // its address is emptied although this page offers one.
    server.page("/MnStock/cprofile.html?qt=1305", profilepage("中(株)間", "-", "http://five.new/"));
    server.failfirst("/MnStock/cprofile.html?qt=1302", 2);  // the third try answers
    // The heading, the stock without a name and the five-digit code must be passed over: no page
    // is served for them, and a request would show among the failed pages.
    std::string list = listfile("コード,名前\r\n1302,二番\r\n1303,三番\r\n1304,四番\r\n1305,五番\r\n"
                                "1999,無い\r\n1306,\r\n12345,長い\r\n");

    ASSERT_TRUE(download::companyprofilecollect(list, 2));

    // The short name comes from the list, the long name and reading from the page. (株) and blanks
    // are dropped, and the reading becomes half-width katakana, whether it was hiragana (1302) or
    // full-width katakana (1303).
    EXPECT_EQ(readBytes(folder / "銘柄情報.txt"), sjis("1999,1,\"前\",\"前\",\"ﾏｴ\",10,1,0\r\n"
                                                       "1302,1,\"二番\",\"二番商事\",\"ﾆﾊﾞﾝｼｮｳｼﾞ\",10,1,4\r\n"
                                                       "1303,1,\"三番\",\"三番\",\"ｻﾝﾊﾞﾝ\",10,1,0\r\n"));
    // The profile's address wins over the portal's (1303), and the portal's is used where the
    // profile has none (1302). 1001 was not listed and keeps its line.
    EXPECT_EQ(readBytes(folder / "企業url.txt"), sjis("1001,銘柄1,http://index.example/\r\n"
                                                      "1302,銘柄2,http://two.portal/\r\n"
                                                      "1303,銘柄3,http://three.profile/\r\n"
                                                      "1304,銘柄4,\r\n"
                                                      "1305,銘柄5,\r\n"));
    EXPECT_EQ(store::companyurlget(1302), "http://two.portal/");
    EXPECT_FALSE(std::filesystem::exists(folder / "app/yahoo/meigaraindex.txt"));
    // The two failed tries for 1302 leave no trace, since the third one answered.
    EXPECT_TRUE(download::failedpages.empty());
}

TEST_F(CompanyProfiles, APageThatCannotBeFetchedKeepsTheStocksAddress)
{
    server.page("/MnStock/cprofile.html?qt=1303", profilepage("三番", "さん", "-"));
    std::string list = listfile("1302,二番\r\n1303,三番\r\n");

    ASSERT_TRUE(download::companyprofilecollect(list, 0));

    // 1302's profile page failed: its address stays. 1303's first page failed: the
    // address held stands in for it.
    EXPECT_EQ(readBytes(folder / "企業url.txt"), sjis("1001,銘柄1,http://index.example/\r\n"
                                                      "1302,銘柄2,http://two.old/\r\n"
                                                      "1303,銘柄3,http://three.old/\r\n"
                                                      "1304,銘柄4,http://four.old/\r\n"
                                                      "1305,銘柄5,http://five.old/\r\n"));
    // All the first-portal pages are fetched before the first profile page, so the two portal
    // failures come first.
    EXPECT_EQ(failedaddresses(), (std::vector<std::string>{server.host() + "/quote/profile/c/1302",
                                                           server.host() + "/quote/profile/c/1303",
                                                           server.host() + "/MnStock/cprofile.html?qt=1302"}));
}

TEST_F(CompanyProfiles, NoStockLineOrAnotherWindowChoiceChangesAndFetchesNothing)
{
    std::string before = readBytes(folder / "企業url.txt");
    // The first two lists hold no usable stock line: empty, or a heading, a missing name and a
    // three-digit code. The last two have a good line but a choice of 3 or -1. All of them count
    // as success.
    for (const auto& [text, choice] : std::vector<std::pair<std::string, int>>{
             {"", 0}, {"見出し,名前\r\n1302,\r\n130,短い\r\n", 1}, {"1302,二番\r\n", 3}, {"1302,二番\r\n", -1}}) {
        EXPECT_TRUE(download::companyprofilecollect(listfile(text), static_cast<std::int16_t>(choice)));
    }
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(readBytes(folder / "企業url.txt"), before);
}

TEST_F(CompanyProfiles, NameChangesAreListedAndTheirProfilesCollected)
{
    store::stockmaster[4].companyname = "三番 ホールディングス";  // 1303, shown as 三番
    server.page("/MnStock/cprofile.html?qt=1302", profilepage("新二番", "しんにばん", "http://two.new/"));
    server.page("/MnStock/cprofile.html?qt=1304", profilepage("四番", "よんばん", "-"));
    server.page("/quote/profile/c/1302", portalpage("http://two.portal/"));
    server.page("/quote/profile/c/1304", portalpage("http://four.portal/"));
    // The first line is a date, not a stock. Only 1302 and 1304 should be listed: 1303 matches its
    // shown name, 1999 is not in the master, 130a is no number and the last line breaks off.
    std::string info = listfile("20240105\r\n"
                                "1302,1,\"新二番\",\"新二番\",\"ｼﾝﾆﾊﾞﾝ\",10,1,0\r\n"
                                "1303,1,\"三番\",\"三番\",\"ｻﾝﾊﾞﾝ\",10,1,0\r\n"
                                "1304,1,\"銘柄4 株\",\"x\",\"x\",10,1,0\r\n"  // a blank: listed on every run
                                "1999,1,\"無い\",\"無い\",\"ﾅｲ\",10,1,0\r\n"
                                "130a,1,\"x\",\"x\",\"x\",10,1,0\r\n1305,1,\"\r\n");

    ASSERT_TRUE(download::namechangelist(info, 0));

    std::string listed = "MC" + compact(platform::today()) + ".txt";
    EXPECT_EQ(readBytes(folder / listed), sjis("1302,新二番\r\n1304,銘柄4 株\r\n"));
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/quote/profile/c/1302", "/quote/profile/c/1304",
                                                           "/MnStock/cprofile.html?qt=1302",
                                                           "/MnStock/cprofile.html?qt=1304"}));
    // The collection ran on the new list: the profile's address has replaced both the old one and
    // the portal's.
    EXPECT_EQ(store::companyurlget(1302), "http://two.new/");

    // No change: an empty list, and the collection has nothing to fetch.
    std::string same = listfile("1303,1,\"三番\",\"三番\",\"ｻﾝﾊﾞﾝ\",10,1,0\r\n");
    ASSERT_TRUE(download::namechangelist(same, 0));
    // The list of the same day is written anew, so the two stocks of the first run are gone.
    EXPECT_EQ(readBytes(folder / listed), "");
    EXPECT_EQ(server.requests().size(), 4U);

    // An information file that cannot be read gives a failed result whose reason names the file.
    platform::WriteResult missing = download::namechangelist((folder / "none.txt").string(), 0);
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.reason().find("none.txt"), std::string::npos);
}

}  // namespace
}  // namespace qarn::testing
