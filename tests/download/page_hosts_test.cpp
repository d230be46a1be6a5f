/*
 * Runs the page downloads against hosts that are not set and checks that the user is told which
 * setting to fill in. A download reports a failure in its returned outcome or in the global list
 * download::failedpages, and the tests read both as one text. The other tests check how
 * failedpagesshow folds equal failures together and where the size limit of a page lies, the
 * latter with a real fetch from a loopback server.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "download/company_profiles.h"
#include "download/foreign_orders.h"
#include "download/index_pages.h"
#include "download/new_listings.h"
#include "download/page_reading.h"
#include "download/web_history.h"
#include "import_fixture.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

/// The page hosts are empty until the user sets them: every download of an empty host
/// fetches nothing and names the key to set, where its failures go.
class PageHosts : public ImportTest {
protected:
    // The builder is told the shape of the store before open(), and no host is set here, because
    // the first test needs them empty.
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(3).stockcode(3, 6501).days(20).marginweeks(2);
        open();
    }

    /// The failure a download returned and those it listed in failedpages.
    static std::string failures(const download::historyoutcome& outcome)
    {
        // Both channels are joined, so one check fits a download whichever of them it uses.
        std::string text = outcome.failure;
        for (const std::string& failure : download::failedpages) {
            text += "\n" + failure;
        }
        return text;
    }

    /// One added stock, 1302, for the company-data download.
    void oneaddedstock()
    {
        // The list counts from 1, so the stock goes into element 1. The same list is written to
        // qarn.add, which keeps memory and file in agreement.
        store::addedlist.reset(1);
        store::addedlist[1].code = 1302;
        store::addedcount = 1;
        writeBytes(folder / "qarn.add", store::stocklistfilebytes(store::addedlist, store::addedcount));
    }
};

TEST_F(PageHosts, ADownloadOfAnEmptyHostFetchesNothingAndNamesTheKey)
{
    struct download_case {
        std::vector<std::string> keys;
        std::function<download::historyoutcome()> run;
    };
    // Wraps a download that returns nothing so that it fits the table. Its outcome is empty, which
    // leaves failedpages to supply the text.
    auto listing = [](std::function<void()> run) {
        return [run] {
            run();
            return download::historyoutcome{};
        };
    };
    // A case with two keys is a download that needs two hosts, and it has to name both of them.
    const std::vector<download_case> cases = {
        {{"historypage_host"}, download::historydaysprepare},
        {{"historypage2_host"}, download::historydaysprepare2},
        {{"indexquotepage_host"}, download::indexvolumesfetch},
        {{"rankingpage_host"}, download::rankingdatefetch},
        {{"newlistingpage_host"}, listing(download::newlistingsfetch)},
        {{"foreignorderpage_host"}, listing([] { download::foreignorderdownload(1); })},
        {{"ushistorypage_host"}, listing([] {
             std::string code = "1051";
             download::ushistorypagedownload(code, "NYダウ", "^DJI", 1);
         })},
        {{"historypage_host"}, listing([] { download::pricetabledownload(1051, "NYダウ", "^DJI", 0, 1); })},
        {{"companypage_host", "profilepage_host"}, listing([this] {
             oneaddedstock();
             download::newstockcompanyfetch("X");
         })},
        {{"quoteprofilepage_host", "profilepage_host"}, listing([this] {
             writeBytes(folder / "list.txt", "1302,x\r\n");
             EXPECT_TRUE(download::companyprofilecollect((folder / "list.txt").string(), 1));
         })},
    };
    for (const download_case& c : cases) {
        // The list outlives a case. Without the clearing, the message of an earlier case could
        // satisfy a later one, as historypage_host is expected twice.
        download::failedpages.clear();
        std::string text = failures(c.run());
        for (const std::string& key : c.keys) {
            EXPECT_THAT(text, ::testing::HasSubstr("qarn.iniの[Bus]の" + key + "にページのアドレスを指定して下さい。"))
                << key;
        }
        // The message names the setting alone, with no page address in it.
        EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("http"))) << c.keys.front();
    }
}

TEST_F(PageHosts, AHostNotSetIsShownOnceHoweverManyPagesItFailed)
{
    // Three equal entries stand for three stocks that failed on the same host; one box with one
    // line under the heading must come of them.
    for (int stock = 0; stock < 3; ++stock) {
        download::failedpages.push_back("qarn.iniの[Bus]のhistorypage_hostにページのアドレスを指定して下さい。");
    }
    download::failedpagesshow();
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown().front().text,
              "次のページを取得できませんでした。\r\nqarn.iniの[Bus]のhistorypage_hostにページのアドレスを指定して下さい。");
}

TEST_F(PageHosts, APageLargerThanTheSettingIsAFailedFetch)
{
    // The page has exactly 2000 bytes, so a limit of 1999 refuses it and a limit of 2000 lets it
    // through: the limit itself is still allowed.
    LoopbackServer server;
    server.page("/ranking/", std::string(2000, 'x'));
    settings::rankingpage_host = server.host();
    settings::pagebody_maxbytes = 1999;
    download::historyoutcome capped = download::rankingdatefetch();
    EXPECT_FALSE(capped.ok);
    EXPECT_THAT(capped.failure, ::testing::HasSubstr("ページが1999バイトを超えています。"));
    settings::pagebody_maxbytes = 2000;
    EXPECT_TRUE(download::rankingdatefetch().ok);
}

}  // namespace
}  // namespace qarn::testing
