/*
 * Runs the downloads for newly listed stocks against a loopback server and compares the files they
 * leave, byte for byte, with files built from literals. A test first calls openwith, which builds
 * and opens a store and points the page hosts at the server; kanaandadded may then replace the
 * kana index and the added list on disk and in memory. The imports work from that loaded state, so
 * changes to the lists or the master come before the call under test. Results are read from the
 * store files, the store's globals, the server's request log and the captions.
 */
#include <gtest/gtest.h>

#include "download/download_tables.h"
#include "download/new_listings.h"
#include "import_fixture.h"
#include "store/company_lists.h"
#include "store/stock_lookup.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

// Opening the store is left to the test body because the number of stocks differs between tests.
// Data slots start at 2: 1001 has slot 2, 1302 slot 3 and 1304 slot 5, which are the last numbers
// in the kana rows below.
class NewListings : public ImportTest {
protected:
    void openwith(int stocks)
    {
        builder.stocks(stocks).days(20);
        open();
        // One server answers for the three hosts, so requests() holds their paths in a single
        // order and shows which stage ran first.
        settings::companypage_host = server.host();
        settings::profilepage_host = server.host();
        settings::newlistingpage_host = server.host();
        download::importview.caption = [this](const std::string& text) { captions.push_back(text); };
    }

    /// qarn.add bytes: the count record, then the entries (their names as the imports write them).
    static std::string addedbytes(int count, const std::vector<std::int32_t>& codes)
    {
        // The count is passed apart from the codes because a shortened list leaves old records
        // behind the live ones. addedbytes(0, {1304, 1304}) is three records of 4 + 16 + 2 + 2
        // bytes, 72 in all, with no entry counted.
        RecordBytes b;
        b.i32(count).text("", 16).i16(0).i16(0);
        for (std::int32_t code : codes) {
            b.i32(code).text(code == 1999 ? "無い" : "銘柄" + std::to_string(code - 1300), 16).i16(0).i16(0);
        }
        return b.str();
    }
    void kanaandadded(const std::vector<kanarow>& rows, const std::vector<std::int32_t>& added)
    {
        // Both files are written before they are loaded, so the import starts with memory and disk
        // in agreement.
        writeBytes(folder / "qarn.ind", kanabytes(rows));
        writeBytes(folder / "qarn.add", addedbytes(static_cast<int>(added.size()), added));
        store::kanaindexload(builder.folder(), 0, 1);
        store::addedlistload(builder.folder());
    }
    static std::string euc(const std::string& text) { return platform::eucJpFromUtf8(text); }
    static std::string sjis(const std::string& text) { return platform::cp932FromUtf8(text); }

    LoopbackServer server;
    std::vector<std::string> captions;
};

TEST_F(NewListings, TheCodeListReplacesOrAppendsKanaRowsInReadingOrderAndEmptiesTheAddedList)
{
    openwith(4);
    // 1302 has a row to replace and 1304 has none, so both ways into the index are taken. The new
    // reading ﾆｭｰ moves 1302 from second place to last, behind ｶｲｼｬ3.
    kanaandadded({{"会社1", "ｶｲｼｬ1", 1001, 2}, {"会社2", "ｶｲｼｬ2", 1302, 3}, {"会社3", "ｶｲｼｬ3", 1303, 4}},
                 {1302, 1304});
    std::string list = pricefile("N20240620.txt", {"20240620", "1302,1,\"銘柄2\",\"新社名\",\"ﾆｭｰ\",10,1,0",
                                                   "1304,1,\"銘柄4\",\"四番\",\"ｱﾄ\",10,1,0",
                                                   "1999,1,\"無い\",\"無い\",\"ﾅｲ\",10,1,0", "1302x,1,\"a\",\"b\",\"c\""});
    download::kanaindexaddnew(list);

    EXPECT_EQ(readBytes(folder / "qarn.ind"), kanabytes({{"四番", "ｱﾄ", 1304, 5},
                                                         {"会社1", "ｶｲｼｬ1", 1001, 2},
                                                         {"会社3", "ｶｲｼｬ3", 1303, 4},
                                                         {"新社名", "ﾆｭｰ", 1302, 3}}));
    // qarn.add as a write in place after each removal leaves it: taking out 1302 writes the
    // count 1 and 1304 over the first two records, taking out 1304 the count 0 over the first.
    EXPECT_EQ(readBytes(folder / "qarn.add"), addedbytes(0, {1304, 1304}));
    // Three rows become four through 1304 alone. The added count is 0 although the file keeps its
    // three records: the count decides what is listed, not the file's length.
    EXPECT_EQ(store::kanaindexcount, 4);
    EXPECT_EQ(store::addedcount, 0);
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].text, "銘柄コード：1999が見つかりません。");
    EXPECT_EQ(download::refusedlines, std::vector<std::string>{list + " 5行目：1302x,1,\"a\",\"b\",\"c\""});
}

TEST_F(NewListings, CompanyDataOfAddedStocksGoesToTheCodeListKanaIndexMasterAndUrlList)
{
    openwith(5);
    // Two of the four entries will go. Removing 1303 leaves count 3, 1304, 1305, 1999 and the old
    // 1999; removing 1304 then writes count 2, 1305, 1999 over the first three records, so 1999
    // stands three times in the file.
    kanaandadded({{"会社1", "ｶｲｼｬ1", 1001, 2}, {"会社2", "ｶｲｼｬ2", 1302, 3}}, {1303, 1304, 1305, 1999});
    writeBytes(folder / "企業url.txt", sjis("1001,銘柄1,http://www.index.example/\r\n"
                                            "1302,銘柄2,http://www.two.example/\r\n"
                                            "1303,銘柄3,http://old.three.example/\r\n"));
    // The pages carry no type or rank; these values come from the master and end the 1303 line as
    // 3,7.
    store::stockmaster[4].listingtype = 3;  // 1303
    store::stockmaster[4].stockrank = 7;
    store::stockmaster[5].sectorcode = 5;   // 1304: held to 10

    // Two URL cells on one page: the first address is the one expected in the URL list, and
    // second.example must not show up.
    server.page("/stock/1303/company/",
                euc("<html>\n<tr><th>【URL】</th><td><a href=\"http://www.three.example.jp/\" target=\"_blank\">"
                    "ホーム</a>\n<tr><th>【URL】</th><td><a href=\"http://second.example/\">\n"));
    server.page("/stock/1304/company/",
                euc("<tr><th>【URL】</th><td><a href=\"http://www.four.example.jp/\">\n"));
    // Two failures are within the three tries a page gets, so the third request for 1304 is
    // answered and the page still counts.
    server.failfirst("/stock/1304/company/", 2);
    // The name loses its (株) and both kinds of space, and the hiragana reading becomes half-width
    // katakana. The cells after the URL label hold no plain address, so the one from the company
    // page stays.
    server.page("/MnStock/cprofile.html?qt=1303",
                euc("<table>\n<th>社名</th>\n<td>(株)三　番 ホールディングス</td>\n<th>社名よみ</th>\n"
                    "<td>さんばん ほーるでぃんぐす</td>\n<th>URL</th>\n<td>-</td>\n<td><a href=\"x\">link</a></td>\n"));
    // The name is cut to 25 characters, 50 bytes in code page 932, which drops 構. The address here
    // replaces the one the company page gave for 1304.
    server.page("/MnStock/cprofile.html?qt=1304",
                euc("<th>社名</th>\r\n<td>よんばんテクノロジーズインターナショナル総合開発機構(株)</td>\r\n"
                    "<th>社名よみ</th>\r\n<td>ヨンバン・テクノ</td>\r\n<th>URL</th>\r\n<td>-</td>\r\n"
                    "<td>http://www.four-profile.example.jp/</td>\r\n"));
    // Without a URL label 1305 gets no line in the code list, and so no kana row, but the URL list
    // still gains a row for it with an empty address.
    server.page("/MnStock/cprofile.html?qt=1305",
                euc("<th>社名</th>\n<td>五番</td>\n<th>社名よみ</th>\n<td>ごばん</td>\n"));

    download::newstockcompanyfetch("NEW");

    std::string today = compact(platform::today());
    EXPECT_EQ(readBytes(folder / ("NEW" + today + ".txt")),
              sjis(today + "\r\n"
                           "1303,1,\"銘柄3\",\"三番ホールディングス\",\"ｻﾝﾊﾞﾝﾎｰﾙﾃﾞｨﾝｸﾞｽ\",10,3,7\r\n"
                           "1304,1,\"銘柄4\",\"よんばんテクノロジーズインターナショナル総合開発機\",\"ﾖﾝﾊﾞﾝ･ﾃｸﾉ\",10,1,0\r\n"));
    EXPECT_EQ(readBytes(folder / "企業url.txt"), sjis("1001,銘柄1,http://www.index.example/\r\n"
                                                      "1302,銘柄2,http://www.two.example/\r\n"
                                                      "1303,銘柄3,http://www.three.example.jp/\r\n"
                                                      "1304,銘柄4,http://www.four-profile.example.jp/\r\n"
                                                      "1305,銘柄5,\r\n"));
    EXPECT_EQ(readBytes(folder / "qarn.ind"),
              kanabytes({{"会社1", "ｶｲｼｬ1", 1001, 2},
                         {"会社2", "ｶｲｼｬ2", 1302, 3},
                         {"三番ホールディングス", "ｻﾝﾊﾞﾝﾎｰﾙﾃﾞｨﾝｸﾞｽ", 1303, 4},
                         {"よんばんテクノロジーズインターナショナル総合開発機", "ﾖﾝﾊﾞﾝ･ﾃｸﾉ", 1304, 5}}));
    // 1305 had no URL piece and 1999 is not in the master: both stay listed. Each removal
    // moves the entries after it up over the records the one before wrote.
    EXPECT_EQ(readBytes(folder / "qarn.add"), addedbytes(2, {1305, 1999, 1999, 1999}));
    // The raised sector code reaches the master in memory as well as the code list line.
    EXPECT_EQ(store::stockmaster[5].sectorcode, 10);
    EXPECT_FALSE(std::filesystem::exists(folder / "app/yahoo/meigaraindexx.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder / "app/yahoo/meigaraindex.txt"));

    // The company pages of the whole added list come before the first profile page. 1305 and 1999
    // use up three tries each; 1305 is still asked for its profile, while 1999, unknown to the
    // master, is not.
    std::vector<std::string> expected = {"/stock/1303/company/", "/stock/1304/company/", "/stock/1304/company/",
                                         "/stock/1304/company/", "/stock/1305/company/", "/stock/1305/company/",
                                         "/stock/1305/company/", "/stock/1999/company/", "/stock/1999/company/",
                                         "/stock/1999/company/", "/MnStock/cprofile.html?qt=1303",
                                         "/MnStock/cprofile.html?qt=1304", "/MnStock/cprofile.html?qt=1305"};
    EXPECT_EQ(server.requests(), expected);
    EXPECT_EQ(captions, (std::vector<std::string>{"株ぽるてむ（新規追加した社名、社名読み、企業ｕｒｌを取得中）",
                                                  "株ぽるてむ（新規追加した銘柄をインデックスファイルに追加中）",
                                                  "株ぽるてむ（新規追加した銘柄をシステムファイルに追加中）",
                                                  "株ぽるてむ（新規追加した銘柄の企業ｕｒｌを再読込中）"}));
}

TEST_F(NewListings, AnEmptyAddedListFetchesNothing)
{
    // The builder is given no added stocks here, so the list is empty and not even a file with the
    // date line may appear.
    openwith(2);
    download::newstockcompanyfetch("NEW");
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(std::filesystem::exists(folder / ("NEW" + compact(platform::today()) + ".txt")));
}

TEST_F(NewListings, TheNewListingsPageComesFirstAndOldListingsThatLeftItFollow)
{
    openwith(2);
    // The old listings are put in place before the fetch runs, so their directory has to be made
    // here.
    std::filesystem::create_directories(folder / "app/yahoo");
    writeBytes(folder / "app/yahoo/新規上場銘柄.txt", sjis("銘柄コード,銘柄名\r\n1111,旧名A\r\n2222,旧会社B\r\nabc,x\r\n"));
    // 3333 is new and 1111 returns under a changed name, which must replace the old one without a
    // second row. The five-digit 12345 and 4444, whose market cell ends in CR LF, get no row;
    // neither does abc from the old file.
    std::string page = "<table>\n<tr><td class=\"c\"><a href=\"/q?s=3333\">3333</a></td>\n<td>東証</td>\n"
                       "<tr><td class=\"n\"><a href=\"/q?s=3333\">新会社</a></td>\n"
                       "<tr><td class=\"c\"><a href=\"/q?s=1111\">1111</a></td>\n<td>東証</td>\n"
                       "<tr><td class=\"n\"><a href=\"/q?s=1111\">新名Ａ</a></td>\n"
                       "<tr><td class=\"c\"><a>12345</a></td>\n<td>x</td>\n<tr><td><a>長い</a></td>\n"
                       "<tr><td class=\"c\"><a>4444</a></td>\n<td>東証</td>\r\n"
                       "<tr><td class=\"n\"><a>次の行</a></td>\n";
    server.page("/ipo/index.html", euc(page));

    download::newlistingsfetch();

    EXPECT_EQ(readBytes(folder / "app/yahoo/新規上場銘柄.txt"),
              sjis("銘柄コード,銘柄名\r\n3333,新会社\r\n1111,新名Ａ\r\n2222,旧会社B\r\n"));
    // The page is kept twice: as received in EUC-JP, and converted to code page 932.
    EXPECT_EQ(readBytes(folder / "app/yahoo/yahoonewmeigarax.txt"), euc(page));
    EXPECT_EQ(readBytes(folder / "app/yahoo/yahoonewmeigara.txt"), sjis(page));
}

TEST_F(NewListings, AnUnreachableListingsPageKeepsTheOldListings)
{
    openwith(2);
    std::filesystem::create_directories(folder / "app/yahoo");
    writeBytes(folder / "app/yahoo/新規上場銘柄.txt", sjis("銘柄コード,銘柄名\r\n1111,旧名A\r\n"));
    download::newlistingsfetch();
    EXPECT_EQ(readBytes(folder / "app/yahoo/新規上場銘柄.txt"), sjis("銘柄コード,銘柄名\r\n1111,旧名A\r\n"));
    // No page was registered, so the fetch gives up after three tries and the old file must
    // survive unchanged.
    EXPECT_EQ(server.requests().size(), 3U);
}

}  // namespace
}  // namespace qarn::testing
