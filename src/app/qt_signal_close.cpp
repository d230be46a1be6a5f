#include "app/qt_signal_close.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QPointer>
#include <QProgressDialog>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

#include "platform/program_closing.h"
#include "platform/run_hold.h"

namespace qarn::app {

namespace {

constexpr int closingsignals[] = {SIGINT, SIGTERM, SIGHUP};

int signalsockets[2] = {-1, -1};  // the handler writes to the first, the event loop reads the second
volatile std::sig_atomic_t closing = 0;
struct sigaction replaced[std::size(closingsignals)];  // the actions before the handlers

void closerequest(int signal)
{
    if (closing != 0) {
        // Closing already, as 終了 closes: a closed terminal hangs up more than once (through
        // the shell and the system), and a logout may send its end again.
        return;
    }
    closing = 1;
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalsockets[0], &byte, 1);
    errno = saved;
}

/// For the signals that come once the program is closing and its event loop has returned.
void closingignored(int) {}

void handlersset(void (*handler)(int), struct sigaction* before = nullptr)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t at = 0; at < std::size(closingsignals); ++at) {
        ::sigaction(closingsignals[at], &action, before != nullptr ? &before[at] : nullptr);
    }
}

void handlersrestore()
{
    for (std::size_t at = 0; at < std::size(closingsignals); ++at) {
        ::sigaction(closingsignals[at], &replaced[at], nullptr);
    }
}

/// A modal window answered with its way out (いいえ, キャンセル) once its own loop runs. A
/// progress box is stopped as its own stop button stops it, so that the wait it shows ends
/// (a rejected box only hides, and its wait would go on).
void dialogcut(QWidget* shown)
{
    auto* dialog = qobject_cast<QDialog*>(shown);
    if (dialog != nullptr && dialog->isModal() && dialog->isVisible()) {
        QTimer::singleShot(0, dialog, [dialog] {
            if (!dialog->isVisible()) {
                return;
            }
            if (auto* progress = qobject_cast<QProgressDialog*>(dialog)) {
                progress->cancel();
            } else {
                dialog->reject();
            }
        });
    }
}

/// Every modal window open answered with its way out, and an open pop-up menu closed.
void modalscut()
{
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        dialogcut(shown);
    }
}

/// True while a window's own event loop runs inside the program's: a modal window, a pop-up
/// menu or a question, whose window is on the stack of that loop's caller.
bool nestedloopruns() { return QThread::currentThread()->loopLevel() > 1; }

constexpr int loopreturnwait = 20;  // ms between looks at the loops

/// The close itself, once nothing works or waits under it: a run at work ends first, as
/// its window's own 終了 waits for it; each modal window open is answered with its way out
/// and its loop returns, so that no window is deleted under a loop that still runs, nor
/// while its caller still works on it.
void closewhenfree(QWidget& window)
{
    modalscut();
    if (platform::runheld()) {
        platform::whenrunsend([&window] { QTimer::singleShot(0, &window, [&window] { closewhenfree(window); }); });
        return;
    }
    if (nestedloopruns() || QApplication::activeModalWidget() != nullptr) {
        QTimer::singleShot(loopreturnwait, &window, [&window] { closewhenfree(window); });
        return;
    }
    window.close();
}

}  // namespace

/// Answers each modal window shown from now on with its way out, so that nobody's answer is
/// waited for: a question the start-up asks, a message a run ends with, a box a close shows.
class ModalsCut : public QObject {
public:
    explicit ModalsCut(QObject* parent = nullptr) : QObject(parent)
    {
        QApplication::instance()->installEventFilter(this);
    }
    ~ModalsCut() override { QApplication::instance()->removeEventFilter(this); }
    ModalsCut(const ModalsCut&) = delete;
    ModalsCut& operator=(const ModalsCut&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            dialogcut(static_cast<QWidget*>(watched));
        }
        return false;
    }

private:
    platform::ProgramClosing closing_;
};

void programclose(QWidget& window)
{
    static QPointer<ModalsCut> closingcut;
    if (closingcut.isNull()) {
        closingcut = new ModalsCut(&window);  // as long as the window lives
    }
    // Once the event that asked has finished.
    QTimer::singleShot(0, &window, [&window] { closewhenfree(window); });
}

void closingsignalscatch()
{
    if (signalsockets[0] >= 0) {
        return;  // taken already
    }
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalsockets) != 0) {
        return;  // the signals keep their own action
    }
    ::fcntl(signalsockets[0], F_SETFL, O_NONBLOCK);  // a handler never waits
    closing = 0;
    handlersset(closerequest, replaced);
}

SignalClose::SignalClose(QWidget& window)
{
    closingsignalscatch();
    if (signalsockets[0] < 0) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(signalsockets[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, &window, [this, &window] {
        if (!watching_) {
            // The start-up works: its questions are cut, and the byte waits for watch().
            notifier_->setEnabled(false);
            questionscut_ = std::make_unique<ModalsCut>();
            modalscut();
            return;
        }
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalsockets[1], &byte, 1);
        notifier_->setEnabled(false);
        programclose(window);
    });
}

void SignalClose::watch()
{
    questionscut_.reset();
    watching_ = true;
    if (notifier_) {
        notifier_->setEnabled(true);
    }
}

bool SignalClose::received() { return closing != 0; }

SignalClose::~SignalClose()
{
    if (!notifier_) {
        return;
    }
    if (closing != 0 || watching_) {
        // The program ends, closed by a signal or by 終了 once its loop ran: a signal that
        // comes while the rest of it ends, after its loop has returned, is ignored to the end
        // of the process, and the program ends as 終了 ends it. A handler that does nothing
        // rather than SIG_IGN, which a program started afterwards would inherit.
        handlersset(closingignored);
    } else {
        handlersrestore();
    }
    closing = 0;
    questionscut_.reset();
    notifier_.reset();
    for (int& socket : signalsockets) {
        ::close(socket);
        socket = -1;
    }
}

}  // namespace qarn::app
