#include "common/qt_room_fit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QWidget>

#include "common/qt_window_helpers.h"

#include <algorithm>

namespace qarn::common {

namespace {

/// The name of the scroll area a window's content was moved into.
constexpr char roomscrollname[] = "qarnRoomScroll";

bool framedwindow(const QWidget& widget)
{
    if (!widget.isWindow() || widget.windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return false;
    }
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Tool;
}

bool holds(const QRect& room, const QSize& size) { return size.width() <= room.width() && size.height() <= room.height(); }

/// The smallest size the window shows its content whole at: its layout's smallest, or, for a
/// window laid out by hand, the place its controls take.
QSize smallestwhole(const QWidget& window)
{
    QSize smallest = window.minimumSize();
    if (window.layout() == nullptr) {
        const QRect controls = window.childrenRect();
        smallest = smallest.expandedTo(QSize(controls.right() + 1, controls.bottom() + 1));
    }
    return smallest;
}

/// The window's content as the scroll area holds it: no smaller than it stood whole at when
/// the window showed, nor than its layout needs as that changes.
class RoomContent : public QWidget {
public:
    RoomContent(QWidget& window, const QSize& whole) : QWidget(&window), whole_(whole) {}
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint().expandedTo(whole_); }

private:
    QSize whole_;
};

/// Moves the window's content (its layout and every control in it) into a scroll area that
/// fills the window, the content at the smallest size it stands whole at.
QScrollArea& scrollcontent(QWidget& window, const QSize& whole)
{
    auto* content = new RoomContent(window, whole);
    if (QLayout* layout = window.layout()) {
        content->setLayout(layout);  // takes it from the window, with what it lays out
    }
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == content || control->isWindow()) {
            continue;
        }
        const bool hidden = control->isHidden();
        control->setParent(content);  // keeps its place
        if (!hidden) {
            control->show();
        }
    }
    QScrollArea* scroll = scrollingcontent(content, roomscrollname);
    auto* holder = new QVBoxLayout(&window);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(scroll);
    return *scroll;
}

/// The window's size in the room: `wanted` where it fits, else as large as the room allows,
/// larger by a scroll bar across the side the room cuts.
QSize scrolledsize(QSize wanted, const QRect& room, const QScrollArea& scroll)
{
    const bool cutwidth = wanted.width() > room.width();
    if (wanted.height() > room.height()) {
        wanted.rwidth() += scroll.verticalScrollBar()->sizeHint().width();
    }
    if (cutwidth) {
        wanted.rheight() += scroll.horizontalScrollBar()->sizeHint().height();
    }
    return wanted.boundedTo(room.size());
}

/// Makes the window's content scroll, sized to the room.
void scrollinroom(QWidget& window, const QRect& room)
{
    const QSize whole = smallestwhole(window);
    const QSize opening = window.size().expandedTo(whole);
    QScrollArea& scroll = scrollcontent(window, whole);
    // A window of one size takes the room's now, its layout the scroll area's smallest.
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(scrolledsize(opening, room, scroll));
}

class RoomFit : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto& window = static_cast<QWidget&>(*watched);
            if (framedwindow(window)) {
                roomfit(window);
            }
        }
        return false;
    }
};

}  // namespace

void roomfit(QWidget& window)
{
    if ((window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)) ||
        fitsitsopening(window)) {
        return;
    }
    const QRect room = windowroom(window);
    const bool scrolls = window.findChild<QScrollArea*>(roomscrollname, Qt::FindDirectChildrenOnly) != nullptr;
    if (!scrolls && !holds(room, smallestwhole(window)) && qobject_cast<QMainWindow*>(&window) == nullptr) {
        scrollinroom(window, room);
    }
    const QSize size = window.size().boundedTo(room.size());
    if (size != window.size()) {
        window.resize(size);
    }
    placewithin(window, screenroom(*window.window()));
}

void roomfitkeep(QApplication& application)
{
    const QString name = QStringLiteral("qarnRoomFit");
    if (application.findChild<QObject*>(name, Qt::FindDirectChildrenOnly) == nullptr) {
        auto* rule = new RoomFit(&application);
        rule->setObjectName(name);
        application.installEventFilter(rule);
    }
}

}  // namespace qarn::common
