#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <filesystem>
#include <functional>

#include "maintenance/maintenance2_form.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/history_page_fixture.h"
#include "support/loopback_server.h"
#include "support/main_window_road.h"
#include "support/record_bytes.h"
#include "store/system_tables.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;
using testing::pageweek;

// Stocks 1001, 1302 (margin), 1303 (no margin trading), 1304 (margin) and 6501 (Nikkei 225)
// with two stored margin weeks, those of 2024/1/4 and 2024/1/8.
class MarginReget : public testing::MainWindowRoad {
protected:
    void SetUp() override
    {
        store.stocks(5).stockcode(1, 1001).stockcode(5, 6501).days(37).marginweeks(2);
        store.listing(2, 1, 4).listing(3, 1, 0).listing(4, 1, 4).listing(5, 1, 5);
        store.build();
    }
    std::string today() const { return platform::formatDateCompact(store.date(store.daycount()) + 1); }
    std::string path(const std::string& code, int page) const
    {
        return "/bt?c=1999&a=01&b=01&f=" + today().substr(0, 4) + "&d=" + today().substr(4, 2) + "&e=" +
               today().substr(6, 2) + "&g=d&s=" + code + "&y=" + std::to_string(page * 50) + "&z=";
    }
    /// Every page of the margin stocks empty unless the test set it.
    void emptypages()
    {
        for (const char* code : {"1302", "1304", "6501"}) {
            for (int p = 0; p <= std::stoi(today().substr(0, 4)) - 1999 + 5; ++p) {
                server.page(path(code, p), testing::firstmarginpage({}));
            }
        }
    }
    /// Offset of week slot p of the stock's record.
    std::size_t entry(int stock, int p) const
    {
        return static_cast<std::size_t>(store.slot(stock) - 1) * 1200 + static_cast<std::size_t>(p - 1) * 12;
    }
    static void patch(std::string& bytes, std::size_t at, const std::string& with) { bytes.replace(at, with.size(), with); }
    static std::string balances(float first, float second)
    {
        return testing::RecordBytes().f32(first).f32(second).i32(0).str();
    }
    std::string text(const fs::path& relative) const
    {
        return platform::utf8FromCp932(testing::readBytes(home / relative));
    }

    /// Clicks "全信用残データ再取得" once for each run, after before(run).
    void reget(int runs, const std::function<void(int)>& before)
    {
        start();
        settings::historypage_host = server.host();
        onnextmodal([&](QWidget& modal) {
            for (int run = 0; run < runs; ++run) {
                before(run);
                modal.findChild<QPushButton*>(QStringLiteral("Command39"))->click();
            }
        });
        choose("system_maintenance(2)");
    }

    testing::LoopbackServer server;
};

TEST_F(MarginReget, TheReferenceWeeksAreStoredFromEveryMarginStocksPagesAndKeptAsWeekFiles)
{
    emptypages();
    // The reference stock's two weeks; its page 1 adds nothing, which ends it as a stock.
    server.page(path("6501", 0), testing::firstmarginpage({{"2024/1/19", "5,000", "6,000"}, {"2024/1/12", "7,000", "8,000"}}));
    // 1302 has a week the reference lacks, and its page 1 repeats a date, which ends it.
    server.page(path("1302", 0), testing::firstmarginpage({{"2024/1/19", "1,000", "2,500"},
                                                           {"2024/1/12", "3,000", "4,000"},
                                                           {"2024/1/5", "9,000", "9,000"}}));
    server.page(path("1302", 1), testing::firstmarginpage({{"2024/1/12", "1", "1"}, {"2023/12/29", "1", "1"}}));
    server.failfirst(path("1304", 0), 3);
    const std::string before = testing::readBytes(home / "qarns001.dat");

    start();
    settings::historypage_host = server.host();
    onnextmodal([&](QWidget& modal) {
        auto& form = *qobject_cast<maintenance2_Form*>(&modal);
        form.findChild<QPushButton*>(QStringLiteral("Command39"))->click();
        EXPECT_EQ(form.findChild<QLabel*>(QStringLiteral("Label7(0)"))->text(), QStringLiteral("銘柄コード："));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("株ぽるてむ（メンテナンス２）"));
    });
    choose("system_maintenance(2)");

    // The week of 2024/1/12 is the stored week of 1/8, rewritten in place; that of 1/19 takes
    // the next slot, dated on its Monday 1/15.
    std::string expected = before;
    patch(expected, 2 * 12, testing::RecordBytes().f64(platform::dateSerial(2024, 1, 15)).f32(3).str());
    patch(expected, entry(2, 2), balances(3, 4));
    patch(expected, entry(2, 3), balances(1, 2.5f));
    patch(expected, entry(5, 2), balances(7, 8));
    patch(expected, entry(5, 3), balances(5, 6));
    EXPECT_TRUE(testing::readBytes(home / "qarns001.dat") == expected);
    EXPECT_EQ(text("credit/data/X20240119.txt"), "20240119\r\n1302,銘柄2,1,2.5\r\n6501,銘柄5,5,6\r\n");
    EXPECT_EQ(text("credit/data/X20240112.txt"), "20240112\r\n1302,銘柄2,3,4\r\n6501,銘柄5,7,8\r\n");
    EXPECT_FALSE(fs::exists(home / "yahoo/S20240119.txt"));
    EXPECT_EQ(text("yahoo/S20240105.txt"), "1302,銘柄2,9,9\r\n");  // a week the reference lacks stays
    EXPECT_FALSE(fs::exists(home / "yahoo/yahooday.txt"));
    const std::vector<std::string> paths = server.requests();
    EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const std::string& p) { return p.find("s=1303&") != std::string::npos; }), 0);
    EXPECT_EQ(std::count_if(paths.begin(), paths.end(), [](const std::string& p) { return p.find("s=1302&") != std::string::npos; }), 2);
    EXPECT_EQ(messagetexts(), (std::vector<std::string>{"次の銘柄は信用残を取得できなかったか、途中までしか取得できませんでした。\r\n1304"}));
}

TEST_F(MarginReget, AWeekBeyondAFullNewestFileStartsTheNextFileAndAWeekThatFailsChangesNothing)
{
    store.days(505).marginweeks(100);
    store.build();
    emptypages();
    // The week of the newest stored slot (a Monday), and the week after it.
    const platform::DateTime newest = platform::dateSerial(2024, 1, 8) + 7 * 98;
    const auto row = [](platform::DateTime day, const char* first, const char* second) {
        return pageweek{platform::formatDate(day), first, second};
    };
    server.page(path("6501", 0), testing::firstmarginpage({row(newest + 11, "5,000", "6,000"), row(newest + 4, "7,000", "8,000")}));
    server.page(path("1302", 0), testing::firstmarginpage({row(newest + 11, "1,000", "2,000"), row(newest + 4, "3,000", "4,000")}));
    std::string stored;
    std::string header;
    std::string afterfirst;
    reget(2, [&](int run) {
        if (run == 0) {
            stored = testing::readBytes(home / "qarns001.dat");
            header = testing::readBytes(home / "qarn.sys");
            // The next margin file cannot be made: the second week fails.
            fs::create_directories(home / "qarns002.dat");
        } else {
            afterfirst = testing::readBytes(home / "qarns001.dat");
            EXPECT_TRUE(testing::readBytes(home / "qarn.sys") == header);
            fs::remove(home / "qarns002.dat");
        }
    });
    // The first week is rewritten in slot 100 by each run.
    std::string expected = stored;
    patch(expected, entry(2, 100), balances(3, 4));
    patch(expected, entry(5, 100), balances(7, 8));
    EXPECT_TRUE(afterfirst == expected);
    EXPECT_TRUE(testing::readBytes(home / "qarns001.dat") == expected);
    testing::RecordBytes dates;
    for (int p = 1; p <= 100; ++p) {
        dates.f64(p == 1 ? newest + 7 : 0).f32(static_cast<float>(p));
    }
    std::string next = dates.str() + std::string(5 * 1200, '\0');
    patch(next, entry(2, 1), balances(1, 2));
    patch(next, entry(5, 1), balances(5, 6));
    EXPECT_TRUE(testing::readBytes(home / "qarns002.dat") == next);
    EXPECT_EQ(store::masterheader.newestmarginfile, 2);
    const std::vector<std::string> shown = messagetexts();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "信用データ更新ファイルが見つかりません。");
}

}  // namespace
}  // namespace qarn::maintenance
