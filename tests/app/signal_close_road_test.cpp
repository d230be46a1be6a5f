// The program ended by a signal, as by Ctrl+C in its terminal, the terminal closed or the
// session ended: the program itself (bin/qarn beside the tests) started on a store, sent the
// signal once it runs its event loop, and afterwards nothing of it left for the next start.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QEventLoop>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/mdiform1_form.h"
#include "app/qt_signal_close.h"
#include "app/startup.h"
#include "platform/process.h"
#include "platform/quote_link.h"
#include "platform/qt_notifier.h"
#include "platform/run_hold.h"
#include "realtime/board/rss_form.h"
#include "realtime/orders/deal_form.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/folder_snapshot.h"
#include "support/main_window_road.h"
#include "support/quote_feed_stand_in.h"
#include "support/recording_order_library.h"
#include "support/test_application.h"
#include "support/window_road.h"
#include "support/yielding_notifier.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

/// True once the program answers a line on its paging socket: its event loop runs.
bool answers(const fs::path& socket)
{
    std::string reason;
    const int fd = platform::quotelinkconnect(socket.string(), reason);
    if (fd < 0) {
        return false;
    }
    char reply[16] = {};
    pollfd ready{fd, POLLIN, 0};
    const bool answered = ::write(fd, "ask\n", 4) == 4 && ::poll(&ready, 1, 1000) == 1 && ::read(fd, reply, sizeof reply) > 0;
    ::close(fd);
    return answered;
}

class SignalCloseRoad : public MainWindowRoad, public ::testing::WithParamInterface<int> {
protected:
    TempFolder runtime;
    ScopedEnv runtimeenv{"XDG_RUNTIME_DIR", runtime.path().c_str()};
};

TEST_P(SignalCloseRoad, EndsTheProgramAsItsOwnCloseAndTheNextStartAsksNothing)
{
    store.build();
    platform::Process program = platform::Process::start(RecordingOrderLibrary::folder() + "qarn", {}, home.path());
    ASSERT_TRUE(program.started()) << program.error();
    const fs::path socket = runtime / "qarn-paging" / std::to_string(program.id());
    for (int wait = 0; wait < 1200 && program.isRunning() && !answers(socket); ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    ASSERT_TRUE(answers(socket)) << "the program did not come up";
    ASSERT_TRUE(fs::exists(home / "qarn.act"));
    ASSERT_TRUE(fs::exists(home / "qarnuser.act"));

    ASSERT_EQ(::kill(program.id(), GetParam()), 0);
    ASSERT_TRUE(program.waitForExit(60000)) << "still running after " << ::strsignal(GetParam());
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
    EXPECT_FALSE(fs::exists(home / "qarnuser.act"));
    EXPECT_FALSE(fs::exists(socket));

    start();
    EXPECT_TRUE(messagetexts().empty()) << messagetexts().front();
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalCloseRoad, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

/// Waits for the program to end within the time; its wait status, or nothing when it was
/// still running (it is killed then).
std::optional<int> ended(pid_t id, std::chrono::seconds within, const std::function<void()>& meanwhile = {})
{
    const auto from = std::chrono::steady_clock::now();
    int status = 0;
    while (::waitpid(id, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() - from > within) {
            ::kill(id, SIGKILL);
            ::waitpid(id, &status, 0);
            return std::nullopt;
        }
        if (meanwhile) {
            meanwhile();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

// The signal sent again every 5 ms from the first on until the program has ended, as a
// closed terminal and a logout send theirs while the program closes, its event loop returns
// and the rest of it ends: every later one is ignored, and the program ends as by 終了, with
// exit status 0 and its markers removed.
TEST_P(SignalCloseRoad, ASignalSentAgainUntilTheEndIsIgnored)
{
    store.build();
    const std::string program = RecordingOrderLibrary::folder() + "qarn";
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t id = 0;
    ASSERT_EQ(::posix_spawn(&id, program.c_str(), nullptr, nullptr, arguments, environ), 0);
    const fs::path socket = runtime / "qarn-paging" / std::to_string(id);
    for (int wait = 0; wait < 1200 && !answers(socket) && ::kill(id, 0) == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    if (!answers(socket)) {
        ended(id, std::chrono::seconds(0));
        FAIL() << "the program did not come up";
    }

    const std::optional<int> status = ended(id, std::chrono::seconds(60), [&] { ::kill(id, GetParam()); });
    ASSERT_TRUE(status) << "still running under " << ::strsignal(GetParam());
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by " << ::strsignal(WTERMSIG(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
    EXPECT_FALSE(fs::exists(home / "qarnuser.act"));
}

// The close path alone: every signal after the first, while the close is under way and
// after the watch has ended (the program taking the rest of itself down), leaves the
// process running to its own end; so does one that comes after a watch that ended by 終了.
TEST(SignalCloseDeathTest, EverySignalAfterTheFirstIsIgnoredToTheEndOfTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    testApplication();
    const auto raiseall = [] {
        for (int signal : {SIGHUP, SIGTERM, SIGINT}) {
            ::raise(signal);
        }
    };
    EXPECT_EXIT(
        {
            QWidget window;
            {
                app::SignalClose signalclose(window);
                signalclose.watch();
                raiseall();  // the first begins the close
                raiseall();
            }
            raiseall();
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(
        {
            QWidget window;
            {
                app::SignalClose signalclose(window);
                signalclose.watch();
            }
            raiseall();
            ::_exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

/// 分析日設定 over the real-time screening window, from its stock file's label.
const InnerWindow realtimeanalysisdays{"RealtimeAnalysisDays", "RealtimeScreening",
                                       [](QWidget& screening) { analysisdaysclick(screening, "rss_update_Label"); }};

/// The closing signal while a modal window stands open over its owner: a window of the road
/// tables or one they open (分析日設定 over 株価チェック and over リアル株価スクリーニング, an order
/// window over the quote window's linked board), or the real-time screening's message and
/// question after 分析日設定's ＯＫ. The window is answered with its way out and its loop
/// returns before anything closes; then the program ends as by 終了: its loop returns 0, no
/// window is left open and the markers are removed.
class SignalCloseOverModal : public WindowRoad, public ::testing::WithParamInterface<std::string> {
protected:
    /// Opens the modal window the case names and runs `signalled` on it as it shows.
    void openmodal(const std::string& name, const std::function<void(QWidget&)>& signalled)
    {
        if (name == "RealtimeMessage" || name == "RealtimeQuestion") {
            const bool question = name == "RealtimeQuestion";
            visit(windowrow("RealtimeScreening"), [&](QWidget& screening) {
                onnextmodal([](QWidget& days) { days.findChild<QPushButton*>("Command2")->click(); },
                            [](QWidget& modal) { return modal.objectName() == "analysisday_Form"; });
                onnextmodal(question ? std::function<void(QWidget&)>([](QWidget& box) {
                    static_cast<QMessageBox&>(box).buttons().front()->click();
                }) : signalled, boxsaying("作成しました。"));
                if (question) {
                    onnextmodal(signalled, boxsaying("中間分析結果を出力しますか？"));
                }
                realtimeanalysisdays.open(screening);
                settle();
            });
            return;
        }
        if (name == "OrderWindow") {
            // Over the quote window, its board linked to the feed: a row's stock pressed with
            // Ctrl, the order window showing the feed's price.
            const std::int32_t code = store.code(2);
            const std::string symbol = "RSS|" + std::to_string(code) + ".T";
            feed.emplace();
            feed->serve({symbol.c_str()});
            fs::create_directories(home / "patrol");
            writeBytes(home / "patrol" / "serial.txt", std::to_string(code) + ",\r\n");
            visit(windowrow("Quotes"), [&](QWidget& quotes) {
                onnextmodal(
                    [&](QWidget& order) {
                        EXPECT_EQ(order.parentWidget(), &quotes) << "the order window opened over another window";
                        signalled(order);
                    },
                    [](QWidget& modal) {
                        const auto* price = dynamic_cast<realtime::deal_Form*>(&modal) != nullptr
                                                ? modal.findChild<QLineEdit*>("kakaku_Text3")
                                                : nullptr;
                        return price != nullptr && price->text() == "100";
                    });
                QTest::mouseClick(static_cast<realtime::rss_Form&>(quotes).boardlabel(realtime::cellchange, 0),
                                  Qt::LeftButton, Qt::ControlModifier);
                settle();
            });
            return;
        }
        if (name == realtimeanalysisdays.name) {
            visit(realtimeanalysisdays, signalled);
            return;
        }
        for (const InnerWindow& inner : innerwindows()) {
            if (name == inner.name) {
                visit(inner, signalled);
                return;
            }
        }
        visit(windowrow(name), signalled);
    }

    static std::function<bool(QWidget&)> boxsaying(const char* text)
    {
        return [text](QWidget& modal) {
            const auto* box = qobject_cast<QMessageBox*>(&modal);
            return box != nullptr && box->text().contains(QString::fromUtf8(text));
        };
    }
    std::optional<QuoteFeedStandIn> feed;  // the order window's board links to it
};

TEST_P(SignalCloseOverModal, AnswersTheWindowThenEndsAsItsOwnClose)
{
    begin();
    platform::QtNotifier boxes;  // the program's own message boxes, modal on the screen
    const platform::NotifierScope boxesscope(boxes);
    app::SignalClose signalclose(window());
    signalclose.watch();
    bool came = false;
    bool answered = false;
    bool openunder = false;
    const auto signalled = [&](QWidget& modal) {
        came = true;
        const QPointer<QWidget> shown(&modal);
        ASSERT_EQ(::raise(SIGTERM), 0);
        answered = QTest::qWaitFor([&shown] { return shown.isNull() || !shown->isVisible(); }, 5000);
        openunder = window().isVisible();
    };
    QTimer::singleShot(0, &window(), [&] { openmodal(GetParam(), signalled); });
    QTimer hung;  // the program still running then fails the case
    hung.setSingleShot(true);
    QObject::connect(&hung, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    hung.start(20000);

    EXPECT_EQ(QApplication::exec(), 0) << "the program did not end";
    ASSERT_TRUE(came) << "the window did not open";
    EXPECT_TRUE(answered) << "the window was not answered";
    EXPECT_TRUE(openunder) << "the program closed while the window's loop ran";
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(shown->isVisible()) << "left open: " << shown->metaObject()->className();
    }
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
    EXPECT_FALSE(fs::exists(home / "qarnuser.act"));
}

// A note typed and not yet kept when the signal comes: nobody is there to answer the note's
// question at a logout, so what was typed is kept, and the program ends as by 終了.
class SignalCloseOverNote : public WindowRoad {};

TEST_F(SignalCloseOverNote, KeepsWhatWasTyped)
{
    begin();
    platform::QtNotifier boxes;
    const platform::NotifierScope boxesscope(boxes);
    app::SignalClose signalclose(window());
    signalclose.watch();
    const fs::path notepage = home / ("note/" + std::to_string(store::currentstockcode) + ".txt");
    QTimer::singleShot(0, &window(), [&] {
        visit(windowrow("Note"), [&](QWidget& note) {
            QTest::keyClicks(note.findChild<QPlainTextEdit*>("RichTextBox1"), "buy at 2150");
            const QPointer<QWidget> shown(&note);
            ASSERT_EQ(::raise(SIGTERM), 0);
            EXPECT_TRUE(QTest::qWaitFor([&shown] { return shown.isNull() || !shown->isVisible(); }, 5000));
        });
    });
    QTimer hung;
    hung.setSingleShot(true);
    QObject::connect(&hung, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    hung.start(20000);

    EXPECT_EQ(QApplication::exec(), 0) << "the program did not end";
    EXPECT_EQ(readBytes(notepage), "buy at 2150");
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
}

/// The program's own loop or run at work when the signal comes, the program started as the
/// user starts it, its signals watched.
class SignalCloseUnderWork : public WindowRoad {
protected:
    /// Runs work once the program's loop runs, and the loop until the program has ended;
    /// the loop's return value, 2 when it was still running after 20 s.
    int runwith(const std::function<void()>& work)
    {
        app::SignalClose signalclose(window());
        signalclose.watch();
        QTimer::singleShot(0, &window(), work);
        QTimer hung;
        hung.setSingleShot(true);
        QObject::connect(&hung, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        hung.start(20000);
        return QApplication::exec();
    }
};

// A loop of the program's own that runs without a window of its own (a wait that lets events
// through) when the signal comes: the close waits until that loop has returned, then the
// program ends as by 終了.
TEST_F(SignalCloseUnderWork, TheCloseWaitsForALoopStillRunning)
{
    begin();
    bool returned = false;
    bool openthroughout = false;
    const int result = runwith([&] {
        QEventLoop wait;
        QTimer::singleShot(300, &wait, &QEventLoop::quit);
        ::raise(SIGTERM);
        wait.exec();
        returned = true;
        openthroughout = window().isVisible();
    });
    EXPECT_EQ(result, 0) << "the program did not end";
    EXPECT_TRUE(returned);
    EXPECT_TRUE(openthroughout) << "the program closed while the loop ran";
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
}

// A run at work when the signal comes, which ends with a message on the screen: the close
// waits for the run, the message shown meanwhile is answered with its way out, and the
// program ends as by 終了.
TEST_F(SignalCloseUnderWork, AMessageShownWhileClosingIsAnswered)
{
    begin();
    platform::QtNotifier boxes;
    const platform::NotifierScope boxesscope(boxes);
    QWidget runwindow;
    bool closing = false;
    bool answered = false;
    const int result = runwith([&] {
        const platform::RunHold run(&runwindow, "株価分析");
        ::raise(SIGTERM);
        for (int step = 0; step < 3; ++step) {
            platform::notifier().yieldToEvents();  // the run's steps let the signal's close begin
        }
        closing = window().isVisible();
        platform::notifier().message(platform::programtitle, "株価分析が終了しました。",
                                     platform::MessageIcon::Information);
        answered = true;
    });
    EXPECT_EQ(result, 0) << "the program did not end: the message waited for its answer";
    EXPECT_TRUE(closing) << "the program closed under the run";
    EXPECT_TRUE(answered);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
}

// The wait for the download program when the signal comes, its box 「株ぽるげっとの終了を待っ
// ています。」 open and the download program (a stand-in that sleeps 10 s) still running: the
// close stops the wait as its 待つのをやめる does, and the program ends as by 終了 within 2 s,
// not when the download program ends.
TEST_F(SignalCloseUnderWork, TheWaitForTheDownloadProgramEndsAtOnce)
{
    begin();
    platform::QtNotifier boxes;
    const platform::NotifierScope boxesscope(boxes);
    settings::VurizizApppath = home.path().string() + "/";
    writeBytes(home / "vuriziz", "#!/bin/sh\necho $$ > \"$(pwd)/pid.txt\"\nexec sleep 10\n");
    fs::permissions(home / "vuriziz", fs::perms::owner_all);
    using steady = std::chrono::steady_clock;
    std::optional<steady::time_point> signalled;
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto* box = window().findChild<QProgressDialog*>();
        if (!signalled && box != nullptr && box->isVisible() &&
            box->labelText() == QStringLiteral("株ぽるげっとの終了を待っています。")) {
            signalled = steady::now();
            ::raise(SIGTERM);
        }
    });
    const int result = runwith([&] {
        watch.start();
        window().menuitem(QStringLiteral("kabuka_get_vuriziz_yahoo"))->trigger();
    });
    const steady::time_point ended = steady::now();
    if (const std::string standin = readBytes(home / "pid.txt"); !standin.empty()) {
        const pid_t id = std::stoi(standin);
        ::kill(id, SIGKILL);
        ::waitpid(id, nullptr, 0);
    }
    ASSERT_TRUE(signalled) << "the wait's box did not show";
    EXPECT_EQ(result, 0) << "the program did not end";
    EXPECT_LT(ended - *signalled, std::chrono::seconds(2)) << "the program waited for the download program";
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
}

std::vector<std::string> modalcases()
{
    std::vector<std::string> names;
    for (const WindowRow& row : windowrows) {
        if (row.kind == WindowKind::modal) {
            names.emplace_back(row.name);
        }
    }
    for (const InnerWindow& inner : innerwindows()) {
        names.emplace_back(inner.name);
    }
    names.emplace_back(realtimeanalysisdays.name);
    names.emplace_back("RealtimeMessage");
    names.emplace_back("RealtimeQuestion");
    names.emplace_back("OrderWindow");
    return names;
}

INSTANTIATE_TEST_SUITE_P(Windows, SignalCloseOverModal, ::testing::ValuesIn(modalcases()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

/// A logout's signal that comes while the start-up asks whether another copy runs (the last
/// run left its markers): nobody answers at a logout, so the question is not waited for; the
/// program ends with the markers as the question found them, whatever the answer, so that
/// the next start asks again.
class SignalDuringQuestion : public MainWindowRoad, public ::testing::WithParamInterface<platform::Answer> {};

struct SignalledAsk : platform::ScriptedNotifier {
    platform::Answer ask(std::string_view title, std::string_view text, platform::MessageIcon icon,
                         platform::QuestionButtons buttons, platform::Answer defaultAnswer) override
    {
        ::raise(SIGTERM);  // the question is open
        return ScriptedNotifier::ask(title, text, icon, buttons, defaultAnswer);
    }
};

TEST_P(SignalDuringQuestion, EndsTheProgramOnceTheQuestionIsAnswered)
{
    store.build();
    const std::string held("\xFF\xFF", 2);
    writeBytes(home / "qarn.act", held);
    writeBytes(home / "qarnuser.act", held);
    clock.emplace(store.date(store.daycount()) + 1);
    SignalledAsk asked;
    asked.queueAnswer(GetParam());
    const platform::NotifierScope scope(asked);
    app::MDIForm1 program;
    app::SignalClose signalclose(program);

    EXPECT_EQ(program.MDIForm_Load("", home.path().string() + "/"), app::StartupResult::ended);
    EXPECT_FALSE(program.isVisible());
    ASSERT_EQ(asked.shown().size(), 1u) << asked.shown().back().text;
    EXPECT_EQ(asked.shown()[0].text, app::multistartquestion);
    EXPECT_EQ(readBytes(home / "qarn.act"), held) << "the marker the question found";
    EXPECT_EQ(readBytes(home / "qarnuser.act"), held);
}

/// The status and signals of a process from /proc: whether it takes the signal, and the
/// processor time it has used so far.
struct ProcessState {
    bool takes = false;
    long long ticks = -1;
};

ProcessState processstate(pid_t id, int signal)
{
    ProcessState state;
    const std::string status = readBytes("/proc/" + std::to_string(id) + "/status");
    if (const std::size_t at = status.find("SigCgt:\t"); at != std::string::npos) {
        const unsigned long long caught = std::stoull(status.substr(at + 8, 16), nullptr, 16);
        state.takes = ((caught >> (signal - 1)) & 1U) != 0;
    }
    const std::string stat = readBytes("/proc/" + std::to_string(id) + "/stat");
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    long long utime = 0;
    long long stime = 0;
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        utime = number == 14 ? std::stoll(field) : utime;
        stime = number == 15 ? std::stoll(field) : stime;
    }
    state.ticks = utime + stime;
    return state;
}

// The program itself, its question open on the screen: a SIGTERM ends it at once, exit
// status 0, and the markers stay as they were.
TEST_F(SignalDuringQuestion, TheProgramUnderItsQuestionEndsAtOnceWithItsMarkersKept)
{
    store.build();
    const std::string held("\xFF\xFF", 2);
    writeBytes(home / "qarn.act", held);
    writeBytes(home / "qarnuser.act", held);
    const std::string program = RecordingOrderLibrary::folder() + "qarn";
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    const TempFolder output;
    const std::string errors = (output / "stderr.txt").string();
    posix_spawn_file_actions_t streams;
    ::posix_spawn_file_actions_init(&streams);
    ::posix_spawn_file_actions_addopen(&streams, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t id = 0;
    const int spawned = ::posix_spawn(&id, program.c_str(), &streams, nullptr, arguments, environ);
    ::posix_spawn_file_actions_destroy(&streams);
    ASSERT_EQ(spawned, 0);
    // Up to the question: its signals taken, then idle in the question's loop.
    long long ticks = -1;
    int idle = 0;
    for (int wait = 0; wait < 1200 && idle < 5; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        const ProcessState state = processstate(id, SIGTERM);
        idle = state.takes && state.ticks == ticks ? idle + 1 : 0;
        ticks = state.ticks;
    }
    ASSERT_EQ(idle, 5) << "the program did not come to its question";

    ASSERT_EQ(::kill(id, SIGTERM), 0);
    const auto signalled = std::chrono::steady_clock::now();
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(id, &status, WNOHANG)) == 0 &&
           std::chrono::steady_clock::now() - signalled < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (ended == 0) {
        ::kill(id, SIGKILL);
        ::waitpid(id, &status, 0);
        FAIL() << "the program waited for the question's answer";
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(readBytes(home / "qarn.act"), held);
    EXPECT_EQ(readBytes(home / "qarnuser.act"), held);
    // The program's start gave it its boxes: the question stood on the screen, waiting, and
    // was not written to the standard error stream and answered for the user.
    EXPECT_EQ(readBytes(errors).find(app::multistartquestion), std::string::npos) << readBytes(errors);
}

// A closing signal as the program starts, 0.05 s after it was started or, where the process
// cannot take a signal by then (it is still being loaded), as soon as it can: before its main
// window exists. The program ends as 終了 ends it, with exit status 0, and has written nothing:
// no marker, no setting, no file.
TEST_P(SignalCloseRoad, ASignalAsTheProgramStartsEndsItWithNothingWritten)
{
    store.build();
    const std::vector<fs::path> folders{home.path(), config.path(), runtime.path()};
    std::vector<FolderBytes> before;
    for (const fs::path& folder : folders) {
        before.push_back(folderbytes(folder));
    }
    const std::string program = RecordingOrderLibrary::folder() + "qarn";
    char* const arguments[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t id = 0;
    ASSERT_EQ(::posix_spawn(&id, program.c_str(), nullptr, nullptr, arguments, environ), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    for (int wait = 0; wait < 20000 && !processstate(id, GetParam()).takes; ++wait) {
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    ASSERT_EQ(::kill(id, GetParam()), 0);
    const std::optional<int> status = ended(id, std::chrono::seconds(60));
    ASSERT_TRUE(status) << "still running after " << ::strsignal(GetParam());
    ASSERT_TRUE(WIFEXITED(*status)) << "ended by " << ::strsignal(WTERMSIG(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);
    for (std::size_t at = 0; at < folders.size(); ++at) {
        EXPECT_EQ(differingfiles(folderbytes(folders[at]), before[at]), std::vector<std::string>{}) << folders[at];
    }
}

// The main window closed while the start-up yields: the start-up ends after its step, and
// the shutdown runs once, after it, not in the middle of it.
TEST_F(SignalDuringQuestion, TheCloseBoxDuringTheStartUpEndsItAfterItsStep)
{
    store.build();
    clock.emplace(store.date(store.daycount()) + 1);
    YieldingNotifier yielding;
    const platform::NotifierScope scope(yielding);
    app::MDIForm1 program;
    yielding.onyield = [&program] { program.close(); };

    EXPECT_EQ(program.MDIForm_Load("", home.path().string() + "/"), app::StartupResult::ended);
    EXPECT_FALSE(program.isVisible());
    EXPECT_FALSE(std::filesystem::exists(home / "qarn.act"));
    EXPECT_FALSE(std::filesystem::exists(home / "qarnuser.act"));
    EXPECT_TRUE(yielding.shown().empty()) << yielding.shown().front().text;
}

INSTANTIATE_TEST_SUITE_P(Answers, SignalDuringQuestion, ::testing::Values(platform::Answer::Yes, platform::Answer::No),
                         [](const ::testing::TestParamInfo<platform::Answer>& info) {
                             return std::string(info.param == platform::Answer::Yes ? "Yes" : "No");
                         });

}  // namespace
}  // namespace qarn::testing
