/*
 * Runs real programs through Process and openWithDesktop and judges them by what they leave
 * behind: the files they write, their exit and the time they take. Small shell commands serve as
 * the programs, and they write into a temporary folder so that each test can read back exactly
 * what arrived.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/process.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

using qarn::testing::readBytes;
using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

TEST(Process, ArgumentsReachTheProgramUntouched)
{
    TempFolder folder;
    // Blanks, quotes, a semicolon and a command substitution would be split or run if the
    // arguments were joined into one shell line. The word "sh" becomes the script's $0, so this
    // text is $1 and the output path $2.
    const std::string awkward = "a b;$(echo injected) 'q' \"d\"";
    const auto output = folder / "out";
    Process process = Process::start("/bin/sh", {"-c", "printf %s \"$1\" > \"$2\"", "sh", awkward, output.string()});
    ASSERT_TRUE(process.started()) << process.error();
    EXPECT_TRUE(process.waitForExit(-1));
    EXPECT_FALSE(process.isRunning());
    EXPECT_EQ(readBytes(output), awkward);
}

TEST(Process, StartsInItsWorkingFolderAndLeavesOursAlone)
{
    TempFolder folder;
    const auto ours = std::filesystem::current_path();
    Process process = Process::start("/bin/sh", {"-c", "pwd > where"}, folder.path());
    ASSERT_TRUE(process.started()) << process.error();
    EXPECT_TRUE(process.waitForExit(-1));
    // The shell may report the folder with its links resolved, so the expected path is made
    // canonical; pwd adds the line break.
    EXPECT_EQ(readBytes(folder / "where"), std::filesystem::canonical(folder.path()).string() + "\n");
    EXPECT_EQ(std::filesystem::current_path(), ours);
}

TEST(Process, WaitsWithATimeLimitAndTerminates)
{
    Process process = Process::start("sleep", {"30"});
    ASSERT_TRUE(process.started()) << process.error();
    EXPECT_TRUE(process.isRunning());
    EXPECT_FALSE(process.waitForExit(20));
    const auto before = std::chrono::steady_clock::now();
    process.terminate();
    EXPECT_FALSE(process.isRunning());
    // The bound lies far below the 30 seconds of the sleep, so terminate() must have ended the
    // program and not waited for it to finish.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

TEST(Process, AMissingProgramDoesNotStart)
{
    Process process = Process::start("/nonexistent/RSS.EXE", {});
    EXPECT_FALSE(process.started());
    EXPECT_NE(process.error().find("RSS.EXE"), std::string::npos);
    EXPECT_FALSE(process.isRunning());
    EXPECT_FALSE(process.waitForExit(0));
}

TEST(OpenWithDesktop, HandsTheTargetToTheOpenerAsOneArgument)
{
    TempFolder folder;
    const auto opener = folder / "opener";
    const auto output = folder / "opened";
    // The script writes to a .tmp name and renames it, so the output name appears only once its
    // content is complete and the loop below can't read half an address.
    writeBytes(opener, "#!/bin/sh\nprintf %s \"$1\" > \"" + output.string() + ".tmp\" && mv \"" +
                           output.string() + ".tmp\" \"" + output.string() + "\"\n");
    ::chmod(opener.c_str(), 0700);

    const std::string address = "https://example.com/markets/company/index.aspx?scode=1001&x=a b";
    ASSERT_TRUE(openWithDesktop(address, opener));
    // openWithDesktop hands back no process to wait for, so the file is polled for: 500 rounds of
    // 10 ms, about five seconds at most.
    for (int i = 0; i < 500 && !std::filesystem::exists(output); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_EQ(readBytes(output), address);

    // A target that begins with a dash could be taken by the opener for an option.
    EXPECT_FALSE(openWithDesktop("--version", opener));
    EXPECT_FALSE(openWithDesktop("", opener));
    EXPECT_FALSE(openWithDesktop(address, folder / "no-opener"));
}

}  // namespace
}  // namespace qarn::platform
