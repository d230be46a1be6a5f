/*
 * Feeds malformed pages to the readers of the web download and checks that no quote or listing
 * line results. Each round resets the download state, serves one bad page at six addresses, runs
 * the market, listing and quote readers in order, and compares the files under yahoo with their
 * starting text. The quote readers depend on that order, since the later ones parse the page that
 * the page loop saved.
 */
#include <gtest/gtest.h>

#include "download/market_date.h"
#include "download/market_pages.h"
#include "download/new_listings.h"
#include "download/quote_batches.h"
#include "download/single_quote_page.h"
#include "quote_batch_fixture.h"
#include "support/hostile_fixture.h"

namespace qarn::testing {
namespace {

/// Every page reader of the web download run over pages no line may come from.
class HostileWebDownload : public ImportTest {
protected:
    // No store is built here, so the clock is created directly instead of by open(). The app
    // folder is the temporary folder itself, which puts yahoo right below it.
    void SetUp() override
    {
        ImportTest::SetUp();
        settings::pagebody_maxbytes = 1 << 20;
        settings::appfolder = folder.path().string() + "/";
        for (std::string* host : {&settings::memberpage_host, &settings::rankingpage_host,
                                  &settings::newlistingpage_host, &settings::brokerpage_host,
                                  &settings::quotepage_host, &settings::historypage2_host}) {
            *host = server.host();
        }
        std::filesystem::create_directories(folder / "yahoo");
        clock.emplace(*platform::parseDate("2026/12/17"));
    }
    void TearDown() override
    {
        download::resetmarketpages();
        ImportTest::TearDown();
    }

    LoopbackServer server;
};

TEST_F(HostileWebDownload, NoReaderTakesALineFromAHostilePage)
{
    const std::string start = "20261217\r\n";
    for (const auto& [name, page] : hostilepages()) {
        SCOPED_TRACE(name);
        // Both resets are needed in every round: totals, the quote date and the batch position
        // live outside the fixture and would carry over.
        download::resetwebdownloadstate();
        download::resetmarketpages();
        for (const char* path : {"/cgi-bin/member/main.cgi", "/ranking/", "/ipo/index.html",
                                 "/Meigara/Kabusiki/Sinkijyoujyou/Ksi1.asp", "/q?s=7203&d=t",
                                 "/MnStock/mn_sresult.html?qt=7203&search=1"}) {
            server.page(path, page);
        }
        writeBytes(folder / "yahoo/YahooHtm.txt", start);
        writeBytes(folder / "yahoo/ZaimuHtm.txt", start);
        // Removed so that the heading found below was written in this round.
        std::filesystem::remove(folder / "yahoo/新規上場銘柄.txt");

        download::marketpagesfetch();
        EXPECT_EQ(download::marketvolumetotals, (std::array<platform::Money, 3>{0, 0, 0}));
        // No date comes from the page, so the quote date is the clock's day.
        EXPECT_EQ(download::quotedate, "20261217");
        download::newlistingsfetch();
        download::newlistingsfrombroker();
        EXPECT_EQ(readBytes(folder / "yahoo/新規上場銘柄.txt"), platform::cp932FromUtf8("銘柄コード,銘柄名\r\n"));

        // 7203 is the code in the two quote addresses above; another code would ask for pages that
        // are not served.
        downloadlistset({"7203"});
        while (download::batchstart < 1) {
            download::quotebatchstep();
        }
        download::quotepageloop();  // leaves the page in yahoodata.txt for the variants
        // Sets the batch position and line cursor back by hand, so that the two variant parsers
        // start at the beginning of the saved page.
        download::batchstart = 1;
        download::batchlast = 0;
        download::linecursor = 1;
        download::quotebatchparsecolon();
        download::singlequotepageparseoffset(1);
        EXPECT_EQ(readBytes(folder / "yahoo/YahooHtm.txt"), start);
        EXPECT_EQ(readBytes(folder / "yahoo/ZaimuHtm.txt"), start);
        // Checked besides the files, so a line that was counted but written elsewhere would also
        // be noticed.
        EXPECT_EQ(download::writtenlinecount, 0);
    }
}

}  // namespace
}  // namespace qarn::testing
