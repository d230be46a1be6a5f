// The page readers of the maintenance windows' company-data tools, each served every
// hostile page and a page whose texts hold commas and double quotes: none may crash, hang,
// take a row from a hostile page or write a line whose fields shift.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/number_helpers.h"
#include "download/import_fixture.h"
#include "maintenance/company_urls.h"
#include "maintenance/nikkei225.h"
#include "maintenance/trading_units.h"
#include "support/hostile_fixture.h"
#include "support/loopback_server.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

/// Every marker of the readers, the texts behind them holding commas and double quotes.
const std::string markedpage = "<div class=\"col-xs-3 col-sm-1_5\">1302</div>\n"
                               "<div class=\"x\"><a href=\"/c\">A,\"B\",C</a></div>\n"
                               "<td>【単元株数】1,000株</td>\n"
                               "<td>http://a.jp/?q=\"1\",2</td>\n"
                               "href=\"http://a.jp/,x\">A,\"B\"(1302)</a>\n";

class HostileCompanyTools : public testing::ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(2).days(10);
        open();
        settings::pagebody_maxbytes = 1 << 20;
        settings::profileservice_host = server.host();
        settings::companydata_host = server.host();
        settings::indexpublisher_host = server.host();
        fs::create_directories(folder / "app/html");
    }
    /// The page at every path the readers ask for, and as the saved list page.
    void serve(const std::string& page)
    {
        for (const char* path : {"/biz/fundamental/1302.html", "/CGI/databank/k_syousai.cgi?s_code=130200",
                                 "/nkave/index/component?idx=nk225"}) {
            server.page(path, page);
        }
        testing::writeBytes(folder / "app/html/listshare1.htm", page);
        testing::writeBytes(folder / "urlなし企業.txt", "1302,銘柄2,\r\n");
        testing::writeBytes(folder / "app/html/企業url.txt", "");
    }
    /// The lines of a written file, none when it is missing.
    std::vector<std::string> linesof(const fs::path& path) const
    {
        return fs::exists(path) ? common::textlines(platform::utf8FromCp932Replacing(testing::readBytes(path)))
                                : std::vector<std::string>{};
    }
    /// Runs every reader; the lines each wrote, each with the number of commas its lines
    /// must hold.
    std::vector<std::pair<std::vector<std::string>, long>> runall()
    {
        const toolprogress quiet = [](const std::string&, double) {};
        EXPECT_TRUE(tradingunitdownload(quiet));

        companyurlslookup(quiet);
        companyurlsrebuild();
        nikkei225update(quiet);
        download::failedpages.clear();
        return {{linesof(folder / "売買単位.txt"), 2},
                {linesof(folder / "app/html/企業url.txt"), 2},
                {linesof(folder / "app/html/投資レーダー企業url.txt"), 2},
                {linesof(folder / "app/yahoo/日経２２５採用銘柄.csv"), 1}};
    }

    testing::LoopbackServer server;
};

TEST_F(HostileCompanyTools, NoReaderTakesARowFromAHostilePage)
{
    for (const auto& [name, page] : testing::hostilepages()) {
        serve(page);
        for (const auto& [lines, commas] : runall()) {
            EXPECT_TRUE(lines.empty()) << name << ": " << (lines.empty() ? "" : lines.front().substr(0, 80));
        }
    }
}

TEST_F(HostileCompanyTools, CommasAndQuotesOfPageTextsShiftNoField)
{
    serve(platform::cp932FromUtf8(markedpage));
    server.page("/biz/fundamental/1302.html", platform::eucJpFromUtf8(markedpage));
    server.page("/nkave/index/component?idx=nk225", markedpage);
    for (const auto& [lines, commas] : runall()) {
        ASSERT_EQ(lines.size(), 1U) << commas;
        EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), ','), commas) << lines[0];
        EXPECT_EQ(lines[0].find('"'), std::string::npos) << lines[0];
    }
}

}  // namespace
}  // namespace qarn::maintenance
