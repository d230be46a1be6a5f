#pragma once
// The windows' side of the runs' holds (run_hold.h), installed on the application by the
// main window for as long as it lives. While a run of a window works:
// - a close of that window, or of a window around it, is refused (its close box, a close
//   from its 終了, Esc of a dialog), and the window's own buttons that would close it are
//   greyed until the run ends: those marked by closingbutton, whatever their caption, and
//   those captioned 終了 or 閉じる, the program's captions for a close;
// - a close of the main window says which run works and is refused too, unless the run at
//   work is the main window's own and takes its close itself (the start-up);
// - the button that started the run (by Enter, Space or a click), straight or after its
//   question, has the keyboard again once the run ends, though its window greyed it
//   meanwhile and the keyboard moved on.

#include <QObject>
#include <QPointer>

#include <vector>

class QAbstractButton;
class QWidget;

namespace qarn::platform {

/// Marks a button that closes its window, so that a run of the window greys it.
void closingbutton(QAbstractButton& button);

class QtRunGuard : public QObject {
public:
    explicit QtRunGuard(QWidget& mainwindow);
    ~QtRunGuard() override;
    QtRunGuard(const QtRunGuard&) = delete;
    QtRunGuard& operator=(const QtRunGuard&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void changed(const QWidget* owner, bool working);
    /// True when the widget is the working run's window or holds it.
    bool holdsrun(const QWidget& widget) const;

    struct heldwindow {
        QPointer<QWidget> window;  // none when the run names no window
        std::vector<QPointer<QAbstractButton>> greyed;
        QPointer<QAbstractButton> starter;  // the button of the window that had the keyboard
    };

    /// Gives the keyboard back to the button that started the run, once its window has
    /// taken its buttons up again.
    static void starterback(const QPointer<QAbstractButton>& starter);

    QWidget& mainwindow_;
    std::vector<heldwindow> held_;  // as the runs hold, the first outermost
};

}  // namespace qarn::platform
