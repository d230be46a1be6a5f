// The settlement download: fixture pages of the profile service and of the second source
// served on loopback, the lines of AccountHtm.txt checked field by field, and the file
// imported into qarn.acc.

#include <gtest/gtest.h>

#include <map>

#include "download/settlement_download.h"
#include "import_fixture.h"
#include "store/finance_files.h"
#include "support/loopback_server.h"

namespace qarn::testing {
namespace {

/// The 118 fields of a settlement line: code, name, the periods (fields 3-5, 51-53, 93 and
/// 94) at "2000/01", every other value "0", then the given fields.
std::string settlementaccountline(const std::string& code, const std::string& name, const std::map<int, std::string>& set)
{
    // The code is field 1 and the name field 2, so the loop starts at 3 and a key in the map is
    // the field's position in the line.
    std::string line = code + "," + name;
    for (int field = 3; field <= 118; ++field) {
        bool period = (field >= 3 && field <= 5) || (field >= 51 && field <= 53) || field == 93 || field == 94;
        auto given = set.find(field);
        // A given value wins over both defaults, so a test can set a period field as well as a
        // figure. With {4, "2023/03"} alone, fields 3 and 5 still read "2000/01".
        line += "," + (given != set.end() ? given->second : period ? "2000/01" : "0");
    }
    // No comma follows field 118. The tests compare whole lines, so one would fail them.
    return line + "\r\n";
}

/// A label row, then its value cells a line each.
std::string rows(const std::string& label, const std::vector<std::string>& cells, const std::string& eol = "\n")
{
    // The line end decides how much of a page is read. With LF a whole profile page stays one text
    // line, while the fiscal page's rows pass CR LF.
    std::string text = "<th>" + label + "</th>" + eol;
    for (const std::string& cell : cells) {
        text += "<td>" + cell + "</td>" + eol;
    }
    return text;
}

// A store of four stocks over 20 days, with both page hosts pointed at one loopback server.
// GoogleTest builds a new fixture object for each test, so the served pages and the request log
// start empty.
class SettlementDownload : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // The stocks are 1001, 1302, 1303 and 1304, in rows 2 to 5 of the stock master.
        builder.stocks(4).days(20);
        open();
        settings::profileservice_host = server.host();
        settings::historypage2_host = server.host();
    }
    // Pages are served in EUC-JP and the written file is compared in CP932, so each text goes
    // through its own conversion from the UTF-8 of this source.
    static std::string euc(const std::string& text) { return platform::eucJpFromUtf8(text); }

    LoopbackServer server;
};

TEST_F(SettlementDownload, ProfilePagesGiveALinePerStockAndTheImportTakesIt)
{
    // Ten characters, of which the line in the file keeps the first eight.
    store::stockmaster[3].companyname = "とても長い名前の会社";  // 1302
    store::stockmaster[4].companyname = " 空白";                  // 1303
    // The index 1001 is asked for as 998407 on the independent page, but under its own code on the
    // consolidated one, as the request log below shows.
    server.page("/independent/998407", euc(rows("決算期", {"2023/12", "2022/12", "2021/12"})));
    // The cells try the clean-up: "2024/03期" and "2023/03/31" are cut to year and month, "1,234株"
    // becomes 1234, and "---" and "百万" leave their fields at the default. Of the two 売上高 rows the
    // later one stands, giving 2000 and not 999. Two pairs of labels begin alike, 総資産 with
    // 総資産経常利益率 and 自己資本 with 自己資本比率, and must not take each other's rows.
    server.page("/independent/1302",
                euc("<html>\n" + rows("決算期", {"2024/03期", "2023/03/31", "---"}) + rows("売上高", {"999", "999", "999"}) +
                    rows("総資産経常利益率", {"5.5%", "4.4", "3.3"}) + rows("総資産", {"1,234株", "-56.7", "百万"}) +
                    rows("自己資本比率", {"40.1", "39.0", "38.0"}) + rows("自己資本", {"700", "600", "500"}) +
                    rows("売上高", {"2,000", "1,900", "1,800"}) + rows("資本金", {"10"})));
    // The 発行済み株式総数 row has no field on the consolidated page, so its 5s appear nowhere in the
    // expected line.
    server.page("/consolidate/1302",
                euc(rows("経常利益", {"300", "200", "100"}) + rows("発行済み株式総数", {"5", "5", "5"})));
    // Two failures are still within the three tries a page gets, so fields 60 to 62 are filled.
    server.failfirst("/consolidate/1302", 2);
    // Only the first text line of a profile page is read: the CR LF lines after it are not.
    server.page("/interim/1302", euc(rows("含み損益", {"-12", "-11"}) + rows("自己資本比率", {"33"}) + "\r\n" +
                                     rows("自己資本比率", {"32", "31"})));

    download::accountdownload();

    EXPECT_EQ(readBytes(folder / "app/yahoo/AccountHtm.txt"),
              platform::cp932FromUtf8(
                  settlementaccountline("1001", "銘柄1", {{3, "2023/12"}, {4, "2022/12"}, {5, "2021/12"}}) +
                  settlementaccountline("1302", "とても長い名前の",
                              {{3, "2024/03"}, {4, "2023/03"}, {6, "2000"}, {7, "1900"}, {8, "1800"}, {27, "1234"},
                               {28, "-56.7"}, {30, "700"}, {31, "600"}, {32, "500"}, {33, "10"}, {42, "40.1"},
                               {43, "39.0"}, {44, "38.0"}, {48, "5.5"}, {49, "4.4"}, {50, "3.3"}, {60, "300"},
                               {61, "200"}, {62, "100"}, {115, "-12"}, {116, "-11"}, {117, "33"}})));
    // 1303 and 1304, whose pages all failed, keep what they had: no record, so no line.
    EXPECT_EQ(download::accountkeptcodes, (std::vector<std::string>{"1303", "1304"}));
    EXPECT_EQ(download::accountlinecount, 2);
    EXPECT_EQ(settings::AccountWebSite, 1);
    std::vector<std::string> requests = server.requests();
    EXPECT_EQ(requests.front(), "/independent/998407");
    EXPECT_EQ(requests[1], "/consolidate/1001");
    const std::vector<std::string> failed = failedaddresses();
    EXPECT_NE(std::find(failed.begin(), failed.end(), server.host() + "/interim/1303"), failed.end());

    // The import read the file: 1302's record holds its figures.
    int row = store::accountindex(1302);
    // -999 means that no record exists. The test has to stop here, before it is used as an index.
    ASSERT_NE(row, -999);
    const store::accountrecord& record = store::accounttable[row];
    using store::accountbasis;
    const int sales = store::accountgroupof(store::accountsales, accountbasis::nonconsolidated);
    // Column 2 holds the newest year and column 4 the oldest. Column 1, read further down, holds
    // the interim figure, here -12 from field 115.
    EXPECT_EQ(store::accountvalue(record, sales, 2), 2000.0F);
    EXPECT_EQ(store::accountvalue(record, sales, 4), 1800.0F);
    // The F suffix matters: -56.7 has no exact binary form, so a double would differ from the
    // single-precision value.
    EXPECT_EQ(store::accountvalue(record, store::accountgroupof(store::accounttotalassets, accountbasis::nonconsolidated), 3),
              -56.7F);
    EXPECT_EQ(store::accountvalue(record, store::accountgroupof(store::accountordinaryprofit, accountbasis::consolidated), 2),
              300.0F);
    EXPECT_EQ(store::accountvalue(record, store::accountgroupof(store::accountunrealisedgains, accountbasis::nonconsolidated), 1),
              -12.0F);
    platform::CalendarDate period = platform::calendarDate(store::accountdate(record, accountbasis::nonconsolidated, 2));
    EXPECT_EQ(period.year, 2024);
    EXPECT_EQ(period.month, 3);
}

TEST_F(SettlementDownload, TheMaintenanceReadingTakesTheJapaneseLabelsAndEndsAtEachPagesLastItem)
{
    // These rows follow the last item of each page. Were they read, the 7s and 8s would show up in
    // the expected line.
    const std::string below = rows("売上高", {"7", "7", "7"}) + rows("資本金", {"8", "8", "8"});
    server.page("/independent/1302",
                euc(rows("EPS", {"1", "1", "1"}) + rows("1株当期利益", {"12.5", "11", "10"}) +
                    rows("1株純資産", {"300", "290", "280"}) + rows("発行済み株式総数", {"1,000", "900", "800"}) +
                    rows("総資産経常利益率", {"2.5", "2.4", "2.3"}) + below));
    server.page("/consolidate/1302", euc(rows("発行済み株式総数", {"9", "9", "9"}) + rows("繰越損益", {"9", "9", "9"}) +
                                         rows("含み損益", {"50", "40", "30"}) +
                                         rows("総資産経常利益率", {"3.5", "3.4", "3.3"}) + below));
    // The interim page passes over the rows it has no fields for and ends at 自己資本比率.
    server.page("/interim/1302", euc(rows("発行済み株式総数", {"9", "9"}) + rows("総資産経常利益率", {"9", "9"}) +
                                     rows("含み損益", {"-4", "-3"}) + rows("自己資本比率", {"45", "44"}) + below));

    // The 3 is the row of 1302 in this fixture's stock master. This reading takes 1株当期利益 for
    // fields 18 to 20 and passes over "EPS".
    EXPECT_EQ(download::accountfromprofilepages("1302", "銘柄2", 3, download::maintenanceprofilereading),
              settlementaccountline("1302", "銘柄2",
                          {{18, "12.5"}, {19, "11"}, {20, "10"}, {21, "300"}, {22, "290"}, {23, "280"},
                           {24, "1000"}, {25, "900"}, {26, "800"}, {48, "2.5"}, {49, "2.4"}, {50, "2.3"},
                           {87, "50"}, {88, "40"}, {89, "30"}, {90, "3.5"}, {91, "3.4"}, {92, "3.3"},
                           {115, "-4"}, {116, "-3"}, {117, "45"}, {118, "44"}}));
    // The web download's reading takes "EPS" and reads every row.
    const std::string web = download::accountfromprofilepages("1302", "銘柄2", 3);
    // The same pages under the default reading: "EPS" fills 18 to 20 with 1s, the 1株純資産 row is not
    // taken so 21 to 23 stay 0, and field 24 follows with 1000.
    EXPECT_NE(web.find(",1,1,1,0,0,0,1000,"), std::string::npos) << web;
    EXPECT_NE(web.find(",7,7,7,"), std::string::npos) << web;
}

TEST_F(SettlementDownload, AStockWhosePagesAllFailKeepsItsStoredFiguresThroughTheImport)
{
    for (const char* code : {"998407", "1302", "1303", "1304"}) {
        // A value such as 0.1 has no exact binary form, so it shows whether a record survives
        // being written as text and imported again. The consolidated pages are never served. One
        // page that answers is enough for a stock not to count as kept.
        server.page(std::string("/independent/") + code,
                    euc(rows("決算期", {"2024/03", "2023/03", "2022/03"}) + rows("1株純資産", {"1,234.5", "0.1", "-7"})));
    }
    server.page("/interim/1303", euc(rows("決算期", {"2023/09", "2022/09"})));
    download::accountdownload(download::maintenanceprofilereading);
    const std::string stored = readBytes(folder / "qarn.acc");
    // Without this check the byte comparison below could hold for a file with no records.
    ASSERT_EQ(store::accountcount, 4);

    // Now 1302's three pages all fail: its stored record goes back in byte for byte.
    server.failfirst("/independent/1302", 3);
    server.failfirst("/consolidate/1302", 3);
    server.failfirst("/interim/1302", 3);
    download::accountdownload(download::maintenanceprofilereading);
    EXPECT_EQ(download::accountkeptcodes, std::vector<std::string>{"1302"});
    // Unlike a stock that has no record, the kept 1302 gets a line, so all four are counted. Its
    // period is written as a full date, 2024/03/01.
    EXPECT_EQ(download::accountlinecount, 4);
    EXPECT_EQ(readBytes(folder / "qarn.acc"), stored);
    EXPECT_NE(readBytes(folder / "app/yahoo/AccountHtm.txt").find(platform::cp932FromUtf8("1302,銘柄2,2024/03/01,")),
              std::string::npos);
}

TEST_F(SettlementDownload, TheFiscalPageFillsTheGroupsFromItsTwoTables)
{
    // A row with five cells holds a unit, the newest year, the interim, then the two years before:
    // 100, 50, 90, 80 go to fields 54, 96, 55 and 56. In a row with six cells the newest year is
    // the second cell and the older years the last two. The 総資産経常利益率 row closes the first table,
    // and its interim 1.4 has no field.
    std::string first = "<table>\r\n" + rows("決算年月", {"2024/03", "2023/09", "2023/03", "2022/03"}, "\r\n") +
                        rows("売上高", {"百万円", "100", "50", "90", "80"}, "\r\n") +
                        rows("発行済み株式数", {"7", "7", "7", "7", "7", "7"}, "\r\n") +
                        rows("総資産経常利益率", {"x", "1.5", "x", "1.4", "1.3", "1.2"}, "\r\n");
    // The second table's labels stand in the third ">"-part.
    std::string second = "<tr>" + rows("決算年月", {"2024/03", "2023/09", "2023/03", "2022/03"}, "\r\n") + "<tr>" +
                         rows("株主資本比率", {"x", "45", "x", "44", "43", "42"}, "\r\n") + "<tr>" +
                         rows("総資産", {"x", "9,000", "4,500", "8,000", "7,000"}, "\r\n") + "<tr>" +
                         rows("発行済み株式数", {"x", "123", "x", "122", "121", "120"}, "\r\n");
    server.page("/MnStock/mn_cfiscal.html?qt=1302", euc(first + second));

    EXPECT_EQ(download::accountfromfiscalpage("1302", "二番", 3),
              settlementaccountline("1302", "二番",
                          {{3, "2024/03"}, {4, "2023/03"}, {5, "2022/03"}, {24, "123"}, {25, "121"}, {26, "120"},
                           {27, "9000"}, {28, "8000"}, {29, "7000"}, {42, "45"}, {43, "43"}, {44, "42"},
                           {51, "2024/03"}, {52, "2023/03"}, {53, "2022/03"}, {54, "100"}, {55, "90"}, {56, "80"},
                           {90, "1.5"}, {91, "1.3"}, {92, "1.2"}, {93, "2023/09"}, {94, "2023/09"}, {96, "50"},
                           {107, "4500"}, {117, "44"}}));

    // Without the 総資産経常利益率 row every row stays in the first table.
    server.page("/MnStock/mn_cfiscal.html?qt=100000018",
                euc(rows("総資産", {"x", "9", "8", "7", "6"}, "\n") + rows("発行済み株式数", {"x", "1", "x", "1", "1", "1"})));
    EXPECT_EQ(download::accountfromfiscalpage("1001", "日経", 2),
              settlementaccountline("1001", "日経", {{72, "9"}, {73, "7"}, {74, "6"}, {108, "8"}}));
}

}  // namespace
}  // namespace qarn::testing
