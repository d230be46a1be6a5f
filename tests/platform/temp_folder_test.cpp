// The tests' and benchmarks' temporary folder goes with everything in it also when a signal
// ends the program before the folder's destructor runs.

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "support/temp_folder.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, GoesWhenAnInterruptATerminationOrAnAbortEndsTheProgram)
{
    // Each signal ends the process it hits, so each gets a child of its own.
    for (const int signal : {SIGINT, SIGTERM, SIGABRT}) {
        std::array<int, 2> ends{};
        // The child sends its folder's path through the pipe, as the parent cannot know it
        // otherwise.
        ASSERT_EQ(::pipe(ends.data()), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Keeps the abort from leaving a core file behind.
            const rlimit nocore{0, 0};
            ::setrlimit(RLIMIT_CORE, &nocore);
            // Neither a fatal signal nor _exit runs this destructor, so the folder can only go by
            // way of the signal's handling.
            TempFolder folder;
            fs::create_directories(folder / "a" / "b");
            writeBytes(folder / "a" / "b" / "c.dat", "bytes");
            writeBytes(folder / "d.txt", "text");
            const std::string path = folder.path().string();
            (void)::write(ends[1], path.data(), path.size());
            ::close(ends[1]);
            ::raise(signal);
            ::_exit(0);
        }
        ::close(ends[1]);
        std::array<char, 4096> read{};
        const ssize_t count = ::read(ends[0], read.data(), read.size());
        ::close(ends[0]);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_GT(count, 0) << signal;
        // Cleaning up must not swallow the signal: a child that lived on to _exit(0) would fail
        // here.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal << " " << status;
        EXPECT_FALSE(fs::exists(std::string(read.data(), static_cast<std::size_t>(count)))) << signal;
    }
}

}  // namespace
}  // namespace qarn::testing
