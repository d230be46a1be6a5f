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

/// Puts the window's frame at the place asked, within the area: at the size asked where the
/// window's smallest size allows it, else at its smallest; each edge moved into the area as
/// far as that size lets it (a frame wider or taller than the area starts at its left or top
/// edge, so that its title bar stays in view). A maximised window is set to normal first, and
/// placed once the window system has it so. Where a window cannot be placed (Wayland) only
/// its size is set.
void frameplace(QWidget& window, const QRect& asked, const QRect& area);
/// Keeps a window the window system has just brought out of its maximised or full-screen
/// state within the area: at the size it has where the area holds it with its frame, else as
/// large as the area lets it, its frame moved into the area, and again once the window
/// manager has framed it for its normal state. A placement under way keeps the window itself.
void framekeep(QWidget& window, const QRect& area);

}  // namespace qarn::platform
