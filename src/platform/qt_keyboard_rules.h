#pragma once
// The keyboard's rules over every window of the program, installed on the application by the
// main window for as long as it lives:
// - Enter presses the push button that has the focus, and no other. No button is a dialog's
//   default unless its window names it so: Enter in a box then does what the box does with
//   it, or presses the named default, and never the first button a dialog happens to hold.
// - Tab and Shift+Tab leave every grid, list and text area for the next control; the arrow
//   keys move within a grid. A text area whose window has it type tabs (tabtyping) keeps
//   Tab as a tab, and Ctrl+Tab and Ctrl+Shift+Tab leave it, as in any multi-line editor.
// - When a window of its own closes, the keyboard goes back to the window it was opened over
//   (the modal one still open, the window it belongs to, or the main window), so that the
//   keys that window takes work without a click.

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace qarn::platform {

/// Makes Tab type a tab in the text area (a QPlainTextEdit or QTextEdit); Ctrl+Tab and
/// Ctrl+Shift+Tab move on from it. Called before the area is first shown.
void tabtyping(QWidget& textarea);
/// Whether Tab types a tab in the control: a text area given tabtyping.
bool tabtypes(const QWidget& control);

class QtKeyboardRules : public QObject {
public:
    explicit QtKeyboardRules(QWidget& mainwindow);
    ~QtKeyboardRules() override;
    QtKeyboardRules(const QtKeyboardRules&) = delete;
    QtKeyboardRules& operator=(const QtKeyboardRules&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Activates the window the keyboard goes back to as the window closes: the modal window
    /// still open, else the window it was opened over, else the main window.
    void keyboardback(QWidget& closed);

    QWidget& mainwindow_;
    QPointer<QWidget> lastactive_;  ///< the window of its own that was active last
};

}  // namespace qarn::platform
