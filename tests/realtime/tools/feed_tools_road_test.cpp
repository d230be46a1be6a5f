// The feed window's report buttons as a user meets them: tick確認, 分析値, 持株情報 and
// Ｍポイント clicked on the quote window opened from the chart window.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "realtime/screening/engine/screening_inputs.h"

#include "realtime/board/quote_window_road.h"

#include <QAction>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <filesystem>

#include "platform/encoding.h"
#include "realtime/board/quote_window.h"
#include "realtime/board/rss_form.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/tick_state.h"
#include "realtime/tools/holdings_change.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/ramdisk_copy.h"
#include "store/system_tables.h"

namespace qarn::realtime {
namespace {

namespace fs = std::filesystem;

/// The quote window on a store of the index futures, opened at its last tab.
class FeedToolsRoad : public QuoteWindowRoad {
protected:
    FeedToolsRoad()
    {
        // Stock 8 is left with code 1308, which the tests use as the chart stock; the index and
        // futures codes fill the places before it.
        store.stocks(8).stockcode(2, 1002).stockcode(3, 1005).stockcode(4, 1006).stockcode(5, 1007)
            .stockcode(6, 1008).stockcode(7, 1009);
    }
    void SetUp() override
    {
        startwithlist("1308,\r\n", 1308);
        // A fatal failure in SetUp keeps the test body from running, so no test goes on to use a
        // window that did not open.
        ASSERT_NE(openwindow(), nullptr);
        window->SSTab1->setCurrentIndex(window->SSTab1->count() - 1);
    }
    // Ends in a slash because the tests append file names to it as plain text.
    std::string app() const { return home.path().string() + "/"; }
};

TEST_F(FeedToolsRoad, TheTickCheckListsTheGapsOfTheMinisTicksFromTheChartStocksNewestDay)
{
    // The report starts from the newest day of the loaded daily bars, so the ticks are dated from
    // that same bar and not from a fixed date.
    look("rss_tools", window);
    const std::string day = platform::formatDate(store::dailybars[store::newestdayindex].date);
    const fs::path tickfile = store::tickfilefolder() + "tick1005.csv";
    fs::create_directories(tickfile.parent_path());
    // Two ticks two minutes apart make one gap. The report is expected to list the tick that ends
    // it, 10:02:00, and then the count of 2 ticks.
    testing::writeBytes(tickfile, day + ",10:00:00,1\r\n" + day + ",10:02:00,1\r\n");
    ASSERT_TRUE(window->tick_Command->isEnabled());
    QTest::mouseClick(window->tick_Command, Qt::LeftButton);
    const std::string report =
        app() + "tick/tickcheck_" + platform::formatDateCompact(store::dailybars[store::newestdayindex].date) + ".txt";
    // Compared as bytes: the Japanese sentence has to be in CP932, and both lines have to end in
    // CR LF.
    EXPECT_EQ(testing::readBytes(report),
              day + ",10:02:00,1\r\n" + platform::cp932FromUtf8("対象日（" + day + "）以降のＴＩＣＫ数は 2 です。") + "\r\n");
    EXPECT_TRUE(window->tick_Command->isEnabled());
}

TEST_F(FeedToolsRoad, TheHoldingsButtonWritesTwentyOneLinesWithTheKeptOpeningsAndPutsTheChartStockBack)
{
    const std::int32_t chartcode = store::currentstockcode;
    QTest::mouseClick(window->hold_kabu_Command, Qt::LeftButton);
    // The first click comes before any order folder is set and must end in a message. The same
    // button is clicked again below once the folder exists, so a refused click must not leave it
    // unusable.
    ASSERT_FALSE(messagetexts().empty());
    EXPECT_EQ(messagetexts().back(), "「株ぽるおーと」のフォルダが設定されていません。");

    settings::DadiVudeAppPath = app() + "order/";
    fs::create_directories(home / "order");
    // The opening held in the tracked range is what the 08:45:00 line of 1006 must show. It is set
    // before the click, since the report takes it at that moment.
    trackedrange(1006).open = 38000;
    QTest::mouseClick(window->hold_kabu_Command, Qt::LeftButton);
    const std::string text = platform::utf8FromCp932(testing::readBytes(home / "order" / holdingschangefile));
    // Seven instruments with three lines each.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 21);
    EXPECT_NE(text.find("1006,日経２２５先物,38000,1,08:45:00,"), std::string::npos);
    EXPECT_EQ(store::currentstockcode, chartcode);
    EXPECT_TRUE(window->hold_kabu_Command->isEnabled());
}

TEST_F(FeedToolsRoad, TheAnalysisValueButtonValuesTheUserRowsAndPutsTheChartStockBack)
{
    const std::int32_t chartcode = store::currentstockcode;
    // The value field between the first two commas is left empty; the run has to fill it in from
    // the formula and stock code that follow the caption.
    testing::writeBytes(itemvaluespath(), platform::cp932FromUtf8("5,,前日終値,終値(-1),1308\r\n"));
    ASSERT_TRUE(window->analysis_item_Command->isEnabled());
    QTest::mouseClick(window->analysis_item_Command, Qt::LeftButton);
    const std::string text = platform::utf8FromCp932(testing::readBytes(itemvaluespath()));
    // 終値(-1) is the close one day before the newest, hence day count minus one. Stock 8 is code
    // 1308.
    const std::string row = "5," + platform::formatSingle(store.price(8, store.daycount() - 1).close) + ",前日終値,終値(-1),1308\r\n";
    EXPECT_TRUE(text.ends_with(row)) << text.substr(text.size() - std::min<std::size_t>(text.size(), 80));
    // The user's row was alone in the file, so the instrument block has to be put in front of it.
    EXPECT_EQ(text.rfind("101,", 0), 0u);  // the market index's block comes first
    // The instruments the store lacks are named in one message, not one box each.
    EXPECT_EQ(messagetexts(), std::vector<std::string>{"銘柄コード：1020、1061、1062、1051、1052、1053、1054、1072が見つかりません。"});
    EXPECT_EQ(store::currentstockcode, chartcode);
    EXPECT_TRUE(window->analysis_item_Command->isEnabled());
}

TEST_F(FeedToolsRoad, TheSurveyButtonAsksForTheRangeAndWritesTheFeedWindowsReports)
{
    // The empty answer to the input box does not stop the survey: the reports checked below are
    // still written.
    notifier.queueInput(std::nullopt);
    QTest::mouseClick(window->Mpoint_Command, Qt::LeftButton);
    const auto asked = std::find_if(notifier.shown().begin(), notifier.shown().end(), [](const auto& shown) {
        return shown.kind == platform::ScriptedNotifier::Kind::InputBox;
    });
    // Checked before the iterator is used, because the end iterator must not be dereferenced.
    ASSERT_NE(asked, notifier.shown().end());
    EXPECT_EQ(asked->title, "株ぽるてむ（Ｍポイント情報調査範囲）");
    EXPECT_EQ(asked->initial, "480");
    // The store holds neither the dollar nor the Dow: each is named once.
    EXPECT_EQ(messagetexts().back(), "銘柄コード：1073が見つかりません。");
    const std::string dated = app() + platform::formatDateCompact(platform::today());
    // The file name carries １ before 15:00 and ２ from then on, so the expected name depends on the
    // hour at which the test runs.
    const std::string bands = testing::readBytes(dated + "_ボリンジャーバンド情報" +
                                                 (platform::timeOfDay(platform::now()).hour >= 15 ? "２" : "１") + ".txt");
    // A rule of 133 dashes marks the feed window's form of the report; the maintenance survey
    // draws 120. Only the CR of the line end is included in the 134 bytes.
    EXPECT_EQ(bands.substr(0, 134), std::string(133, '-') + "\r");
    // Unlike the other report buttons, this one leaves the mini, 1005, as the current stock and
    // does not return to 1308.
    EXPECT_EQ(store::currentstockcode, 1005);
    EXPECT_TRUE(window->Mpoint_Command->isEnabled());
}

}  // namespace
}  // namespace qarn::realtime
