#pragma once
// SIGINT, SIGTERM and SIGHUP (Ctrl+C, a closed terminal, logout, shutdown) close the main
// window as the user's 終了 does, so that the quote window's day files are written and the
// in-use markers and the paging socket are removed. From the first of them to the end of
// the process every later one is ignored, the end of the event loop and what follows it
// included: a closed terminal sends a hang-up through the shell to its jobs and another to
// the terminal's foreground group, and the close under way ends the program as 終了 does.

#include <memory>

class QSocketNotifier;
class QWidget;

namespace qarn::app {

class ModalsCut;

/// Closes the main window as 終了 does, whatever windows are open: each modal window (a
/// dialog, a message, a question) is answered with its way out, now and as one shows later
/// (a close's own box never waits), the runs at work end, and the window closes once every
/// loop of those windows has returned. For the closing signals and every close the program
/// makes of itself.
void programclose(QWidget& window);

/// Takes those signals from the first instant of the process, before Qt is built, until a
/// SignalClose takes them over (as it does itself where they were not taken): one that comes
/// before the main window exists is kept, so that the start ends before it writes anything
/// (SignalClose::received).
void closingsignalscatch();

/// Takes those signals for as long as it lives, and once one came or once watched, ignores
/// them from its end to the end of the process (else it puts back what was there). The
/// handler only writes a byte to a socket pair; once watch() is called, the event loop reads
/// it and closes the window through programclose. Before, while the start-up works, a signal
/// answers the start-up's open question and every later one with their way out (いいえ,
/// キャンセル), so that nobody's answer is waited for: the start-up then ends before it acts
/// on the answer (endasked).
class SignalClose {
public:
    explicit SignalClose(QWidget& window);
    /// From now on the first signal closes the window, one received before too. Called once
    /// the start-up is over, which lets events run while it works and would go on after a close.
    void watch();
    /// True once a closing signal came, watched or not.
    static bool received();
    ~SignalClose();
    SignalClose(const SignalClose&) = delete;
    SignalClose& operator=(const SignalClose&) = delete;

private:
    std::unique_ptr<QSocketNotifier> notifier_;
    std::unique_ptr<ModalsCut> questionscut_;  ///< once a signal came during the start-up
    bool watching_ = false;
};

}  // namespace qarn::app
