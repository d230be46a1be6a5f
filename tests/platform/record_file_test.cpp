#include <gtest/gtest.h>

#include <sys/file.h>

#include <fcntl.h>
#include <unistd.h>

#include "platform/encoding.h"
#include "platform/record_file.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

using namespace std::string_literals;
using qarn::testing::readBytes;
using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

TEST(RecordFields, WriteLittleEndianAndReadBack)
{
    FieldWriter writer;
    writer.uint8(200);
    writer.int16(-1);
    writer.int32(0x01020304);
    writer.int64(-2);
    writer.float32(1.5f);
    writer.float64(45000.25);
    writer.text("株A", 5);
    writer.zeros(2);
    const std::string expected = "\xC8"s + "\xFF\xFF" + "\x04\x03\x02\x01" +
                                 "\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF" + "\x00\x00\xC0\x3F"s +
                                 "\x00\x00\x00\x00\x08\xF9\xE5\x40"s + "\x8A\x94" "A  " + "\x00\x00"s;
    ASSERT_EQ(writer.bytes(), expected);

    FieldReader reader(writer.bytes());
    EXPECT_EQ(reader.uint8(), 200);
    EXPECT_EQ(reader.int16(), -1);
    EXPECT_EQ(reader.int32(), 0x01020304);
    EXPECT_EQ(reader.int64(), -2);
    EXPECT_EQ(reader.float32(), 1.5f);
    EXPECT_EQ(reader.float64(), 45000.25);
    EXPECT_EQ(reader.text(5), "株A  ");  // the padding is part of the field
    reader.skip(2);
    EXPECT_EQ(reader.position(), expected.size());
}

TEST(RecordFields, FieldsPastTheEndReadAsZero)
{
    const std::string shortRecord = "\x05\x00\x07"s;
    FieldReader reader(shortRecord);
    EXPECT_EQ(reader.int16(), 5);
    EXPECT_EQ(reader.int32(), 7);  // one byte present, three missing
    EXPECT_EQ(reader.float64(), 0.0);
    EXPECT_EQ(reader.text(2), "\0\0"s);
}

TEST(RecordFields, FixedWidthTextNeverSplitsACharacter)
{
    struct Case {
        const char* name;
        const char* text;
        std::size_t width;
        std::string expected;
    } cases[] = {
        {"padded", "AB", 4, "AB  "},
        {"exact", "ABCD", 4, "ABCD"},
        {"cut", "ABCDE", 4, "ABCD"},
        {"double-byte cut in half", "株式", 3, "\x8A\x94 "},
        {"double-byte fits", "株式", 4, "\x8A\x94\x8E\xAE"},
        {"half-width kana are one byte", "ｶﾌﾞ", 3, "\xB6\xCC\xDE"},
        {"empty", "", 2, "  "},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldWriter::fixedWidthCp932(c.text, c.width), c.expected) << c.name;
    }
}

TEST(RecordFile, OpeningCreatesAndWritingExtends)
{
    TempFolder folder;
    const auto path = folder / "qarn.del";
    RecordFile file(path, 4);
    ASSERT_TRUE(file.isOpen()) << file.error();
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(file.recordCount(), 0);
    EXPECT_EQ(file.read(1), "\0\0\0\0"s);

    ASSERT_TRUE(file.write(3, "ab"));  // padded with zeros; records 1 and 2 become zeros
    EXPECT_EQ(file.recordCount(), 3);
    EXPECT_EQ(readBytes(path), "\0\0\0\0\0\0\0\0ab\0\0"s);
    ASSERT_TRUE(file.write(1, "wxyz"));
    EXPECT_EQ(file.read(1), "wxyz");
    EXPECT_EQ(file.read(3), "ab\0\0"s);
    EXPECT_EQ(file.read(9), "\0\0\0\0"s);
    EXPECT_THROW(file.read(0), std::out_of_range);
    EXPECT_THROW(file.write(1, "12345"), std::invalid_argument);
}

TEST(RecordFile, CountIgnoresAPartialRecordThatStillReads)
{
    TempFolder folder;
    const auto path = folder / "partial";
    writeBytes(path, "1234567890");
    RecordFile file(path, 4, RecordFile::Mode::ReadOnly);
    ASSERT_TRUE(file.isOpen());
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_EQ(file.read(3), "90\0\0"s);
}

TEST(RecordFile, ReadOnlyOpenOfAMissingFileFails)
{
    TempFolder folder;
    RecordFile file(folder / "missing", 4, RecordFile::Mode::ReadOnly);
    EXPECT_FALSE(file.isOpen());
    EXPECT_NE(file.error().find("missing"), std::string::npos);
    EXPECT_EQ(file.recordCount(), 0);
    EXPECT_EQ(file.read(1), "\0\0\0\0"s);
    EXPECT_FALSE(file.write(1, "x"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing"));
}

TEST(RecordFile, ExclusiveLockKeepsOthersOut)
{
    TempFolder folder;
    RecordFile file(folder / "qarn.act", 2);
    ASSERT_TRUE(file.lockExclusive());
    int other = ::open((folder / "qarn.act").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    EXPECT_NE(::flock(other, LOCK_EX | LOCK_NB), 0);
    file = RecordFile(folder / "other", 2);  // closing releases the lock
    EXPECT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
}

TEST(RecordFile, RewriteKeepsOrDropsTheLongerTail)
{
    TempFolder folder;
    const auto path = folder / "qarn.fin";
    writeBytes(path, "AAAABBBBCCCC");
    ASSERT_TRUE(rewriteRecordFile(path, "xxxx", true));
    EXPECT_EQ(readBytes(path), "xxxxBBBBCCCC");
    ASSERT_TRUE(rewriteRecordFile(path, "yyyy", false));
    EXPECT_EQ(readBytes(path), "yyyy");
    ASSERT_TRUE(rewriteRecordFile(folder / "new", "zz", true));
    EXPECT_EQ(readBytes(folder / "new"), "zz");
}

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

}  // namespace
}  // namespace qarn::platform
