// The readers of the maintenance window's company-data downloads over hostile pages: none
// may crash, hang, or write a line whose fields shift.

#include <gtest/gtest.h>

#include <string>

#include "common/eucjp_convert.h"
#include "common/text_split.h"
#include "download/download_tables.h"
#include "download/quote_batches.h"
#include "download/settlement_download.h"
#include "maintenance/company_page_download.h"
#include "platform/encoding.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/hostile_fixture.h"
#include "support/loopback_server.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

/// The hostile pages and a page whose texts hold commas and double quotes, in a quote
/// block, a settlement row and a company page.
std::vector<std::pair<const char*, std::string>> quotingpages()
{
    std::vector<std::pair<const char*, std::string>> all = testing::hostilepages();
    const std::string name = "株式会社\"A,B\",\"C\"";
    all.emplace_back("texts holding commas and quotes",
                     platform::eucJpFromUtf8("<tr><td>1302</td><td>" + name + "</td>\n<th>1株配当<td>\"1,0\"円" +
                                             "<th>決算年月<td>" + name + "<th>単元株数<td>1,000,\"株\"</tr>\n" +
                                             "<th>決算期</th>\n<td>" + name + "</td>\n<td>\"2,5\"</td>\n" +
                                             "<th>売上高</th>\n<td>" + name + "</td>\n<td>\"-1,2\",3</td>\n"));
    return all;
}

/// True when the line (ended by CR LF) has the count of fields and each is a number or a
/// period "yyyy/mm".
bool fieldsintact(const std::string& line, int count)
{
    const common::TextParts fields = common::textsplit(line.substr(0, line.size() - 2), ",");
    if (static_cast<int>(fields.rows().size()) != count || line.substr(line.size() - 2) != "\r\n") {
        return false;
    }
    for (int n = 1; n <= count; ++n) {
        const bool period = fields[n].size() == 7 && fields[n][4] == '/';
        if (n != 2 && !period && !platform::isNumeric(fields[n])) {
            return false;
        }
    }
    return true;
}

class HostileCompanyData : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        settings::appfolder = folder.path().string() + "/";
        settings::pagebody_maxbytes = 1 << 20;
        settings::profileservice_host = server.host();
    }
    void TearDown() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        download::resetdownloadtables();
    }

    testing::TempFolder folder;
    testing::LoopbackServer server;
};

TEST_F(HostileCompanyData, NoReaderCrashesHangsOrShiftsAFieldOnAHostilePage)
{
    for (const auto& [name, page] : quotingpages()) {
        // The quote pages are read as the run reads them, converted from EUC-JP.
        for (const std::string& line : download::financebatchlines(common::eucjptosjis(page), {"1302", "1303"})) {
            EXPECT_TRUE(line.empty() || fieldsintact(line, 10))
                << name << ": " << line.substr(0, 200);
        }
        for (const char* path : {"/independent/1302", "/consolidate/1302", "/interim/1302"}) {
            server.page(path, page);
        }
        const std::string line =
            download::accountfromprofilepages("1302", "銘柄2", 3, download::maintenanceprofilereading);
        EXPECT_TRUE(line.empty() || fieldsintact(line, 118)) << name << ": " << line.substr(0, 200);
        // No page holds the company search's marker: nothing of it is written.
        const std::string text = platform::utf8FromCp932Lenient(page);
        companypagelines(text, 0);
        EXPECT_TRUE(companypagelines(text, 1).empty()) << name;
    }
}

}  // namespace
}  // namespace qarn::maintenance
