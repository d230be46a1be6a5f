// Before the Qt headers, whose slots macro the minute store's field name would meet.
#include "store/system_tables.h"

#include "support/keyboard_in_view.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <set>

#include "platform/notifier.h"
#include "platform/qt_keyboard_rules.h"
#include "support/controls_whole.h"
#include "support/main_window_road.h"

namespace qarn::testing {

namespace {

/// Answers いいえ to whatever a control asks as the keyboard leaves it (the settings' test of
/// an address), as a user who only walks through the window does.
class Declining : public platform::ScriptedNotifier {
public:
    platform::Answer ask(std::string_view, std::string_view, platform::MessageIcon, platform::QuestionButtons,
                         platform::Answer) override
    {
        return platform::Answer::No;
    }
};

// Only areas that hold other widgets count. A text box or a table is a QAbstractScrollArea too,
// but it scrolls its own content.
bool scrollingarea(const QWidget& widget)
{
    return qobject_cast<const QScrollArea*>(&widget) != nullptr || qobject_cast<const QMdiArea*>(&widget) != nullptr;
}

/// The label before the control on its line, beside it in its holder; or its buddy label.
const QLabel* readby(const QWidget& control)
{
    const QLabel* before = nullptr;
    const int line = control.geometry().center().y();
    // Direct children share the control's parent, so their geometries and the control's are in the
    // same coordinates. A buddy is taken at once, wherever it stands; otherwise the nearest label
    // on the left wins: with right edges at 80 and 140 before a control at 150, the one ending at
    // 140.
    for (const QLabel* label : control.parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        const QRect place = label->geometry();
        if (label->buddy() == &control) {
            return label;
        }
        if (label->isVisible() && place.top() <= line && line <= place.bottom() && place.right() < control.x() &&
            (before == nullptr || place.right() > before->geometry().right())) {
            before = label;
        }
    }
    return before;
}

/// What the viewport shows of the widget, in the viewport's coordinates.
QRect seenin(const QWidget& widget, const QWidget& viewport)
{
    QRect seen = placein(widget, viewport);
    // Each holder on the way up clips the widget as well, so one cut off by a group box inside the
    // viewport is not taken as seen. The viewport must be an ancestor of the widget, or the climb
    // would run past the top window to null.
    for (const QWidget* holder = widget.parentWidget(); holder != &viewport; holder = holder->parentWidget()) {
        seen &= placein(*holder, viewport);
    }
    return seen & viewport.rect();
}

void expectwholein(const QWidget& widget, const QAbstractScrollArea& area, const char* what)
{
    const QWidget& viewport = *area.viewport();
    const QRect place = placein(widget, viewport);
    const QRect seen = seenin(widget, viewport);
    const QSize view = viewport.size();
    // Along a side the control is longer than the view, the view is all of it.
    const bool across = place.width() > view.width() ? seen.width() == view.width()
                                                      : seen.left() == place.left() && seen.right() == place.right();
    // In a view 200 high, a control 30 high must show both its top and its bottom edge, while one
    // 500 high passes when it fills all 200.
    const bool down = place.height() > view.height() ? seen.height() == view.height()
                                                      : seen.top() == place.top() && seen.bottom() == place.bottom();
    EXPECT_TRUE(across && down) << what << " " << controllabel(widget) << " at " << rectext(place)
                                << " shows only " << rectext(seen) << " in a view of " << view.width() << "x"
                                << view.height() << " (" << area.objectName().toStdString() << ")";
}

}  // namespace

bool scrollsitscontent(const QWidget& window)
{
    for (const QAbstractScrollArea* area : window.findChildren<QAbstractScrollArea*>()) {
        if (scrollingarea(*area) && area->isVisible() &&
            (area->horizontalScrollBar()->maximum() > 0 || area->verticalScrollBar()->maximum() > 0)) {
            return true;
        }
    }
    // A subwindow's parent is the workspace's viewport and the workspace is the parent of that,
    // hence the two steps up. A window without a parent gives null here and falls through to
    // false.
    if (const auto* workspace = qobject_cast<const QMdiArea*>(window.parentWidget() ? window.parentWidget()->parentWidget() : nullptr)) {
        return workspace->horizontalScrollBar()->maximum() > 0 || workspace->verticalScrollBar()->maximum() > 0;
    }
    return false;
}

void expectkeyboardinview(const QWidget& control)
{
    // The climb goes on after an area is checked, so a control inside nested areas has to be whole
    // in each of them.
    for (const QWidget* holder = control.parentWidget(); holder != nullptr && !holder->isWindow();
         holder = holder->parentWidget()) {
        const auto* area = qobject_cast<const QAbstractScrollArea*>(holder);
        // An area's scroll bars are its descendants but lie outside its viewport; this check
        // leaves them out and gives seenin the ancestor it needs.
        if (area == nullptr || !scrollingarea(*holder) || !area->viewport()->isAncestorOf(&control)) {
            continue;
        }
        expectwholein(control, *area, "the keyboard's");
        const QLabel* label = readby(control);
        if (label == nullptr) {
            continue;
        }
        // The label is asked for only when it fits together with the control: a label and control
        // spanning 290 are both expected in a view 300 wide, but in one of 250 the control alone
        // is.
        const QRect both = placein(control, *area->viewport()) | placein(*label, *area->viewport());
        if (both.width() <= area->viewport()->width() && both.height() <= area->viewport()->height()) {
            expectwholein(*label, *area, "the label of the keyboard's control,");
        }
    }
}

int tabwalk(QWidget& window, bool forward, const std::function<void(QWidget& control)>& stop)
{
    // The application reports a focus widget only while one of its windows is active, so the
    // window is activated before the starting control is read.
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    MainWindowRoad::settle();
    QWidget* const first = QApplication::focusWidget();
    if (first == nullptr || !window.isAncestorOf(first)) {
        ADD_FAILURE() << "nothing in the window has the keyboard";
        return 0;
    }
    // Declared before the scope that refers to it, so that it is destroyed after it.
    Declining declining;
    const platform::NotifierScope asked(declining);
    constexpr int furthest = 400;
    // The starting control is left out of the set, so coming back to it still counts. From A
    // through B and C round to A makes three stops; a window whose only control keeps the keyboard
    // makes none.
    std::set<QWidget*> reached;
    int stops = 0;
    for (QWidget* at = first; stops < furthest;) {
        // Where Tab types into the control, Ctrl is held as well so that the key moves the
        // keyboard on.
        const bool typestabs = platform::tabtypes(*at);
        const Qt::KeyboardModifiers held = (forward ? Qt::NoModifier : Qt::ShiftModifier) |
                                           (typestabs ? Qt::ControlModifier : Qt::NoModifier);
        QTest::keyClick(at, forward ? Qt::Key_Tab : Qt::Key_Backtab, held);
        MainWindowRoad::settle();
        QWidget* now = QApplication::focusWidget();
        // Ends the walk when the keyboard is lost, does not move, or comes to a control already
        // visited, which also catches a circle that never returns to the start.
        if (now == nullptr || now == at || !reached.insert(now).second) {
            break;
        }
        ++stops;
        // Failures raised inside the callback carry this stop's number and control, so the
        // callback need not name them.
        SCOPED_TRACE("stop " + std::to_string(stops) + " " + controllabel(*now));
        stop(*now);
        if (now == first) {
            break;  // round, the wrap itself a stop
        }
        at = now;
    }
    return stops;
}

}  // namespace qarn::testing
