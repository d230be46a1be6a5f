#include <gtest/gtest.h>

#include "download/market_date.h"
#include "download/market_pages.h"
#include "download/web_download_state.h"
#include "import_fixture.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

constexpr const char* memberpath = "/cgi-bin/member/main.cgi";

/// The market step against the loopback server: the member page of the index volumes and
/// the ranking page of the market date.
class MarketDate : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        settings::appfolder = folder.path().string() + "/";
        settings::memberpage_host = server.host();
        settings::rankingpage_host = server.host();
        clock.emplace(*platform::parseDate("2026/12/17"));
    }
    void TearDown() override
    {
        download::resetmarketpages();
        ImportTest::TearDown();
    }

    /// An index's cell, three lines, then its figure.
    static std::string indexrows(const std::string& cell, const std::string& figure)
    {
        return "<td>" + cell + "</td>\r\n<td>1</td>\r\n<td>2</td>\r\n<td>3</td>\r\n<td>" + figure + "</td>\r\n";
    }
    int requestsof(const std::string& path) const
    {
        int count = 0;
        for (const std::string& request : server.requests()) {
            count += request == path ? 1 : 0;
        }
        return count;
    }
    static platform::Money shares(double count) { return *platform::moneyFromDouble(count); }

    LoopbackServer server;
};

TEST_F(MarketDate, TheMemberPageIsFetchedOnceWhenItGivesTheIndexVolume)
{
    server.page(memberpath, platform::cp932FromUtf8(indexrows("日経平均株価", "12億") + indexrows("TOPIX", "20億") +
                                                    indexrows("日経JASDAQ平均", "300万")));
    server.page("/ranking/", "<html>\r\n<p>\r\n2026/12/16 15:00\r\n2026/12/15\r\n");
    download::marketpagesfetch();
    EXPECT_EQ(requestsof(memberpath), 1);
    EXPECT_EQ(download::marketvolumetotals,
              (std::array<platform::Money, 3>{shares(1.2e9), shares(2e9), shares(3e6)}));
    EXPECT_EQ(download::quotedate, "20261216");
    EXPECT_TRUE(download::failedpages.empty());
    EXPECT_TRUE(std::filesystem::exists(folder / "yahoo/gyos_00_00_01.htm"));
}

TEST_F(MarketDate, WithoutTheIndexVolumeTheMemberPageIsFetchedThreeTimes)
{
    download::marketvolumetotals = {7, 7, 7};  // what an earlier run found is not kept
    server.page(memberpath, platform::cp932FromUtf8(indexrows("TOPIX", "20億") + indexrows("日経JASDAQ平均", "300万")));
    server.page("/ranking/", "<p>no date</p>\r\n");
    download::marketpagesfetch();
    EXPECT_EQ(requestsof(memberpath), 3);
    EXPECT_EQ(download::marketvolumetotals, (std::array<platform::Money, 3>{0, shares(2e9), shares(3e6)}));
    EXPECT_EQ(download::quotedate, "20261217");
}

TEST_F(MarketDate, PagesThatCannotBeFetchedGiveNoVolumeAndTodayAsTheDate)
{
    download::quotedate = "20200101";  // an earlier run's date
    download::marketpagesfetch();      // neither page is served
    EXPECT_EQ(requestsof(memberpath), 9);  // three attempts of three requests
    EXPECT_EQ(download::marketvolumetotals, (std::array<platform::Money, 3>{0, 0, 0}));
    EXPECT_EQ(download::quotedate, "20261217");
    std::vector<std::string> failed = failedaddresses();
    EXPECT_NE(std::find(failed.begin(), failed.end(), server.host() + memberpath), failed.end());
    EXPECT_NE(std::find(failed.begin(), failed.end(), server.host() + "/ranking/"), failed.end());

    // A host not set fetches nothing and names its key.
    download::failedpages.clear();
    settings::memberpage_host.clear();
    std::size_t before = server.requests().size();
    download::marketpagesfetch();
    EXPECT_EQ(server.requests().size(), before + 1);  // the ranking page only
    ASSERT_FALSE(download::failedpages.empty());
    EXPECT_NE(download::failedpages.front().find("memberpage_host"), std::string::npos);
}

}  // namespace
}  // namespace qarn::testing
