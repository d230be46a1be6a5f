#include <gtest/gtest.h>

#include "download/china_prices.h"
#include "download/monthly_stock_info.h"
#include "download/settlement_download.h"
#include "download/stock_splits.h"
#include "import_fixture.h"
#include "support/hostile_fixture.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

/// Every reader of the company-data downloads, served each hostile page at every path it
/// asks for: none may crash, hang or take a row or a value from it.
class HostileCompanyPages : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(2).days(10);
        open();
        store::deletedlistload(builder.folder());
        settings::pagebody_maxbytes = 1 << 20;
    }

    /// The paths the readers ask for (the China lists' first pages only: no hostile page
    /// links to a next one).
    static std::vector<std::string> paths()
    {
        std::vector<std::string> all = {"/biz/fundamental/1302.html",         "/Meigara/Kabusiki/Bunkatu/Kbu1.asp",
                                        "/meigara/kabusiki/gensi/kge1.asp",  "/independent/1302",
                                        "/consolidate/1302",                 "/interim/1302",
                                        "/MnStock/mn_cfiscal.html?qt=1302"};
        for (const char* market : {"HKS", "HKH", "HKR", "HKO", "GEM"}) {
            all.push_back(std::string("/stock/index.html?country=HK&market=") + market + "&sort=&istock=&page=1");
        }
        for (const char* market : {"SHB", "SZB"}) {
            all.push_back(std::string("/stock/index.html?country=CN&market=") + market + "&sort=&istock=&page=1");
        }
        for (const char* market : {"NHKS", "NHKH", "NHKR", "NGEM", "NHKO", "NSHB", "NSZB"}) {
            all.push_back(std::string("/davevi/list.html?market=") + market + "&sort=&page=1");
        }
        return all;
    }

    /// What each reader gives without any page: the master's and the defaults' values.
    struct results {
        std::string stockinfo, profilecodes, splits, profileline, fiscalline, china, china2;
        friend bool operator==(const results&, const results&) = default;
    };
    results runall()
    {
        results r;
        EXPECT_TRUE(download::stockinfofetch());
        r.stockinfo = readBytes(folder / "銘柄情報.txt");
        download::profilecodesfetch("1302");
        r.profilecodes = download::profilelistingcode + "," + download::profilesectorcode;
        EXPECT_TRUE(download::stocksplitdownload(1, platform::dateSerial(2024, 6, 1)));
        r.splits = readBytes(folder / "株式分割.txt");
        // Pages that came give the defaults; pages that all failed keep the stock's stored
        // figures, and 1302 has none: no line.
        r.profileline = download::accountfromprofilepages("1302", "銘柄2", 3);
        if (r.profileline.empty()) {
            r.profileline = defaultsline();
        }
        r.fiscalline = download::accountfromfiscalpage("1302", "銘柄2", 3);
        const std::string pricefile = "app/chinahtml/C" + compact(platform::today()) + ".txt";
        EXPECT_TRUE(download::chinapricesfetch());
        r.china = readBytes(folder / pricefile);
        EXPECT_TRUE(download::chinapricesfetch2());
        r.china2 = readBytes(folder / pricefile);
        download::failedpages.clear();
        return r;
    }

    /// 1302's settlement line of default values.
    static std::string defaultsline()
    {
        std::string line = "1302,銘柄2";
        for (int field = 3; field <= 118; ++field) {
            const bool period = field <= 5 || (field >= 51 && field <= 53) || field == 93 || field == 94;
            line += period ? ",2000/01" : ",0";
        }
        return line + "\r\n";
    }

    LoopbackServer server;
};

TEST_F(HostileCompanyPages, NoReaderCrashesHangsOrTakesAValueFromAHostilePage)
{
    const results nothing = runall();  // no host set: nothing is fetched

    std::vector<std::pair<const char*, std::string>> pages = hostilepages();
    pages.push_back({"a megabyte of zeros in one cell", "<td>" + std::string((1 << 20) - 32, '0') + "</td>\r\n"});
    for (std::string* host : {&settings::profileservice_host, &settings::brokerpage_host, &settings::historypage2_host,
                              &settings::chinapage_host}) {
        *host = server.host();
    }
    for (const auto& [name, page] : pages) {
        for (const std::string& path : paths()) {
            server.page(path, page);
        }
        EXPECT_TRUE(runall() == nothing) << name;
    }
}

}  // namespace
}  // namespace qarn::testing
