/*
 * Starts the application on a test home folder, runs its shutdown and checks the files, state and
 * recorded messages left behind. Each test calls start() first, because the markers and loaded
 * state that the shutdown deals with come from there. An empty list from the shutdown means that
 * no step failed.
 */
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "app/neighbours.h"
#include "app_fixture.h"
#include "realtime/feed/feed_program.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

using ShutdownTest = AppHomeTest;

TEST_F(ShutdownTest, WritesTheHistoryAndReleasesTheMarkers)
{
    ASSERT_EQ(start(), app::StartupResult::completed);
    app::historyadd(7203, 10);
    EXPECT_TRUE(app::shutdownrun().empty());
    EXPECT_EQ(fs::file_size(home / "qarn.mem"), app::historyrecordlength);
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
    EXPECT_TRUE(notifier.shown().empty());
}

TEST_F(ShutdownTest, EndsTheFeedProgramThisRunStarted)
{
    ASSERT_EQ(start(), app::StartupResult::completed);
    fs::create_directory(home / "feed");
    const fs::path program = home / "feed" / "qarnfeed";
    // exec keeps the shell's process id, so the id read below is that of the sleep itself.
    writeBytes(program, "#!/bin/sh\nexec sleep 30\n");
    ::chmod(program.c_str(), 0755);
    ASSERT_TRUE(realtime::restartrealtimeserver(program.string()));
    const pid_t feed = realtime::feedprocesshandle.id();
    EXPECT_TRUE(app::shutdownrun().empty());
    EXPECT_FALSE(realtime::feedprocesshandle.started());
    // Signal 0 delivers nothing and only checks that the id exists; an ended but unreaped child
    // would still be found, so the shutdown must also have reaped it.
    EXPECT_NE(::kill(feed, 0), 0) << "the feed program has ended";
}

TEST_F(ShutdownTest, AFailingStepDoesNotSkipTheRestAndIsReportedAfter)
{
    ASSERT_EQ(start(), app::StartupResult::completed);
    // A directory under the file's name makes opening it for writing fail.
    fs::create_directory(home / "qarn.mem");  // the history cannot be written

    const std::vector<std::string> failures = app::shutdownrun();

    ASSERT_EQ(failures.size(), 1U);
    // rfind from position 0 matches only a prefix, leaving the rest of the text open.
    EXPECT_EQ(failures[0].rfind("履歴：", 0), 0U);
    EXPECT_FALSE(fs::exists(home / "qarn.act"));
    EXPECT_FALSE(fs::exists(home / "qarnuser.act"));
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text.rfind("終了処理で次のエラーが発生しました。\r\n履歴：", 0), 0U);
}

TEST_F(ShutdownTest, AfterACancelledLogonNothingLoadedIsWrittenBack)
{
    writeBytes(home / "qarn.mem", "keep");
    logonrequired();
    windows.logonanswer = false;
    ASSERT_EQ(start(), app::StartupResult::ended);

    EXPECT_TRUE(app::shutdownrun().empty());
    EXPECT_EQ(readBytes(home / "qarn.mem"), "keep");
    EXPECT_TRUE(app::loadedregistrygroups.count(10) == 0);
    EXPECT_FALSE(fs::exists(home / "qarn.act"));  // its own marker still goes
}

TEST_F(ShutdownTest, AChartKindOfZeroIsStoredAsTheLoadedDefaultOr40)
{
    ASSERT_EQ(start(), app::StartupResult::completed);
    app::setcharttype(0);
    // With the stored kind 0 as well, there is no default to take, so 0 becomes 40.
    app::setstoredcharttype(0);
    app::shutdownrun();
    EXPECT_EQ(app::charttype(), 40);
}

}  // namespace
}  // namespace qarn::testing
