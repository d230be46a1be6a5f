/*
 * Fills the chart window's acquisition items with lambdas that open the real-time windows, and
 * closes those windows when the program ends. Each opener takes a parent and a closed callback,
 * which it moves into the window it shows. No window pointer is kept here: closing asks each class
 * for its open window.
 */
#include "app/qt_realtime_hooks.h"

// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "realtime/ranking/rssrankselect_form.h"
#include "realtime/screening/window/rssanalysis_form.h"

#include <QApplication>

#include "app/help.h"
#include "chart/window/qt_acquisition_items.h"
#include "realtime/board/qt_feed_scheduler.h"
#include "realtime/board/rss_form.h"
#include "realtime/orders/deal_form.h"
#include "realtime/orders/order_window_opener.h"
#include "realtime/tools/feed_tools.h"

namespace qarn::app {

void realtimehooksinstall()
{
    realtime::feedschedulercommandsinstall();
    realtime::feedtoolcommandsinstall();
    chart::acquisitionwindows().rss = [](QWidget& parent, std::function<void()> closed) {
        auto* window = new realtime::rss_Form([](int context) { helpopen(context); }, std::move(closed), &parent);
        // The scheduler gets the window before show() delivers its first events.
        realtime::feedschedulerattach(*window);
        window->show();
    };
    realtime::rssanalysis_Form::helpshow = [](int context) { helpopen(context); };
    chart::acquisitionwindows().rssanalysis = [](QWidget& parent, std::function<void()> closed) {
        // The window is shared, so each opening replaces onclosed, and raise() brings forward one
        // already on screen.
        realtime::rssanalysis_Form& window = realtime::rssanalysis_Form::instance(&parent);
        window.onclosed = std::move(closed);
        window.show();
        window.raise();
    };
    chart::acquisitionwindows().rssrankselect = [](QWidget& parent, std::function<void()> closed) {
        realtime::rankingwindowcalls calls;
        calls.helpshow = [](int context) { helpopen(context); };
        calls.closed = std::move(closed);
        auto* window = new realtime::rssrankselect_Form(std::move(calls), &parent);
        window->show();
    };
    realtime::orderwindowshow = [](std::int32_t code, realtime::orderwindowkind kind) {
        // over the window whose row was pressed
        realtime::deal_Form::open(QApplication::activeWindow(), code, kind.exitflag, kind.cancelflag);
    };
}

void realtimewindowsclose()
{
    if (realtime::rss_Form* open = realtime::rss_Form::current()) {
        open->close();
    }
    // existing() can answer null, whereas instance() returns a reference and so must have a window
    // to give.
    if (realtime::rssanalysis_Form* open = realtime::rssanalysis_Form::existing()) {
        open->close();
    }
    if (realtime::rssrankselect_Form* open = realtime::rssrankselect_Form::current()) {
        open->close();
    }
}

}  // namespace qarn::app
