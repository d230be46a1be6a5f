#pragma once
// The screening window's road over a recorded day with the order program a user runs
// (libqarnorder.so) behind it: a stock's ticks of today, the window ready with its automatic
// orders, and the orders and holdings files those runs leave.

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

/// The orders file's lines of the records built over recorded data (message id 4), each
/// without the moment it came (up to the first comma).
inline std::vector<std::string> recordedorders(const std::string& path)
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
inline std::string orderline(const std::vector<std::int32_t>& first13, platform::DateTime moment, float price)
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

}  // namespace qarn::testing
