#pragma once
// A top-level window placed by its frame, as a user sees it: the window manager's title bar
// and borders included, within an area of the screen, at the size the window allows.

#include <QMargins>

class QRect;
class QWidget;

namespace qarn::platform {

/// Whether the program can place its windows on the screen: not under Wayland, where the
/// compositor places every window and a client sets only their sizes.
bool windowsplaceable();

/// The frame's margins (title bar and borders) as the window system draws them around the
/// window now; none before the window has a handle. The widget's own record of its frame
/// may still be that of a state the window has just left.
QMargins framemargins(const QWidget& window);
/// The room a window manager's usual frame takes: a title bar of 30 pixels and borders of 10.
QMargins usualframe();
/// Whether the frame the window system draws around the window may still be the one of the
/// maximised state it has just brought the window out of: from its report of the normal state
/// until it next answers with the window's geometry (a window manager frames the normal window
/// after reporting its state). Meanwhile the window's room is reckoned with a usual frame.
bool framepending(const QWidget& window);
/// The largest client area (geometry(), in global coordinates) within the area of the window's
/// screen whose frame, of the margins given, stands within the area in the screen's device
/// pixels too. At a scale the window system's device pixels are shown rounded to the nearest
/// logical pixel, the area's and the margins' included: the room is reckoned from the device
/// pixels they may stand for, and rounded in, so that no frame reaches past the area by the
/// fraction of a logical pixel.
QRect clientroom(const QWidget& window, const QRect& area, const QMargins& frame);
/// The place nearest the one asked for the window's client area, at the size it has, at which
/// its frame of the margins given stands within the area in device pixels too; where it is
/// too large for that, at the area's left or top edge, so that its title bar stays in view.
QPoint clientplace(const QWidget& window, const QRect& area, const QMargins& frame, const QPoint& asked);

/// Puts the window's frame at the place asked, within the area: at the size asked where the
/// window's smallest size allows it, else at its smallest; each edge moved into the area as
/// far as that size lets it (a frame wider or taller than the area starts at its left or top
/// edge, so that its title bar stays in view). A maximised window is set to normal first, and
/// placed once the window system has it so. Where a window cannot be placed (Wayland) only
/// its size is set.
void frameplace(QWidget& window, const QRect& asked, const QRect& area);
/// Keeps a window the window system has just brought out of its maximised or full-screen
/// state within the area: at its normal place (the one it had before, where valid, else the
/// place it stands at) where the area holds it with its frame, else as large as the area lets
/// it, its frame moved into the area, and again once the window manager has framed it for its
/// normal state. A placement under way keeps the window itself.
void framekeep(QWidget& window, const QRect& area, const QRect& normal);

}  // namespace qarn::platform
