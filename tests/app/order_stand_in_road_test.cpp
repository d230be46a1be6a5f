// The order program a user runs (libqarnorder.so) behind the screening window: 株価分析 over
// a recorded day's ticks and then 簡易分析 over the minutes that run stored hand their orders
// to it, and the orders file holds each with the moment and price of its tick or bar. Each
// buy fills at once in the holdings file the exits read, so each run exits as well.

// First, before the Qt headers (see there).
#include "screening_window_road.h"

#include "realtime/recording/tick_files.h"
#include "realtime/screening/rehearsals/quick_analysis_options.h"
#include "realtime/screening/screening_state.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/dates.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "settings/registry_groups.h"
#include "settings/settings.h"
#include "store/stock_lookup.h"
#include "support/minute_fixture.h"
#include "support/scoped_env.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

/// The orders file's lines of the records built over recorded data (message id 4), each
/// without the moment it came (up to the first comma).
std::vector<std::string> recordedorders(const std::string& path)
{
    std::vector<std::string> orders;
    const std::string text = platform::readFileBytes(path).value_or("");
    for (std::size_t at = text.find('\n'); at != std::string::npos && at + 1 < text.size();) {
        const std::size_t end = text.find('\n', at + 1);
        const std::string line = text.substr(at + 1, end - at - 1);
        const std::string values = line.substr(line.find(',') + 1);
        if (values.starts_with("4,")) {
            orders.push_back(values);
        }
        at = end;
    }
    return orders;
}

/// An order line as the file writes it: the eighteen values, then the tick moment and price, and
/// no refusal.
std::string orderline(const std::vector<std::int32_t>& first13, platform::DateTime moment, float price)
{
    realtime::orderrecord order;
    order.setticktime(moment);
    order.settickprice(price);
    std::string line;
    for (const std::int32_t value : first13) {
        line += std::to_string(value) + ",";
    }
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.7g", static_cast<double>(price));
    return line + std::to_string(order.ticktimelow) + "," + std::to_string(order.ticktimehigh) + "," +
           std::to_string(order.tickprice) + ",1,0," + platform::formatDateTime(moment) + "," + shown + ",";
}

class OrderStandInRoad : public ScreeningWindowRoad {
protected:
    void SetUp() override
    {
        ScreeningWindowRoad::SetUp();
        // The order program's folder and the stand-in in it, as the README sets them up.
        ASSERT_TRUE(platform::registry().setValue("QARN", "Addin", "DadiVudeAppPath", home.path().string() + "/"));
        settings::registrygroupload(100);
        settings::orderlibrary_file = RecordingOrderLibrary::folder() + "libqarnorder.so";
        // The recorded day: today's day file, and the ticks of one stock.
        minutes.date(1, today());
        minutes.write();
        settings::minutefilecount = 1;
        settings::DaytimeFileViewcount = 1;
        code = store.code(3);
        const std::string path = realtime::tickfilepath("tick", std::to_string(code));
        for (const char* line : {"09:00:00,530,0.1,531,529,3,5,40,35", "09:30:00,535,0.2,536,534,3,5,40,35",
                                 "10:00:00,540,0.1,543,538,3,5,40,35", "10:30:00,545,0.3,546,544,3,5,40,35"}) {
            realtime::tickfileappend(path, std::to_string(code), "記録銘柄", realtime::ticktitles(),
                                     platform::formatDate(today()) + "," + line);
        }
        realtime::tickfilessync();
        realtime::tickfilessyncwait();
    }
    void TearDown() override
    {
        realtime::quickanalysisoptionsreset();
        realtime::tickfilesreset();
        ScreeningWindowRoad::TearDown();
    }

    static platform::DateTime today() { return platform::dateOnly(platform::now()); }

    /// The window opened with its automatic orders on, title 1 the new-order title that holds
    /// at 10:00, the stock file naming the stock, and new orders bought at the chosen price.
    realtime::rssanalysis_Form* windowready()
    {
        realtime::rssanalysis_Form* window = openwindow();
        if (window == nullptr) {
            return nullptr;
        }
        auto* automatic = window->findChild<QCheckBox*>("autoDealAnalysis_Check");
        if (!automatic->isChecked()) {
            automatic->click();
        }
        auto& title = realtime::screeningwindow.titles[0];
        title.formula = "分足現在時刻秒(0)=36000";
        title.checkvalue = 1;
        auto& exit = realtime::screeningwindow.titles[2];
        exit.formula = "分足現在時刻秒(0)=37800";
        exit.checkvalue = 1;
        auto& options = settings::realtimesettings;
        options.AutoDealAnalysisTitle_Combo = 0;
        options.AutoDealAnalysisTitle2_Combo = 2;
        options.AutoDealTradeType_Option = 1;  // 信用買い: a hit of the title is not kept from run to run
        options.AutoDealSimulation_Check = 1;
        options.AutoDealMultiSystemId = "7";
        options.AutoDealAccountCd_Option = 1;   // 特定
        options.AutoDealTradeType2_Option = 2;  // 信用売り closes the 信用買い
        options.AutoDealAccountCd2_Option = 1;
        auto* held = window->findChild<QComboBox*>("autodealPositionList2_Combo");
        held->setCurrentIndex(4);  // 特定口座_持ち株情報_信用買い
        Q_EMIT held->activated(4);
        const std::string list = home.path().string() + "/stocks.txt";
        platform::replaceFile(list, std::to_string(code) + "\r\n");
        auto* file = window->findChild<QLineEdit*>("rss_update_Text");
        file->setText(QString::fromStdString(list));
        Q_EMIT file->editingFinished();
        return window;
    }
    /// The first thirteen values the screening window hands the order program for a new order
    /// of title 1 bought as 信用買い at the price id, with its other new-order options as they stand.
    std::vector<std::int32_t> neworder(std::int32_t priceid, std::int32_t orderclass) const
    {
        const auto& options = settings::realtimesettings;
        const auto& window = realtime::screeningwindow;
        std::int32_t units = 0;
        for (int k = 1; k <= window.exitsplitcount; ++k) {
            units += window.exitsplitlist[k];
        }
        return {4,     1007, code, 0, 2, options.AutoDealMarketCd_Option, options.AutoDealMgnMaturityCd_Option, 1,
                units, priceid, options.AutoDealExecCondCd_Combo, orderclass, options.AutoDealAccountCd_Option};
    }
    /// The first thirteen values of the exit of stage 1 at the current price, sold as 信用売り with
    /// the window's exit options as they stand (the margin term stays the new order's).
    std::vector<std::int32_t> exitorder() const
    {
        const auto& options = settings::realtimesettings;
        return {4, 1007, code, 1, 3, options.AutoDealMarketCd2_Option, options.AutoDealMgnMaturityCd_Option,
                options.AutoDeallOderDay2_Combo, realtime::screeningwindow.exitsplitlist[1], 0,
                options.AutoDealExecCondCd2_Combo, options.AutoDealMarketOrderKbn2_Option, options.AutoDealAccountCd2_Option};
    }
    /// The holdings file of system 7's margin buys, and each of its contents seen while the runs wait.
    std::filesystem::path heldfile() const { return home.path() / "特定口座_持ち株情報_信用買い_007.txt"; }
    void heldlook()
    {
        const std::string now = platform::readFileBytes(heldfile()).value_or("none");
        if (held.empty() || held.back() != now) {
            held.push_back(now);
        }
    }

    MinuteDayFiles minutes{home, 6};
    std::int32_t code = 0;
    ScopedEnv ordersfile{"QARN_ORDERS_FILE", nullptr};  // the application folder's qarnorders.txt
    std::vector<std::string> held;
};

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
