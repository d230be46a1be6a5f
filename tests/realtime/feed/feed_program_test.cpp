/*
 * Exercises starting, replacing and ending the feed program with real child processes. Each test
 * writes a small shell script into a temporary folder, passes its path to restartrealtimeserver
 * and checks the shared feedprocesshandle. The script reports its working folder and arguments in
 * a file, which started() polls because the child runs on its own. Settings and handle are
 * process-wide, so TearDown ends the child and resets the settings.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "realtime/feed/feed_program.h"
#include "settings/settings.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

using qarn::testing::readBytes;
using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

class FeedProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        settings::systemfolder = "/data/system/";
        settings::settingsfolder = "/data/settings/";
        settings::appfolder = "/data/";
        settings::quotelink_socket = "/run/feed/quotes.sock";
        settings::feedprogram_name = "qarnfeed";
    }
    void TearDown() override
    {
        feedprocessend();
        settings::resetsettings();
    }

    /// An executable script that notes its folder and arguments, then waits to be ended.
    std::string program(const std::string& name, const std::string& subfolder)
    {
        std::filesystem::create_directories(folder / subfolder);
        const std::string path = (folder / subfolder / name).string();
        // The redirects are relative, so the file lands in whatever folder the child was started
        // in. exec gives sleep the shell's process id, so ending that id leaves no separate sleep
        // behind.
        writeBytes(path, "#!/bin/sh\npwd > started\necho \"$@\" >> started\nexec sleep 30\n");
        ::chmod(path.c_str(), 0755);
        return path;
    }

    std::string started(const std::string& subfolder)
    {
        const auto file = folder / subfolder / "started";
        // The script writes its folder, then its arguments: until both lines stand, or the
        // file is still to come, it has not started.
        const auto lines = [&] { return std::filesystem::exists(file) ? std::ranges::count(readBytes(file), '\n') : 0; };
        // Gives up after 200 waits of 10 ms, about two seconds, so a child that never reports
        // cannot hang the test.
        for (int wait = 0; wait < 200 && lines() < 2; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return readBytes(file);
    }

    TempFolder folder;
};

TEST_F(FeedProgramTest, StartsInItsOwnFolderWithTheFeedArguments)
{
    const std::string path = program("QarnFeed", "feed");
    ASSERT_TRUE(restartrealtimeserver(path)) << "the name is compared in any case";
    EXPECT_TRUE(feedprocesshandle.isRunning());
    // The tick folder is derived from appfolder. The ini file takes the configured spelling,
    // qarnfeed.ini, although the program started is QarnFeed.
    EXPECT_EQ(started("feed"), std::filesystem::canonical(folder / "feed").string() +
                                   "\n--socket /run/feed/quotes.sock --system /data/system/ --ticks /data/tick/ "
                                   "--config /data/settings/qarnfeed.ini\n");
}

TEST_F(FeedProgramTest, ARefusedPathKeepsTheRunningProgram)
{
    ASSERT_TRUE(restartrealtimeserver(program("qarnfeed", "feed")));
    const pid_t running = feedprocesshandle.id();

    const std::string notexecutable = (folder / "feed" / "plain" / "qarnfeed").string();
    std::filesystem::create_directories(folder / "feed" / "plain");
    writeBytes(notexecutable, "#!/bin/sh\n");
    struct Case {
        const char* name;
        std::string path;
    } cases[] = {
        {"another name", program("otherfeed", "other")},
        {"empty", ""},
        {"missing", (folder / "none" / "qarnfeed").string()},
        {"not executable", notexecutable},
        {"a folder", (folder / "feed").string()},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(restartrealtimeserver(c.path)) << c.name;
        EXPECT_EQ(feedprocesshandle.id(), running) << c.name;
        EXPECT_TRUE(feedprocesshandle.isRunning()) << c.name;
    }
    settings::feedprogram_name = "otherfeed";
    ASSERT_TRUE(restartrealtimeserver(program("otherfeed", "other"))) << "the configured name";
    EXPECT_NE(feedprocesshandle.id(), running) << "the one started before is ended";
}

TEST_F(FeedProgramTest, AProgramThatCannotStartIsTriedAndGivesUp)
{
    ASSERT_TRUE(restartrealtimeserver(program("qarnfeed", "feed")));
    const pid_t first = feedprocesshandle.id();
    // The name matches and the execute bit is set, so this path is not refused beforehand; the
    // start itself fails on the missing interpreter. Unlike a refused path, it leaves no program
    // running.
    const std::string broken = (folder / "broken" / "qarnfeed").string();
    std::filesystem::create_directories(folder / "broken");
    writeBytes(broken, "#!/nonexistent/interpreter\n");
    ::chmod(broken.c_str(), 0755);
    EXPECT_FALSE(restartrealtimeserver(broken));
    EXPECT_FALSE(feedprocesshandle.started());
    // Signal 0 only asks whether the process exists. An ended child that nobody waited for still
    // counts as existing, so this also requires it to be reaped.
    EXPECT_NE(::kill(first, 0), 0) << "the old program was ended before the tries";
    feedprocessend();  // nothing left to end
}

TEST_F(FeedProgramTest, ShutdownEndsOnlyTheProgramThisRunStarted)
{
    // Started without restartrealtimeserver, so feedprocesshandle does not hold it and
    // feedprocessend must leave it alone.
    platform::Process byhand = platform::Process::start("sleep", {"30"});
    feedprocessend();
    EXPECT_TRUE(byhand.isRunning());
    ASSERT_TRUE(restartrealtimeserver(program("qarnfeed", "feed")));
    feedprocessend();
    EXPECT_FALSE(feedprocesshandle.started());
    EXPECT_TRUE(byhand.isRunning());
    byhand.terminate();
}

}  // namespace
}  // namespace qarn::realtime
