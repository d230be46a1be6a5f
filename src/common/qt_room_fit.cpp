#include "common/qt_room_fit.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QProgressBar>
#include <QPushButton>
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

/// The smallest a part that stretches keeps: five lines of its text, twenty characters wide.
QSize stretchfloor(const QAbstractScrollArea& part)
{
    const QFontMetrics metrics = part.fontMetrics();
    const int frame = 2 * part.frameWidth();
    return part.minimumSizeHint().expandedTo(
        QSize(frame + 20 * metrics.averageCharWidth(), frame + 5 * metrics.lineSpacing()));
}

/// Takes anew every layout of the window, the innermost first, so that the window's smallest
/// size follows what its content asks now.
void layoutsanew(QWidget& window)
{
    const QList<QWidget*> holders = window.findChildren<QWidget*>();
    for (auto holder = holders.rbegin(); holder != holders.rend(); ++holder) {
        if (QLayout* layout = (*holder)->layout()) {
            layout->activate();
        }
    }
    if (QLayout* layout = window.layout()) {
        layout->activate();
    }
}

/// Lowers the smallest size that the window's parts that stretch with it (a note, a grid, a
/// list) were given to stretchfloor, along each side the window is past the room on: the
/// window then opens at the room's size, the parts taking what the rest leaves them, and
/// what its own showing adds to its content still holds. A part whose lowering gives the
/// window nothing keeps its own. True when the window then holds in the room.
bool stretchgives(QWidget& window, const QRect& room)
{
    if (window.layout() == nullptr) {
        return false;
    }
    for (QAbstractScrollArea* part : window.findChildren<QAbstractScrollArea*>()) {
        const QSize smallest = smallestwhole(window);
        const QSize past = (smallest - room.size()).expandedTo(QSize(0, 0));
        if (past.isNull()) {
            break;
        }
        if (qobject_cast<QScrollArea*>(part) != nullptr || qobject_cast<QMdiArea*>(part) != nullptr ||
            part->window() != &window) {
            continue;
        }
        const QSize own = part->minimumSize();
        const QSize floor = stretchfloor(*part).boundedTo(own);
        const QSize given(past.width() > 0 && part->maximumWidth() > own.width() ? floor.width() : own.width(),
                          past.height() > 0 && part->maximumHeight() > own.height() ? floor.height() : own.height());
        if (given == own) {
            continue;
        }
        part->setMinimumSize(given);
        layoutsanew(window);
        if (smallestwhole(window) == smallest) {
            part->setMinimumSize(own);
            layoutsanew(window);
        }
    }
    return holds(room, smallestwhole(window));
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

/// Whether the layout's item is the window's buttons: a dialog's button box, or a row of push
/// buttons with the space between them and what shows a run's state beside them (a caption,
/// a progress bar), nothing a user enters.
bool buttonsalone(QLayoutItem& item)
{
    if (item.widget() != nullptr) {
        return qobject_cast<QDialogButtonBox*>(item.widget()) != nullptr;
    }
    const QLayout* row = item.layout();
    bool buttons = false;
    for (int i = 0; row != nullptr && i < row->count(); ++i) {
        QLayoutItem& inner = *row->itemAt(i);
        QWidget* control = inner.widget();
        if (qobject_cast<QPushButton*>(control) != nullptr) {
            buttons = true;
        } else if (inner.spacerItem() == nullptr && qobject_cast<QLabel*>(control) == nullptr &&
                   qobject_cast<QProgressBar*>(control) == nullptr) {
            return false;
        }
    }
    return buttons;
}

/// The index of the layout's last item (space after it aside) where that is the window's
/// buttons below or beside the rest, -1 where it is not.
int buttonsindex(const QLayout& layout)
{
    if (const auto* box = qobject_cast<const QBoxLayout*>(&layout)) {
        int last = box->count() - 1;
        while (last > 0 && box->itemAt(last)->spacerItem() != nullptr) {
            --last;
        }
        return last > 0 && buttonsalone(*box->itemAt(last)) ? last : -1;
    }
    return -1;
}

/// Where the window's buttons stand beside what scrolls: below it, or at the end of a row.
QBoxLayout::Direction buttonsside(const QLayout& layout)
{
    const auto* box = qobject_cast<const QBoxLayout*>(&layout);
    return box != nullptr ? box->direction() : QBoxLayout::TopToBottom;
}

bool holdsbuttons(QLayoutItem* buttons, QWidget* control)
{
    return buttons != nullptr &&
           (buttons->widget() == control || (buttons->layout() != nullptr && buttons->layout()->indexOf(control) >= 0));
}

/// Moves the window's content (its layout and every control in it) into a scroll area that
/// fills the window, the content at the smallest size it stands whole at. Where the layout
/// ends in the window's buttons (buttonsindex), they stay outside the area, in view, at the
/// side they stood on.
QScrollArea& scrollcontent(QWidget& window, QSize whole)
{
    QLayout* layout = window.layout();
    const int index = layout != nullptr ? buttonsindex(*layout) : -1;
    QLayoutItem* buttons = index >= 0 ? layout->takeAt(index) : nullptr;
    const QBoxLayout::Direction side = layout != nullptr ? buttonsside(*layout) : QBoxLayout::TopToBottom;
    const bool across = side == QBoxLayout::LeftToRight || side == QBoxLayout::RightToLeft;
    if (buttons != nullptr) {
        const int spacing = std::max(0, layout->spacing());
        whole -= across ? QSize(buttons->minimumSize().width() + spacing, 0)
                        : QSize(0, buttons->minimumSize().height() + spacing);
    }
    auto* content = new RoomContent(window, whole);
    if (layout != nullptr) {
        content->setLayout(layout);  // takes it from the window, with what it lays out
    }
    for (QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control == content || control->isWindow() || holdsbuttons(buttons, control)) {
            continue;
        }
        const bool hidden = control->isHidden();
        control->setParent(content);  // keeps its place
        if (!hidden) {
            control->show();
        }
    }
    QScrollArea* scroll = scrollingcontent(content, roomscrollname);
    auto* holder = new QBoxLayout(side, &window);
    holder->setContentsMargins(0, 0, 0, 0);
    holder->addWidget(scroll, 1);
    if (buttons != nullptr) {
        // The buttons keep the margins they had from the window's edges; the content's own
        // margin parts them from what scrolls.
        QMargins margins = layout->contentsMargins();
        across ? margins.setLeft(0) : margins.setTop(0);
        auto* kept = new QVBoxLayout;
        kept->setContentsMargins(margins);
        kept->addItem(buttons);
        holder->addLayout(kept);
    }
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
void scrollsized(QWidget& window, const QRect& room)
{
    const QSize whole = smallestwhole(window);
    const QSize opening = window.size().expandedTo(whole);
    QScrollArea& scroll = scrollcontent(window, whole);
    // A window of one size takes the room's now, its layout the scroll area's smallest.
    window.setMinimumSize(0, 0);
    window.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window.resize(scrolledsize(opening, room, scroll));
}

/// Makes the window's content scroll, sized to the room, where the parts of it that stretch
/// cannot give the room it needs; or, once the window's own showing has laid its content out
/// anew (a grid sized to whole rows of its height), where that takes it past the room again.
void scrollinroom(QWidget& window, const QRect& room)
{
    if (!stretchgives(window, room)) {
        scrollsized(window, room);
        return;
    }
    QMetaObject::invokeMethod(
        &window,
        [&window, room] {
            layoutsanew(window);
            const bool scrolls = window.findChild<QScrollArea*>(roomscrollname, Qt::FindDirectChildrenOnly) != nullptr;
            if (window.isVisible() && !scrolls && !holds(room, smallestwhole(window))) {
                scrollsized(window, room);
            }
        },
        Qt::QueuedConnection);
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
