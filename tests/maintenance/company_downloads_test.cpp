// The company-data downloads of the user maintenance window, clicked as a user does on a
// store from the store builder, against fixture pages on loopback.

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include <filesystem>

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

std::string euc(const std::string& text) { return platform::eucJpFromUtf8(text); }

/// A label row, then its value cells a line each.
std::string rows(const std::string& label, const std::vector<std::string>& cells)
{
    std::string text = "<th>" + label + "</th>\n";
    for (const std::string& cell : cells) {
        text += "<td>" + cell + "</td>\n";
    }
    return text;
}

// Stocks 1001 and 1302.
class CompanyDownloads : public testing::MainWindowRoad {
protected:
    void SetUp() override { store.stocks(2).days(20); }
    /// Starts the program, opens the maintenance window and runs act on it.
    void inwindow(const std::function<void(maintenance_Form&)>& act)
    {
        start();
        onnextmodal([&](QWidget& modal) { act(*qobject_cast<maintenance_Form*>(&modal)); });
        choose("user_maintenance(1)");
    }
    template <typename Control>
    static Control* control(QWidget& form, const char* name)
    {
        return form.findChild<Control*>(QString::fromUtf8(name));
    }

    testing::LoopbackServer server;
};

TEST_F(CompanyDownloads, TheSettlementButtonImportsEveryStocksFiguresAndClearsItsWorkFiles)
{
    server.page("/independent/998407", euc(rows("決算期", {"2024/03", "2023/03", "2022/03"})));
    server.page("/independent/1302", euc(rows("1株当期利益", {"12.5", "11", "10"}) + rows("総資産経常利益率", {"2"})));
    server.page("/interim/1302", euc(rows("自己資本比率", {"45", "44"})));
    inwindow([&](maintenance_Form& form) {
        settings::profileservice_host = server.host();
        auto* button = control<QPushButton>(form, "account_cmd");
        ASSERT_TRUE(button->isEnabled());
        button->click();
        EXPECT_TRUE(button->isEnabled());
        EXPECT_TRUE(form.ProgressBar2->isHidden());
    });
    const std::string file = platform::utf8FromCp932(testing::readBytes(home / "yahoo/AccountHtm.txt"));
    EXPECT_EQ(file.rfind("1001,銘柄1,2024/03,2023/03,2022/03,0,", 0), 0U) << file;
    EXPECT_NE(file.find("\r\n1302,銘柄2,2000/01,2000/01,2000/01,0,0,0,0,0,0,0,0,0,0,0,0,12.5,11,10,"), std::string::npos);
    EXPECT_EQ(store::accountcount, 2);
    EXPECT_EQ(fs::file_size(home / "qarn.acc"), 3 * store::accountrecordlength);
    EXPECT_FALSE(fs::exists(home / "yahoo/accountdata.txt"));
    EXPECT_FALSE(fs::exists(home / "yahoo/accountdatax.txt"));
    const std::vector<std::string> messages = messagetexts();
    ASSERT_FALSE(messages.empty());
    EXPECT_EQ(messages.front().rfind("次のページを取得できませんでした。", 0), 0U);
    EXPECT_EQ(messages.back(), "決算情報を更新しました。（2銘柄）");
}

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

}  // namespace
}  // namespace qarn::maintenance
