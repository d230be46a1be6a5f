/*
 * Runs the page parsers over a list of malformed pages and checks that their output files gain no
 * row. Each round puts one bad page at every address the parsers ask for, rewrites the output
 * files with known text, runs the parsers in turn and compares. The parsers share the server, the
 * bar dates and the clock, so the dates in the addresses must match the bars set up beforehand. A
 * new parser needs its address in paths() and its host in SetUp, or its request will miss the bad
 * page.
 */
#include <gtest/gtest.h>

#include "download/company_profiles.h"
#include "download/foreign_orders.h"
#include "download/index_pages.h"
#include "download/market_pages.h"
#include "import_fixture.h"
#include "support/hostile_fixture.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

/// Every page parser of the page imports, served each hostile page at every path it asks
/// for: none may crash, hang or take a row or a value from it.
class HostilePages : public ImportTest {
protected:
    // Bars 1 to 30 are dated 2024/06/02 to 2024/07/01, and the clock then stands on the last of
    // them. This overrides the dates left by open(), which is why it comes after. The body limit
    // of 1 << 20 bytes is far below the base fixture's 64 << 20.
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(3).days(20);
        open();
        settings::pagebody_maxbytes = 1 << 20;
        for (std::string* host : {&settings::ushistorypage_host, &settings::historypage_host,
                                  &settings::foreignorderpage_host, &settings::quoteprofilepage_host,
                                  &settings::profilepage_host}) {
            *host = server.host();
        }
        store::dailybars.reset(30);
        for (int j = 1; j <= 30; ++j) {
            store::dailybars[j].date = platform::dateSerial(2024, 6, 1) + j;
        }
        store::newestdayindex = 30;
        today.emplace(platform::dateSerial(2024, 7, 1));
    }
    void TearDown() override
    {
        download::resetmarketpages();
        ImportTest::TearDown();
    }

    /// The paths the parsers ask for.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> all = {"/quote/^DJI/history?p=^DJI",
                                        "/domestic_stocks/domestic_market/foreign_funding/foreign_funding.asp",
                                        "/domestic_stocks/domestic_market/foreign_funding/foreign_funding_bn.asp?BN=202406",
                                        "/quote/profile/c/1302", "/MnStock/cprofile.html?qt=1302"};
        // The span runs from dailybars[1], 2024/06/02 (a=06, b=02), to today, 2024/07/01 (d=07,
        // e=01). Changing the bars or the clock changes this address. The offsets 0 and 50 cover
        // the first two pages.
        for (const char* page : {"0", "50"}) {
            all.push_back("/t?c=2024&a=06&b=02&f=2024&d=07&e=01&g=d&s=usdjpy=x&y=" + std::string(page) + "&z=");
        }
        return all;
    }

    LoopbackServer server;
    // A derived member is destroyed before those of its base, so this clock ends before the one
    // open() created.
    std::optional<platform::FixedClock> today;
};

TEST_F(HostilePages, NoParserCrashesHangsOrTakesARowFromAHostilePage)
{
    std::vector<std::pair<const char*, std::string>> pages = hostilepages();
    // Looks like a real table up to the figure 34,5, where it stops without a closing tag. A
    // parser that took what it had would store a cut-off price.
    pages.push_back(
        {"a page cut mid-tag",
         platform::cp932FromUtf8("<html>\r\n<tr><th class=\"h\"><span>日付</span></th>\r\n<th>社名</th>\r\n"
                                 "<td class=\"Py(10px) Ta(start)\"><span>Dec 18, 2026</span></td><td><span>34,5")});
    // The master holds 1999 while list.txt asks for 1302, so anything taken from the profile pages
    // would show as a change to this file.
    const std::string info = platform::cp932FromUtf8("1999,1,\"前\",\"前\",\"ﾏｴ\",10,1,0\r\n");
    writeBytes(folder / "files" / "list.txt", "1302,二番\r\n");
    for (const auto& [name, page] : pages) {
        for (const std::string& path : paths()) {
            server.page(path, page);
        }
        // Written afresh in each round, so a row taken from one page cannot be mistaken for the
        // next page's result.
        for (const char* file : {"1051Data.txt", "1061Data.txt", "ForeignCapitalOrder.txt"}) {
            writeBytes(folder / file, "kept\r\n");
        }
        writeBytes(folder / "銘柄情報.txt", info);
        // The market volume parser reads a file and not an address, so the page is handed to it on
        // disk.
        writeBytes(folder / "files" / "member.htm", page);

        std::string code = "1051";
        download::ushistorypagedownload(code, "\"ダウ指数\"", "^DJI", 2);
        download::pricetabledownload(1061, "\"アメリカドル\"", "usdjpy=x", store::dailybars[1].date, 2);
        download::foreignorderdownload(2);
        EXPECT_TRUE(download::companyprofilecollect((folder / "files" / "list.txt").string(), 2)) << name;
        download::marketvolumepageparse((folder / "files" / "member.htm").string());

        // Two results are accepted: the old file untouched, or a new one with nothing below its
        // heading. For the foreign orders the heading is empty, so that file may also be emptied.
        auto norows = [&](const char* file, const std::string& heading) {
            std::string held = readBytes(folder / file);
            EXPECT_TRUE(held == "kept\r\n" || held == heading) << name << ": " << file << "\n" << held;
        };
        norows("1051Data.txt", platform::cp932FromUtf8("1051,\"ダウ指数\"\r\n年月日 , 始値, 高値, 安値, 終値, 出来高\r\n"));
        norows("1061Data.txt", platform::cp932FromUtf8("1061,\"アメリカドル\"\r\n年月日,始値,高値,安値,終値,出来高\r\n"));
        norows("ForeignCapitalOrder.txt", "");
        EXPECT_EQ(readBytes(folder / "銘柄情報.txt"), info) << name;
        EXPECT_EQ(download::marketvolumetotals, (std::array<platform::Money, 3>{0, 0, 0})) << name;
        // Keeps one page's failures from piling up into the next round.
        download::failedpages.clear();
    }
}

}  // namespace
}  // namespace qarn::testing
