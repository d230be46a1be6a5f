/*
 * Exercises copying, atomic writing, whole-file reading and identity lookup on real files in a
 * temporary folder. Writes are checked by reading the disk back through helpers apart from the
 * calls under test. Refused operations are checked twice over: by the returned result and by what
 * is left in the folder.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/files.h"
#include "platform/record_file.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

using qarn::testing::readBytes;
using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

TEST(FileCopy, KeepsBytesAndModificationTime)
{
    using namespace std::string_literals;
    TempFolder folder;
    const auto source = folder / "qarn.sys";
    // The s suffix keeps the zero byte: as a plain C string the contents would end after the first
    // byte.
    writeBytes(source, "\x01\x00stock"s);
    // Two days back, so a copy stamped with the time of copying cannot pass for one that kept the
    // source's time.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(50);
    std::filesystem::last_write_time(source, past);
    // The target is longer than the source, so a copy that overwrote without truncating would
    // leave a tail.
    writeBytes(folder / "copy", "old and longer contents");

    ASSERT_TRUE(copyFileKeepingTime(source, folder / "copy"));
    EXPECT_EQ(readBytes(folder / "copy"), readBytes(source));
    EXPECT_EQ(std::filesystem::last_write_time(folder / "copy"), past);

    WriteResult missing = copyFileKeepingTime(folder / "none", folder / "copy2");
    EXPECT_FALSE(missing);
    EXPECT_FALSE(std::filesystem::exists(folder / "copy2"));
}

TEST(AtomicWrite, KeepsTheModeAndRefusesAFileMarkedReadOnly)
{
    namespace fs = std::filesystem;
    TempFolder folder;
    const auto file = folder / "qarn.fee";
    writeBytes(file, "old");
    // Group read without others' read: a replacement file created with a default mode would likely
    // differ, so the old mode has to be carried over.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    ASSERT_TRUE(writeFileAtomically(file, "new"));
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);

    const fs::perms readonly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(file, readonly);
    const WriteResult refused = writeFileAtomically(file, "newer");
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.reason(),
              "読み取り専用のファイルは書き換えません。（" + file.string() + "）書き換えるときは、読み取り専用を外してください。");
    // Source and target are the same path here; the call has to report failure and leave bytes and
    // mode alone.
    EXPECT_FALSE(copyFileKeepingTime(folder / "qarn.fee", file));
    EXPECT_EQ(readBytes(file), "new");
    EXPECT_EQ(fs::status(file).permissions(), readonly);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);  // no leftovers

    // The empty piece in the middle must not end the write: nullopt does, on the fourth call. The
    // views handed out point into parts, which outlives the call.
    const std::string parts[] = {"ab", "", "cd"};
    int next = 0;
    ASSERT_TRUE(writeFileAtomically(folder / "parts", [&]() -> std::optional<std::string_view> {
        return next < 3 ? std::optional<std::string_view>(parts[next++]) : std::nullopt;
    }));
    EXPECT_EQ(readBytes(folder / "parts"), "abcd");
}

TEST(ReadFileBytesOrEmpty, TellsAMissingFileFromAnUnreadableOne)
{
    TempFolder folder;
    // A missing file gives an engaged optional holding no bytes, while nullopt is kept for a path
    // that is there but cannot be read.
    EXPECT_EQ(readFileBytesOrEmpty(folder / "missing"), "");
    writeBytes(folder / "file", "abc");
    EXPECT_EQ(readFileBytesOrEmpty(folder / "file"), "abc");
    EXPECT_EQ(readFileBytesOrEmpty(folder.path()), std::nullopt);  // a folder cannot be read
}

TEST(LookAtPath, NamesTheFileAtThePathAsTheOpenFilesStampDoes)
{
    TempFolder folder;
    const std::string path = (folder / "qarn.rtw").string();
    writeBytes(path, "0123456789");
    const RecordFile open(path, 1, FileAccess::read);
    const RecordFile::Stamp stamp = open.stamp();
    const std::optional<FileIdentity> look = lookAtPath(path);
    ASSERT_TRUE(look);
    EXPECT_EQ(look->device, stamp.device);
    EXPECT_EQ(look->inode, stamp.inode);
    EXPECT_EQ(look->length, 10);
    EXPECT_EQ(open.identity(), look) << "the open file's own look";

    replaceFile(path, "a longer file");  // written aside and renamed: another file
    const std::optional<FileIdentity> replaced = lookAtPath(path);
    ASSERT_TRUE(replaced);
    // The new file is created while the old one still exists, so the two cannot share an inode
    // number.
    EXPECT_NE(replaced->inode, stamp.inode);
    EXPECT_EQ(replaced->length, 13);

    std::filesystem::remove(path);
    EXPECT_FALSE(lookAtPath(path));
}

}  // namespace
}  // namespace qarn::platform
