#include <gtest/gtest.h>

#include <chrono>

#include "platform/files.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

using namespace std::string_literals;
using qarn::testing::readBytes;
using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

TEST(FileCopy, KeepsBytesAndModificationTime)
{
    TempFolder folder;
    const auto source = folder / "qarn.sys";
    writeBytes(source, "\x01\x00stock"s);
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(50);
    std::filesystem::last_write_time(source, past);
    writeBytes(folder / "copy", "old and longer contents");

    ASSERT_TRUE(copyFileKeepingTime(source, folder / "copy"));
    EXPECT_EQ(readBytes(folder / "copy"), readBytes(source));
    EXPECT_EQ(std::filesystem::last_write_time(folder / "copy"), past);

    WriteResult missing = copyFileKeepingTime(folder / "none", folder / "copy2");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(std::filesystem::exists(folder / "copy2"));
}

TEST(ReadFileBytesOrEmpty, TellsAMissingFileFromAnUnreadableOne)
{
    TempFolder folder;
    EXPECT_EQ(readFileBytesOrEmpty(folder / "missing"), "");
    writeBytes(folder / "file", "abc");
    EXPECT_EQ(readFileBytesOrEmpty(folder / "file"), "abc");
    EXPECT_EQ(readFileBytesOrEmpty(folder.path()), std::nullopt);  // a folder cannot be read
}

}  // namespace
}  // namespace qarn::platform
