/*
 * Checks the fixed-length record layer from single bytes up to whole files. Fields are first
 * placed and read by byte offset in a record held in memory, their text in cp932. Records,
 * numbered from 1, then go to and from files in a temporary folder, and many results are compared
 * with the file's raw bytes, so that an error shared by reader and writer still shows. Under the
 * exclusive lock a write returns what it overwrote, which putBack takes to restore both bytes and
 * length. A mapping is made from an open file and must show that file's later writes.
 */
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/mapped_file.h"
#include "platform/record_file.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

using qarn::testing::readBytes;
using qarn::testing::RecordBytes;
using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

// Copies by iterator, so zero bytes inside the text are kept.
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

TEST(RecordFields, WriteLittleEndianAtTheirOffsetsAndReadBack)
{
    // The fields are packed without alignment gaps: widths 1, 2, 4, 8, 4, 8 and 5 put them at 0,
    // 1, 3, 7, 15, 19 and 27, and two zero bytes from 32 bring the record to 34.
    const std::string expected = RecordBytes()
                                     .u8(200)
                                     .i16(-1)
                                     .i32(0x01020304)
                                     .i64(-2)
                                     .f32(1.5f)
                                     .f64(45000.25)
                                     .text("株A", 5)
                                     .zeros(2);
    Bytes record(expected.size(), 0);
    FieldWriter writer(record);
    writer.uint8(0, 200);
    writer.int16(1, -1);
    writer.int32(3, 0x01020304);
    writer.int64(7, -2);
    writer.single(15, 1.5f);
    writer.real(19, 45000.25);
    // In cp932 株 takes two bytes and A one, so a width of 5 leaves two bytes to pad.
    writer.text(27, 5, "株A");
    EXPECT_EQ(record, bytesOf(expected));

    FieldReader reader(record);
    EXPECT_EQ(reader.uint8(0), 200);
    EXPECT_EQ(reader.int16(1), -1);
    EXPECT_EQ(reader.int32(3), 0x01020304);
    EXPECT_EQ(reader.int64(7), -2);
    // 1.5 and 45000.25 are exact in binary, so an exact comparison holds for both.
    EXPECT_EQ(reader.single(15), 1.5f);
    EXPECT_EQ(reader.real(19), 45000.25);
    EXPECT_EQ(reader.text(27, 5), "株A  ");  // the padding is part of the field
    EXPECT_EQ(reader.text(32, 2), "  ");     // zero bytes read as blanks
}

TEST(RecordFields, FieldsOutsideTheRecordAreRefused)
{
    Bytes record(4, 0);
    FieldReader reader(record);
    FieldWriter writer(record);
    // A field may end right at the record's end: offset 0 plus 4 bytes fits, while offset 1 would
    // need a fifth byte.
    EXPECT_NO_THROW(reader.int32(0));
    EXPECT_THROW(reader.int32(1), std::out_of_range);
    EXPECT_THROW(reader.uint8(4), std::out_of_range);
    EXPECT_THROW(reader.text(2, 3), std::out_of_range);
    EXPECT_THROW(writer.int16(3, 1), std::out_of_range);
    EXPECT_THROW(writer.text(0, 5, "a"), std::out_of_range);
    // A refused write changes nothing, not even the leading bytes that would have fitted.
    EXPECT_EQ(record, Bytes(4, 0));
}

// The width counts cp932 bytes, not characters. 株式 is 8A 94 8E AE, so at width 3 the last byte
// could hold only half of 式 and becomes a blank.
TEST(RecordFields, TextNeverSplitsADoubleByteCharacter)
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
        EXPECT_EQ(cp932Field(c.text, c.width), c.expected) << c.name;
    }
    // A field whose last byte starts a double-byte character reads it as a blank.
    const Bytes cut = bytesOf("A\x8A");
    EXPECT_EQ(FieldReader(cut).text(0, 2), "A ");
}

TEST(RecordFields, BytesThatDoNotDecodeReadAsQuestionMarksAndAreKept)
{
    // One question mark can stand for one byte or two. After the lone lead byte 88 the next byte
    // is read on its own, but the unassigned pair 85 40 gives a single mark for both.
    struct Case {
        const char* name;
        // The cases give the length 4 because one holds a zero byte, which would end a C string.
        // The last literal is split before AB because a hex escape takes in all hex digits that
        // follow it.
        std::string bytes;
        const char* expected;
    } cases[] = {
        {"lead byte and a blank", std::string("A\x88 B", 4), "A? B"},
        {"lead byte and a zero", std::string("A\x88\0B", 4), "A? B"},
        {"unassigned pair", std::string("\x85\x40\x8A\x94", 4), "?株"},
        {"byte that is never a character", std::string("\xA0\x80" "AB", 4), "??AB"},
    };
    for (const Case& c : cases) {
        Bytes record = bytesOf(c.bytes);
        EXPECT_EQ(FieldReader(record).text(0, 4), c.expected) << c.name;
        // Writing back what was read keeps the bytes; another text replaces them.
        FieldWriter(record).text(0, 4, FieldReader(record).text(0, 4));
        EXPECT_EQ(record, bytesOf(c.bytes)) << c.name;
        // This differs from the text just read, so its question mark is stored as a real one and
        // the undecodable bytes go.
        FieldWriter(record).text(0, 4, "A?");
        EXPECT_EQ(record, bytesOf("A?  ")) << c.name;
    }
}

TEST(RecordFile, OpeningForWritingCreatesAndWritingExtends)
{
    using namespace std::string_literals;
    TempFolder folder;
    const auto path = folder / "qarn.del";
    RecordFile file(path, 4, FileAccess::write);
    EXPECT_TRUE(fileExists(path));
    EXPECT_EQ(file.recordCount(), 0);
    // Reading past the end gives zeros instead of an error, so only holds tells an absent record
    // from one full of zeros.
    EXPECT_EQ(file.read(1), Bytes(4, 0));
    EXPECT_FALSE(file.holds(1));

    file.write(3, bytesOf("abcd"));  // records 1 and 2 become zeros
    EXPECT_EQ(file.recordCount(), 3);
    // The s suffix keeps the zeros; a plain literal would compare as empty.
    EXPECT_EQ(readBytes(path), "\0\0\0\0\0\0\0\0abcd"s);
    file.write(1, bytesOf("wxyz"));
    EXPECT_EQ(file.read(1), bytesOf("wxyz"));
    EXPECT_TRUE(file.holds(3));
    EXPECT_EQ(file.read(9), Bytes(4, 0));
    // Numbering starts at 1, so 0 is an error, unlike a number beyond the end.
    EXPECT_THROW(file.read(0), std::out_of_range);
}

TEST(RecordFile, UnderItsLockTheFileFollowsItsOwnWritesAndPutsThemBack)
{
    TempFolder folder;
    const auto path = folder / "qarnt0001.dat";
    writeBytes(path, "abcd");
    RecordFile file(path, 4, FileAccess::write);
    file.lockExclusive();

    const RecordFile::Overwritten extended = file.write(3, bytesOf("wxyz"));
    EXPECT_EQ(file.length(), 12);
    EXPECT_TRUE(file.holds(3));
    // Putting back a write that extended the file also cuts it: from 12 bytes to the earlier 4, so
    // the zero-filled record 2 goes along with record 3.
    file.putBack(extended);
    EXPECT_EQ(readBytes(path), "abcd");
    EXPECT_EQ(file.length(), 4);
    EXPECT_FALSE(file.holds(3));
    // A part can only go into a record the file holds; unlike write, writePart does not extend the
    // file to reach record 3.
    EXPECT_THROW(file.writePart(3, 0, bytesOf("wx")), FileError);

    // The part's bytes as the caller read them are what a put-back restores.
    const RecordFile::Overwritten part = file.writePart(1, 1, bytesOf("XY"), bytesOf("bc"));
    EXPECT_EQ(readBytes(path), "aXYd");
    file.putBack(part);
    EXPECT_EQ(readBytes(path), "abcd");
    // The earlier bytes must match the new ones in length: one byte for two is refused.
    EXPECT_THROW(file.writePart(1, 1, bytesOf("XY"), bytesOf("b")), std::invalid_argument);

    // So are the records' bytes the caller gives, as far as the file reached before them:
    // nothing is read again.
    const RecordFile::Overwritten records = file.write(1, bytesOf("ABCDEFGH"), bytesOf("wxyzIJKL"));
    EXPECT_EQ(readBytes(path), "ABCDEFGH");
    file.putBack(records);
    // The file held abcd, so wxyz can only come from the caller's bytes. IJKL lay beyond the old
    // length of 4 and is not restored.
    EXPECT_EQ(readBytes(path), "wxyz");
    EXPECT_EQ(file.length(), 4);
    EXPECT_THROW(file.write(1, bytesOf("ABCDEFGH"), bytesOf("abc")), std::invalid_argument);

    // Removed while locked: seen once the lock is let go, as another writer's length.
    std::filesystem::remove(path);
    EXPECT_FALSE(file.removed());
    file.unlock();
    EXPECT_TRUE(file.removed());
    RecordFile other(folder / "qarnt0002.dat", 4, FileAccess::write);
    other.lockExclusive();
    RecordFile(folder / "qarnt0002.dat", 4, FileAccess::write).write(2, bytesOf("abcd"));
    other.unlock();
    // Record 2 ends at 2 * 4 = 8, the length the second handle's write left.
    EXPECT_EQ(other.length(), 8);
}

// A mapping reaches the records whole within the length it was made at and shows a write
// made after it (which mapping a kept file holds: KeptFile's tests).
TEST(MappedFile, ShowsTheRecordsItReachesAsTheFileHoldsThemNow)
{
    TempFolder folder;
    const auto path = folder / "qarn.del";
    RecordFile file(path, 4, FileAccess::write);
    EXPECT_EQ(file.map(), nullptr) << "an empty file is read, not mapped";
    file.write(1, bytesOf("abcdefghij"));  // two records and half of a third
    const std::unique_ptr<const MappedFile> map = file.map();
    ASSERT_NE(map, nullptr);
    // The mapping hands out a bare pointer with no terminating zero, so the length has to be
    // given.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(map->record(2, 4)), 4), "efgh");
    EXPECT_EQ(map->record(0, 4), nullptr);
    EXPECT_EQ(map->record(3, 4), nullptr) << "the half record";
    file.write(2, bytesOf("wxyz"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(map->record(2, 4)), 4), "wxyz");
    file.write(3, bytesOf("klmn"));
    // The file now has 12 bytes, but the mapping was made at 10 and record 3 would end at 12.
    EXPECT_EQ(map->record(3, 4), nullptr) << "beyond the length it was made at";
}

TEST(RecordFile, APartialLastRecordIsNotCountedButReads)
{
    using namespace std::string_literals;
    TempFolder folder;
    const auto path = folder / "partial";
    writeBytes(path, "1234567890");
    RecordFile file(path, 4, FileAccess::read);
    EXPECT_EQ(file.length(), 10);
    EXPECT_EQ(file.recordCount(), 2);
    EXPECT_FALSE(file.holds(3));
    EXPECT_EQ(file.read(3), bytesOf("90\0\0"s));

    Bytes buffer(4, 0xAA);
    EXPECT_TRUE(file.readWhole(2, buffer));
    EXPECT_EQ(buffer, bytesOf("5678"));
    // A partial record fails and clears the buffer: neither 5678 from the call before nor the
    // bytes 90 stay in it.
    EXPECT_FALSE(file.readWhole(3, buffer));
    EXPECT_EQ(buffer, Bytes(4, 0));

    // Records 2 to 4 are asked for, 12 bytes in all: six come from the file and six are zeros.
    EXPECT_EQ(file.readRecords(2, 3), bytesOf("567890\0\0\0\0\0\0"s));
    const Bytes three = file.readRecords(1, 3);
    // The span only views the bytes of three, which must outlive it.
    const std::span<const std::uint8_t> last = recordIn(three, 3, 4);
    EXPECT_EQ(Bytes(last.begin(), last.end()), bytesOf("90\0\0"s));
}

TEST(RecordFile, ReadingNeverCreatesAndNeedsNoWritePermission)
{
    TempFolder folder;
    const RecordFile missing(folder / "qarn.lin", 4, FileAccess::read);
    EXPECT_EQ(missing.length(), 0);
    EXPECT_EQ(missing.read(1), Bytes(4, 0));
    EXPECT_FALSE(fileExists(folder / "qarn.lin"));

    writeBytes(folder / "qarn.sys", "abcd");
    // With only read permission left, an open that also asked to write would be refused to an
    // ordinary user.
    std::filesystem::permissions(folder / "qarn.sys", std::filesystem::perms::owner_read);
    RecordFile locked(folder / "qarn.sys", 4, FileAccess::read);
    EXPECT_EQ(locked.read(1), bytesOf("abcd"));
    EXPECT_THROW(locked.write(1, bytesOf("wxyz")), FileError);
}

TEST(RecordFile, FailuresThrowFileError)
{
    TempFolder folder;
    // Opening for writing creates the file but not the folder it belongs in.
    EXPECT_THROW(RecordFile(folder / "missing" / "qarn.sys", 48, FileAccess::write), FileError);
    EXPECT_THROW(replaceFile(folder / "missing" / "qarn.sys", "x"), FileError);
    replaceFile(folder / "whole", "bytes");
    EXPECT_EQ(readBytes(folder / "whole"), "bytes");
}

}  // namespace
}  // namespace qarn::platform
