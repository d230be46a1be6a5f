#pragma once
// The main window's room for its workspace and the children in it: the workspace goes no
// smaller than the smallest size of any child shown in it, as far as the screen has room; a
// restored child stays within the workspace and gets its own place back when the workspace
// grows again; and the main window, restored, stays within its screen.

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QWindow;

namespace qarn::app {

class WorkspaceRoom : public QObject {
public:
    WorkspaceRoom(QMainWindow& window, QMdiArea& workspace);

    /// Takes a child frame of the workspace into the room's keeping: its smallest size follows
    /// its child's, and restored from maximised it goes back to its own place.
    void childadd(QMdiSubWindow& sub);
    /// The largest workspace the screen leaves: the main window's room on it, less the menu bar
    /// and the status bar.
    QSize room() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// The frame's smallest size follows its child's, which may change with the child's size.
    void childminimumfollow(QMdiSubWindow& sub);
    /// The workspace goes no smaller than the smallest size of any child shown in it, so that
    /// the main window keeps room for each whatever order they were opened and sized in, as
    /// far as the screen has room.
    void minimumkeep();
    /// The children's smallest sizes give way to the window system's size for the main window.
    bool childrengiveway() const;
    /// A restored child is shown at its own place where it lies within the workspace; one that
    /// would run past its right or bottom edge is shown moved back in, and smaller as far as it
    /// allows, and keeps its own place for a workspace that grows again.
    void childrenkeepinside();
    /// A restored child's own place: the one it was given last other than by the workspace.
    static QRect childownplace(const QMdiSubWindow& sub);
    void childrestore(QMdiSubWindow& sub);
    void handlewatch();

    QMainWindow& window_;
    QMdiArea& workspace_;
    QPointer<QWindow> handle_;  ///< the main window's, once it has one
    bool sized_ = false;        ///< the window system has it maximised or full screen
    QRect normal_;              ///< its place before the window system maximised it
};

}  // namespace qarn::app
