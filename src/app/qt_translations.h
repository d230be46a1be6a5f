#pragma once
// The program speaks Japanese whatever the locale it runs under: Qt's own dialogs (print,
// file, colour, the buttons of its message boxes) in the translations the system's Qt
// package ships, and every date, number and file type Qt writes in Japanese forms.

class QCoreApplication;

namespace qarn::app {

/// Makes Japanese the locale of the program and installs Qt's Japanese translations on the
/// application once, however often it is called; false when they are not installed (the
/// dialogs then stay in English).
bool qttranslationsload(QCoreApplication& application);

}  // namespace qarn::app
