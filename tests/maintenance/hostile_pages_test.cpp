#include <gtest/gtest.h>

#include <string>

#include "download/history_pages.h"
#include "download/web_history.h"
#include "maintenance/margin_download.h"
#include "maintenance/quote_page.h"
#include "support/history_page_fixture.h"
#include "support/hostile_fixture.h"

namespace qarn::maintenance {
namespace {

/// The page cut two characters into the first tag of its first value: a page cut mid-tag.
std::string cutinfirstvalue(const std::string& page)
{
    return page.substr(0, page.find("<small>") + 2);
}

/// Every hostile page, and pages of each reader cut inside a tag of their first row.
std::vector<std::pair<const char*, std::string>> pages()
{
    std::vector<std::pair<const char*, std::string>> all = testing::hostilepages();
    all.emplace_back("an empty page", "");
    all.emplace_back("a megabyte of empty lines", std::string(1 << 20, '\n'));
    all.emplace_back("a megabyte of pieces on one line", std::string(1 << 20, '>'));
    all.emplace_back("a price page cut mid-tag",
                     cutinfirstvalue(testing::firstpricepage({{"2009/1/5", "1", "2", "1", "2", "1,000"}})));
    all.emplace_back("a margin page cut mid-tag", cutinfirstvalue(testing::firstmarginpage({{"2009/1/9", "1,000", "2,000"}})));
    all.emplace_back("a quote page cut in its balance row's tag", "<tr bgcolor=#ffffff" + std::string(24, '>') + "1,000<t");
    return all;
}

TEST(HostileMaintenancePages, NoPageReaderTakesARowFromAnyHostilePage)
{
    for (const auto& [name, page] : pages()) {
        const download::historypage rows(page);
        EXPECT_EQ(quotepagetext(page), "") << name;
        EXPECT_TRUE(download::historypricerows(rows, 1302, download::indexvolumerule::zero).empty()) << name;
        EXPECT_TRUE(download::historypricerows(rows, 1001, download::indexvolumerule::zero).empty()) << name;
        EXPECT_TRUE(download::historymarginrows(rows).empty()) << name;
        EXPECT_FALSE(balancesread(page)) << name;
    }
}

}  // namespace
}  // namespace qarn::maintenance
