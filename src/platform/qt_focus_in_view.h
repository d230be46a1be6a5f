#pragma once
// The control that has the keyboard stands whole in view in every window that scrolls: in a
// scroll area's content and in the workspace. Qt's scroll area brings a control into view
// only when Tab moves on from a control of its own, and then only the control's cursor; the
// keyboard coming from outside it (a wrap from the window's buttons, Shift+Tab from below
// it, an access key) left the control where it lay, out of sight or cut.

class QApplication;
class QWidget;

namespace qarn::platform {

/// Scrolls each scroll area that holds the control, the innermost first, so that the control
/// stands whole in its view, with the caption it is read by (the label whose buddy it is,
/// else the label just before it on its line) where both fit. Of a control larger than the
/// view, the view shows as much as it holds, its cursor or its chosen tab among it.
void focusinview(QWidget& control);

/// Holds every window of the application to focusinview each time the keyboard moves to a
/// control in it. A window that is given the keyboard back gives it to the control that had
/// it, and scrolls nowhere: the user may have scrolled away from it since, on purpose.
void focusinviewkeep(QApplication& application);

}  // namespace qarn::platform
