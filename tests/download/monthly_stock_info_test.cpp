// The monthly stock information: 銘柄情報.txt from the profile pages served on loopback,
// then the kana index, the added-stock list and the stock master refreshed from it and
// compared byte for byte with files written from the rules.

#include <gtest/gtest.h>

#include "download/download_view.h"
#include "download/monthly_stock_info.h"
#include "import_fixture.h"
#include "support/loopback_server.h"
#include "support/master_fixture.h"

namespace qarn::testing {
namespace {

class StockInfo : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(5).days(20).deleted(5, 3, -1).added(3).added(4);
        open();
        store::deletedlistload(builder.folder());
        settings::profileservice_host = server.host();
        download::downloadview.status = [this](const std::string& text) { statuses.push_back(text); };
        download::downloadview.code = [this](const std::string& text) { codes.push_back(text); };
        download::downloadview.progress = [this](int value) { progress.push_back(value); };
    }

    void kanaindexwith(const std::vector<kanarow>& rows)
    {
        writeBytes(folder / "qarn.ind", kanabytes(rows));
        store::kanaindexload(builder.folder(), 0, 1);
    }
    /// 銘柄情報.txt written as the fetch writes it (code page 932, CR LF).
    std::string infofile(const std::vector<std::string>& lines)
    {
        std::string text;
        for (const std::string& line : lines) {
            text += line + "\r\n";
        }
        writeBytes(folder / "銘柄情報.txt", platform::cp932FromUtf8(text));
        return (folder / "銘柄情報.txt").string();
    }
    static std::string euc(const std::string& text) { return platform::eucJpFromUtf8(text); }
    std::string today() const { return compact(platform::today()); }

    LoopbackServer server;
    std::vector<std::string> statuses;
    std::vector<std::string> codes;
    std::vector<int> progress;
};

/// A profile page as the service writes it: the name piece, the industry and market labels
/// each with its value on the next line.
std::string stockinfopage(const std::string& name, const std::string& industry, const std::string& market,
                        const std::string& eol)
{
    return "<html>" + eol + "<div><span><b>" + name + "</b></span>" + eol + "<table>" + eol + "<th>業種分類</th>" +
           eol + "<td><a>" + industry + "</a></td>" + eol + "<th>市場名</th>" + eol + "<td>" + market + "</td>" +
           eol + "</table>" + eol;
}

TEST_F(StockInfo, FetchWritesAStockLineFromPageAndMasterInCodeOrder)
{
    kanaindexwith({{"会社4", "ｶｲｼｬ4", 1304, 5},
                   {"ABC HOLDINGS", "ｴｰﾋﾞｰｼｰ ﾎｰﾙﾃﾞｨﾝｸﾞｽ", 1303, 4},
                   {"日経平均", "ﾆｯｹｲ", 1001, 2},
                   {"会社2", "ｶｲｼｬ2", 1302, 3},
                   {"会社5", "ｶｲｼｬ5", 1305, 6}});
    store::stockmaster[3].listingcode = 2;  // 1302
    store::stockmaster[3].sectorcode = 150;
    store::stockmaster[3].listingtype = 4;
    store::stockmaster[3].stockrank = 7;
    store::stockmaster[4].listingcode = 1;  // 1303
    store::stockmaster[5].listingcode = 2;  // 1304
    store::stockmaster[5].sectorcode = 260;
    store::stockmaster[5].companyname = "銘柄4 長い名前";
    // LF-only lines, a name with "(株)" in front, an industry and a market of the tables.
    server.page("/biz/fundamental/1302.html",
                euc(stockinfopage("(株)サンプル商事ホールディングス【1302】", "電気機器", "東証プライム　　(内国株)", "\n")));
    server.failfirst("/biz/fundamental/1302.html", 2);
    // CR LF lines, "(株)" at the end, an industry not in the table, a growth market; the
    // market label appears twice and the later one stands.
    server.page("/biz/fundamental/1303.html",
                euc(stockinfopage("サンプル(株)【1303】", "宇宙業", "名証メイン", "\r\n") +
                    "<th>市場名</th>\r\n<td>  東証グロース</td>\r\n"));
    // 1304's page fails every try: the master's values stand.
    server.failfirst("/biz/fundamental/1304.html", 3);
    server.page("/biz/fundamental/1305.html", euc(stockinfopage("五番【1305】", "鉄鋼", "東証プライム", "\n")));

    ASSERT_TRUE(download::stockinfofetch());

    EXPECT_EQ(readBytes(folder / "銘柄情報.txt"),
              platform::cp932FromUtf8(today() +
                                      "\r\n"
                                      "1001,9,\"銘柄1\",\"日経平均\",\"ﾆｯｹｲ\",10,0,0\r\n"
                                      "1302,1,\"サンプル商事ホー\",\"会社2\",\"ｶｲｼｬ2\",160,4,7\r\n"
                                      "1303,3,\"サンプル\",\"ABC\",\"ｴｰﾋﾞｰｼｰ\",10,0,0\r\n"
                                      "1304,2,\"銘柄4\",\"会社4\",\"ｶｲｼｬ4\",260,0,0\r\n"));
    // The index code reads no page; the deleted 1305 has its page read but gets no line.
    EXPECT_EQ(server.requests(),
              (std::vector<std::string>{"/biz/fundamental/1302.html", "/biz/fundamental/1302.html",
                                        "/biz/fundamental/1302.html", "/biz/fundamental/1303.html",
                                        "/biz/fundamental/1304.html", "/biz/fundamental/1304.html",
                                        "/biz/fundamental/1304.html", "/biz/fundamental/1305.html"}));
    EXPECT_EQ(failedaddresses(), std::vector<std::string>{server.host() + "/biz/fundamental/1304.html"});
    EXPECT_EQ(statuses, std::vector<std::string>{"銘柄情報を取得中です。"});
    EXPECT_EQ(codes, (std::vector<std::string>{"1001", "1302", "1303", "1304", "1305"}));
    EXPECT_EQ(progress, (std::vector<int>{20, 40, 60, 80, 100}));
    // The index is back in reading order.
    EXPECT_EQ(store::kanaindex[1].code, 1303);
}

TEST_F(StockInfo, AnEmptyHostFetchesNothingAndNamesTheKey)
{
    settings::profileservice_host.clear();
    ASSERT_TRUE(download::stockinfofetch());
    EXPECT_TRUE(server.requests().empty());
    ASSERT_FALSE(download::failedpages.empty());
    EXPECT_NE(download::failedpages[0].find("profileservice_host"), std::string::npos);
    download::profilecodesfetch("1302");
    EXPECT_EQ(download::profilelistingcode, "3");
    EXPECT_EQ(download::profilesectorcode, "10");
}

TEST_F(StockInfo, ProfileCodesComeFromEveryLineWhateverItsEnds)
{
    struct codescase {
        const char* name;
        std::string page;
        const char* listing;
        const char* sector;
    };
    const codescase cases[] = {
        {"CR LF lines", "<p>x\r\n<td>【業種分類】 電気機器</td>\r\n<td>【市場名】プライム（内国株）</td>\r\n<p>y\r\n",
         "1", "160"},
        {"LF lines", "<td>【市場名】　スタンダード</td>\n<td>【業種分類】その他金融業</td>\n", "2", "230"},
        {"unknown industry, other market", "<td>【業種分類】宇宙業</td>\r<td>【市場名】グロース</td>\r", "3", "10"},
        {"no labels", "<html>\r\n</html>\r\n", "3", "10"},
    };
    for (const codescase& c : cases) {
        server.page("/biz/fundamental/1302.html", euc(c.page));
        download::profilecodesfetch("1302");
        EXPECT_EQ(download::profilelistingcode, c.listing) << c.name;
        EXPECT_EQ(download::profilesectorcode, c.sector) << c.name;
    }
    // The page is kept converted in the work file.
    EXPECT_EQ(readBytes(folder / "app/yahoo/fundamental.txt"), platform::cp932FromUtf8(cases[3].page));
}

TEST_F(StockInfo, RefreshCarriesNamesIntoTheKanaIndexAndCodesIntoTheMaster)
{
    const std::string sys = readBytes(folder / "qarn.sys");
    const std::string added = readBytes(folder / "qarn.add");
    ASSERT_EQ(added.size(), 3U * 24);
    std::string path = infofile({today(),
                                 "1302,2,\"新名前\",\"新会社\",\"ｼﾝｶｲｼｬ\",160,4,7",
                                 "1304,1,\"とても長い名前の会社です株式会社\",\"四番\",\"ﾖﾝﾊﾞﾝ\",200,1,3",
                                 "1304,3,\"四番目\",\"四番目\",\"ｱﾄ\",210,2,5",
                                 "130400",
                                 "1303,x,\"三\",\"三\",\"ｻﾝ\",10,1,0",
                                 "1305,1,\"五\",\"五\"",
                                 "1999,1,\"無い\",\"無い\",\"ﾅｲ\",10,1,0"});
    // 1304 has no kana row yet.
    kanaindexwith({{"会社1", "ｶｲｼｬ1", 1001, 2},
                   {"会社2", "ｶｲｼｬ2", 1302, 3},
                   {"会社3", "ｶｲｼｬ3", 1303, 4},
                   {"会社5", "ｶｲｼｬ5", 1305, 6}});

    download::kanaindexrefresh(path);
    download::stockmasterrefresh(path);

    EXPECT_EQ(readBytes(folder / "qarn.ind"), kanabytes({{"四番目", "ｱﾄ", 1304, 5},
                                                         {"会社1", "ｶｲｼｬ1", 1001, 2},
                                                         {"会社5", "ｶｲｼｬ5", 1305, 6},
                                                         {"三", "ｻﾝ", 1303, 4},
                                                         {"新会社", "ｼﾝｶｲｼｬ", 1302, 3}}));
    // Both added stocks left the list: only the count record changed.
    EXPECT_EQ(readBytes(folder / "qarn.add"),
              RecordBytes().i32(0).text("", 16).i16(0).i16(0).str() + added.substr(24));
    std::string expected = sys;
    expected.replace(2 * 48, 48, masterStockBytes({1302, 3, 2, 160, "新名前", 4, 7}).str());
    expected.replace(4 * 48, 48, masterStockBytes({1304, 5, 3, 210, "四番目", 2, 5}).str());
    // The rewrite carries the deleted list's mark of 1305 into its record.
    expected.replace(5 * 48, 48, masterStockBytes({1305, 6, 1, 10, "銘柄5"}, -1).str());
    EXPECT_EQ(readBytes(folder / "qarn.sys"), expected);

    EXPECT_EQ(statuses, (std::vector<std::string>{"銘柄情報を更新中です。", "システム情報を更新中です。"}));
    EXPECT_EQ(codes.front(), "1302");
    EXPECT_EQ(progress.front(), 25);  // line 2 of 8
    EXPECT_EQ(notes.beeps(), 2);
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].text, "銘柄コード：1999が見つかりません。");
    // The short 1305 line is refused by both, the listing code that is no number by the master.
    const std::string shortline = path + " 7行目：1305,1,\"五\",\"五\"";
    EXPECT_EQ(download::refusedlines,
              (std::vector<std::string>{shortline, path + " 6行目：1303,x,\"三\",\"三\",\"ｻﾝ\",10,1,0", shortline}));
}

TEST_F(StockInfo, ANameLongerThanSixteenCharactersIsCutInTheMaster)
{
    std::string path = infofile({today(), "1302,1,\"とても長い名前の会社です株式会社\",\"長\",\"ﾅｶﾞ\",10,1,0"});
    download::stockmasterrefresh(path);
    EXPECT_EQ(store::stockmaster[3].companyname, "とても長い名前の");
}

TEST_F(StockInfo, CheckWithoutTheFileChangesNothingAndSaysSo)
{
    const std::string ind = readBytes(folder / "qarn.ind");
    const std::string sys = readBytes(folder / "qarn.sys");
    download::stockinfocheck();
    EXPECT_EQ(readBytes(folder / "qarn.ind"), ind);
    EXPECT_EQ(readBytes(folder / "qarn.sys"), sys);
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].text,
              "銘柄情報を更新できません。ファイルが見つかりません。（" + (folder / "銘柄情報.txt").string() + "）");
}

TEST_F(StockInfo, CheckRefreshesFromTheFileAndShowsThePassedOverLines)
{
    infofile({today(), "1302,2,\"銘柄2\",\"新会社\",\"ｼﾝ\",160,4,7", "1303,1,\"銘柄3\",\"三\",\"ｻﾝ\",1x,1,0"});
    download::stockinfocheck();
    EXPECT_EQ(store::stockmaster[3].sectorcode, 160);
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].text, "次の行は読み飛ばしました。\r\n" + (folder / "銘柄情報.txt").string() +
                                         " 3行目：1303,1,\"銘柄3\",\"三\",\"ｻﾝ\",1x,1,0");
    EXPECT_TRUE(download::refusedlines.empty());
    EXPECT_EQ(statuses.front(), "銘柄情報をチェック中です。");
}

}  // namespace
}  // namespace qarn::testing
