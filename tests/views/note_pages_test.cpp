// The stock note's company pages: the reduction of a page's HTML to lines, case by case,
// and the fetch from the loopback server, which replaces the page file only with a page
// that gave lines and keeps the saved page through every failure.

#include <gtest/gtest.h>

#include <filesystem>

#include "views/note/note_pages.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

namespace qarn::views {
namespace {

using testing::readBytes;
using testing::writeBytes;

// Every case starts writing with a "ニュース" line.
const std::string start = "<TABLE><TR><TD>ニュース</TD></TR>";

// An empty string in lines stands for an empty line; an empty vector means that nothing was
// written.
struct reductioncase {
    const char* name;
    std::string page;
    std::vector<std::string> lines;
};

TEST(NotePageLines, ReduceTheHtmlAsTheRuleSays)
{
    // A closing TR, a closing DIV or a BR ends a line when it directly follows another tag. Right
    // after text it only separates, so most samples close a TD or SPAN first. In the 前半 case the
    // BR gives a blank and the closing DIV, coming after SPAN, ends the line: "前半 後半". Of five BR
    // tags after a closed row, three become empty lines.
    const reductioncase cases[] = {
        {"NoNewsLineGivesNothing", "<TABLE><TR><TD>売上高</TD><TD>1,234 百万円</TD></TR></TABLE>", {}},
        {"CellsJoinWithOneBlankAndLoseTheirOwn",
         start + "<TR><TD>売上高</TD><TD>1,234 百万円</TD></TR>", {"売上高 1,234百万円"}},
        {"FullWidthBlanksGoToo", start + "<TR><TD>営業　利益</TD></TR>", {"営業利益"}},
        {"BrRightAfterTextEndsNoLine", start + "<DIV>前半<BR>後半</SPAN></DIV>", {"前半 後半"}},
        {"AnEndTagRightAfterTextEndsNoLine", start + "<TD>一</TR><TD>二</TD></TR>", {"一 二"}},
        {"FiveBreaksInARowGiveThreeEmptyLines", start + "<TR><TD>行</TD></TR><BR><BR><BR><BR><BR><TD>次</TD></DIV>",
         {"行", "", "", "", "次"}},
        {"TwoOpeningsInAPartAddNothing", start + "<TD>前<B<I>後</TD></TR>", {"後"}},
        {"TextAfterTheLastCloseIsDropped", start + "<TR><TD>残る</TD></TR>落ちる<BR", {"残る"}},
        {"TheBufferAtTheEndIsDropped", start + "<TR><TD>残る</TD></TR><TD>落ちる</TD>", {"残る"}},
        {"TagsAreCaseSensitive", start + "<TD>一</TD><br><TD>二</TD></tr><TD>三</TD></TR>", {"一 二 三"}},
        {"BrWithAttributesEndsNoLine", start + "<TD>一</TD><BR /><TD>二</TD></TR>", {"一 二"}},
        {"LineBreaksAndTabsAreRemovedFirst", start + "<TR><TD>売\r\n上\t高</TD></TR>", {"売上高"}},
        {"TheNewsLineIsNotWrittenButLaterOnesAre",
         "<TR><TD>前</TD></TR><TR><TD>ニュース一覧</TD></TR><TR><TD>後</TD></TR>", {"後"}},
        {"EntitiesAndScriptsStayText", start + "<TD>A&nbsp;B</TD><SCRIPT>x=1;</SCRIPT></TR>", {"A&nbsp;B x=1;"}},
    };
    for (const reductioncase& c : cases) {
        EXPECT_EQ(notepagelines(c.page), c.lines) << c.name;
    }
}

// 40,000 rows must give exactly 40,000 lines, as the news row in start is not written. The last
// line shows that the end of the page was reached.
TEST(NotePageLines, APageOfManyPartsIsReducedWhole)
{
    std::string page = start;
    for (int row = 1; row <= 40000; ++row) {
        page += "<TR><TD>" + std::to_string(row) + "</TD></TR>";
    }
    const std::vector<std::string> lines = notepagelines(page);
    ASSERT_EQ(lines.size(), 40000u);
    EXPECT_EQ(lines.back(), "40000");
}

// The folder and the server are members, so every test gets new ones before SetUp runs. A page is
// already saved, which makes both a replacement and a kept page visible.
class CompanyPageFetch : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        // The trailing slash belongs to the value, because paths are appended to it directly.
        settings::appfolder = folder.path().string() + "/";
        std::filesystem::create_directories(folder / "nikkei/company");
        settings::companyinfopage_host = server.host();
        settings::pagebody_maxbytes = 1 << 20;
        writeBytes(pagefile(), saved);
    }
    std::filesystem::path pagefile() const { return folder / "nikkei/company/1305.txt"; }

    testing::TempFolder folder;
    testing::LoopbackServer server;
    const std::string saved = platform::cp932FromUtf8("保存済み\r\n");
};

TEST_F(CompanyPageFetch, APageWithLinesReplacesThePageFile)
{
    server.page("/cdb/compinfo.cfm?scode=1305",
                platform::cp932FromUtf8("<HTML>\n" + start + "<TR><TD>社名</TD><TD>株式会社　例</TD></TR>\n</HTML>"));
    // An empty return means success; after a failure the returned text gives the reason. The file
    // is compared as CP932 bytes with a CRLF line end, and the full-width blank inside the company
    // name is gone.
    EXPECT_EQ(companypagefetch(1305, profilepage), "");
    EXPECT_EQ(readBytes(pagefile()), platform::cp932FromUtf8("社名 株式会社例\r\n"));
    EXPECT_FALSE(std::filesystem::exists(folder / "nikkei/company/1305.htm"));
    EXPECT_EQ(notepagepath(historypage, 1305), settings::appfolder + "nikkei/finance/1305.txt");
}

TEST_F(CompanyPageFetch, FailuresKeepTheSavedPage)
{
    // An error page (404), a page without the news line, and a host not set.
    EXPECT_NE(companypagefetch(1305, profilepage).find("404"), std::string::npos);
    // The page is registered only now, so the fetch above met a 404. This one arrives whole but
    // reduces to no lines, which also counts as a failure.
    server.page("/cdb/compinfo.cfm?scode=1305", "<HTML><BODY>メンテナンス中</BODY></HTML>");
    EXPECT_FALSE(companypagefetch(1305, profilepage).empty());
    settings::companyinfopage_host.clear();
    EXPECT_NE(companypagefetch(1305, profilepage).find("companyinfopage_host"), std::string::npos);
    EXPECT_EQ(readBytes(pagefile()), saved);
    // Three fetches but two requests: with the host empty, the last one fails before anything is
    // sent.
    EXPECT_EQ(server.requests().size(), 2u);
}

}  // namespace
}  // namespace qarn::views
