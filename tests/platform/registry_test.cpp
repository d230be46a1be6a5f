/*
 * Checks a store of text values, each found by application, section and key and kept as a
 * tab-separated line in one file. Many results are read back through the store, and where
 * spelling, line order or escaping matters the file's bytes are compared too. The end covers how
 * the default folder follows from the environment, and how setRegistryFolder redirects the shared
 * registry() and releases it again.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/registry.h"
#include "support/scoped_env.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

using qarn::testing::readBytes;
using qarn::testing::ScopedEnv;
using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

TEST(RegistryStore, AbsentDiffersFromEmpty)
{
    TempFolder folder;
    RegistryStore store(folder / "qarn");
    EXPECT_EQ(store.value("QARN", "Common", "LogoPicture"), std::nullopt);
    EXPECT_EQ(store.value("QARN", "Common", "LogoPicture", "logo.bmp"), "logo.bmp");

    // The folder qarn does not exist yet; the first write has to create it.
    ASSERT_TRUE(store.setValue("QARN", "Common", "LogoPicture", ""));
    EXPECT_EQ(store.value("QARN", "Common", "LogoPicture"), "");
    // An empty value counts as present, so the fallback is not used.
    EXPECT_EQ(store.value("QARN", "Common", "LogoPicture", "logo.bmp"), "");
}

TEST(RegistryStore, NamesMatchWithoutLetterCaseAndKeepTheirSpelling)
{
    TempFolder folder;
    RegistryStore store(folder.path());
    ASSERT_TRUE(store.setValue("QARN", "Common", "Qarninidirnocheck", "True"));
    // This matches the entry above, so it changes the value in place under the first spelling:
    // four writes leave three lines.
    ASSERT_TRUE(store.setValue("qarn", "COMMON", "qarninidirnocheck", "False"));
    ASSERT_TRUE(store.setValue("QARN", "山田", "qarninidirnocheck", "True"));
    ASSERT_TRUE(store.setValue("Other", "Common", "qarninidirnocheck", "1"));

    EXPECT_EQ(store.value("QARN", "common", "QARNINIDIRNOCHECK"), "False");
    EXPECT_EQ(store.value("QARN", "山田", "qarninidirnocheck"), "True");
    EXPECT_EQ(store.value("Other", "Common", "qarninidirnocheck"), "1");
    EXPECT_EQ(readBytes(store.file()),
              "# application\tsection\tkey\tvalue\n"
              "QARN\tCommon\tQarninidirnocheck\tFalse\n"
              "QARN\t山田\tqarninidirnocheck\tTrue\n"
              "Other\tCommon\tqarninidirnocheck\t1\n");
}

TEST(RegistryStore, AnyTextRoundTripsAndForeignLinesStay)
{
    TempFolder folder;
    RegistryStore store(folder.path());
    writeBytes(store.file(), "# kept\nnot a value line\nQARN\tCommon\tA\t1\n");
    // Stored as they are, these characters would break the line format, so the file holds each as
    // a backslash and a second character, in keys as well as values.
    const std::string awkward = "a\tb\nc\\d\r";
    ASSERT_TRUE(store.setValues(std::vector<RegistryValue>{
        {"QARN", "Common", "A", "2"},
        {"QARN", "Common", "key\twith tab", awkward},
    }));
    EXPECT_EQ(store.value("QARN", "Common", "key\twith tab"), awkward);
    EXPECT_EQ(readBytes(store.file()),
              "# kept\nnot a value line\nQARN\tCommon\tA\t2\n"
              "QARN\tCommon\tkey\\twith tab\ta\\tb\\nc\\\\d\\r\n");
}

TEST(RegistryStore, ConcurrentWritersKeepEachOthersValues)
{
    TempFolder folder;
    auto writeKeys = [&](const std::string& prefix) {
        RegistryStore store(folder.path());  // each writer with its own handle, as two copies would
        for (int i = 0; i < 20; ++i) {
            ASSERT_TRUE(store.setValue("QARN", "Common", prefix + std::to_string(i), "x"));
        }
    };
    std::thread first(writeKeys, "a");
    std::thread second(writeKeys, "b");
    first.join();
    second.join();
    // A writer that put back an outdated copy of the file would have dropped some of the other's
    // keys, so all 40 are looked up from a new store.
    RegistryStore store(folder.path());
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(store.value("QARN", "Common", "a" + std::to_string(i)), "x");
        EXPECT_EQ(store.value("QARN", "Common", "b" + std::to_string(i)), "x");
    }
}

TEST(RegistryStore, FailedWriteIsReported)
{
    TempFolder folder;
    // A plain file in the folder's place makes the write fail whatever rights the user has.
    writeBytes(folder / "blocked", "a file where the folder should be");
    RegistryStore store(folder / "blocked" / "qarn");
    WriteResult result = store.setValue("QARN", "Common", "A", "1");
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.reason().empty());
}

TEST(RegistryStore, DefaultFolderFollowsXdgConfigHome)
{
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/tmp/config-home");
        EXPECT_EQ(defaultRegistryFolder(), std::filesystem::path("/tmp/config-home/qarn"));
    }
    {
        ScopedEnv home("HOME", "/home/user");
        // A relative path does not count here, so the folder falls back to .config under HOME.
        ScopedEnv config("XDG_CONFIG_HOME", "relative");
        EXPECT_EQ(defaultRegistryFolder(), std::filesystem::path("/home/user/.config/qarn"));
    }

    TempFolder folder;
    setRegistryFolder(folder.path());
    EXPECT_EQ(registry().folder(), folder.path());
    // An empty path ends the redirection, so later tests are not left with a folder that is about
    // to be deleted.
    setRegistryFolder({});
    EXPECT_EQ(registry().folder(), defaultRegistryFolder());
}

}  // namespace
}  // namespace qarn::platform
