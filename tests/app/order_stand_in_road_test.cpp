// The order program a user runs (libqarnorder.so) behind the screening window: 株価分析 over
// a recorded day's ticks and then 簡易分析 over the minutes that run stored hand their orders
// to it, and the orders file holds each with the moment and price of its tick or bar. Each
// buy fills at once in the holdings file the exits read, so each run exits as well.

// First, before the Qt headers (see there).
#include "order_stand_in_road.h"

#include <QComboBox>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/files.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

TEST_F(OrderStandInRoad, TheRunsOverARecordedDayEnterAndExitThroughTheOrdersAndHoldingsFiles)
{
    realtime::rssanalysis_Form* window = windowready();
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(realtime::orderprogramready, -1) << "the stand-in answered the readiness probe";
    const std::string orders = home.path().string() + "/qarnorders.txt";
    auto& options = settings::realtimesettings;

    // 株価分析: a market buy at the 10:00 tick's best ask.
    options.AutoDealMarketOrderKbn_Option = 1;
    options.AutoDeallMarketOrderPrice_Combo = 15;  // 現在値, id 0
    YieldingNotifier during;
    during.onyield = [this] {  // the waits after an order pass
        clock->set(platform::now() + 1.0 / 86400);
        heldlook();
    };
    {
        const platform::NotifierScope scope{during};
        window->findChild<QPushButton*>("rss_update_Command")->click();
        settle();
    }
    const platform::DateTime ten = today() + platform::timeSerial(10, 0, 0);
    const platform::DateTime half = today() + platform::timeSerial(10, 30, 0);
    const std::string date = platform::formatDate(today());
    // The exit at 10:30 sells at the tick's best bid.
    const std::vector<std::string> tickrun = {orderline(neworder(0, 1), ten, 543), orderline(exitorder(), half, 544)};
    EXPECT_EQ(recordedorders(orders), tickrun);
    EXPECT_EQ(held, (std::vector<std::string>{"none", std::to_string(code) + ",,543,1,10:00:00," + date + "\r\n", ""}));

    // 簡易分析 over the minutes the run stored: a limit two ticks above the 10:00 bar's open.
    options.AutoDealMarketOrderKbn_Option = 0;
    options.AutoDeallMarketOrderPrice_Combo = 13;  // 売り気配値2, id 2
    {
        const platform::NotifierScope scope{during};
        window->findChild<QPushButton*>("AbbreviatedanAlysisCommand")->click();
        settle();
    }
    EXPECT_EQ(recordedorders(orders), (std::vector<std::string>{tickrun[0], tickrun[1], orderline(neworder(2, 0), ten, 542),
                                                                 orderline(exitorder(), half, 544)}));
    EXPECT_EQ(held, (std::vector<std::string>{"none", std::to_string(code) + ",,543,1,10:00:00," + date + "\r\n", "",
                                              std::to_string(code) + ",,542,1,10:00:00," + date + "\r\n", ""}));
    ASSERT_FALSE(during.shown().empty());
    EXPECT_EQ(during.shown().back().title, "株ぽるてむ（簡易分析終了）");
    // The quick analysis's end notice went to the program too.
    EXPECT_NE(platform::readFileBytes(orders).value_or("").find(",10,7,"), std::string::npos);
}

TEST_F(OrderStandInRoad, AnExitOfAKindTheHoldingsDoNotHoldIsRefusedAndTheWindowSaysSo)
{
    realtime::rssanalysis_Form* window = windowready();
    ASSERT_NE(window, nullptr);
    auto& options = settings::realtimesettings;
    options.AutoDealTradeType_Option = 0;   // 現物買い
    options.AutoDealTradeType2_Option = 1;  // 信用買い, at the best ask: buys back a short never sold
    auto* held = window->findChild<QComboBox*>("autodealPositionList2_Combo");
    held->setCurrentIndex(3);  // 特定口座_持ち株情報_現物
    Q_EMIT held->activated(3);
    options.AutoDealMarketOrderKbn_Option = 1;
    options.AutoDeallMarketOrderPrice_Combo = 15;
    YieldingNotifier during;
    during.onyield = [this] { clock->set(platform::now() + 1.0 / 86400); };
    {
        const platform::NotifierScope scope{during};
        window->findChild<QPushButton*>("rss_update_Command")->click();
        settle();
    }
    const std::string date = platform::formatDate(today());
    EXPECT_EQ(platform::readFileBytes(home / "特定口座_持ち株情報_現物_007.txt"),
              std::to_string(code) + ",,543,1,10:00:00," + date + "\r\n");
    const std::vector<std::string> orders = recordedorders(home.path().string() + "/qarnorders.txt");
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_TRUE(orders[1].ends_with(" 10:30:00,546,返済できる持ち株がありません（特定口座_持ち株情報_信用売り_007.txt）")) << orders[1];
    std::vector<std::string> said;
    for (const auto& box : during.shown()) {
        said.push_back(box.text);
    }
    EXPECT_NE(std::find(said.begin(), said.end(),
                        "注文情報を「株ぽるおーと」に通知できませんでした。（MailslotAutoDealSendDataDll情報：その他エラー）"),
              said.end());
}

}  // namespace
}  // namespace qarn::testing
