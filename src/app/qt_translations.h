#pragma once
// Qt's own dialogs (print, file, colour, the buttons of its message boxes) in Japanese:
// the translations the system's Qt package ships.

class QCoreApplication;

namespace qarn::app {

/// Installs Qt's Japanese translations on the application; false when they are not
/// installed (the dialogs then stay in English).
bool qttranslationsload(QCoreApplication& application);

}  // namespace qarn::app
