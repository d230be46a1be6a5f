/*
 * Runs the China code list from the maintenance form against a local server and compares the file
 * it writes, the requests it made and the message it showed. The pages have to be registered
 * before the menu entry is chosen, because the whole run happens inside the modal form. Two
 * further tests call the segment rules and the broker list directly, the latter with one server
 * for each of two sites. Pages and files are in code page 932, while the expected texts are in
 * UTF-8.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "download/china_prices.h"
#include "maintenance/china_code_list.h"
#include "maintenance/maintenance2_form.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/joined_lines.h"
#include "support/loopback_server.h"
#include "support/main_window_road.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

/// A page of code page 932 lines ended by CR LF.
std::string page(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return platform::cp932FromUtf8(text);
}

/// A ranking-page line whose link ends with the code it shows.
std::string memberline(const std::string& code) { return "<td><a href=/q/" + code + ">" + code + "</a></td>"; }

// A page that holds its mark is followed by a request for the next one, and a page without it ends
// the list. The 40 and 20 in the marks match the steps of start in ranking() and codelist().
const std::string rankingmark = "<p><a href=next>次の40件を表示</a>";
const std::string codelistmark = "<p><a href=next>次の20件を表示</a>";

/// The four lines of a code-list record: the code (in part 4 for Hong Kong, part 3 for the
/// mainland), the industry, the reading and short name, the English and long names.
std::vector<std::string> record(bool hongkong, const std::string& code, const std::string& industry,
                                const std::string& reading, const std::string& shortname, const std::string& english,
                                const std::string& longname)
{
    // Parts are counted from 1 between the > signs: <tr, <td, <a, code puts it in part 4, and
    // without the link it is in part 3.
    return {hongkong ? "<tr><td><a>" + code + "</a>" : "<tr><td>" + code + "</td>", "<td>" + industry + "</td>",
            "<td>r</td><td>" + reading + "</td><td>" + shortname + "</td>",
            "<td>" + english + "</td>" + longname + "</td>"};
}

// The list ends with these lines whatever the pages gave, even when none could be read.
const std::string indexlines =
    "9001,1,\"恆生指數\",\"恆生指數\",\"ﾊﾝｾﾝｼｽｳ\",250,1,0,0,0,\"HANG SENG INDEX\",指数,ハンセン,^HSI\r\n"
    "9002,1,\"中國企業指數\",\"中國企業指數\",\"Hｶﾌﾞｼｽｳ\",250,2,0,0,0,\"HANG SENG CHINA ENTERPRISES INDEX\",指数,Ｈ株,^HSCE\r\n"
    "9003,1,\"中資企業指數\",\"中資企業指數\",\"ﾚｯﾄﾞﾁｯﾌﾟｼｽｳ\",250,3,0,0,0,\"HANG SENG CHINA-AFFILIATED CORP\",指数,レッドチップ,^HSCC\r\n"
    "900001,2,\"上海B股\",\"上海B股\",\"ｼｬﾝﾊｲﾋﾞｰｶﾌﾞｼｽｳ\",250,6,0,0,0,\"SSE B SHARE INDEX\",指数,上海Ｂ株,^SSEB\r\n"
    "200001,2,\"深センB股\",\"深センB股\",\"ｼﾝｾﾝﾋﾞｰｶﾌﾞｼｽｳ\",250,7,0,0,0,\"SZSE B SHARE INDEX\",指数,深センＢ株,^SZSB\r\n";

class ChinaCodeListRun : public testing::MainWindowRoad {
protected:
    // The keys are passed in because the HSI query names sort before type and the others the
    // reverse. Page k starts at (k - 1) * 40, so page 2 has start=40.
    static std::string ranking(const std::string& market, const std::string& keys, int k)
    {
        return "/data/quote_sort.cgi?market=" + market + keys + std::to_string((k - 1) * 40);
    }
    static std::string codelist(const std::string& type, int p)
    {
        return "/data/codelist.cgi?type=" + type + "&start=" + std::to_string((p - 1) * 20);
    }
    // Converts the file to UTF-8 so that it can be compared with the literals here.
    std::string chinafile(const std::string& name) const
    {
        return platform::utf8FromCp932(testing::readBytes(home / "chinahtml" / name));
    }
    // The click on Command35 has to be arranged before choose(), since the form is modal and
    // nothing after choose() runs until it closes.
    void run(const std::string& host)
    {
        start();
        settings::chinaportal_host = host;
        onnextmodal([&](QWidget& modal) { modal.findChild<QPushButton*>(QStringLiteral("Command35"))->click(); });
        choose("system_maintenance(2)");
    }
    std::string today() const { return platform::formatDateCompact(platform::today()); }

    testing::LoopbackServer server;
};

TEST_F(ChinaCodeListRun, ClassifiesEveryStockOfThePagesAndEndsWithTheIndexLines)
{
    using testing::joined;
    const std::string hsi = "&sort=0&type=za&start=";
    const std::string other = "&type=za&sort=0&start=";
    // The Hang Seng members over two pages; the red chips' page fails all its requests.
    server.page(ranking("HSI", hsi, 1), page({memberline("0005"), memberline("0011"), rankingmark}));
    // Neither 0011 nor 0013 has a code-list record below, so neither appears in the expected file.
    server.page(ranking("HSI", hsi, 2), page({memberline("8001"), "<td><a href=/q/12>0013</a>"}));
    server.page(ranking("h", other, 1), page({memberline("0939"), memberline("0005")}));
    // Three failures use up the requests made for one page, so the page registered next is not
    // delivered and the red-chip list stays empty.
    server.failfirst(ranking("r", other, 1), 3);
    server.page(ranking("r", other, 1), page({memberline("0939")}));
    // The first record shows the clean-up of the names: ABCDE FGHIJ loses its space and is cut to
    // 8 characters, the comma leaves HSBC, HOLDINGS, and the empty long name is replaced by the
    // short one. The second has a long name shorter than its short name, and the short name is
    // used for both.
    server.page(codelist("hk", 1),
                page(joined({record(true, "0005", "業種;小売り", "ホンコン　ギンコウ", "ABCDE FGHIJ", "HSBC, HOLDINGS", ""),
                             record(true, "8001", "業種;IT", "ジーイーエム", "長い名前の会社", "GEM", "短名"),
                             {codelistmark, "", "", ""}})));
    server.page(codelist("hk", 2), page(record(true, "0939", "建設", "ｹﾝｾﾂ", "建設銀行", "CCB", "中国建設,銀行")));
    server.page(codelist("cn", 1), page(joined({record(false, "200002", "業種;その他", "バンカ", "万科B", "VANKE", "万科企業"),
                                                {"", "", ""}})));
    fs::create_directories(home / "chinahtml");
    // An older list is in place, so the comparison also shows that it is replaced and not added
    // to.
    testing::writeBytes(home / "chinahtml/chinaindex2.txt", "old");
    run(server.host());

    // 0005 is in the Hang Seng and the H-share list and takes the first. 8001 is a Hang Seng
    // member too, but its code makes it a GEM stock.
    EXPECT_EQ(chinafile("chinaindex2.txt"),
              today() + "\r\n"
                        "0005,1,\"ABCDEFGH\",\"ABCDEFGH\",\"ﾎﾝｺﾝｷﾞﾝｺｳ\",090,1,0,0,0,\"HSBC HOLDINGS\",小売,ハンセン,0005.HK\r\n"
                        "8001,1,\"長い名前の会社\",\"長い名前の会社\",\"ｼﾞｰｲｰｴﾑ\",220,5,0,0,0,\"GEM\",情報技術（ＩＴ）,ＧＥＭ株,8001.HK\r\n"
                        "0939,1,\"建設銀行\",\"中国建設銀行\",\"ｹﾝｾﾂ\",240,2,0,0,0,\"CCB\",複合企業,Ｈ株,0939.HK\r\n"
                        "200002,2,\"万科B\",\"万科企業\",\"ﾊﾞﾝｶ\",240,7,0,0,0,\"VANKE\",複合会社,深センＢ株,200002.SZ\r\n" +
                  indexlines);
    // The order is fixed: the three member lists, then the Hong Kong and the mainland code lists.
    // The failed page stands here three times before the run goes on.
    EXPECT_EQ(server.requests(),
              (std::vector<std::string>{ranking("HSI", hsi, 1), ranking("HSI", hsi, 2), ranking("h", other, 1),
                                        ranking("r", other, 1), ranking("r", other, 1), ranking("r", other, 1),
                                        codelist("hk", 1), codelist("hk", 2), codelist("cn", 1)}));
    EXPECT_TRUE(fs::exists(home / "chinahtml/chinajyoujyou201.htm"));
    EXPECT_TRUE(fs::exists(home / "chinahtml/china101.htm"));
    const std::vector<std::string> shown = messagetexts();
    // Stops the test here when the count is wrong, as shown[0] below needs an entry.
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_TRUE(shown[0].starts_with("次のページを取得できなかったため、空のページとして読みました。\r\n" + server.host() +
                                     ranking("r", other, 1)))
        << shown[0];
}

// The server has no page at all in the first run, so the file is the date line followed by the
// index lines.
TEST_F(ChinaCodeListRun, WithoutAnyPageTheListHoldsTheIndexLinesAndWithoutAHostNothingIsWritten)
{
    run(server.host());
    EXPECT_EQ(chinafile("chinaindex2.txt"), today() + "\r\n" + indexlines);

    // Removes the file of the first run, so that its absence at the end shows that the second run
    // wrote none.
    fs::remove(home / "chinahtml/chinaindex2.txt");
    settings::chinaportal_host.clear();
    // The handler serves one modal only and has to be set again. run() is not used here, as it
    // would start the window a second time and set the host.
    onnextmodal([&](QWidget& modal) { modal.findChild<QPushButton*>(QStringLiteral("Command35"))->click(); });
    choose("system_maintenance(2)");
    EXPECT_FALSE(fs::exists(home / "chinahtml/chinaindex2.txt"));
    EXPECT_EQ(messagetexts().back(), "qarn.iniの[Bus]のchinaportal_hostにページのアドレスを指定して下さい。");
}

TEST(ChinaSegments, TheCodeRangesComeBeforeTheMemberListsAndTheListsInTheirOrder)
{
    foreignlists lists;
    // 8001 is listed as a Hang Seng member to show that the GEM code range is asked first; 5 and
    // 939 each stand in two lists to show the order of the lists.
    lists.hangsengcodes = {5, 8001};
    lists.hsharecodes = {5, 939};
    lists.redchipcodes = {939, 1111};
    struct row {
        const char* name;
        std::int32_t code;
        int number;
        const char* segment;
        const char* ticker;
    };
    for (const row& r : {row{"a Shanghai B share", 900901, 6, "上海Ｂ株", "900901.SS"},
                         row{"a Shenzhen B share", 200002, 7, "深センＢ株", "200002.SZ"},
                         row{"GEM whatever the lists hold", 8001, 5, "ＧＥＭ株", "8001.HK"},
                         row{"in two lists, the first", 5, 1, "ハンセン", "0005.HK"},
                         row{"an H share also a red chip", 939, 2, "Ｈ株", "0939.HK"},
                         row{"a red chip", 1111, 3, "レッドチップ", "1111.HK"},
                         row{"in no list", 2, 4, "香港その他", "0002.HK"}}) {
        const chinasegment segment = chinasegmentclassify(lists, r.code);
        EXPECT_EQ(segment.number, r.number) << r.name;
        EXPECT_EQ(segment.name, r.segment) << r.name;
        // Hong Kong codes are padded to four digits in the ticker, so 5 becomes 0005.HK.
        EXPECT_EQ(segment.ticker, r.ticker) << r.name;
    }
}

TEST(ChinaBrokerList, BothSitesListPagesAreReadIntoTheShortList)
{
    testing::TempFolder home;
    // This test has no window fixture to prepare the settings, so it sets them itself. The folder
    // ends with a slash, as paths are appended to it.
    settings::appfolder = home.path().string() + "/";
    settings::pagebody_maxbytes = 1 << 20;
    // Each site has a server of its own, so the requests to the second can be counted apart.
    testing::LoopbackServer first;
    testing::LoopbackServer second;
    settings::chinabrokerpage_host = first.host();
    settings::chinapage_host = second.host();
    // A row whose code stands in part 4 after a "TR" part, and one whose second text is a
    // line lower because the line after its code is empty.
    first.page("/china/meigara_list/01.html",
               page({"<TR>a>b>5<", "x>y>ﾃﾝｾﾝﾄ<", "テン セント\t<", "<td>x>900901<", "x>y><", "x>y>ＡＢ Ｃ<", "上海 電力<", ""}));
    std::vector<std::string> rows = {"<td>200002</td>", "<td>N</td>", "", "<td>バンカ</td>", "<td>万科 B</td>"};
    rows.resize(16);
    rows.push_back("<p>x>次のページへ<");
    second.page(download::chinalistpath("NSHB", 1), page(rows));
    // Holds no complete record and no next-page mark, so it adds nothing and ends the NSHB pages.
    second.page(download::chinalistpath("NSHB", 2), page({"<td>1</td>"}));
    const foreignoutcome outcome = chinabrokerlistdownload([](const std::string&, double) {});

    // Codes are padded to six digits, so 5 becomes 000005. Spaces and tabs are taken out of the
    // names, and the full-width letters of the reading become ABC.
    EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(home.path() / "chinahtml/chinaindex.txt")),
              platform::formatDateCompact(platform::today()) +
                  "\r\n000005,01,\"テンセント\",\"ﾃﾝｾﾝﾄ\"\r\n900901,01,\"上海電力\",\"ABC\"\r\n200002,21,\"万科B\",\"ﾊﾞﾝｶ\"\r\n");
    // A failed page does not end the run: the first site is asked for all its pages, and the
    // records already read are still written.
    EXPECT_EQ(outcome.failedpages.size(), 20U + 1U);  // pages 02 to 21 and the first NSZB page
    EXPECT_EQ(second.requests().size(), 2U + 3U);  // the failed page requested three times
}

}  // namespace
}  // namespace qarn::maintenance
