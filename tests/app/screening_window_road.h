#pragma once
// The real-time screening window's road tests: the started store's main window with the
// chart on a stock and the clock on the next weekday, the window opened from the chart
// window's menu, the automatic-order program answering when a test asks for it, and what
// the window leaves behind put back.

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "realtime/orders/order_program.h"
#include "realtime/screening/window/rssanalysis_form.h"

#include <QAction>
#include <QTimer>

#include "chart/acquisition_state.h"
#include "chart/window/chart_form.h"
#include "settings/settings.h"
#include "support/main_window_road.h"
#include "support/recording_order_library.h"

namespace qarn::testing {

class ScreeningWindowRoad : public MainWindowRoad {
protected:
    void SetUp() override
    {
        MainWindowRoad::SetUp();
        start("/1305/");
        ASSERT_NE(chart(), nullptr);
        clockonnextweekday();
    }
    void TearDown() override
    {
        if (auto* window = realtime::rssanalysis_Form::existing()) {
            window->close();
            settle();
        }
        chart::acquisitionopen.quotewindowopen = false;
        realtime::rssanalysis_Form::helpshow = nullptr;
        realtime::orderprogramreset();
        MainWindowRoad::TearDown();
    }

    QAction* item(const char* name) const { return chart()->findChild<QAction*>(name); }
    /// The window opened from the menu with its one-second timer stopped: a test calls the
    /// window's tick itself, and the timer, running in real time beside the fixed clock, would
    /// add a tick of its own in any settle once a slow run reaches its second.
    realtime::rssanalysis_Form* openwindow()
    {
        item("mnu_rssanalysis_select")->trigger();
        if (auto* window = realtime::rssanalysis_Form::existing()) {
            window->Timer1()->stop();
        }
        settle();
        return realtime::rssanalysis_Form::existing();
    }
    template <typename Widget>
    Widget* find(realtime::rssanalysis_Form& window, const char* name)
    {
        auto* found = window.findChild<Widget*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    /// The order program's library in its folder answering the readiness probe with 0, so
    /// the window offers its order controls.
    void orderprogramanswers()
    {
        settings::DadiVudeAppPath = RecordingOrderLibrary::folder();
        settings::orderlibrary_file = RecordingOrderLibrary::path();
        library.script(1, {0});
    }

    RecordingOrderLibrary library;
};

}  // namespace qarn::testing
