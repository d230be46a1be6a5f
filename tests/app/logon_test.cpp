/*
 * Checks the logon rules: which folder becomes the settings folder, when a new user is offered a
 * folder, and when failures end the logon. ok judges one try and may answer askcreate, and
 * createanswer then finishes that try with the user's yes or no. The outcome shows in globals as
 * well as in the return value, among them the failure count, the user name and the settings
 * folder. These are reset around each test, and the application folder is a temporary one.
 */
#include <filesystem>

#include "app/logon.h"
#include "app_fixture.h"

namespace qarn::testing {
namespace {

namespace fs = std::filesystem;

class LogonTest : public ::testing::Test {
protected:
    LogonTest()
    {
        resetstartupglobals();
        settings::appfolder = folder.path().string() + "/";
    }
    ~LogonTest() override { resetstartupglobals(); }

    std::string userfolder(const std::string& name) const { return app::userfolder(settings::appfolder, name); }

    TempFolder folder;
    app::LogonCheck check;
};

TEST_F(LogonTest, EitherBoxEmptyChoosesTheApplicationFolder)
{
    // A failed try comes first so that a name has been typed and a failure counted. The next logon
    // with empty boxes must then clear the name.
    EXPECT_EQ(check.ok("hanako", "pw", false), app::LogonOutcome::retry);
    EXPECT_EQ(check.ok("", "", false), app::LogonOutcome::passed);
    EXPECT_EQ(app::logonusername, "") << "no user is logged on, whatever the failed try typed";
    // Set back to zero so that the check below shows that this logon itself counted no failure.
    app::logonfailures = 0;
    EXPECT_EQ(check.ok("taro", "", false), app::LogonOutcome::passed);
    EXPECT_EQ(settings::settingsfolder, settings::appfolder);
    EXPECT_TRUE(app::logonpassed);
    EXPECT_EQ(app::logonfailures, 0);
}

TEST_F(LogonTest, ANewUserWithBothLabelsMarkedGetsAFolderWithAVerifierNotThePassword)
{
    // ok only asks here. The folder and its verifier are made by createanswer after a yes, which
    // needs the name and password again.
    ASSERT_EQ(check.ok("taro", "secret", true), app::LogonOutcome::askcreate);
    ASSERT_EQ(check.createanswer(true, "taro", "secret"), app::LogonOutcome::passed);

    EXPECT_EQ(settings::settingsfolder, settings::appfolder + "userid/taro/");
    const std::string verifier = readBytes(fs::path(userfolder("taro")) / app::passwordverifiername);
    EXPECT_EQ(verifier.find("secret"), std::string::npos);
    // rfind with position 0 can match only at the start, so this is a test of the prefix.
    EXPECT_EQ(verifier.rfind("$argon2id$", 0), 0U);  // a salted, slow hash
    EXPECT_EQ(fs::status(fs::path(userfolder("taro")) / app::passwordverifiername).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);  // readable by its owner alone

    // Cleared so that the folder checked next must have been set by this second logon and not left
    // over from the creation.
    settings::settingsfolder.clear();
    EXPECT_EQ(check.ok("taro", "secret", false), app::LogonOutcome::passed);
    EXPECT_EQ(settings::settingsfolder, userfolder("taro"));
    // The labels are marked, but the folder exists, so a wrong password is a plain failure and not
    // an offer to create. It also puts the settings folder back to the application folder.
    EXPECT_EQ(check.ok("taro", "wrong", true), app::LogonOutcome::retry);  // never made again
    EXPECT_EQ(settings::settingsfolder, settings::appfolder);
}

TEST_F(LogonTest, ANewUserWithoutTheLabelMarksFailsAndCounts)
{
    EXPECT_EQ(check.ok("hanako", "pw", false), app::LogonOutcome::retry);
    EXPECT_EQ(app::logonfailures, 1);
    EXPECT_FALSE(app::logonpassed);
    EXPECT_FALSE(fs::exists(userfolder("hanako")));
}

TEST_F(LogonTest, AnsweringNoToTheNewFolderRefuses)
{
    ASSERT_EQ(check.ok("hanako", "pw", true), app::LogonOutcome::askcreate);
    EXPECT_EQ(check.createanswer(false, "hanako", "pw"), app::LogonOutcome::retry);
    EXPECT_FALSE(fs::exists(userfolder("hanako")));
}

TEST_F(LogonTest, AUserFolderWithoutAVerifierIsRefused)
{
    // A folder without a verifier counts as an existing user, so even with the labels marked the
    // result is retry and not askcreate.
    fs::create_directories(userfolder("jiro"));
    EXPECT_EQ(check.ok("jiro", "anything", true), app::LogonOutcome::retry);
    EXPECT_EQ(app::logonfailures, 1);
}

TEST_F(LogonTest, NamesThatAreNotOneFolderAreRefusedAndCount)
{
    for (const char* name : {"..", ".", "a/b", "a\\b"}) {
        // Reset for each name so that every refusal is seen to add exactly one, and so that the
        // fourth name does not reach the limit and return toomany.
        app::logonfailures = 0;
        EXPECT_EQ(check.ok(name, "pw", true), app::LogonOutcome::retry) << name;
        EXPECT_EQ(app::logonfailures, 1) << name;
    }
    EXPECT_FALSE(fs::exists(folder / "userid"));
}

TEST_F(LogonTest, TheFourthFailureEndsTheLogon)
{
    // Failures one to three still allow another try. The count is a global and the fourth failure
    // returns toomany.
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_EQ(check.ok("nobody", "pw", false), app::LogonOutcome::retry);
    }
    EXPECT_EQ(check.ok("nobody", "pw", false), app::LogonOutcome::toomany);
    EXPECT_EQ(app::logonusername, "nobody");
}

}  // namespace
}  // namespace qarn::testing
