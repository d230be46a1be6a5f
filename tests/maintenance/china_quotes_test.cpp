/*
 * Checks the daily quote download for Hong Kong stocks and indices against pages served on
 * loopback, down to the exact text of the day file. Small helpers build a portal row as a list of
 * parts and pad it into one line, so that a value stands at a fixed distance from its label.
 * ChinaQuotesRun drives the whole job through the main window's menu, while SingleQuotes calls the
 * download functions directly with a trade date set beforehand. Both register their pages first,
 * because the server is asked while the download runs.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <string>
#include <vector>

#include "maintenance/china_quotes.h"
#include "maintenance/foreign_history.h"
#include "maintenance/maintenance2_form.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "settings/settings.h"
#include "support/foreign_page_fixture.h"
#include "support/loopback_server.h"
#include "support/main_window_road.h"
#include "support/temp_folder.h"

namespace qarn::maintenance {
namespace {

namespace fs = std::filesystem;
using platform::dateSerial;

// The labels are spelled as numeric character references, so they are plain ASCII and pages built
// from them need no encoding conversion.
const std::string lastprice = "&#26368;&#26032;&#20729;:";
const std::string openlabel = "&#38283;&#24066;:";
const std::string rangelabel = "&#20170;&#26085;&#27874;&#24133;:";
const std::string volumelabel = "&#25104;&#20132;&#37327;:";
const std::string timelabel = "&#26178;&#38291;:";
// This text ends with the whole of timelabel, so a plain substring search for timelabel would hit
// it too.
const std::string tradetimelabel = "&#20132;&#26131;&#26178;&#38291;:";

/// A quote row of the Hong Kong portal: the symbol's part, then its labels with the values
/// 3 or 4 parts after them.
std::vector<std::string> hkrow(const std::string& symbol, const std::string& close, const std::string& open,
                               const std::string& low, const std::string& high, const std::string& volume)
{
    // Counted from 0, the close is part 5, the open 9, the low 13, the high 15 and the volume 19;
    // adding or dropping an empty part moves a value away from its label.
    return {"n (SEHK: " + symbol + ")", lastprice, "", "", "", close, openlabel, "", "", open,
            rangelabel, "", "", low, "", high, volumelabel, "", "", volume};
}

/// One line of at least minparts parts: the pieces as part texts after padding parts.
std::string quotepartsline(const std::vector<std::vector<std::string>>& rows, std::size_t minparts)
{
    // Each '>' closes one part, so this gives minparts empty parts before the first row; every
    // piece then adds one more through its "</td>".
    std::string line(minparts, '>');
    for (const auto& row : rows) {
        for (const std::string& piece : row) {
            line += piece + "</td>";
        }
    }
    return line;
}

std::string code(int i) { return std::to_string(1000 + i); }

class ChinaQuotesRun : public testing::MainWindowRoad {
protected:
    static std::string quotepath(const std::string& symbols) { return "/q?s=" + symbols + "&d=s"; }
    // The period ends at platform::today(), so the path fits only a download made on the same day
    // as this call.
    std::string historypath(const std::string& symbol) const
    {
        return "/d?" + historyquery(dateSerial(2005, 5, 16), platform::today(), symbol) + "&y=0";
    }
    // The handler for the form is registered before choose(), because choosing the menu entry is
    // what opens the form. The handler types the list's path and clicks the button that starts the
    // download.
    void run(const std::function<void()>& pages)
    {
        start();
        settings::hkquotepage_host = server.host();
        settings::worldhistorypage_host = server.host();
        pages();
        onnextmodal([&](QWidget& modal) {
            modal.findChild<QLineEdit*>(QStringLiteral("sysfiletext"))->setText(QString::fromStdString((home / "list.txt").string()));
            modal.findChild<QPushButton*>(QStringLiteral("Command42"))->click();
        });
        choose("system_maintenance(2)");
    }

    testing::LoopbackServer server;
};

// The list holds 120 stocks with two index lines after the hundredth. Stocks go out in batches of
// 50 symbols, and the day file keeps the order of the list.
TEST_F(ChinaQuotesRun, StocksAreQuotedFiftyAPageAndTheIndexLinesFromTheirHistory)
{
    fs::create_directories(home / "chinahtml");
    testing::writeBytes(home / "chinahtml/chinagetday.txt", "2005/05/13\r\n2005/05/16\r\n");
    // The codes 12 and 1234567 are not four digits long, and neither line reaches the day file.
    std::string list = "20050516\r\n12,1,\"two\"\r\n1234567,1,\"seven\"\r\n";
    for (int i = 0; i < 120; ++i) {
        list += code(i) + ",1,\"N" + code(i) + "\",\"N\",\"R\",040,1,0,0,0,\"E\",食品,香港その他," + code(i) + ".HK\r\n";
        if (i == 99) {
            // After i = 99 exactly two batches are full, so the index lines fall between the
            // second and the third batch.
            list += "9001,1,\"恆生指數\",\"恆生指數\",\"ﾊﾝｾﾝｼｽｳ\",250,1,0,0,0,\"HANG SENG INDEX\",指数,ハンセン,^HSI\r\n"
                    "9002,1,\"中國企業指數\",\"中國企業指數\",\"Hｶﾌﾞｼｽｳ\",250,2,0,0,0,\"H\",指数,Ｈ株,^HSCE\r\n";
        }
    }
    testing::writeBytes(home / "list.txt", platform::cp932FromUtf8(list));
    run([&] {
        server.page(quotepath("^HSI"), quotepartsline({{"HSI (HSI: ^HSI)", timelabel, "", "", "2005/05/16"},
                                                   hkrow("^HSI", "13,000", "12,900", "12,800", "13,100", "1,000,000")},
                                                  150));
        for (int batch = 0; batch < 3; ++batch) {
            std::string symbols;
            std::vector<std::vector<std::string>> rows;
            for (int i = batch * 50; i < std::min(120, batch * 50 + 50); ++i) {
                // The symbol joins the request before the row is skipped, so 1001.HK is asked for
                // but gets no answer; it then has no line at all, not a line of zeros.
                symbols += (symbols.empty() ? "" : ",") + code(i) + ".HK";
                if (i == 1) {
                    continue;  // no row on the page
                }
                rows.push_back(hkrow(code(i) + ".HK", i == 3 ? "0" : "2", i == 2 ? "N/A" : "1", "1", "3",
                                     i == 0 ? "1,234,567" : "1,000"));
            }
            server.page(quotepath(symbols), quotepartsline(rows, 150));
        }
        server.page(historypath("^HSI"), testing::tablepage({testing::tablerow("16-May-05", {"1", "2", "1", "2", "5,000"})}, false));
    });

    // Prices lose their thousands commas and the volume is written in thousands: 1,000,000 becomes
    // 1000. The values stand as open, high, low, close, volume.
    std::string expected = "20050516\r\n9001,1,\"恆生指數\",12900,13100,12800,13000,1000\r\n";
    const auto stockline = [&](int i) {
        // An open of "N/A" (i = 2) or a close of "0" (i = 3) turns the whole quote into zeros,
        // though the other values are readable.
        expected += code(i) + ",1,\"N" + code(i) + "\"," +
                    (i == 2 || i == 3 ? "0,0,0,0,0" : i == 0 ? "1,3,1,2,1234.567" : "1,3,1,2,1") + "\r\n";
    };
    for (int i = 0; i < 100; ++i) {
        if (i != 1) {
            stockline(i);
        }
    }
    expected += "9001,1,\"恆生指數\",1,2,1,2,5\r\n";
    for (int i = 100; i < 120; ++i) {
        stockline(i);
    }
    EXPECT_EQ(platform::utf8FromCp932(testing::readBytes(home / "chinahtml/C20050516.txt")), expected);
    const std::vector<std::string> requested = server.requests();
    // In order: the index quote, two stock batches, the history of ^HSI, three tries for the
    // history of ^HSCE, which has no page, and the last batch.
    ASSERT_EQ(requested.size(), 1U + 2U + 1U + 3U + 1U);
    EXPECT_EQ(requested[0], quotepath("^HSI"));
    EXPECT_EQ(requested[4], historypath("^HSCE"));
    EXPECT_NE(requested[7].find("1100.HK,"), std::string::npos);
    const std::vector<std::string> shown = messagetexts();
    ASSERT_EQ(shown.size(), 1U);
    EXPECT_NE(shown[0].find(historypath("^HSCE")), std::string::npos);
}

// No chinagetday.txt is written here, so the run ends with a message before it asks the server for
// anything.
TEST_F(ChinaQuotesRun, WithoutATradingDayNothingIsWritten)
{
    testing::writeBytes(home / "list.txt", "1000,1,\"N\",\"N\",\"R\",040,1,0,0,0,\"E\",食品,香港その他,1000.HK\r\n");
    run([] {});
    EXPECT_TRUE(server.requests().empty());
    EXPECT_TRUE(messagetexts().at(0).starts_with("取引日のファイルがないか、空です。")) << messagetexts().at(0);
}

class SingleQuotes : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::appfolder = home.path().string() + "/";
        settings::pagebody_maxbytes = 1 << 20;
        settings::hkquotepage_host = server.host();
        settings::chinesequotepage_host = server.host();
        // A quote counts only when its page shows this date; any other date gives a line of zeros.
        lists.chinaindexdate = dateSerial(2005, 5, 16);
    }

    testing::TempFolder home;
    testing::LoopbackServer server;
    foreignlists lists;
    // Both lists are appended to by each download call, so a test sees the lines of all its calls
    // in call order.
    std::vector<std::string> dayfile;
    std::vector<std::string> failed;
};

TEST_F(SingleQuotes, TheBig5LabelsAreMatchedAsTheyReadAfterTheEucJpConversion)
{
    // 最後交易, 開盤, 成交量 and 今日範圍 in Big5.
    const std::string lasttrade = "\xb3\xcc\xab\xe1\xa5\xe6\xa9\xf6";
    const std::string open = "\xb6\x7d\xbd\x4c";
    const std::string volume = "\xa6\xa8\xa5\xe6\xb6\x71";
    const std::string range = "\xa4\xb5\xa4\xe9\xbd\x64\xb3\xf2";
    // Split at "<>", the date is 2 parts after the last-trade label, the price 5, the open 1 and
    // the volume 2, while low and high share one part as "11.5 - 13".
    const auto page = [&](const std::string& date, const std::string& low) {
        return std::string(200, '>') + lasttrade + "<>16:00&nbsp;<>" + date + "<><><>12.5<>" + open + "<>12<>" + volume +
               "<><>1,234,567<>" + range + "<>" + low + " - 13<>\r\n";
    };
    server.page("/q?m=s&d=d&s=0005.HK", page("2005/05/16", "11.5"));
    server.page("/q?m=s&d=d&s=0011.HK", page("2005/05/13", "11.5"));
    server.page("/q?m=s&d=d&s=0012.HK", page("2005/05/16", "x"));
    chinesequotedownload(lists, {"0005", "1", "040", "\"A\"", "0005.HK"}, dayfile, failed);
    chinesequotedownload(lists, {"0011", "1", "040", "\"B\"", "0011.HK"}, dayfile, failed);  // another day
    chinesequotedownload(lists, {"0012", "1", "040", "\"C\"", "0012.HK"}, dayfile, failed);  // the low no number
    EXPECT_EQ(dayfile, (std::vector<std::string>{"0005,1,\"A\",12,13,11.5,12.5,1234.567", "0011,1,\"B\",0,0,0,0,0",
                                                 "0012,1,\"C\",0,0,0,0,0"}));
    // A quote of another day or with an unreadable number is written as zeros but is not a failed
    // page.
    EXPECT_TRUE(failed.empty());
}

TEST_F(SingleQuotes, AHongKongQuoteOfAnotherTradeDateIsWrittenAsZeros)
{
    const auto row = [&](const std::string& date) {
        std::vector<std::string> parts = hkrow("0005.HK", "2", "1", "1", "3", "1,000");
        // Index 6 lies between the close and the open label, so the new parts separate no label
        // from its value.
        parts.insert(parts.begin() + 6, {tradetimelabel, "", "", date});
        return quotepartsline({parts}, 150);
    };
    // The page shows the same symbol twice, and each row gives its own line: the first with its
    // figures, the second as zeros for its earlier date.
    server.page("/q?s=0005.HK&d=s", row("2005/05/16") + "\r\n" + row("2005/05/13") + "\r\n");
    hkquotedownload(lists, {"0005", "1", "040", "\"A\"", "0005.HK"}, dayfile, failed);
    EXPECT_EQ(dayfile, (std::vector<std::string>{"0005,1,\"A\",1,3,1,2,1", "0005,1,\"A\",0,0,0,0,0"}));
}

}  // namespace
}  // namespace qarn::maintenance
