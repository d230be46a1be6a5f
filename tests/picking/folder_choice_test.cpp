/*
 * Checks how a typed folder becomes a confirmed path, first in the functions alone and then
 * through the folder window. A confirmed path ends in exactly one separator, except that an empty
 * text stays empty. For a folder that does not exist, folderconfirm asks through the notifier,
 * whose answers each test queues before the call. The window hands its result over in the globals
 * chosenfolder and folderconfirmed, and the flag tells an empty confirmed text from a cancelled
 * window.
 */
#include "picking/folder_choice.h"

#include <gtest/gtest.h>

#include <QLineEdit>

#include <filesystem>

#include "picking/folder_form.h"
#include "picking/picking_state.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"
#include "support/test_application.h"

namespace qarn::picking {
namespace {

namespace fs = std::filesystem;
using platform::Answer;

class FolderChoiceTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return (folder / name).string(); }

    testing::TempFolder folder;
    platform::ScriptedNotifier notifier;
    platform::NotifierScope scope{notifier};
};

TEST_F(FolderChoiceTest, AnExistingFolderComesBackWithOneSeparator)
{
    fs::create_directory(folder / "data");
    EXPECT_EQ(folderconfirm(path("data")), path("data") + "/");
    // A separator that was already typed is not doubled.
    EXPECT_EQ(folderconfirm(path("data") + "/"), path("data") + "/");
    EXPECT_TRUE(notifier.shown().empty());
}

TEST_F(FolderChoiceTest, AMissingFolderIsCreatedOnYesAndNamedOnNo)
{
    // Queued before the call, because folderconfirm asks and reads the answer within it.
    notifier.queueAnswer(Answer::Yes);
    EXPECT_EQ(folderconfirm(path("new")), path("new") + "/");
    EXPECT_TRUE(fs::is_directory(folder / "new"));
    ASSERT_EQ(notifier.shown().size(), 1U);
    EXPECT_EQ(notifier.shown()[0].text, "フォルダを作成しますか？");
    EXPECT_EQ(notifier.shown()[0].title, "株ぽるてむ");
    EXPECT_EQ(notifier.shown()[0].icon, platform::MessageIcon::Warning);

    notifier.queueAnswer(Answer::No);
    // No leaves the disk untouched, yet the path still comes back in its finished form.
    EXPECT_EQ(folderconfirm(path("other/")), path("other") + "/");
    EXPECT_FALSE(fs::exists(folder / "other"));
}

TEST_F(FolderChoiceTest, AFailedCreationAsksAgain)
{
    // The parent "missing" does not exist and is not created along with the child, so each Yes
    // fails and brings the question back. The No ends the loop, which makes three questions in
    // all.
    notifier.queueAnswer(Answer::Yes);
    notifier.queueAnswer(Answer::Yes);
    notifier.queueAnswer(Answer::No);
    EXPECT_EQ(folderconfirm(path("missing/child")), path("missing/child") + "/");
    EXPECT_EQ(notifier.shown().size(), 3U);
    EXPECT_FALSE(fs::exists(folder / "missing"));

    // A plain file of that name does not count as the folder, so the question comes up here as
    // well.
    testing::writeBytes(folder / "file", "x");
    notifier.queueAnswer(Answer::No);
    EXPECT_EQ(folderconfirm(path("file")), path("file") + "/");
}

TEST_F(FolderChoiceTest, TheRootAndAnEmptyTextComeBackAsTyped)
{
    EXPECT_EQ(folderconfirm(""), "");
    EXPECT_EQ(folderconfirm("/"), "/");
    EXPECT_TRUE(notifier.shown().empty());
}

TEST_F(FolderChoiceTest, RootsAreTheFileSystemRootAndTheHomeFolder)
{
    // Kept in a named string so that the pointer passed to ScopedEnv stays valid for the whole
    // test.
    std::string home = folder.path().string();
    testing::ScopedEnv env("HOME", home.c_str());
    EXPECT_EQ(folderroots(), (std::vector<std::string>{"/", folder.path().string() + "/"}));
    EXPECT_EQ(folderastext("/"), "/");
    EXPECT_EQ(folderastext("/usr"), "/usr/");
}

// Adds what the window needs to the notifier and temporary folder of the base: a Qt application,
// cleared picking globals and an application folder to start from.
class FolderWindowTest : public FolderChoiceTest {
protected:
    void SetUp() override
    {
        testing::testApplication();
        resetpickingstate();
        settings::appfolder = folder.path().string() + "/";
    }
    void TearDown() override
    {
        resetpickingstate();
        settings::appfolder.clear();
    }
};

TEST_F(FolderWindowTest, OkAtOnceGivesTheApplicationFolder)
{
    // A stale value from an earlier choice; opening the window must clear it before any button is
    // pressed.
    chosenfolder = "old";
    dirset_Form window;
    EXPECT_EQ(window.windowTitle().toStdString(), "株ぽるてむ（フォルダ作成）");
    EXPECT_TRUE(chosenfolder.empty());
    window.Command1_Click();
    EXPECT_EQ(chosenfolder, folder.path().string() + "/");
    EXPECT_TRUE(folderconfirmed);
}

TEST_F(FolderWindowTest, CancelGivesNothing)
{
    dirset_Form window;
    window.Text1()->clear();
    window.Command2_Click();
    EXPECT_TRUE(chosenfolder.empty());
    EXPECT_FALSE(folderconfirmed);

    // The same empty text confirmed with the OK button: chosenfolder is empty in both cases and
    // only folderconfirmed differs.
    dirset_Form again;
    again.Text1()->clear();
    again.Command1_Click();
    EXPECT_TRUE(chosenfolder.empty());
    EXPECT_TRUE(folderconfirmed);
}

TEST_F(FolderWindowTest, ChoosingAFolderShowsItWithASeparator)
{
    dirset_Form window;
    window.Dir1_Change(QString::fromStdString(folder.path().string()));
    EXPECT_EQ(window.Text1()->text().toStdString(), folder.path().string() + "/");
    // The root already ends in a separator and must not turn into "//".
    window.Dir1_Change("/");
    EXPECT_EQ(window.Text1()->text(), "/");
}

}  // namespace
}  // namespace qarn::picking
