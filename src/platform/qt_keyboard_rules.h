#pragma once
// The keyboard's rules over every window of the program, installed on the application by the
// main window for as long as it lives:
// - Enter presses the push button that has the focus, and no other. No button is a dialog's
//   default unless its window names it so: Enter in a box then does what the box does with
//   it, or presses the named default, and never the first button a dialog happens to hold.
// - Tab and Shift+Tab leave every grid, list and text area for the next control; the arrow
//   keys move within a grid. A text area whose window has it type tabs (tabtyping) keeps
//   Tab as a tab, and Ctrl+Tab and Ctrl+Shift+Tab leave it, as in any multi-line editor.
// - When a window of its own closes, the keyboard and the front go back to the nearest
//   window of its chain still open: the window it was opened over, else the one that opened
//   that, and so on (a message shown as its dialog closed goes back where the dialog came
//   from), the main window last, so that the keys of the window a user works in work
//   without a click.
// - Every window shows which control has the keyboard (its focus frame) from the start,
//   not only once Tab has been pressed in it; a control the style draws no focus on (a
//   picture or a scroll area that takes keys, the default button) is framed.

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

namespace qarn::platform {

class FocusRing;

/// Makes Tab type a tab in the text area (a QPlainTextEdit or QTextEdit); Ctrl+Tab and
/// Ctrl+Shift+Tab move on from it. Called before the area is first shown.
void tabtyping(QWidget& textarea);
/// Whether Tab types a tab in the control: a text area given tabtyping.
bool tabtypes(const QWidget& control);
/// Gives the keyboard to a control of the widget that takes keys: the one of it that had the
/// keyboard last, else the first Tab reaches in it, else the widget itself.
void keyboardinto(QWidget& widget);

class QtKeyboardRules : public QObject {
public:
    explicit QtKeyboardRules(QWidget& mainwindow);
    ~QtKeyboardRules() override;
    QtKeyboardRules(const QtKeyboardRules&) = delete;
    QtKeyboardRules& operator=(const QtKeyboardRules&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using windowchain = std::vector<QPointer<QWidget>>;

    /// Frames the control that has the keyboard when its style shows nothing of it.
    void focusframefollow(QWidget* now);
    /// Notes the window the new one is shown over, and that one's own chain.
    void chainnote(QWidget& shown);
    /// Raises and activates the window the keyboard goes back to as the window closes.
    void keyboardback(QWidget& closed);

    QWidget& mainwindow_;
    QPointer<QWidget> lastactive_;  ///< the window of its own that was active last
    std::map<const QWidget*, windowchain> chains_;  ///< each shown window's, nearest first
    /// On the control, when its style draws no focus. Held here, not by the control: the
    /// keyboard moves as Qt shows a window's children, and a child of the control deleted then
    /// would be left in the list Qt walks.
    std::unique_ptr<FocusRing> focusring_;
};

}  // namespace qarn::platform
