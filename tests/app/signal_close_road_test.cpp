// The program ended by a signal, as by Ctrl+C in its terminal, the terminal closed or the
// session ended: the program itself (bin/qarn beside the tests) started on a store, sent the
// signal once it runs its event loop, and afterwards nothing of it left for the next start.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/process.h"
#include "platform/quote_link.h"
#include "support/main_window_road.h"
#include "support/recording_order_library.h"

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

}  // namespace
}  // namespace qarn::testing
