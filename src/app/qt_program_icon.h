#pragma once
// The program's own icon: three candles of a rising market on the charts' dark ground,
// drawn at each size a window manager or the workspace asks for. Set once for the
// application, it is the icon of the main window, of each child window's corner in the
// workspace and of every dialog, none of which sets one of its own.

#include <QIcon>

class QApplication;

namespace qarn::app {

QIcon programicon();
/// Makes the program's icon the icon of every window of the application.
void programiconset(QApplication& application);

}  // namespace qarn::app
