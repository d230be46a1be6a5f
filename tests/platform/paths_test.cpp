/*
 * Checks which folders the application uses: the one named by QARN_HOME or, failing that, one
 * below HOME, and the private folders that only this user may enter. The environment is set
 * through ScopedEnv objects before each call that depends on it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/paths.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

using qarn::testing::ScopedEnv;

TEST(ApplicationFolder, ComesFromQarnHomeAndEndsInASlash)
{
    // A fixed HOME keeps the expected fallback independent of the account that runs the tests.
    ScopedEnv home("HOME", "/home/user");
    struct Case {
        const char* qarnHome;
        const char* expected;
    } cases[] = {
        {"/data/qarn/", "/data/qarn/"},
        {"/data/qarn", "/data/qarn/"},
        {"", "/home/user/.local/share/qarn/"},
        {nullptr, "/home/user/.local/share/qarn/"},
    };
    for (const Case& c : cases) {
        ScopedEnv qarnHome("QARN_HOME", c.qarnHome);
        EXPECT_EQ(applicationFolder(), c.expected) << (c.qarnHome ? c.qarnHome : "(unset)");
    }
}

TEST(PrivateFolder, IsMadeForThisUserAloneAndRefusedWhenOpenOrALink)
{
    qarn::testing::TempFolder temp;
    const std::string made = (temp / "made").string();
    EXPECT_TRUE(privateFolder(made));
    struct stat info {};
    ASSERT_EQ(::stat(made.c_str(), &info), 0);
    // st_mode also holds the file type, so the mask leaves just the permission bits.
    EXPECT_EQ(info.st_mode & 0777, 0700U);

    const std::string open = (temp / "open").string();
    std::filesystem::create_directory(open);
    ::chmod(open.c_str(), 0750);
    EXPECT_FALSE(privateFolder(open)) << "a folder others may enter is refused, not changed";
    // The link leads to a folder that was accepted above, so the refusal can come only from its
    // being a link.
    std::filesystem::create_directory_symlink(made, temp / "link");
    EXPECT_FALSE(privateFolder((temp / "link").string()));
    EXPECT_FALSE(privateFolder(""));

    ScopedEnv runtime("XDG_RUNTIME_DIR", temp.path().c_str());
    EXPECT_EQ(privateRuntimeFolder("qarn-feed"), (temp / "qarn-feed").string() + "/");
}

}  // namespace
}  // namespace qarn::platform
