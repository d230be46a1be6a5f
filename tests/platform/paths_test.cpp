#include <gtest/gtest.h>

#include "platform/paths.h"
#include "support/scoped_env.h"

namespace qarn::platform {
namespace {

using qarn::testing::ScopedEnv;

TEST(ApplicationFolder, ComesFromQarnHomeAndEndsInASlash)
{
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

}  // namespace
}  // namespace qarn::platform
