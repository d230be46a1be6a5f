#pragma once
// Typing through the desktop's input method as the toolkit hands it to a widget: the
// composition grows character by character as a preedit, then the input method commits it.

#include <QString>

class QWidget;

namespace qarn::testing {

/// Composes the text into the widget with the focus, a preedit of each character more,
/// and commits it whole (what an input method in hiragana mode does with 2201: ２２０１).
void inputmethodtype(QWidget& box, const QString& committed);

/// The widget's answer to the input method's question whether it composes its keys.
bool inputmethodenabled(QWidget& box);

}  // namespace qarn::testing
