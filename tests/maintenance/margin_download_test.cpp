#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <filesystem>

#include "download/web_pages.h"
#include "maintenance/maintenance_form.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/loopback_server.h"
#include "support/main_window_road.h"
#include "support/record_bytes.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;

/// A quote page whose balance row holds the given cells (the rest "<td"), after a heading.
std::string marginquotepage(const std::vector<std::pair<int, std::string>>& cells)
{
    std::vector<std::string> row(30, "<td");
    row[0] = "  <tr   bgcolor=#ffffff";
    for (const auto& [n, text] : cells) {
        row[static_cast<std::size_t>(n - 1)] = text;
    }
    std::string line;
    for (const std::string& cell : row) {
        line += (line.empty() ? "" : ">") + cell;
    }
    return "<html>\n<tr bgcolor=#eeeeee><td>1<td>2\n" + line + "\n</html>\n";
}

const std::string loginpage = "<html>\n<form action=login.cgi>ログイン</form>\n</html>\n";

// Stocks 1001, 1302 (margin), 1303 (no margin trading), 1304 (Nikkei 225) and the reference
// stock 6501 (margin) with eight stored weeks: 6501 holds 500 + w and 1000 + w in week w.
class MarginDownload : public testing::MainWindowRoad {
protected:
    void SetUp() override
    {
        store.stocks(5).stockcode(1, 1001).stockcode(5, 6501).days(60).marginweeks(8);
        store.listing(2, 1, 4).listing(3, 1, 0).listing(4, 1, 5).listing(5, 1, 4);
    }
    static std::string path(std::int32_t code) { return "/cgi-bin/member/quote.cgi?search=" + std::to_string(code); }
    /// Clicks "信用残取得" once for each page of the reference stock, after prepare changed
    /// the started store.
    void download(const std::vector<std::string>& referencepages, const std::function<void()>& prepare = {})
    {
        start();
        if (prepare) {
            prepare();
        }
        settings::memberpage_host = server.host();
        onnextmodal([&](QWidget& modal) {
            auto& form = *qobject_cast<maintenance_Form*>(&modal);
            for (const std::string& page : referencepages) {
                server.page(path(6501), page);
                form.Command6->click();
                EXPECT_TRUE(form.Command6->isEnabled());
                EXPECT_TRUE(form.sinyouinfomation->isHidden());
            }
        });
        choose("user_maintenance(1)");
    }
    int requestsof(std::int32_t code) const
    {
        const std::vector<std::string> paths = server.requests();
        return static_cast<int>(std::count(paths.begin(), paths.end(), path(code)));
    }

    testing::LoopbackServer server;
};

const std::string uptodate = "信用残は最新状態です。\r\n（データ取得元にまだ最新データが登録されていない場合もあります。）";

TEST_F(MarginDownload, TheCheckFindsNoNewerBalancesInTheNewestWeekTheWeekBeforeARepeatOrALoginPage)
{
    // Week 7 repeats week 6: a page showing week 6 again is no news.
    const auto repeat = [&] {
        std::string margins = testing::readBytes(home / "qarns001.dat");
        const std::size_t week7 = static_cast<std::size_t>(store.slot(5) - 1) * 1200 + 6 * 12;
        margins.replace(week7, 8, testing::RecordBytes().f32(506).f32(1006).str());
        testing::writeBytes(home / "qarns001.dat", margins);
    };
    download({marginquotepage({{26, "506"}, {27, "1,006"}}), marginquotepage({{26, "508"}, {27, "1008"}}), loginpage}, repeat);
    EXPECT_EQ(messagetexts(), (std::vector<std::string>(3, uptodate)));
    EXPECT_EQ(requestsof(1302), 0);
    EXPECT_EQ(requestsof(6501), 3);
}

TEST_F(MarginDownload, NewerBalancesFetchEveryMarginStockWithThreeTriesAndListTheStocksWithout)
{
    // 1302's row marks its balances with a font cell and answers at the third try; 1304 shows
    // a login page; 6501's usual cells hold no two numbers, so the cells one to the left serve.
    server.page(path(1302), marginquotepage({{21, " <font color=red"}, {28, "1,234</font"}, {29, " -- <"}}));
    server.failfirst(path(1302), 2);
    server.page(path(1304), loginpage);
    download({marginquotepage({{25, "700"}, {26, "900"}, {27, "x"}})});
    const std::string today = platform::formatDateCompact(store.date(store.daycount()) + 1);
    EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(home / "credit/data" / ("S" + today + ".txt"))),
              today + "\r\n1302,銘柄2,1234,0\r\n6501,銘柄5,700,900\r\n");
    EXPECT_EQ(messagetexts(), (std::vector<std::string>{"信用残データを2／3銘柄取得しました。",
                                                        "銘柄コード：1304は、信用残データ未取得です。"}));
    EXPECT_EQ(requestsof(1302), 3);
    EXPECT_EQ(requestsof(1304), 3);
    EXPECT_EQ(requestsof(6501), 2);
    EXPECT_EQ(requestsof(1303) + requestsof(1001), 0);
}

TEST_F(MarginDownload, WithoutAHostNothingIsAskedAndWithoutStoredWeeksTheReferencePageIsNews)
{
    server.page(path(6501), marginquotepage({{26, "501"}, {27, "1001"}}));
    server.page(path(1302), marginquotepage({{26, "7"}, {27, "8"}}));
    server.page(path(1304), marginquotepage({{26, "9"}, {27, "10"}}));
    start();
    fs::remove(home / "qarns001.dat");  // 6501 has no stored week
    onnextmodal([&](QWidget& modal) {
        auto& form = *qobject_cast<maintenance_Form*>(&modal);
        form.Command6->click();
        EXPECT_TRUE(server.requests().empty());
        settings::memberpage_host = server.host();
        form.Command6->click();
    });
    choose("user_maintenance(1)");
    EXPECT_EQ(messagetexts(), (std::vector<std::string>{download::hostunsetfailure("memberpage_host"),
                                                        "信用残データを3／3銘柄取得しました。"}));
    EXPECT_EQ(requestsof(6501), 1);  // no stored week to compare: the download alone asks
}

}  // namespace
}  // namespace qarn::maintenance
