// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/system_tables.h"

#include "support/window_road.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

#include <memory>
#include <stdexcept>
#include <string>

#include "app/mdiform1_form.h"
#include "chart/window/chart_form.h"

namespace qarn::testing {

void analysisdaysclick(QWidget& within, const char* label)
{
    // The label is looked up by object name at any depth below the window, so the text must match
    // the control's name exactly.
    QTest::mouseClick(within.findChild<QWidget*>(QString::fromLatin1(label)), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier);
}

namespace {

// Each row joins a name, the name of the table row whose window it opens from, and the gesture.
// The gesture's lambda captures nothing, which lets it convert to the plain function pointer the
// struct holds.
const InnerWindow innerwindowrows[] = {
    {"AnalysisDays", "Screening", [](QWidget& screening) { analysisdaysclick(screening, "Label2"); }},
};

}  // namespace

std::span<const InnerWindow> innerwindows() { return innerwindowrows; }

const WindowRow& windowrow(std::string_view name)
{
    for (const WindowRow& row : windowrows) {
        if (name == row.name) {
            return row;
        }
    }
    // A misspelt name throws here, so callers can use the returned reference without a check.
    throw std::invalid_argument("no window row " + std::string(name));
}

QWidget& frameof(QWidget& window)
{
    // The workspace wraps a child in a QMdiSubWindow, which becomes its parent. A window of its
    // own may have no parent; the cast then gives nullptr and the window itself is returned.
    auto* sub = qobject_cast<QMdiSubWindow*>(window.parentWidget());
    return sub != nullptr ? *sub : window;
}

void WindowRoad::begin()
{
    start("/1305/");
    clockonnextweekday();  // a trading day, for the windows that take today's prices
    store::analysisstate.analysisdate = store.date(store.daycount());
    store::analysisstate.analysisperiod = 1;
}

void WindowRoad::closesettle()
{
    // Qt holds deferred deletions back outside a running event loop, so they are sent by hand. The
    // first round deletes the closed windows, the second what their destructors handed to
    // deleteLater.
    for (int round = 0; round < 2; ++round) {
        settle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

QAction* WindowRoad::itemof(const WindowRow& row)
{
    if (row.chartmenu) {
        return chart() != nullptr ? chart()->findChild<QAction*>(row.item) : nullptr;
    }
    return window().menuitem(QString::fromLatin1(row.item));
}

QWidget* WindowRoad::opened(const WindowRow& row, const std::set<QWidget*>& before)
{
    if (row.kind == WindowKind::workspace) {
        QMdiSubWindow* top = nullptr;
        // Stacking order runs from bottom to top, so the last visible child found is the topmost.
        for (QMdiSubWindow* sub : window().mdiArea()->subWindowList(QMdiArea::StackingOrder)) {
            if (sub->isVisible()) {
                top = sub;
            }
        }
        return top != nullptr ? top->widget() : nullptr;
    }
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->isVisible() && !before.contains(shown) && shown != &window()) {
            return shown;
        }
    }
    return nullptr;
}

bool WindowRoad::visit(const WindowRow& row, const std::function<void(QWidget&)>& act)
{
    QAction* item = itemof(row);
    if (item == nullptr || !item->isEnabled()) {
        ADD_FAILURE() << row.item << (item == nullptr ? " is missing" : " is disabled");
        return false;
    }
    // Taken before the item is triggered: opened() tells the new window from those already on
    // screen by this set.
    std::set<QWidget*> before;
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        if (shown->isVisible()) {
            before.insert(shown);
        }
    }
    // Queued before the trigger, because the question comes while the item is still opening its
    // window.
    if (row.asksonopen) {
        notifier.queueAnswer(platform::Answer::No);
    }
    bool came = false;
    if (row.kind == WindowKind::modal) {
        // A waiter left over when no modal window came must not act on a later one.
        auto waiting = std::make_shared<bool>(true);
        // Registered before the trigger, which returns only after a modal window has closed. The
        // flag is shared by value since the waiter can outlive this call; came and act are
        // references, touched only while the flag is true.
        onnextmodal([&, waiting](QWidget& modal) {
            if (*waiting) {
                came = true;
                act(modal);
            }
        });
        item->trigger();
        settle();
        *waiting = false;
    } else {
        item->trigger();
        settle();
        // A window that is not modal is still shown after the trigger returns, so it is looked for
        // and acted on here.
        if (QWidget* shown = opened(row, before)) {
            came = true;
            act(*shown);
            settle();
        }
    }
    EXPECT_TRUE(came) << row.item << " opened no window";
    return came;
}

bool WindowRoad::visit(const InnerWindow& inner, const std::function<void(QWidget&)>& act)
{
    bool came = false;
    visit(windowrow(inner.within), [&](QWidget& within) {
        // The outer window is itself modal, so the second function turns it down and the waiter is
        // left for the window opened over it.
        onnextmodal(
            [&](QWidget& shown) {
                came = true;
                act(shown);
            },
            [&within](QWidget& modal) { return &modal != within.window(); });
        inner.open(within);
        settle();
    });
    EXPECT_TRUE(came) << inner.name << " did not open";
    return came;
}

}  // namespace qarn::testing
