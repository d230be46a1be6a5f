#pragma once
// The quote window on the road: the main window started on a store of fifty stocks with a
// stock list in the application folder, the window opened from the chart window's menu,
// a loopback quote server to link the board to, and the feed's state put back around
// each test.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/minute_files.h"
#include "store/price_tables.h"
#include "store/system_tables.h"

#include <QAction>

#include <array>
#include <filesystem>
#include <initializer_list>
#include <string>

#include "chart/window/chart_form.h"
#include "platform/registry.h"
#include "realtime/board/quote_window.h"
#include "realtime/board/rss_form.h"
#include "realtime/board/stored_day_redisplay.h"
#include "realtime/feed/board_fixture.h"
#include "realtime/feed/quote_board.h"
#include "realtime/feed/quote_rows.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/recording/tick_state.h"
#include "realtime/relay/lan_relay.h"
#include "settings/registry_groups.h"
#include "support/main_window_road.h"
#include "support/minute_fixture.h"
#include "support/quote_feed_stand_in.h"
#include "support/quote_loopback_server.h"

namespace qarn::realtime {

/// The five cells of a stock's minute in one of today's minute files.
inline std::array<float, 5> todayminute(const std::string& path, int dataslot, int minute)
{
    return store::readminutestock(path, dataslot, path.ends_with(".dat")).slots[static_cast<std::size_t>(minute - 1)].cells;
}

/// Minute days 1 to 3 in the folder, dated as the store's newest three days, on which
/// the stock (1305 by default) trades through the morning around its close of the day, moved
/// by the shift.
inline void minutedays(const testing::StoreBuilder& store, const testing::TempFolder& folder, float shift, int stock = 5)
{
    testing::MinuteDayFiles days(folder, store.slot(50));
    const int dataslot = store.slot(stock);
    for (int n = 1; n <= 3; ++n) {
        const int day = store.daycount() - 3 + n;
        days.date(n, store.date(day));
        for (int slot = 1; slot <= 150; ++slot) {
            const auto price = static_cast<float>(store.price(stock, day).close) + shift + static_cast<float>(slot % 7);
            days.trade(n, dataslot, slot, price, 100);
        }
    }
    days.write();
    for (int n = 1; n <= 3; ++n) {
        store::writeminutefile(store::minutefilepath(folder.path().string() + "/", n, ".adm"),
                               store::encodeminutesummaryheader({}), store::defaultminutesummaryrecord(), store.slot(50));
    }
}

class QuoteWindowRoad : public testing::MainWindowRoad, protected testing::QuoteFeedStandIn {
protected:
    ~QuoteWindowRoad() override
    {
        if (rss_Form* open = rss_Form::current()) {
            open->close();
        }
    }
    /// Starts on the chart stock with the stock list of the lines in the application folder.
    void startwithlist(const std::string& lines, std::int32_t chartcode = 1305)
    {
        std::filesystem::create_directories(home / "patrol");
        testing::writeBytes(home / "patrol" / "serial.txt", lines);
        start("/" + std::to_string(chartcode) + "/");
        ASSERT_NE(chart(), nullptr);
    }
    /// Opens the quote window from the chart window's menu: the window, nullptr when none opened.
    rss_Form* openwindow()
    {
        item("mnu_rss_select")->trigger();
        settle();
        window = rss_Form::current();
        return window;
    }
    QAction* item(const char* name) const { return chart()->findChild<QAction*>(name); }
    /// The first weekday after the day.
    static platform::DateTime nextweekday(platform::DateTime day)
    {
        do {
            day += 1;
        } while (platform::weekday(day) == 1 || platform::weekday(day) == 7);
        return day;
    }
    /// The first weekday after the store's newest day: a day the window can record.
    platform::DateTime firsttradingday() const { return nextweekday(store.date(store.daycount())); }

    rss_Form* window = nullptr;
};

}  // namespace qarn::realtime
