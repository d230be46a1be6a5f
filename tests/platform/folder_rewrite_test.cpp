// A folder rewritten as a whole: the run's files replace and add to the old ones, the rest
// carried over; a rewrite that fails, is dropped or is killed at any step of its commit
// leaves the folder as before or as after, and the next rewrite clears what it left.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>
#include <string>
#include <vector>

#include "platform/folder_rewrite.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

namespace fs = std::filesystem;
using qarn::testing::readBytes;
using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

using Files = std::map<std::string, std::string>;

/// Every file below the folder (sub-folders included) and its bytes.
Files filesunder(const fs::path& folder)
{
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[fs::relative(entry.path(), folder).string()] = readBytes(entry.path());
        }
    }
    return files;
}

class FolderRewriteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fs::create_directories(results / "kept");
        writeBytes(results / "report.ver", "old report");
        writeBytes(results / "untouched.csv", "old trades");
        writeBytes(results / "kept" / "inner.txt", "inner");
    }
    void TearDown() override
    {
        FolderRewrite::beforestep = nullptr;
        replacestepfault = nullptr;
    }

    /// The run of every test, written as the runs write: one file replaced, written twice
    /// as a sweep rewrites its summary (the second write the shorter), one added.
    static void write(const FolderRewrite& rewrite)
    {
        for (const auto& [name, bytes] : {std::pair{"report.ver", "a longer first draft"}, std::pair{"report.ver", "new report"},
                                          std::pair{"added.csv", "added"}}) {
            ASSERT_TRUE(writeFileAtomically(rewrite.staging() / name, bytes, Lasting::staged));
        }
    }

    const Files before() const
    {
        return {{"report.ver", "old report"}, {"untouched.csv", "old trades"}, {"kept/inner.txt", "inner"}};
    }
    const Files after() const
    {
        return {{"report.ver", "new report"},
                {"untouched.csv", "old trades"},
                {"kept/inner.txt", "inner"},
                {"added.csv", "added"}};
    }
    /// Nothing beside the folder but the folder itself, once the old folders are removed.
    bool onlythefolder() const
    {
        FolderRewrite::oldfolderswait();
        return std::distance(fs::directory_iterator(app.path()), fs::directory_iterator()) == 1;
    }

    TempFolder app;
    fs::path results = app / "simulation";
};

TEST_F(FolderRewriteTest, ACommitReplacesAndAddsTheRunsFilesAndCarriesTheRestOver)
{
    {
        FolderRewrite rewrite(results.string() + "/");
        ASSERT_TRUE(rewrite.begun());
        EXPECT_EQ(rewrite.staging().filename(), "simulation");
        EXPECT_TRUE(fs::is_empty(rewrite.staging()));
        write(rewrite);
        ASSERT_TRUE(rewrite.commit());
    }
    EXPECT_EQ(filesunder(results), after());
    EXPECT_TRUE(onlythefolder());
}

TEST_F(FolderRewriteTest, AFolderReachedThroughALinkIsRewrittenWhereItLies)
{
    TempFolder elsewhere;
    fs::rename(results, elsewhere / "simulation");
    fs::create_directory_symlink(elsewhere / "simulation", results);
    {
        FolderRewrite rewrite(results);
        ASSERT_TRUE(rewrite.begun());
        write(rewrite);
        ASSERT_TRUE(rewrite.commit());
    }
    EXPECT_TRUE(fs::is_symlink(results));
    EXPECT_EQ(filesunder(elsewhere / "simulation"), after());
    EXPECT_TRUE(onlythefolder());
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path()), fs::directory_iterator()), 1);
}

TEST_F(FolderRewriteTest, ARewriteWithoutACommitLeavesTheFolderAsItWas)
{
    {
        FolderRewrite rewrite(results);
        ASSERT_TRUE(rewrite.begun());
        write(rewrite);
    }
    EXPECT_EQ(filesunder(results), before());
    EXPECT_TRUE(onlythefolder());
}

// A disk failing at a run's write leaves no file of it in the staging folder; failing at
// the commit's flush fails the commit. The folder stays as it was, nothing beside it.
TEST_F(FolderRewriteTest, AFailingWriteOrFlushLeavesTheFolderAsItWas)
{
    for (const ReplaceStep failing : {ReplaceStep::create, ReplaceStep::fill, ReplaceStep::flush}) {
        SCOPED_TRACE(static_cast<int>(failing));
        {
            FolderRewrite rewrite(results);
            ASSERT_TRUE(rewrite.begun());
            replacestepfault = [failing](ReplaceStep step) { return step == failing; };
            const bool written =
                writeFileAtomically(rewrite.staging() / "report.ver", "new report", Lasting::staged).ok();
            EXPECT_EQ(written, failing == ReplaceStep::flush);
            EXPECT_EQ(fs::is_empty(rewrite.staging()), !written);
            if (written) {
                EXPECT_FALSE(rewrite.commit());
            }
            replacestepfault = nullptr;
        }
        EXPECT_EQ(filesunder(results), before());
        EXPECT_TRUE(onlythefolder());
    }
}

TEST_F(FolderRewriteTest, AMissingFolderIsNotBegun)
{
    FolderRewrite rewrite(app / "none");
    EXPECT_FALSE(rewrite.begun());
    EXPECT_FALSE(rewrite.commit());
    EXPECT_FALSE(fs::exists(app / ".none.rewrite"));
}

// The commit killed before each of its steps and once it has returned; the next rewrite
// starts from the folder as before or as after, and clears what the killed one left.
TEST_F(FolderRewriteTest, AKillAtEveryStepLeavesTheFolderAsBeforeOrAsAfter)
{
    const FolderRewrite::Step steps[] = {FolderRewrite::Step::carryover, FolderRewrite::Step::sync,
                                         FolderRewrite::Step::swap, FolderRewrite::Step::cleanup};
    for (int stop = 0; stop <= 4; ++stop) {
        SCOPED_TRACE(stop);
        const pid_t child = ::fork();
        if (child == 0) {
            FolderRewrite::beforestep = [&](FolderRewrite::Step s) {
                if (stop < 4 && s == steps[stop]) {
                    ::kill(::getpid(), SIGKILL);
                }
            };
            FolderRewrite rewrite(results);
            write(rewrite);
            const bool committed = rewrite.commit().ok();
            ::_exit(committed ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_EQ(stop < 4, WIFSIGNALED(status));
        const Files found = filesunder(results);
        // Up to the swap nothing has changed; from the swap on the new folder stands.
        EXPECT_EQ(found, stop <= 2 ? before() : after());
        { FolderRewrite next(results); }
        EXPECT_EQ(filesunder(results), found);
        EXPECT_TRUE(onlythefolder());
        // Back to the folder before, for the next stop.
        fs::remove(results / "added.csv");
        writeBytes(results / "report.ver", "old report");
    }
}

TEST_F(FolderRewriteTest, AFolderParkedByASwapInTwoRenamesIsPutBack)
{
    // A file system without an exchange of names moves the old folder aside first; a stop
    // before the second rename leaves it there and the folder missing.
    fs::create_directories(app / ".simulation.rewrite");
    fs::rename(results, app / ".simulation.rewrite" / "simulation.old");
    fs::create_directories(app / ".simulation.rewrite" / "simulation");
    writeBytes(app / ".simulation.rewrite" / "simulation" / "report.ver", "new report");
    FolderRewrite next(results);
    ASSERT_TRUE(next.begun());
    EXPECT_EQ(filesunder(results), before());
}

// A process killed while its old folder was being removed left part of it in the hidden
// folder; the next rewrite removes it and leaves the folder as it is.
TEST_F(FolderRewriteTest, AnOldFolderLeftHalfRemovedIsRemovedByTheNextRewrite)
{
    const fs::path left = app / ".simulation.removed" / "1-1" / "simulation";
    fs::create_directories(left / "kept");
    writeBytes(left / "report.ver", "older report");
    {
        FolderRewrite next(results);
        ASSERT_TRUE(next.begun());
    }
    EXPECT_TRUE(onlythefolder());
    EXPECT_EQ(filesunder(results), before());
}

// Children forked while the old folder is being removed behind the caller run on: none
// inherits a lock the remover held at the fork.
TEST_F(FolderRewriteTest, ChildrenForkedWhileAnOldFolderIsRemovedRunOn)
{
    for (int k = 0; k < 4000; ++k) {
        fs::create_directories(results / ("old" + std::to_string(k % 400)));
        writeBytes(results / ("old" + std::to_string(k % 400)) / (std::to_string(k) + ".csv"), "old");
    }
    {
        FolderRewrite rewrite(results);
        ASSERT_TRUE(rewrite.begun());
        write(rewrite);
        ASSERT_TRUE(rewrite.commit());
    }
    for (int k = 0; k < 50; ++k) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Allocations of every size, a folder's listing among them.
            std::vector<std::string> texts;
            for (std::size_t size = 16; size < 100'000; size += size / 4) {
                texts.emplace_back(size, 'x');
            }
            ::_exit(std::distance(fs::directory_iterator(results), fs::directory_iterator()) > 0 ? 0 : 1);
        }
        int status = 0;
        int waited = 0;
        while (::waitpid(child, &status, WNOHANG) == 0 && waited < 2000) {
            ::usleep(10'000);
            ++waited;
        }
        if (waited == 2000) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "the child forked at " << k << " hung";
        }
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << k;
    }
    EXPECT_EQ(filesunder(results).at("report.ver"), "new report");
    EXPECT_TRUE(onlythefolder());
}

}  // namespace
}  // namespace qarn::platform
