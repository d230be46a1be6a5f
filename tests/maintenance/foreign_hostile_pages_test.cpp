/*
 * Feeds the shared set of hostile pages to the page readers of the foreign-stock tools and expects
 * that none of them yields a line, row or name. The readers are called directly, on split lines or
 * on the converted page. A second test sends one oversized page through the real fetch and expects
 * it to end as a failed, empty page.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/eucjp_convert.h"
#include "download/china_prices.h"
#include "download/web_pages.h"
#include "maintenance/china_code_list.h"
#include "maintenance/china_quotes.h"
#include "maintenance/foreign_history.h"
#include "maintenance/us_profiles.h"
#include "settings/settings.h"
#include "support/hostile_fixture.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

TEST(HostileForeignPages, NoReaderOfTheForeignToolsTakesALineFromAnyHostilePage)
{
    // One object serves all pages, so whatever a reader leaves in it is still there when the next
    // page is read.
    foreignlists lists;
    lists.chinaquotecursor = 1;
    const std::vector<platform::DateTime> days = {platform::dateSerial(2005, 5, 10)};
    const chinaquote quote = {"0005", "1", "040", "\"A\"", "0005.HK"};
    for (const auto& [name, page] : testing::hostilepages()) {
        const std::vector<std::string> lines = download::listpagelines(page, 8000);
        const quotepage converted = quotepageread(common::eucjptosjis(page));
        std::vector<std::int32_t> members;
        // The readers share this vector and it is checked once at the end, so a failure names the
        // page but not the reader.
        std::vector<std::string> out;
        segmentpageread(lines, members);
        codelistpageread(lines, 4, "1", lists, out);
        codelistpageread(lines, 3, "2", lists, out);
        brokerlistpageread(lines, 1, out);
        download::chinalistnames(download::listpagelines(page, 2000), 21, out);
        hkquoteparse(lists, converted, quote, out);
        hkquotelines(lists, converted, quote, out);
        chinesequotelines(lists, converted, quote, out);
        // Days are filled only after a first usable row, so the single trading day yields no line
        // unless a row was taken from the page.
        const std::vector<std::string> history = usahistorylines(days, lines);
        out.insert(out.end(), history.begin(), history.end());
        const std::vector<std::string> tickers = tickerpageread(lines);
        out.insert(out.end(), tickers.begin(), tickers.end());
        EXPECT_TRUE(members.empty()) << name;
        EXPECT_TRUE(out.empty()) << name;
        EXPECT_TRUE(historytablerows(lines, true).rows.empty()) << name;
        EXPECT_TRUE(historytablerows(lines, false).rows.empty()) << name;
        EXPECT_TRUE(quotenamesread(lines, "ABC").exchange.empty()) << name;
        const profilefields fields = profilefieldsread(lines, "ABC");
        EXPECT_TRUE(fields.name.empty() && fields.website.empty() && fields.sector.empty() && fields.industry.empty())
            << name;
    }
}

// Relies on the first hostile page being longer than the cap of 1 << 20, or 1048576 bytes;
// reordering the fixture's list would break this test.
TEST(HostileForeignPages, APageOverTheBodyCapIsAFailedPageReadAsEmpty)
{
    testing::TempFolder home;
    settings::appfolder = home.path().string() + "/";
    settings::pagebody_maxbytes = 1 << 20;
    testing::LoopbackServer server;
    server.page("/big", testing::hostilepages().front().second);
    std::vector<std::string> failed;
    EXPECT_EQ(pagefetchsaved({"k", server.host(), "/big"}, (home.path() / "big.htm").string(), failed), "");
    EXPECT_EQ(failed.size(), 1U);
    // The saved copy is written empty as well, so a later reader of the file sees the same empty
    // page as the caller.
    EXPECT_EQ(testing::readBytes(home.path() / "big.htm"), "");
}

}  // namespace
}  // namespace qarn::maintenance
