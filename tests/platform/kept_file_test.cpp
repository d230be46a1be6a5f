#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/kept_file.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

std::string recordAt(KeptFile& kept, std::int64_t n)
{
    Bytes buffer(kept.recordLength(), 0);
    const std::uint8_t* bytes = kept.record(n, buffer);
    return bytes == nullptr ? "(none)" : std::string(reinterpret_cast<const char*>(bytes), kept.recordLength());
}

struct ChangeCase {
    const char* name;
    void (*change)(const std::filesystem::path& path);
    bool opensagain;
    const char* second;  // record 2 as the kept file then shows it
    const char* third;
};

const ChangeCase changecases[] = {
    {"WrittenInPlace", [](const auto& path) { RecordFile(path, 4, FileAccess::write).write(2, Bytes{'w', 'x', 'y', 'z'}); },
     false, "wxyz", "(none)"},
    {"Lengthened", [](const auto& path) { RecordFile(path, 4, FileAccess::write).write(3, Bytes{'k', 'l', 'm', 'n'}); },
     false, "efgh", "klmn"},
    {"Truncated", [](const auto& path) { std::filesystem::resize_file(path, 4); }, false, "(none)", "(none)"},
    {"ReplacedByRename", [](const auto& path) { replaceFile(path, std::string("ABCDEFGHIJKL")); }, true, "EFGH",
     "IJKL"},
};

class KeptFileChange : public ::testing::TestWithParam<ChangeCase> {};

// A reader's kept file, mapped: a file written in place, lengthened or cut stays open and is
// mapped over its new length (a mapping of the old one would not reach a record added, and
// touching a page cut away would fault); a file renamed over the path is opened.
TEST_P(KeptFileChange, ShowsTheFileThePathNamesNow)
{
    TempFolder folder;
    const std::string path = (folder / "qarnt0001.dat").string();
    writeBytes(path, "abcdefgh");
    KeptFile kept(4, FileAccess::read);
    ASSERT_TRUE(kept.takeAt(path));
    ASSERT_NE(kept.map(), nullptr);
    EXPECT_EQ(recordAt(kept, 2), "efgh");
    EXPECT_FALSE(kept.takeAt(path)) << "the same file untouched";

    GetParam().change(path);
    EXPECT_EQ(kept.takeAt(path), GetParam().opensagain);
    EXPECT_EQ(recordAt(kept, 2), GetParam().second);
    EXPECT_EQ(recordAt(kept, 3), GetParam().third);
    EXPECT_FALSE(kept.takeAt(path)) << "kept after the change";
}

INSTANTIATE_TEST_SUITE_P(Changes, KeptFileChange, ::testing::ValuesIn(changecases),
                         [](const auto& info) { return std::string(info.param.name); });

// Removed, a reader's file reads as empty and is opened at every take until one is there;
// a writer's file is created and kept while it grows by its own writes.
TEST(KeptFile, ARemovedFileReadsEmptyAndAWriterKeepsTheFileItCreated)
{
    TempFolder folder;
    const std::string path = (folder / "qarn.rtw").string();
    writeBytes(path, "abcd");
    KeptFile reader(4, FileAccess::read);
    reader.takeAt(path);
    std::filesystem::remove(path);
    EXPECT_FALSE(reader.look(path));
    EXPECT_TRUE(reader.takeAt(path));
    EXPECT_EQ(reader.file()->length(), 0);
    EXPECT_EQ(reader.map(), nullptr);
    EXPECT_TRUE(reader.takeAt(path)) << "no file to keep";

    KeptFile writer(4, FileAccess::write);
    EXPECT_TRUE(writer.takeAt(path));
    writer.file()->write(1, Bytes{'a', 'b', 'c', 'd'});
    EXPECT_FALSE(writer.takeAt(path)) << "its own file, longer";
    writeBytes(path + ".new", "WXYZ");
    std::filesystem::rename(path + ".new", path);
    EXPECT_TRUE(writer.takeAt(path));
    writer.file()->write(2, Bytes{'e', 'f', 'g', 'h'});
    EXPECT_EQ(qarn::testing::readBytes(path), "WXYZefgh");
}

// Cut in place by another program below the length it was mapped at, a file read through
// its mapping would end the process at the first look past its new end: it reads as zeros
// from that page on and says so, other mappings as before; written again to its length in
// place (a copy over it that ended), it is mapped anew at the next take.
TEST(KeptFile, AFileCutUnderItsMappingReadsZerosPastTheCutAndIsMappedAgain)
{
    TempFolder folder;
    constexpr std::size_t page = 4096;
    const std::string bytes = std::string(page, 'a') + std::string(page, 'b') + std::string(page, 'c');
    const std::string path = (folder / "qarn001.dat").string();
    const std::string other = (folder / "qarn002.dat").string();
    writeBytes(path, bytes);
    writeBytes(other, bytes);
    KeptFile kept(page, FileAccess::read);
    KeptFile untouched(page, FileAccess::read);
    kept.takeAt(path);
    untouched.takeAt(other);
    ASSERT_NE(kept.map(), nullptr);
    ASSERT_NE(untouched.map(), nullptr);
    const std::uint64_t cutsbefore = MappedFile::cutsFound();

    writeBytes(path, bytes.substr(0, page));
    EXPECT_EQ(recordAt(kept, 1), std::string(page, 'a'));
    EXPECT_FALSE(kept.map()->cut()) << "nothing looked at past the cut yet";
    EXPECT_EQ(recordAt(kept, 3), std::string(page, '\0'));
    EXPECT_EQ(recordAt(kept, 2), std::string(page, '\0'));
    EXPECT_TRUE(kept.map()->cut());
    EXPECT_GT(MappedFile::cutsFound(), cutsbefore);
    EXPECT_EQ(recordAt(untouched, 3), std::string(page, 'c'));
    EXPECT_FALSE(untouched.map()->cut());

    writeBytes(path, bytes);
    EXPECT_FALSE(kept.takeAt(path)) << "the same file";
    EXPECT_EQ(recordAt(kept, 2), std::string(page, 'b'));
    EXPECT_FALSE(kept.map()->cut());
}

}  // namespace
}  // namespace qarn::platform
