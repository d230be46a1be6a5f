#pragma once
// The quote window on the road: the main window started on a store of fifty stocks with a
// stock list in the application folder, the window opened from the chart window's menu,
// and the feed's state put back around each test.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/price_tables.h"
#include "store/system_tables.h"

#include <QAction>

#include <filesystem>
#include <string>

#include "chart/chart_form.h"
#include "realtime/lan_relay.h"
#include "realtime/quote_board.h"
#include "realtime/quote_rows.h"
#include "realtime/quote_window.h"
#include "realtime/rss_form.h"
#include "realtime/tick_state.h"
#include "support/main_window_road.h"

namespace qarn::realtime {

class QuoteWindowRoad : public testing::MainWindowRoad {
protected:
    QuoteWindowRoad() { realtimereset(); }
    ~QuoteWindowRoad() override
    {
        if (rss_Form* open = rss_Form::current()) {
            open->close();
        }
        realtimereset();
    }
    static void realtimereset()
    {
        quoteboard.reset();
        feedstatereset();
        tickstatereset();
        quotewindowreset();
        quotewindowcommands() = {};
        lanrelayreset();
    }
    /// Starts on 1305 with the stock list of the codes in the application folder.
    void startwithlist(const std::string& lines)
    {
        std::filesystem::create_directories(home / "patrol");
        testing::writeBytes(home / "patrol" / "serial.txt", lines);
        start("/1305/");
        ASSERT_NE(chart(), nullptr);
    }
    QAction* item(const char* name) const { return chart()->findChild<QAction*>(name); }
};

}  // namespace qarn::realtime
