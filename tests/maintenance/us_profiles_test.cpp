/*
 * Checks the way from fetched quote and profile pages to the comma-separated ticker and profile
 * lists. The first two tests hand strings straight to the page readers and to profileline; the
 * UsaListRun tests press the maintenance form's buttons against a local server and compare the
 * files written. Those tests register their pages before run(), because the click inside it starts
 * the fetching, and read the results after it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <vector>

#include "maintenance/maintenance2_form.h"
#include "maintenance/us_profiles.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/loopback_server.h"
#include "support/main_window_road.h"

namespace qarn::maintenance {
namespace {

/// A page line of 21 pieces whose texts are the given ones after blank pieces.
std::string longline(const std::vector<std::string>& texts, std::size_t pieces = 21)
{
    // Splitting at the marks gives one piece more than there are marks, hence the minus one: 21
    // pieces with 2 texts take 18 bare marks here and 2 in the loop. There must be fewer texts
    // than pieces, or the unsigned subtraction wraps to a huge length.
    std::string line(pieces - texts.size() - 1, '>');
    for (const std::string& text : texts) {
        line += ">" + text + "</td";
    }
    return line;
}


TEST(UsaProfilePages, TheQueryAndProfilePagesGiveTheNamesExchangeSectorAndWebSite)
{
    const std::vector<std::string> quote = {
        longline({"Short Line", "(NYSE: ABC)"}, 20),  // 20 pieces: not examined
        longline({"ABC Corp, Inc.", "(AMEX: XYZ)", "ABC Corp, Inc.", "( NYSE : ABC )"}),
    };
    // The bracket holding ABC decides, so NYSE is taken and not AMEX, with the blanks inside the
    // bracket ignored. The name loses its comma and gains quotes, ready to be one field of the
    // profile line.
    const quotepagenames names = quotenamesread(quote, "ABC");
    EXPECT_EQ(names.exchange, "NYSE");
    EXPECT_EQ(names.name, "\"ABC Corp Inc.\"");
    const std::vector<std::string> profile = {
        longline({"ABC Holdings (Japan) Ltd (ABC)", "Web Site:", "http://www.abc.example/", "Sector:", "x", "y",
                  "Technology", "Industry:", "", "", "Software, Application"}),
        longline({"Other (XYZ)"}),
    };
    // The name runs up to the bracket with the ticker, not to the first bracket, so "(Japan)" and
    // the blank before "(ABC)" stay. The web site is the piece right after its label; sector and
    // industry are the third after theirs, so x and y are passed over.
    const profilefields fields = profilefieldsread(profile, "ABC");
    EXPECT_EQ(fields.name, "\"ABC Holdings (Japan) Ltd \"");
    EXPECT_EQ(fields.website, "http://www.abc.example/");
    EXPECT_EQ(fields.sector, "Technology");
    EXPECT_EQ(fields.industry, "Software Application");
    // A symbol counts where its tag begins the line: text behind the closing tag does no harm
    // (DEF), but a tag further in gives nothing (NO).
    EXPECT_EQ(tickerpageread({"<primarySymbol>ABC</primarySymbol>", "<b>XYZ</b>", "primarySymbol",
                              "<x><primarySymbol>NO</primarySymbol>", "<primarySymbol>DEF</primarySymbol><br>"}),
              (std::vector<std::string>{"ABC", "DEF"}));
}

TEST(UsaProfileLines, TheExchangeAndSectorTablesAndTheNamesThatStandIn)
{
    struct row {
        const char* name;
        const char* ticker;
        quotepagenames quote;
        profilefields profile;
        const char* line;
    };
    const profilefields tech = {"\"P\"", "http://p.example/", "Technology", "Software"};
    // Fields two and seven follow the exchange: 2 and 3 for NasdaqSC, 2 and 2 for NasdaqNM, 3 and
    // 5 for PCX or none. Field six follows the sector, 80 for Technology and 500 for none, but 100
    // for the index without one. A missing quote name is filled from the profile page; a missing
    // profile name is filled from the quote page in field four, while field five stays empty.
    for (const row& r : {
             row{"NasdaqSC", "ABC", {"NasdaqSC", "\"Q\""}, tech,
                 "ABC,2,\"Q\",\"P\",\"P\",80,3,0,NasdaqSC,テクノロジー,Technology,Software,http://p.example/"},
             row{"PCX", "ABC", {"PCX", "\"Q\""}, tech, "ABC,3,\"Q\",\"P\",\"P\",80,5,0,PCX,テクノロジー,Technology,Software,http://p.example/"},
             row{"an index without a sector", "^GSPC", {"SNP", "\"Q\""}, {"\"P\"", "", "", ""},
                 "^GSPC,1,\"Q\",\"P\",\"P\",100,1,0,SNP,指数,un-registration,un-registration,http://un-registration.invalid/"},
             row{"an index with a sector", "^GSPC", {"SNP", "\"Q\""}, tech,
                 "^GSPC,1,\"Q\",\"P\",\"P\",80,1,0,SNP,テクノロジー,Technology,Software,http://p.example/"},
             row{"only the profile page names it, no exchange", "ABC", {"", ""}, {"\"P\"", "", "", ""},
                 "ABC,3,\"P\",\"P\",\"P\",500,5,0,,未登録,un-registration,un-registration,http://un-registration.invalid/"},
             row{"only the quote page names it", "ABC", {"NasdaqNM", "\"Q\""}, {"", "", "Healthcare", ""},
                 "ABC,2,\"Q\",\"Q\",,50,2,0,NasdaqNM,ヘルスケア,Healthcare,un-registration,http://un-registration.invalid/"},
         }) {
        EXPECT_EQ(profileline(r.ticker, r.quote, r.profile).value_or("none"), r.line) << r.name;
    }
    // Without a name from either page there is no line at all, even with exchange and sector
    // known.
    EXPECT_FALSE(profileline("ABC", {"NYSE", ""}, {"", "http://p.example/", "Technology", ""}));
}

class UsaListRun : public testing::MainWindowRoad {
protected:
    void run(const char* button, const std::string& list)
    {
        testing::writeBytes(home / "list.txt", platform::cp932FromUtf8(list));
        start();
        settings::worldquotepage_host = server.host();
        // Set before choose(), which brings up the form. The path goes in before the click, as the
        // click starts the run on whatever the field then holds.
        onnextmodal([&](QWidget& modal) {
            modal.findChild<QLineEdit*>(QStringLiteral("sysfiletext2"))->setText(QString::fromStdString((home / "list.txt").string()));
            modal.findChild<QPushButton*>(QLatin1String(button))->click();
        });
        choose("system_maintenance(2)");
    }
    // Converted back from code page 932 so that the result compares with the UTF-8 literals here.
    std::string yahoo(const char* name) const { return platform::utf8FromCp932(testing::readBytes(home / "yahoo" / name)); }

    testing::LoopbackServer server;
};

TEST_F(UsaListRun, TickersOfEveryListedPageAreWrittenAndAFailedPageGivesNone)
{
    // Only /l1 is served; /l2 is listed without a page and so is the one that fails.
    server.page("/l1", "<primarySymbol>ABC</primarySymbol>\r\n<b>XYZ</b>\r\n<primarySymbol>DEF</primarySymbol>\r\n");
    run("Command43", server.host() + "/l1,007,ニューヨーク\r\n" + server.host() + "/l2,2,second\r\nftp://x/l1,1,y\r\n" +
                         server.host() + "/l1,abc,z\r\n");
    EXPECT_EQ(yahoo("usaticker.txt"), "ABC,7,ニューヨーク\r\nDEF,7,ニューヨーク\r\n");
    const std::vector<std::string> shown = messagetexts();
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_NE(shown[0].find(server.host() + "/l2"), std::string::npos);
    // Both refused lines share one message, in list order; the last is refused for its number
    // alone, since its address is the served one.
    EXPECT_EQ(shown[1], "次の行はアドレスか番号が正しくないため、読みませんでした。\r\nftp://x/l1,1,y\r\n" + server.host() +
                            "/l1,abc,z");
}

TEST_F(UsaListRun, EveryTickerWithANameGetsItsProfileLine)
{
    server.page("/q?s=ABC", longline({"ABC, Inc.", "(NYSE: ABC)"}) + "\r\n");
    server.page("/q/pr?s=ABC", longline({"ABC, Inc. (ABC)", "Sector:", "", "", "Financial", "WebSite:", "http://abc.example/"}) +
                                   "\r\n");
    // The ampersand has to travel as %26, or it would end the s parameter. A&B gets no profile
    // page, so its name comes from the quote page and its sector becomes 500; NONE has neither
    // page and gets no line.
    server.page("/q?s=A%26B", longline({"A and B", "(NYSE: A&B)"}) + "\r\n");
    run("Command44", "ABC,1,x\r\nA&B\r\nNONE\r\n");
    EXPECT_EQ(yahoo("usaprofile.txt"),
              "ABC,1,\"ABC Inc.\",\"ABC Inc. \",\"ABC Inc. \",40,1,0,NYSE,金融,Financial,un-registration,http://abc.example/\r\n"
              "A&B,1,\"A and B\",\"A and B\",,500,1,0,NYSE,未登録,un-registration,un-registration,http://un-registration.invalid/\r\n");
}

}  // namespace
}  // namespace qarn::maintenance
