#include "app/qt_realtime_hooks.h"

#include "app/help.h"
#include "chart/qt_acquisition_items.h"
#include "realtime/rss_form.h"

namespace qarn::app {

void realtimehooksinstall()
{
    chart::acquisitionwindows().rss = [](QWidget& parent, std::function<void()> closed) {
        auto* window = new realtime::rss_Form([](int context) { helpopen(context); }, std::move(closed), &parent);
        window->show();
    };
}

void realtimewindowsclose()
{
    if (realtime::rss_Form* open = realtime::rss_Form::current()) {
        open->close();
    }
}

}  // namespace qarn::app
