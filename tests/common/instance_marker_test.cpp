/*
 * Checks the marker files by which one running copy claims the application folder and the user's
 * settings folder. A claim writes the held bytes into both markers and records the outcome in two
 * shared flags; at exit the markers of owned folders are deleted. The tests cover markers left
 * from before, threads and processes that start together, and a missing folder.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "common/instance_marker.h"
#include "platform/record_file.h"
#include "support/temp_folder.h"

namespace qarn::common {
namespace {

const std::string held = "\xFF\xFF";

class InstanceMarkers : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The flags are global and outlive a test, so they are cleared at both ends.
        resetinstanceflags();
        std::filesystem::create_directory(settings);
    }
    void TearDown() override { resetinstanceflags(); }

    std::filesystem::path appMarker() const { return app.path() / "qarn.act"; }
    std::filesystem::path userMarker() const { return settings / "qarnuser.act"; }

    testing::TempFolder app;
    // Declared after app because its initial value is built from app's path.
    std::filesystem::path settings = app / "user1";
};

TEST_F(InstanceMarkers, FirstCopyClaimsBothFoldersAndDeletesTheMarkersAtExit)
{
    instancemarkersclaim(app.path(), settings);
    EXPECT_TRUE(ownsappfolder);
    EXPECT_TRUE(ownsuserfolder);
    EXPECT_EQ(testing::readBytes(appMarker()), held);
    EXPECT_EQ(testing::readBytes(userMarker()), held);

    instanceflagclose(app.path());
    instancemarkerrelease(settings);
    EXPECT_FALSE(std::filesystem::exists(appMarker()));
    EXPECT_FALSE(std::filesystem::exists(userMarker()));
}

TEST_F(InstanceMarkers, HeldMarkerIsLeftAloneUntilRecoveryTakesItOver)
{
    testing::writeBytes(appMarker(), held);
    instancemarkersclaim(app.path(), settings);
    EXPECT_FALSE(ownsappfolder);
    EXPECT_TRUE(ownsuserfolder);
    instanceflagclose(app.path());  // not ours: stays
    EXPECT_EQ(testing::readBytes(appMarker()), held);

    ownsappfolder = true;  // the user chose to recover from an abnormal end
    instanceflagclose(app.path());
    EXPECT_FALSE(std::filesystem::exists(appMarker()));
    instanceflagclose(app.path());  // already gone: nothing happens
}

TEST_F(InstanceMarkers, EmptyOrZeroMarkerIsFree)
{
    struct Case { std::string bytes; bool free; };
    // A marker is free when it is empty or starts with two zero bytes. A single 0xFF is already
    // held.
    for (const Case& c : {Case{"", true}, {std::string("\0\0", 2), true}, {std::string("\0\0\0\0", 4), true},
                          {std::string("\x01\x00", 2), false}, {"\xFF", false}}) {
        testing::writeBytes(userMarker(), c.bytes);
        instancemarkersclaim(app.path(), settings);
        EXPECT_EQ(ownsuserfolder, c.free) << ::testing::PrintToString(c.bytes);
        // A claim overwrites the first two bytes and keeps the rest: four zeros become FF FF 00
        // 00. The min keeps substr from throwing on the empty marker.
        std::string expected = c.free ? held + c.bytes.substr(std::min<std::size_t>(2, c.bytes.size())) : c.bytes;
        EXPECT_EQ(testing::readBytes(userMarker()), expected);
    }
}

TEST_F(InstanceMarkers, SecondClaimFindsTheFolderHeld)
{
    EXPECT_TRUE(markerclaim(appMarker()));
    EXPECT_FALSE(markerclaim(appMarker()));
}

TEST_F(InstanceMarkers, CopiesStartingTogetherHaveOneOwner)
{
    for (int round = 0; round < 20; ++round) {
        std::filesystem::remove(appMarker());
        std::atomic<int> owners = 0;
        std::atomic<bool> go = false;
        std::vector<std::thread> copies;
        for (int copy = 0; copy < 8; ++copy) {
            copies.emplace_back([&] {
                // The threads spin here until all have been created, so that they reach the claim
                // as close together as possible.
                while (!go) {
                }
                owners += markerclaim(appMarker()) ? 1 : 0;
            });
        }
        go = true;
        for (auto& copy : copies) {
            copy.join();
        }
        // Asserted only after the joins: leaving the test with a thread still joinable would end
        // the program.
        ASSERT_EQ(owners, 1) << "round " << round;
    }
}

TEST_F(InstanceMarkers, CopiesStartingTogetherNeverWinOneMarkerEach)
{
    for (int round = 0; round < 20; ++round) {
        std::filesystem::remove(appMarker());
        std::filesystem::remove(userMarker());
        // Serves as a starting gate: a read on the pipe blocks until every write end is closed,
        // then returns at once with nothing.
        int go[2];
        ASSERT_EQ(::pipe(go), 0);
        std::vector<pid_t> copies;
        for (int copy = 0; copy < 2; ++copy) {
            pid_t child = ::fork();
            if (child == 0) {
                // The child has to close its own write end first, or the pipe would stay open and
                // its read would never return.
                char signal = 0;
                ::close(go[1]);
                (void)::read(go[0], &signal, 1);  // both start at the same moment
                // After the fork the flags are the child's own copies, so they travel back as the
                // exit status: 1 for the application folder, 2 for the user's. _exit skips the
                // cleanup inherited from the parent, which would delete the shared temporary
                // folder.
                instancemarkersclaim(app.path(), settings);
                ::_exit((ownsappfolder ? 1 : 0) + (ownsuserfolder ? 2 : 0));
            }
            copies.push_back(child);
        }
        ::close(go[0]);
        ::close(go[1]);  // releases both copies
        std::vector<int> owned;
        for (pid_t child : copies) {
            int status = 0;
            ::waitpid(child, &status, 0);
            // The exit status has a meaning only if the child ended normally.
            ASSERT_TRUE(WIFEXITED(status));
            owned.push_back(WEXITSTATUS(status));
        }
        // Either copy may win, so the order is removed. One winner gives 0 and 3; a marker each
        // would give 1 and 2.
        std::sort(owned.begin(), owned.end());
        ASSERT_EQ(owned, (std::vector<int>{0, 3})) << "round " << round;
    }
}

TEST_F(InstanceMarkers, MissingFolderIsAnError)
{
    EXPECT_THROW(instancemarkersclaim(app.path(), app / "nowhere"), platform::FileError);
    EXPECT_FALSE(ownsappfolder);
    EXPECT_FALSE(ownsuserfolder);
    // The application marker may exist after the failure but must not be held. The && keeps
    // readBytes away from a file that is not there.
    EXPECT_FALSE(std::filesystem::exists(appMarker()) && testing::readBytes(appMarker()) == held);
}

}  // namespace
}  // namespace qarn::common
