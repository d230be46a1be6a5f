// The company-data downloads of the user maintenance window, clicked as a user does on a
// store from the store builder, against fixture pages on loopback.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <filesystem>
#include <map>
#include <set>

#include "maintenance/maintenance_form.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "store/finance_files.h"
#include "store/system_tables.h"
#include "support/loopback_server.h"
#include "support/main_window_road.h"
#include "support/record_bytes.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

// The sources are UTF-8, so a page that is to be read as EUC-JP must pass through here before it
// is served.
std::string euc(const std::string& text) { return platform::eucJpFromUtf8(text); }

/// A label row, then its value cells a line each.
std::string rows(const std::string& label, const std::vector<std::string>& cells)
{
    // The label and each cell end their own line, so the values of a label are the lines that
    // follow it.
    std::string text = "<th>" + label + "</th>\n";
    for (const std::string& cell : cells) {
        text += "<td>" + cell + "</td>\n";
    }
    return text;
}

/// A stock's block on the quote page: its page code on a line, then on the next each label
/// with its value in the piece after it; the labels of missing are left out.
std::string financeblock(const std::string& pagecode, const std::map<std::string, std::string>& values = {},
                         const std::set<std::string>& missing = {})
{
    // These defaults are the source of financerecord's default values: "1,000株" is stored as 1000,
    // "40.1%" as 40.1, and of "2006年3月" only the month, 3. Change both together.
    std::map<std::string, std::string> cells = {
        {"発行済株式数", "1,000株"}, {"1株配当", "10.5円"}, {"1株利益", "-5.2円"},  {"1株純資産", "300円"},
        {"自己資本比率", "40.1%"},   {"自己資本利益率", "8%"}, {"総資産利益率", "2.5%"}, {"決算年月", "2006年3月"},
        {"単元株数", "100株"}};
    for (const auto& [label, value] : values) {
        cells[label] = value;
    }
    // The labels are written in this fixed order and not in the map's, which sorts by bytes. An
    // entry of values whose label is not in the list is never written.
    std::string line = "<tr><td><b>" + pagecode + "</b></td>\n";
    for (const char* label : {"発行済株式数", "1株配当", "1株利益", "1株純資産", "自己資本比率", "自己資本利益率",
                              "総資産利益率", "決算年月", "単元株数"}) {
        if (missing.count(label) == 0) {
            // A missing label takes its value with it, so the block has no empty cell in its
            // place.
            line += "<th>" + std::string(label) + "<td>" + cells[label];
        }
    }
    return line + "</tr>\n";
}

/// The record of qarn.fin for the values of financeblock (the code and nine floats).
std::string financerecord(std::int32_t code, const std::vector<float>& values = {1000, 10.5F, -5.2F, 300, 40.1F, 8,
                                                                                2.5F, 3, 100})
{
    // One code and nine floats of 4 bytes each make a record of 40 bytes.
    testing::RecordBytes bytes;
    bytes.i32(code);
    for (float value : values) {
        bytes.f32(value);
    }
    return bytes.str();
}

std::string quotepath(const std::vector<std::string>& symbols)
{
    std::string path = "/q?s=";
    for (const std::string& symbol : symbols) {
        // "/q?s=" is 5 characters long, so the comma is left out before the first symbol only.
        path += (path.size() > 5 ? "," : "") + symbol;
    }
    return path + "&d=t";
}

// Stocks 1001 and 1302.
class CompanyDownloads : public testing::MainWindowRoad {
protected:
    void SetUp() override { store.stocks(2).days(20); }
    /// Starts the program, opens the maintenance window and runs act on it.
    void inwindow(const std::function<void(maintenance_Form&)>& act)
    {
        // act runs while the window is open, from within choose(), so checks on widgets belong
        // inside it. The cast gives null for a modal of another type, so the maintenance window
        // has to be the next one to open.
        start();
        onnextmodal([&](QWidget& modal) { act(*qobject_cast<maintenance_Form*>(&modal)); });
        choose("user_maintenance(1)");
    }
    template <typename Control>
    static Control* control(QWidget& form, const char* name)
    {
        // findChild returns null when no child has both this name and this type, and callers use
        // the result without a check.
        return form.findChild<Control*>(QString::fromUtf8(name));
    }

    testing::LoopbackServer server;
};

// Stock 1001 is the index and is asked under its page code 998407. Its interim page is not
// registered, so the run reports a failed page and still imports both stocks.
TEST_F(CompanyDownloads, TheSettlementButtonImportsEveryStocksFiguresAndClearsItsWorkFiles)
{
    server.page("/independent/998407", euc(rows("決算期", {"2024/03", "2023/03", "2022/03"})));
    server.page("/independent/1302", euc(rows("1株当期利益", {"12.5", "11", "10"}) + rows("総資産経常利益率", {"2"})));
    server.page("/interim/1302", euc(rows("自己資本比率", {"45", "44"})));
    inwindow([&](maintenance_Form& form) {
        // The host is set once the window is open, after start(), and before the click that reads
        // it.
        settings::profileservice_host = server.host();
        auto* button = control<QPushButton>(form, "account_cmd");
        ASSERT_TRUE(button->isEnabled());
        button->click();
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(form.ProgressBar2->isHidden());
    });
    const std::string file = platform::utf8FromCp932(testing::readBytes(home / "yahoo/AccountHtm.txt"));
    // A stock without a figure keeps a default in its place: 1001 has its three settlement dates
    // and then zeros, while 1302, whose page lacks the dates, gets 2000/01 three times.
    EXPECT_EQ(file.rfind("1001,銘柄1,2024/03,2023/03,2022/03,0,", 0), 0U) << file;
    EXPECT_NE(file.find("\r\n1302,銘柄2,2000/01,2000/01,2000/01,0,0,0,0,0,0,0,0,0,0,0,0,12.5,11,10,"), std::string::npos);
    EXPECT_EQ(store::accountcount, 2);
    // The file holds one record more than there are stocks, so two stocks make three records.
    EXPECT_EQ(fs::file_size(home / "qarn.acc"), 3 * store::accountrecordlength);
    EXPECT_FALSE(fs::exists(home / "yahoo/accountdata.txt"));
    EXPECT_FALSE(fs::exists(home / "yahoo/accountdatax.txt"));
    const std::vector<std::string> messages = messagetexts();
    ASSERT_FALSE(messages.empty());
    // The failed page is reported first and the count of updated stocks last.
    EXPECT_EQ(messages.front().rfind("次のページを取得できませんでした。", 0), 0U);
    EXPECT_EQ(messages.back(), "決算情報を更新しました。（2銘柄）");
}

// The missing host is noticed before any request or work file is made, and the message names the
// key that has to be filled in.
TEST_F(CompanyDownloads, ADownloadWithoutItsHostNamesTheKeyAndFetchesNothing)
{
    inwindow([&](maintenance_Form& form) {
        settings::profileservice_host.clear();
        control<QPushButton>(form, "account_cmd")->click();
    });
    EXPECT_EQ(messagetexts(),
              std::vector<std::string>{"qarn.iniの[Bus]のprofileservice_hostにページのアドレスを指定して下さい。"});
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(fs::exists(home / "yahoo/AccountHtm.txt"));
}

/// A master of 120 stocks, rows 2 to 121: the index 1001, then 1302 to 1420.
class IndicatorDownload : public CompanyDownloads {
protected:
    // This replaces the base class's SetUp without calling it, so the store is built once, with
    // 120 stocks instead of two.
    void SetUp() override { store.stocks(120).days(20); }
    // Row 3 gives 1302 and row 121 gives 1420; row 2 is outside the formula because the index has
    // the code 1001.
    static std::int32_t code(int row) { return row == 2 ? 1001 : 1299 + row; }
    static std::string pagecode(int row) { return row == 2 ? "998407" : std::to_string(code(row)); }
    /// The symbols of the rows first to last.
    static std::vector<std::string> symbols(int first, int last)
    {
        std::vector<std::string> all;
        for (int row = first; row <= last; ++row) {
            // The index is asked for as "998407.o", but its block on the page shows "998407", so
            // request and block need different texts.
            all.push_back(row == 2 ? "998407.o" : pagecode(row));
        }
        return all;
    }
    /// The page of the rows first to last, every stock with the standard block but for the
    /// blocks given.
    void batchpage(int first, int last, const std::map<int, std::string>& blocks = {})
    {
        // The keys of blocks are row numbers. An empty string as a block leaves that stock off the
        // page although its symbol is still in the request.
        std::string page = "<html>\n";
        for (int row = first; row <= last; ++row) {
            const auto given = blocks.find(row);
            page += given != blocks.end() ? given->second : financeblock(pagecode(row));
        }
        server.page(quotepath(symbols(first, last)), euc(page + "</html>\n"));
    }
    /// Clicks "財務指標" once, and once more after between when it is given.
    void clickzaimu(const std::function<void()>& between = {})
    {
        inwindow([&](maintenance_Form& form) {
            settings::quotepage_host = server.host();
            auto* button = control<QPushButton>(form, "zaimu_cmd");
            button->click();
            // A disabled button ignores click(), so the second click below would do nothing if the
            // first one left the button disabled.
            EXPECT_TRUE(button->isEnabled());
            if (between) {
                between();
                button->click();
            }
        });
    }
    int requestsof(const std::string& path) const
    {
        // The count covers all requests since the server started, so after two clicks it holds the
        // requests of both.
        const std::vector<std::string> paths = server.requests();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path));
    }
};

// The 120 stocks make batches of 50, 50 and 20, each answered by a single request.
TEST_F(IndicatorDownload, BatchesOfFiftyFillEveryFieldWithItsDefaultWhereABlockLacksIt)
{
    // Row 3 has a December settlement, a "-" for its unit and no dividend label. Row 4 has a
    // settlement without a month and a share count broken up by blanks and a comma.
    batchpage(2, 51,
              {{3, financeblock("1302", {{"決算年月", "2005年12月"}, {"単元株数", "-"}}, {"1株配当"})},
               {4, financeblock("1303", {{"決算年月", "2005年度"}, {"発行済株式数", "1 2,3 4 5"}})}});
    batchpage(52, 101);
    batchpage(102, 121);
    clickzaimu();

    const std::vector<std::string> paths = server.requests();
    ASSERT_EQ(paths.size(), 3U);
    EXPECT_EQ(paths[0], quotepath(symbols(2, 51)));
    EXPECT_EQ(paths[0].rfind("/q?s=998407.o,1302,1303,", 0), 0U);
    EXPECT_EQ(paths[2], quotepath(symbols(102, 121)));
    // qarn.fin: the count record, then every stock by code.
    std::string expected = testing::RecordBytes().i16(120).zeros(38).str();
    for (int row = 2; row <= 121; ++row) {
        std::vector<float> values = {1000, 10.5F, -5.2F, 300, 40.1F, 8, 2.5F, 3, 100};
        if (row == 3) {
            values[1] = 0;  // the block lacks 1株配当: its default, not 1302's value
            values[7] = 12;
            // A "-" for the unit is stored as 1, not 0.
            values[8] = 1;
        } else if (row == 4) {
            // "1 2,3 4 5" is read as 12345, with blanks and commas dropped. The settlement
            // "2005年度" changes nothing here, as the record holds 3 either way.
            values[0] = 12345;
        }
        expected += financerecord(code(row), values);
    }
    EXPECT_EQ(testing::readBytes(home / "qarn.fin"), expected);
    EXPECT_EQ(store::financecount, 120);
    for (const char* work : {"ZaimuHtm.txt", "zaimudata.txt", "zaimudatax.txt"}) {
        EXPECT_FALSE(fs::exists(home / "yahoo" / work)) << work;
    }
    EXPECT_EQ(messagetexts(), std::vector<std::string>{"財務情報を更新しました。（120銘柄）"});
}

// The first click stores figures for all 120 stocks. The second meets one batch without any of its
// stocks and one that lacks a single stock, and must leave the file unchanged.
TEST_F(IndicatorDownload, ABatchShowingNoneOfItsStocksIsAskedThriceAndItsStocksKeepTheirFigures)
{
    batchpage(2, 51);
    batchpage(52, 101);
    batchpage(102, 121);
    std::string stored;
    clickzaimu([&] {
        stored = testing::readBytes(home / "qarn.fin");
        // The first batch's page now shows none of its stocks, the third lacks 1420's block.
        server.page(quotepath(symbols(2, 51)), euc("<html>\n<tr><td>該当なし</tr>\n</html>\n"));
        batchpage(102, 121, {{121, ""}});
    });
    // The count record and 120 stocks of 40 bytes each; this also makes sure that the comparison
    // below is not between two empty files.
    ASSERT_EQ(stored.size(), 121U * 40);
    // One request from the first click and three from the second. The second batch, which shows
    // its stocks, is asked once per click.
    EXPECT_EQ(requestsof(quotepath(symbols(2, 51))), 1 + 3);
    EXPECT_EQ(requestsof(quotepath(symbols(52, 101))), 2);
    EXPECT_EQ(testing::readBytes(home / "qarn.fin"), stored);
    const std::vector<std::string> messages = messagetexts();
    ASSERT_EQ(messages.size(), 3U);
    // messages[0] comes from the first click. The list here starts with the first batch, rows 2 to
    // 51 or codes 1001 to 1350, and ends with 1420 from the third.
    EXPECT_EQ(messages[1].rfind("次の銘柄はページを取得できなかったため、これまでの財務情報を残しました。\r\n1001\r\n1302\r\n", 0),
              0U)
        << messages[1];
    EXPECT_NE(messages[1].find("\r\n1350\r\n1420"), std::string::npos) << messages[1];
}

TEST_F(CompanyDownloads, IndexCodesAskTheirPortalSymbolsAndTheSecondOfTwoAlikeNeedsItsOwnBlock)
{
    // The second and third stocks become 1005 and 1006, which share the portal symbol 5040469.o;
    // the symbol is therefore asked for twice in one request.
    store.stocks(4).stockcode(2, 1005).stockcode(3, 1006);
    const std::string path = quotepath({"998407.o", "5040469.o", "5040469.o", "1304"});
    server.page(path, euc(financeblock("998407") + financeblock("5040469", {{"1株配当", "1"}}) + financeblock("1304")));
    inwindow([&](maintenance_Form& form) {
        settings::quotepage_host = server.host();
        control<QPushButton>(form, "zaimu_cmd")->click();
        // The single 5040469 block goes to 1005, the first of the two. 1006 is not given the same
        // figures again but has no record, which financeindex reports as -999.
        EXPECT_EQ(store::financecount, 3);
        EXPECT_EQ(store::financeindex(1006), -999);

        // The two blocks differ only in their dividend, 1 and 2, which is what shows that the
        // first went to 1005 and the second to 1006.
        server.page(path, euc(financeblock("998407") + financeblock("5040469", {{"1株配当", "1"}}) +
                              financeblock("5040469", {{"1株配当", "2"}}) + financeblock("1304")));
        control<QPushButton>(form, "zaimu_cmd")->click();
    });
    EXPECT_EQ(testing::readBytes(home / "qarn.fin"),
              testing::RecordBytes().i16(4).zeros(38).str() + financerecord(1001) +
                  financerecord(1005, {1000, 1, -5.2F, 300, 40.1F, 8, 2.5F, 3, 100}) +
                  financerecord(1006, {1000, 2, -5.2F, 300, 40.1F, 8, 2.5F, 3, 100}) + financerecord(1304));
}

// The ID in the request is a 1 followed by the stock code, so 1302 is asked for as 11302.
TEST_F(CompanyDownloads, ACompanyPageOfTheCodeBoxStockBecomesItsTextFileAndTheBoxEmpties)
{
    server.page("/cgi-bin/k-detail.cgi?ID=11302",
                euc("<html>\r\n<table><tr><td>決算期</td>\r\n<td>2024年\t3月</td></TR>\r\n</table></html>"));
    inwindow([&](maintenance_Form& form) {
        settings::settlementdbpage_host = server.host();
        fs::remove_all(home / "nikkei");  // a missing folder is made
        form.Text6->setText(QStringLiteral("1302"));
        form.nikkei_cmd[0]->click();
        EXPECT_TRUE(form.nikkei_cmd[0]->isEnabled());
        EXPECT_TRUE(form.Text6->text().isEmpty());
        EXPECT_TRUE(form.Label3[2]->text().isEmpty());
    });
    EXPECT_EQ(server.requests(), std::vector<std::string>{"/cgi-bin/k-detail.cgi?ID=11302"});
    // The cells of a table row are joined by a blank even where the page breaks the line between
    // them, the tab inside a cell is dropped, and the end of the row ends the line.
    EXPECT_EQ(testing::readBytes(home / "nikkei/database/1302.txt"), platform::cp932FromUtf8("決算期 2024年3月\r\n"));
    // Exactly one entry means that no work file is left beside the result.
    EXPECT_EQ(std::distance(fs::directory_iterator(home / "nikkei/database"), fs::directory_iterator()), 1);
    EXPECT_TRUE(messagetexts().empty());
}

// One click fetches four kinds of page for each listed stock. Pages that fail are collected and
// named in one message at the end, and the remaining pages are still fetched.
TEST_F(CompanyDownloads, AllCompanyPagesOfTheListKeepAPageThatFailsAndNameIt)
{
    store.stocks(3);  // 1001, 1302, 1303
    // These pages are served in CP932, unlike the settlement page below, which is in EUC-JP. Their
    // first row, "株価サーチ：", does not appear in the text file.
    const std::string page =
        platform::cp932FromUtf8("<tr><td>株価サーチ：</td></TR><tr><td>社名</td><td>銘柄</td></TR>");
    for (const char* path : {"/cdb/compinfo.cfm?scode=", "/cdb/fininfo.cfm?scode=", "/cdb/stockinfo.cfm?scode="}) {
        server.page(path + std::string("1302"), page);
        server.page(path + std::string("1303"), page);
    }
    server.page("/cgi-bin/k-detail.cgi?ID=11302", euc("<td>単独</td></TR>"));
    // Only the first request for this page fails, so a second try would replace the file; that
    // "earlier" survives shows there is none.
    server.failfirst("/cdb/fininfo.cfm?scode=1303", 1);
    inwindow([&](maintenance_Form& form) {
        settings::settlementdbpage_host = server.host();
        settings::companysearchpage_host = server.host();
        testing::writeBytes(home / "nikkei/finance/1303.txt", "earlier");
        // "word" is no code and is passed over without a message. 1399 is a readable code that the
        // store lacks, and is reported.
        testing::writeBytes(home / "nikkei/accountfile.txt", "1302\r\nword\r\n1399\r\n1303\r\n");
        form.Text6->setText(QStringLiteral("*accountfile"));
        // Setting the text does not move the focus, so the handler that reads the leading "*" is
        // called by hand.
        form.Text6_LostFocus();
        EXPECT_EQ(form.Label3[2]->text(), QStringLiteral("ファイルに指定された銘柄の情報取得"));
        form.SSTab1->setCurrentIndex(1);
        look("company_tab", &form);
        form.nikkei_cmd[4]->click();
        EXPECT_TRUE(form.Text6->text().isEmpty());
    });
    for (const char* folder : {"company", "guide"}) {
        for (const char* code : {"1302", "1303"}) {
            EXPECT_EQ(testing::readBytes(home / "nikkei" / folder / (std::string(code) + ".txt")),
                      platform::cp932FromUtf8("社名 銘柄\r\n"))
                << folder << code;
        }
    }
    EXPECT_EQ(testing::readBytes(home / "nikkei/finance/1303.txt"), "earlier");
    EXPECT_EQ(testing::readBytes(home / "nikkei/database/1302.txt"), platform::cp932FromUtf8("単独\r\n"));
    const std::vector<std::string> messages = messagetexts();
    ASSERT_EQ(messages.size(), 5U);
    // The unknown code is reported once for each of the four kinds of page, so one bad line in the
    // list gives four messages.
    for (std::size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(messages[k], "銘柄コード：1399が見つかりません。");
    }
    // The settlement database has no page of 1303; the company search failed 1303 once.
    EXPECT_NE(messages[4].find("/cgi-bin/k-detail.cgi?ID=11303"), std::string::npos) << messages[4];
    EXPECT_NE(messages[4].find("/cdb/fininfo.cfm?scode=1303"), std::string::npos) << messages[4];
}

// Each click is refused with one message of its own: for an empty box, for a text that is no code,
// and for a list file that does not exist. The button stays usable after a refusal.
TEST_F(CompanyDownloads, TheCompanyPageButtonsRefuseAnEmptyOrUnreadableCodeBoxAndAMissingList)
{
    inwindow([&](maintenance_Form& form) {
        form.nikkei_cmd[2]->click();
        form.Text6->setText(QStringLiteral("abc"));
        form.nikkei_cmd[4]->click();
        EXPECT_TRUE(form.nikkei_cmd[4]->isEnabled());
        form.Text6->setText(QStringLiteral("*accountfile"));  // with no list file
        form.nikkei_cmd[1]->click();
    });
    const std::vector<std::string> messages = messagetexts();
    ASSERT_EQ(messages.size(), 3U);
    EXPECT_EQ(messages[0], "必要なデータが設定されていません");
    EXPECT_EQ(messages[1], "銘柄コードが設定されていません");
    // The name after the "*" is completed to a .txt file in the nikkei folder, and the message
    // shows the full path that was tried.
    EXPECT_EQ(messages[2], "ファイルが見つかりません。（" + (home / "nikkei/accountfile.txt").string() + "）");
    EXPECT_TRUE(server.requests().empty());
}

}  // namespace
}  // namespace qarn::maintenance
