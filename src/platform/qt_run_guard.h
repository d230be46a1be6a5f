#pragma once
// The windows' side of the runs' holds (run_hold.h), installed on the application by the
// main window for as long as it lives. While a run works:
// - a close of the main window says which run works and is refused, unless the run at work
//   is the main window's own and takes its close itself (the start-up);
// - where the run's window may not cut it (RunClose::refused), a close of that window, or of
//   a window around it, is refused (its close box, a close from its 終了, Esc of a dialog),
//   and the window's own buttons that would close it are greyed until the run ends: those
//   marked by closingbutton, whatever their caption, and those captioned 終了 or 閉じる, the
//   program's captions for a close;
// - once it ends, however its window takes a close, the button that started it (by Enter,
//   Space or a click), straight or after its question, has the keyboard again, though its
//   window greyed it meanwhile and the keyboard moved on.

#include <QObject>
#include <QPointer>

#include <vector>

#include "platform/held_runs.h"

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
    void changed(const QWidget* owner, RunClose close, bool working);
    /// True when the widget is the working run's window or holds it.
    bool holdsrun(const QWidget& widget) const;

    struct heldwindow {
        QPointer<QWidget> window;  // none when the run names no window
        RunClose close = RunClose::refused;
        std::vector<QPointer<QAbstractButton>> greyed;
        QPointer<QAbstractButton> starter;  // the button of the window that had the keyboard
    };

    /// Greys the window's own buttons that would close it, for a run its close may not cut.
    static void greyclosing(heldwindow& held);

    /// Gives the keyboard back to the button that started the run, once its window has
    /// taken its buttons up again.
    static void starterback(const QPointer<QAbstractButton>& starter);

    QWidget& mainwindow_;
    std::vector<heldwindow> held_;  // as the runs hold, the first outermost
};

}  // namespace qarn::platform
