#include "app/qt_workspace_room.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QVariant>
#include <QWindow>

#include <algorithm>

#include "common/qt_window_helpers.h"
#include "platform/qt_frame_place.h"

namespace qarn::app {

namespace {

/// Set on a child window once it has had a place of its own in the workspace.
constexpr const char* childplacedproperty = "qarnchildplaced";
/// A restored child window's own place, which the workspace shows moved in while it is small,
/// and the place the workspace showed it at last.
constexpr const char* childownplaceproperty = "qarnchildownplace";
constexpr const char* childshownplaceproperty = "qarnchildshownplace";

/// The smallest size a child window is restored to: its frame's own smallest size, and
/// room for the title and the first row of its contents.
QSize childminimumsize(const QMdiSubWindow& sub)
{
    return sub.minimumSizeHint().expandedTo(sub.minimumSize()).expandedTo(QSize(320, 240));
}

constexpr Qt::WindowStates sizedstates = Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

WorkspaceRoom::WorkspaceRoom(QMainWindow& window, QMdiArea& workspace) : window_(window), workspace_(workspace)
{
    window.installEventFilter(this);
    workspace.viewport()->installEventFilter(this);
    handlewatch();
}

void WorkspaceRoom::childadd(QMdiSubWindow& sub)
{
    // A drag of the frame's edge stops at the child's smallest size; so does any other resize.
    sub.setMinimumSize(sub.minimumSizeHint());
    sub.installEventFilter(this);
    connect(&sub, &QMdiSubWindow::windowStateChanged, this, [this, &sub](Qt::WindowStates before, Qt::WindowStates now) {
        if ((before & Qt::WindowMaximized) && !(now & (Qt::WindowMaximized | Qt::WindowMinimized))) {
            childrestore(sub);
        }
        minimumkeep();
    });
}

bool WorkspaceRoom::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(watched)) {
        if (type == QEvent::Show || type == QEvent::Hide) {
            minimumkeep();
        } else if (type == QEvent::LayoutRequest) {
            childminimumfollow(*sub);
        }
    } else if (watched == workspace_.viewport()) {
        if (type == QEvent::Resize) {
            minimumkeep();  // the menu bar or the status bar may have taken another height
            childrenkeepinside();
        }
    } else if (watched == &window_) {
        // Maximised or not, the main window keeps another smallest size; the room left around
        // the workspace may have changed with its size; its frame is known once the window
        // system has framed it, and it may have gone to a screen of another size.
        if (type == QEvent::WindowStateChange || type == QEvent::Resize || type == QEvent::Move) {
            minimumkeep();
        } else if (type == QEvent::Show || type == QEvent::WinIdChange) {
            handlewatch();
        }
    } else if (watched == handle_ && type == QEvent::WindowStateChange && event->spontaneous()) {
        // The window system has brought the main window back to its normal state: it stands
        // within the screen, however large it was made before it was maximised. (The event's
        // own old state may be the one the program asked for, not the one the system had.)
        const Qt::WindowStates now = handle_->windowStates();
        if (sized_ && !(now & (sizedstates | Qt::WindowMinimized))) {
            platform::framekeep(window_, common::screenroom(window_), normal_);
        }
        sized_ = (now & sizedstates) != 0;
        if (sized_) {
            normal_ = window_.normalGeometry();  // Qt's record of it, the widget maximised by now
        }
    }
    return QObject::eventFilter(watched, event);
}

void WorkspaceRoom::handlewatch()
{
    QWindow* handle = window_.windowHandle();
    if (handle != nullptr && handle != handle_) {
        handle_ = handle;
        handle->installEventFilter(this);
    }
}

// A frame takes its child's smallest size as its own unless minimised, when it stands as its
// title alone: a maximised one in a workspace smaller than that stands larger than the
// workspace, which scrolls to it. A maximised one whose smallest size shrank (its menu bar
// gone to the main window's) comes back to the workspace's size, which the workspace itself
// gives it only when it is resized.
void WorkspaceRoom::childminimumfollow(QMdiSubWindow& sub)
{
    if (!sub.isMinimized()) {
        const QSize smallest = sub.minimumSizeHint();
        if (smallest != sub.minimumSize()) {
            sub.setMinimumSize(smallest);  // a frame smaller than that grows to it
        }
        const QSize maximised = workspace_.viewport()->size().expandedTo(smallest);
        if (sub.isMaximized() && sub.size() != maximised) {
            sub.resize(maximised);
        }
    }
    minimumkeep();
}

void WorkspaceRoom::minimumkeep()
{
    QSize smallest(1, 1);  // a size of its own, so that the hidden children's play no part
    for (QMdiSubWindow* sub : workspace_.subWindowList()) {
        if (sub->isVisible() && !sub->isMinimized()) {
            // A maximised child's own smallest size may have grown with its height.
            smallest = smallest.expandedTo(sub->minimumSize());
            if (sub->isMaximized()) {
                smallest = smallest.expandedTo(sub->minimumSizeHint());
            }
        }
    }
    // The workspace's frame and scroll bars around its viewport; none while a main window
    // given less room than its bars has not laid the workspace out for it.
    smallest += (workspace_.size() - workspace_.viewport()->size()).expandedTo(QSize(0, 0));
    // A child that needs more than the screen leaves gives way: the workspace scrolls to it,
    // and the main window stays within the screen. A maximised main window takes the size the
    // window system gives it, whatever the room of a panel it may keep: a size of its own
    // would run past the screen, and on Wayland end the program.
    smallest = smallest.boundedTo(childrengiveway() ? QSize(1, 1) : room());
    if (smallest != workspace_.minimumSize()) {
        workspace_.setMinimumSize(smallest);
        if (window_.layout() != nullptr) {
            window_.layout()->activate();  // the window's own smallest size at once, before the window system answers
        }
    }
}

// A Wayland compositor may maximise the window at any time, at a size less than the screen by
// its panels (which the screen's available area does not leave out there), and Qt takes that
// size before the program hears of it: a smallest size larger than it ends the connection. So
// there the children always give way, and the window's smallest size is its bars' own.
bool WorkspaceRoom::childrengiveway() const
{
    return window_.isMaximized() || window_.isFullScreen() || !platform::windowsplaceable();
}

QSize WorkspaceRoom::room() const
{
    const QSize around = window_.size() - workspace_.size();  // the menu bar and the status bar
    return (common::windowroom(window_).size() - around).expandedTo(QSize(1, 1));
}

void WorkspaceRoom::childrenkeepinside()
{
    const QSize workspace = workspace_.viewport()->size();
    for (QMdiSubWindow* sub : workspace_.subWindowList()) {
        if (!sub->isVisible() || sub->isMinimized() || sub->isMaximized()) {
            continue;
        }
        const QRect own = childownplace(*sub);
        sub->setProperty(childownplaceproperty, own);
        QRect place(own.topLeft(), own.size().boundedTo(workspace).expandedTo(sub->minimumSize()));
        if (place.right() >= workspace.width()) {
            place.moveLeft(std::max(0, workspace.width() - place.width()));
        }
        if (place.bottom() >= workspace.height()) {
            place.moveTop(std::max(0, workspace.height() - place.height()));
        }
        if (place != sub->geometry()) {
            sub->setGeometry(place);
        }
        sub->setProperty(childshownplaceproperty, sub->geometry());
    }
}

// A place other than the one the workspace showed the child at last was given by the user, by
// the child's own smallest size or by a restore: it is the child's own from then on.
QRect WorkspaceRoom::childownplace(const QMdiSubWindow& sub)
{
    const QVariant own = sub.property(childownplaceproperty);
    if (!own.isValid() || sub.property(childshownplaceproperty).toRect() != sub.geometry()) {
        return sub.geometry();
    }
    return own.toRect();
}

// A child restored from maximised goes back to the place it had before; one that was
// maximised from its first showing (it never had a place of its own, and the workspace
// would give it its bare title bar) gets three quarters of the workspace. Neither is ever
// smaller than the window's smallest usable size.
void WorkspaceRoom::childrestore(QMdiSubWindow& sub)
{
    const QSize workspace = workspace_.viewport()->size();
    QRect place = sub.geometry();
    if (!sub.property(childplacedproperty).toBool()) {
        sub.setProperty(childplacedproperty, true);
        place = QRect(QPoint(0, 0), workspace * 3 / 4);
    }
    place.setSize(place.size().expandedTo(childminimumsize(sub)));
    sub.setGeometry(place);
    childrenkeepinside();  // the workspace may have shrunk while the child was maximised
}

}  // namespace qarn::app
