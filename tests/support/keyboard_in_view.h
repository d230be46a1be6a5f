#pragma once
// The control that has the keyboard as a user sees it in a window that scrolls: walked to by
// Tab and Shift+Tab through the whole window, each stop whole in the view of every area that
// scrolls it, with the label it is read by where both fit.

#include <functional>

class QWidget;

namespace qarn::testing {

/// Walks the keyboard through the window as Tab does (Shift+Tab where not `forward`) from the
/// control that has it, round to that control again or as far as it goes, and calls `stop`
/// at each control it reaches. A text area that types tabs is left by Ctrl+Tab, as a user
/// leaves it. The window is made the active one first. Returns the number of stops.
int tabwalk(QWidget& window, bool forward, const std::function<void(QWidget& control)>& stop);

/// Whether the window holds content that scrolls: a scroll area's, or the workspace's,
/// larger than its view.
bool scrollsitscontent(const QWidget& window);

/// The control that has the keyboard whole in the view of each scroll area that holds it
/// (the workspace too), and with it the label it is read by (its buddy label, else the label
/// just before it on its line) where both fit in the view; a control larger than the view
/// fills the view along that side.
void expectkeyboardinview(const QWidget& control);

}  // namespace qarn::testing
