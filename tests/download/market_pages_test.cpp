#include <gtest/gtest.h>

#include "download/market_pages.h"
#include "import_fixture.h"

namespace qarn::testing {
namespace {

class MarketPages : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        settings::appfolder = folder.path().string() + "/";
        std::filesystem::create_directories(folder / "yahoo");
    }
    void TearDown() override
    {
        download::resetmarketpages();
        ImportTest::TearDown();
    }

    /// The member page as the site shows an index: its cell, three lines, then the figure.
    static std::string indexrows(const std::string& cell, const std::string& figure)
    {
        return "<td>" + cell + "</td>\r\n<td>1</td>\r\n<td>2</td>\r\n<td>3</td>\r\n<td>" + figure + "</td>\r\n";
    }
    std::string page(const std::string& text)
    {
        writeBytes(folder / "member.htm", platform::cp932FromUtf8(text));
        return (folder / "member.htm").string();
    }
    static platform::Money shares(double count) { return *platform::moneyFromDouble(count); }
};

TEST_F(MarketPages, IndexVolumesAreReadFourLinesBelowTheirCells)
{
    struct volumecase {
        const char* name;
        std::string text;
        std::array<platform::Money, 3> volumes;
    };
    const std::vector<volumecase> cases = {
        {"all three, separators counted",
         indexrows("日経平均株価", "1,234.5億株") + indexrows("TOPIX", "2,000億株") + indexrows("日経JASDAQ平均", "5,678万株"),
         {shares(123450000000), shares(200000000000), shares(56780000)}},
        // TOPIX after the Nikkei row keeps its own volume only.
        {"no JASDAQ row", indexrows("日経平均株価", "12億") + "<p>\r\n" + indexrows("TOPIX", "20億"),
         {shares(1200000000), shares(2000000000), 0}},
        {"not a number, a longer cell name, a cell not first on its line",
         indexrows("日経平均株価", "--億") + indexrows("TOPIX Core30", "9億") + "<tr><td>日経JASDAQ平均</td>\n\n\n\n<td>1万\n",
         {0, 0, 0}},
        {"line feeds only", "<td>TOPIX</td>\n\n\n\n<td>3億</td>\n", {0, shares(300000000), 0}},
        {"a figure beyond the last line", "<td>日経平均株価</td>\r\n<td>", {0, 0, 0}},
    };
    for (const volumecase& c : cases) {
        download::resetmarketpages();
        download::marketvolumepageparse(page(c.text));
        EXPECT_EQ(download::marketvolumetotals, c.volumes) << c.name;
    }

    // A missing page, and volumes not on the page, keep what was found before.
    download::marketvolumetotals = {1, 2, 3};
    download::marketvolumepageparse((folder / "none.htm").string());
    download::marketvolumepageparse(page(indexrows("TOPIX", "4億")));
    EXPECT_EQ(download::marketvolumetotals, (std::array<platform::Money, 3>{1, shares(400000000), 3}));
}

TEST_F(MarketPages, MarketLettersComeFromLinesWithAFourCharacterCode)
{
    download::marketletterload();
    EXPECT_TRUE(download::marketlettertable.empty());

    writeBytes(folder / "yahoo/yahoopri.txt", platform::cp932FromUtf8("コード,名前,市場\r\n7203,トヨタ,t東証\r\n"
                                                                       "12345,x,t\r\nabcd,x,t\r\n6758,ソニー,\r\n"
                                                                       "9984,x\r\n8306,x,Ｏ,y\r\n"));
    download::marketvolumetotals = {1, 1, 1};
    download::marketletterload();
    ASSERT_EQ(download::marketlettertable.size(), 3U);
    EXPECT_EQ(download::marketlettertable[0].code, 7203);
    EXPECT_EQ(download::marketlettertable[0].letter, "t");
    EXPECT_EQ(download::marketlettertable[1].code, 6758);
    EXPECT_EQ(download::marketlettertable[1].letter, " ");
    EXPECT_EQ(download::marketlettertable[2].letter, "Ｏ");
}

TEST_F(MarketPages, ATextFileIsReadInItsCharacterSet)
{
    writeBytes(folder / "page.txt", "\xEF\xBB\xBF社名\r\n");
    writeBytes(folder / "euc.txt", platform::eucJpFromUtf8("社名"));
    std::string error;
    EXPECT_EQ(download::textfilereadcharset((folder / "page.txt").string(), "utf-8", error), "社名\r\n");
    EXPECT_EQ(download::textfilereadcharset((folder / "euc.txt").string(), "EUC-JP", error), "社名");

    struct failing {
        std::string path, charset, named;
    };
    for (const failing& f : std::vector<failing>{{(folder / "none.txt").string(), "utf-8", "none.txt"},
                                                 {(folder / "page.txt").string(), "no-such-set", "no-such-set"},
                                                 {(folder / "euc.txt").string(), "utf-8", "euc.txt"}}) {
        error.clear();
        EXPECT_FALSE(download::textfilereadcharset(f.path, f.charset, error)) << f.named;
        EXPECT_NE(error.find(f.named), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace qarn::testing
