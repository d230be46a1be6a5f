#pragma once
// Every window's title whole in the window manager's frame. The frame writes the title
// beside its own icon and buttons and cuts a title longer than the room they leave
// ("株ぽるてむ（分析日設定）" read "株ぽるてむ… 日設定）" in a dialog 225 pixels wide): a window
// the program shows is kept at least as wide as its title needs, from when it is shown
// and whenever its title changes while it is shown.

class QApplication;
class QWidget;

namespace qarn::platform {

/// The width the window needs for its title to stand whole in the frame: the title's
/// width in the bold font frames draw it in, and seven of that font's line heights.
int titleroomwidth(const QWidget& window);

/// Holds every titled window and dialog of the application (message boxes, file and input
/// dialogs, tool windows with a title bar) to titleroomwidth. Windows without a frame
/// (pop-ups, tooltips, frameless windows) are left as they are.
void titleroomkeep(QApplication& application);

}  // namespace qarn::platform
