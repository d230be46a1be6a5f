/*
 * Presses the history download button in the maintenance dialog and checks the files, the number
 * of requests for each code and the messages. The reference stock 6501 supplies the trading days,
 * and the rows of the other codes are fitted to them: extra days are dropped and missing ones
 * filled from the day before. That is why a failed page of the reference stock ends the whole run,
 * while a failed page of another code costs just that code its file.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include <algorithm>
#include <filesystem>

#include "maintenance/maintenance2_form.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/history_page_fixture.h"
#include "support/loopback_server.h"
#include "support/main_window_road.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;
using testing::pageday;

// The master holds the index 1001, 1302, 1303 (deleted), 1304 and the reference stock 6501;
// the loopback server serves all 165 history pages of each code, empty but for the first
// two.
class HistoryDownloadRun : public testing::MainWindowRoad {
protected:
    void SetUp() override
    {
        store.stocks(5).stockcode(1, 1001).stockcode(5, 6501).days(20).deleted(3, 1, -1);
        // The index 1001 is requested under the symbol 998407. The deleted 1303 has pages as well,
        // so that its missing file can be put down to the deletion and not to a failed fetch.
        for (const char* symbol : {"6501", "998407", "1302", "1303", "1304"}) {
            for (int p = 0; p <= 164; ++p) {
                server.page(path(symbol, p), testing::firstpricepage({}));
            }
        }
    }
    static std::string path(const std::string& symbol, int page)
    {
        // The offset grows by 50 rows a page, so the last page, 164, asks for y=8200.
        return "/t?c=1983&a=01&b=01&f=2010&d=02&e=10&g=d&s=" + symbol + "&y=" + std::to_string(page * 50) + "&z=";
    }
    int requestsof(const std::string& symbol) const
    {
        const std::vector<std::string> paths = server.requests();
        return static_cast<int>(std::count_if(paths.begin(), paths.end(), [&](const std::string& requested) {
            // The ampersands on both sides make the whole symbol match. Repeated tries of one page
            // count separately.
            return requested.find("&s=" + symbol + "&") != std::string::npos;
        }));
    }
    std::string before(const std::string& name) const
    {
        return platform::utf8FromCp932(testing::readBytes(home / "before" / name));
    }
    /// Clicks "時系列取得" once for each run.
    void download(int runs, const std::function<void()>& between = {})
    {
        start();
        settings::historypage_host = server.host();
        onnextmodal([&](QWidget& modal) {
            for (int run = 0; run < runs; ++run) {
                // All runs happen in one open dialog; between() is called before each click except
                // the first, so a test can change the server's answers from one run to the next.
                if (run > 0 && between) {
                    between();
                }
                modal.findChild<QPushButton*>(QStringLiteral("Command52"))->click();
            }
        });
        choose("system_maintenance(2)");
    }

    testing::LoopbackServer server;
};

TEST_F(HistoryDownloadRun, EveryCodeIsAlignedToTheReferenceDaysAndAFailedCodeKeepsItsOldFile)
{
    // Newest first, page by page.
    server.page(path("6501", 0), testing::firstpricepage({{"2009/1/13", "1,030", "1,130", "930", "1,080", "2,000", true},
                                                          {"2009/1/6", "1,020", "1,120", "920", "1,070", "500"},
                                                          {"2009/1/5", "1,010", "1,110", "910", "1,060", "1,000"}}));
    // The oldest day sits on the second page, so correct order in the file depends on reversing
    // the rows across pages and not just within one.
    server.page(path("6501", 1), testing::firstpricepage({{"2008/12/30", "1,000", "1,100", "900", "1,050", "12,345,000"}}));
    // 1302 starts on a day the reference lacks, has an extra day and misses 2009/1/6.
    server.page(path("1302", 0), testing::firstpricepage({{"2009/1/13", "5", "6", "4", "5.5", "3,000"},
                                                          {"2009/1/7", "9", "9", "9", "9", "1,000"},
                                                          {"2009/1/5", "1", "2", "1", "2", "1,000", true},
                                                          {"2009/1/2", "8", "8", "8", "8", "1,000"}}));
    // The index ends early and writes volume 0.
    server.page(path("998407", 0), testing::firstpricepage({{"2009/1/5", "100", "110", "90", "105", "7,000"},
                                                            {"2008/12/30", "99", "99", "99", "99", "5"}}));
    server.page(path("1304", 0), testing::firstpricepage({{"2009/1/5", "1", "1", "1", "1", "1"}}));
    // Page 0 of 1304 has a valid row, but the three failures on page 3 use up its tries and the
    // whole code is given up.
    server.failfirst(path("1304", 3), 3);
    fs::create_directories(home / "before");
    testing::writeBytes(home / "before/1304.csv", "old");
    download(2, [&] { server.failfirst(path("6501", 0), 3); });

    // Volumes are in thousands, so 500 shares are written as 0.5.
    EXPECT_EQ(before("6501.csv"), "2008/12/30,1000,1100,900,1050,12345\r\n2009/01/05,1010,1110,910,1060,1\r\n"
                                  "2009/01/06,1020,1120,920,1070,0.5\r\n2009/01/13,1030,1130,930,1080,2\r\n");
    // 2009/01/06 is the one reference day left out. It falls in the same week as 2009/01/05, while
    // the three listed days lie in three different weeks.
    EXPECT_EQ(before("信用データ作成用日付ファイル.txt"), "2008/12/30\r\n2009/01/05\r\n2009/01/13\r\n");
    // 2009/1/2 and 2009/1/7 are not reference days and vanish. 2008/12/30 lies before the first
    // row and gets no line, and 2009/01/06 repeats the prices of the 5th with volume 0.
    EXPECT_EQ(before("1302.csv"), "2009/01/05,1,2,1,2,1\r\n2009/01/06,1,2,1,2,0\r\n2009/01/13,5,6,4,5.5,3\r\n");
    // The last two days repeat the prices of 2009/01/05. The volume is 0 even on days where the
    // page gives one, such as 7,000.
    EXPECT_EQ(before("1001.csv"), "2008/12/30,99,99,99,99,0\r\n2009/01/05,100,110,90,105,0\r\n"
                                  "2009/01/06,100,110,90,105,0\r\n2009/01/13,100,110,90,105,0\r\n");
    EXPECT_EQ(testing::readBytes(home / "before/1304.csv"), "old");
    EXPECT_FALSE(fs::exists(home / "before/1303.csv"));
    // The second run stops at the reference stock's failed page.
    EXPECT_EQ(requestsof("6501"), 165 + 3);
    EXPECT_EQ(requestsof("998407"), 165);
    EXPECT_EQ(requestsof("1302"), 165);
    EXPECT_EQ(requestsof("1303"), 0);
    // Pages 0 to 2 once each and three tries for page 3; the pages behind it are not requested.
    EXPECT_EQ(requestsof("1304"), 3 + 3);
    const std::vector<std::string> shown = messagetexts();
    // One message for each run: the first lists the code that failed, the second reports the
    // reference stock.
    ASSERT_EQ(shown.size(), 2U);
    EXPECT_TRUE(shown[0].starts_with("次の銘柄は時系列を取得できなかったため、ファイルを書きませんでした。\r\n1304："));
    EXPECT_TRUE(shown[1].starts_with("基準銘柄（6501）の時系列を取得できませんでした。")) << shown[1];
}

}  // namespace
}  // namespace qarn::maintenance
