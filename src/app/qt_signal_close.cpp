#include "app/qt_signal_close.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/run_hold.h"

namespace qarn::app {

namespace {

constexpr int closingsignals[] = {SIGINT, SIGTERM, SIGHUP};

int signalsockets[2] = {-1, -1};  // the handler writes to the first, the event loop reads the second
volatile std::sig_atomic_t closing = 0;

void closerequest(int signal)
{
    if (closing != 0) {
        if (signal == SIGHUP) {
            return;  // a closed terminal hangs up more than once: through the shell and the system
        }
        // Closing already: the signal's own action ends the program once this handler returns.
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    closing = 1;
    const int saved = errno;
    const char byte = static_cast<char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalsockets[0], &byte, 1);
    errno = saved;
}

void handlersset(void (*handler)(int))
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : closingsignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

/// A run at work ends first, as its window's own 終了 waits for it; then the window closes
/// once the event that ended the run has finished, unless a run works again by then (a
/// single pass holds for its own length): then after that one.
void closeafterruns(QWidget& window)
{
    platform::whenrunsend([&window] {
        QTimer::singleShot(0, &window, [&window] {
            if (platform::runheld()) {
                closeafterruns(window);
            } else {
                window.close();
            }
        });
    });
}

/// The open modal dialog (a question), answered with its way out once its own loop runs.
void dialogcut(QWidget* shown)
{
    if (auto* dialog = qobject_cast<QDialog*>(shown); dialog != nullptr && dialog->isModal()) {
        QTimer::singleShot(0, dialog, [dialog] { dialog->reject(); });
    }
}

}  // namespace

/// Answers the start-up's open question and each one it shows later with their way out.
class SignalClose::QuestionsCut : public QObject {
public:
    QuestionsCut()
    {
        QApplication::instance()->installEventFilter(this);
        dialogcut(QApplication::activeModalWidget());
    }
    ~QuestionsCut() override { QApplication::instance()->removeEventFilter(this); }
    QuestionsCut(const QuestionsCut&) = delete;
    QuestionsCut& operator=(const QuestionsCut&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            dialogcut(static_cast<QWidget*>(watched));
        }
        return false;
    }
};

SignalClose::SignalClose(QWidget& window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalsockets) != 0) {
        return;  // the signals keep their own action
    }
    ::fcntl(signalsockets[0], F_SETFL, O_NONBLOCK);  // a handler never waits
    closing = 0;
    notifier_ = std::make_unique<QSocketNotifier>(signalsockets[1], QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, &window, [this, &window] {
        if (!watching_) {
            // The start-up works: its questions are cut, and the byte waits for watch().
            notifier_->setEnabled(false);
            questionscut_ = std::make_unique<QuestionsCut>();
            return;
        }
        char byte = 0;
        [[maybe_unused]] const ssize_t read = ::read(signalsockets[1], &byte, 1);
        notifier_->setEnabled(false);
        closeafterruns(window);
    });
    handlersset(closerequest);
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
    handlersset(SIG_DFL);
    closing = 0;
    questionscut_.reset();
    notifier_.reset();
    for (int& socket : signalsockets) {
        ::close(socket);
        socket = -1;
    }
}

}  // namespace qarn::app
