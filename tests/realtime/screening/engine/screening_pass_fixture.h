#pragma once
// A small day of the real-time screening: a stock master of the second stock 1001 and
// three stocks, three minute-bar day files of 5-minute bars in a temporary minute folder,
// the received stocks, the settings of the passes and a fixed clock.

#include <gtest/gtest.h>

#include <optional>

#include "platform/clock.h"
#include "platform/notifier.h"
#include "realtime/screening/screening_state.h"
#include "screening_day.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/minute_fixture.h"
#include "support/minute_series.h"
#include "support/temp_folder.h"

namespace qarn::realtime::testday {

/// The stocks of master rows first .. last as received, with their previous day.
inline void receivedstocksadd(int first, int last, const previousdayvalues& previous)
{
    for (int row = first; row <= last; ++row) {
        screenstockrecord stock;
        stock.code = store::stockmaster[row].code;
        stock.name = store::stockmaster[row].companyname;
        stock.stockindex = static_cast<std::int16_t>(row);
        stock.previousday = previous;
        screeningwindow.receivedstocks.push_back(stock);
        screeningwindow.hitmarks.push_back({});
    }
}

/// The order options of the automatic-trading tests: title 1 places new orders, title 3
/// exits, market orders buying on margin and selling to close.
inline void orderoptionsset()
{
    auto& options = settings::realtimesettings;
    options.AutoDealAnalysisTitle_Combo = 0;
    options.AutoDealAnalysisTitle2_Combo = 2;
    options.AutoDealMarketOrderKbn_Option = 1;
    options.AutoDealMarketOrderKbn2_Option = 1;
    options.AutoDealTradeType_Option = 1;
    options.AutoDealTradeType2_Option = 2;
    options.AutoDealQarnStopTime = "00:00:00";
}

class ScreeningPassDay : public ::testing::Test {
protected:
    // Stock master rows (and data slots) 2 .. 5.
    static constexpr int secondslot = 2;

    void SetUp() override
    {
        testing::minutesettings(3, 3, 5);
        store::resetsystemtables();
        store::resetpricetables();
        screeningwindowreset();
        testing::stockmasterset({{1001}, {1301, 1, 10, "日本 水産"}, {1302}, {1303}});
        store::stockcount = 5;
        settings::minutefolder = files.folder();
        settings::settingsfolder = temp.path().string() + "/";
        for (int n = 1; n <= 3; ++n) {
            files.date(n, passday - 2 + n);
        }
        auto& rt = settings::realtimesettings;
        rt.RssAnalysisMeigaraCode2 = rt.RssAnalysisMeigaraCode2x = "1001";
        rt.RssAnalysisBlinkCount = 3;
        receivedstocksadd(3, 5, {90, 110, 80, 100, 5000});
        screeningwindow.minutefiledate = passday;
        screeningwindow.passtime = at(10, 0);
    }
    void TearDown() override
    {
        screeningwindowreset();
        settings::resetsettings();
        store::resetsystemtables();
        store::resetpricetables();
        store::resetminutetables();
    }

    /// A 5-minute bar of the newest day file for the stock of master row `row`.
    void bar(int row, int hour, int minute, float close, float volume = 100)
    {
        files.price(3, row, testing::slotat(hour, minute), close, close, close, close, volume);
    }
    /// Today's bars: stock 1301 closes at 99, 1302 at 105 on 600 shares, 1303 at 101.
    void todaybars()
    {
        bar(3, 9, 55, 99);
        bar(4, 9, 55, 105, 600);
        bar(5, 9, 55, 101);
        files.write();
    }
    void title(int n, const std::string& formula, std::int16_t check = 1, bool enabled = true)
    {
        auto& t = screeningwindow.titles[static_cast<std::size_t>(n - 1)];
        t.formula = formula;
        t.checkvalue = check;
        t.enabled = enabled;
        t.itemname = "項目 " + std::to_string(n);
        t.caption = "見出し" + std::to_string(n);
    }
    std::string scrpath() const { return settings::settingsfolder + "qarnt0003.scr"; }

    testing::TempFolder temp;
    testing::MinuteDayFiles files{temp, 6};
    platform::FixedClock clock{at(10, 0)};
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

}  // namespace qarn::realtime::testday
