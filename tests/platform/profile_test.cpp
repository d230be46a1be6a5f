/*
 * Checks the reading and writing of INI text in code page 932, first in memory with ProfileText,
 * then on disk with readProfileString and writeProfileString. Values go in and come out as UTF-8,
 * while bytes() and the files hold code page 932, so expected bytes are built with cp932FromUtf8.
 * The shared sample holds the awkward cases, and tests compare whole texts to show that a write
 * changes nothing but its own line.
 */
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "platform/profile.h"
#include "support/temp_folder.h"

namespace qarn::platform {
namespace {

using qarn::testing::readBytes;
using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

// A file as the platform leaves it: CRLF lines, a comment, blank separators, a key
// with a trailing blank beside one without, a Japanese value, duplicates.
const std::string sample =
    "; settings\r\n"
    "[Bus]\r\n"
    "random_dir =C:\\data\\\r\n"
    "random_dir=plain\r\n"
    "ramdisk_dir =\r\n"
    "title=" + cp932FromUtf8("株ぽるてむ") + "\r\n"
    "padded=  two blanks \r\n"
    "random_dir =second\r\n"
    "\r\n"
    "[Tax]\r\n"
    "rate=20\r\n"
    "\r\n"
    "[bus]\r\n"
    "late=ignored\r\n";

TEST(ProfileText, ReadsKeysAsStored)
{
    // Keys differ by a trailing blank but not by letter case, and the first match wins:
    // "RANDOM_DIR" gives "plain", not the later "second" line, which belongs to the key with the
    // blank.
    const ProfileText text(sample);
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        std::optional<std::string> expected;
    } cases[] = {
        {"trailing blank is its own key", "Bus", "random_dir ", "C:\\data\\"},
        {"key without the blank", "Bus", "random_dir", "plain"},
        {"present and empty", "Bus", "ramdisk_dir ", ""},
        {"japanese value", "Bus", "title", "株ぽるてむ"},
        {"value kept with its blanks", "Bus", "padded", "  two blanks "},
        {"letter case ignored", "bUS", "RANDOM_DIR", "plain"},
        {"other section", "Tax", "rate", "20"},
        {"missing key", "Bus", "nothing", std::nullopt},
        {"missing section", "Colors", "rate", std::nullopt},
        {"only the first of two equal sections", "Bus", "late", std::nullopt},
        {"key of another section", "Tax", "title", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text.value(c.section, c.key), c.expected) << c.name;
    }
}

TEST(ProfileText, DoubleByteCharactersAreNotSplitWhenMatching)
{
    // ゾ ends in the byte of "]", ヂ in that of "a" (which folds to ア's "A").
    ProfileText text;
    // In code page 932 ア is 83 41 and ヂ is 83 61. Folding case byte by byte would turn 61 into 41,
    // and the second write would replace the first key's value. ゾ is 83 5D, and 5D alone is "]",
    // which would end the section name too early.
    ASSERT_TRUE(text.setValue("ゾ", "ア", "1"));
    ASSERT_TRUE(text.setValue("ゾ", "ヂ", "2"));
    EXPECT_EQ(text.value("ゾ", "ア"), "1");
    EXPECT_EQ(text.value("ゾ", "ヂ"), "2");
    EXPECT_EQ(text.bytes(), cp932FromUtf8("[ゾ]\r\nア=1\r\nヂ=2\r\n"));
}

TEST(ProfileText, WritesKeepEveryOtherByte)
{
    ProfileText text(sample);
    ASSERT_TRUE(text.setValue("BUS", "RAMDISK_DIR ", "R:\\"));     // replaced in place
    ASSERT_TRUE(text.setValue("Tax", "limit", "5"));                 // after the section's last line
    ASSERT_TRUE(text.setValue("ChartAction", "chart2_defalt", "1"));  // new section at the end
    // The expected text is the sample with three insertions. "ramdisk_dir =" is 13 bytes long, so
    // the value lands right behind the sign and the key keeps its stored spelling. "rate=20" with
    // its line break is 9 bytes, so the new key stands before the blank line that closes the
    // section.
    std::string expected = sample;
    expected.replace(expected.find("ramdisk_dir =") + 13, 0, "R:\\");
    expected.replace(expected.find("rate=20\r\n") + 9, 0, "limit=5\r\n");
    expected += "[ChartAction]\r\nchart2_defalt=1\r\n";
    EXPECT_EQ(text.bytes(), expected);
}

TEST(ProfileText, ManyWritesToOneTextLeaveWhatSingleWritesLeave)
{
    // Each write on one text against the same write on a text read afresh from the
    // bytes before it: values grow and shrink ahead of later sections, keys land at the
    // end of a section that another section follows, the second [bus] stays ignored.
    struct Write {
        const char* section;
        const char* key;
        const char* value;
    } writes[] = {
        {"bus", "RANDOM_DIR", "a much longer value than before"},
        {"Tax", "rate", ""},
        {"Tax", "limit", "5"},
        {"BUS", "late", "first section"},
        {"New", "k", "1"},
        {" new ", "K", "22"},
        {"Bus", "title", "株"},
        {"tax", "LIMIT", "6"},
        {"New", "after", "x"},
    };
    // The added section has no line break after it, so the first new section must supply one
    // before its own header.
    ProfileText text(sample + "[Tail]");
    for (const Write& w : writes) {
        // The fresh text is built from the bytes before the write, so whatever the long-lived text
        // carries over from earlier writes is compared with a new reading. Checking after each
        // write stops the test at the first one that differs.
        ProfileText afresh(text.bytes());
        ASSERT_TRUE(afresh.setValue(w.section, w.key, w.value)) << w.key;
        ASSERT_TRUE(text.setValue(w.section, w.key, w.value)) << w.key;
        ASSERT_EQ(text.bytes(), afresh.bytes()) << w.section << " " << w.key;
    }
    EXPECT_EQ(text.value("BUS", "late"), "first section");
    // The write to " new " with key "K" replaced k=1, so blanks around a section name don't count,
    // unlike a blank at the end of a key.
    EXPECT_EQ(text.value("new", "K"), "22");
    EXPECT_EQ(text.value("tail", "x"), std::nullopt);
}

TEST(ProfileText, NewLinesFollowTheFile)
{
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    } cases[] = {
        {"empty file", "", "[S]\r\nk=v\r\n"},
        {"LF file", "[S]\nx=1\n", "[S]\nx=1\nk=v\n"},
        {"no final line break", "[S]\r\nx=1", "[S]\r\nx=1\r\nk=v\r\n"},
        {"other section without final break", "[T]\r\nx=1", "[T]\r\nx=1\r\n[S]\r\nk=v\r\n"},
    };
    // An added line takes the line break the text already uses, and CRLF when it has none. A last
    // line without a break gets one first, or "x=1" would become "x=1k=v".
    for (const Case& c : cases) {
        ProfileText text(c.before);
        ASSERT_TRUE(text.setValue("S", "k", "v")) << c.name;
        EXPECT_EQ(text.bytes(), c.after) << c.name;
    }
}

TEST(ProfileText, RefusesWhatWouldBreakTheFile)
{
    ProfileText text(sample);
    EXPECT_FALSE(text.setValue("Bus", "k", "two\r\nlines"));
    // Written out, this would be "a=b=v" and read back as key "a" with the value "b=v".
    EXPECT_FALSE(text.setValue("Bus", "a=b", "v"));
    EXPECT_FALSE(text.setValue("Bus", "", "v"));
    EXPECT_FALSE(text.setValue("B]us", "k", "v"));
    EXPECT_FALSE(text.setValue("Bus", "k", "\xF0\x9F\x98\x80"));  // no code page 932 form
    // A refused write leaves the text as it was, with no section or key half added.
    EXPECT_EQ(text.bytes(), sample);
}

TEST(ProfileFile, MissingFileGivesTheFallbackAndIsCreatedOnWrite)
{
    TempFolder folder;
    const auto file = folder / "qarn.ini";
    EXPECT_EQ(readProfileString(file, "Bus", "system_dir"), std::nullopt);
    EXPECT_EQ(readProfileString(file, "Bus", "system_dir", "/app/"), "/app/");

    ASSERT_TRUE(writeProfileString(file, "Bus", "system_dir", ""));
    // A key that is present but empty gives the empty string; the fallback is only for a key that
    // isn't there.
    EXPECT_EQ(readProfileString(file, "Bus", "system_dir", "/app/"), "");
    EXPECT_EQ(readBytes(file), "[Bus]\r\nsystem_dir=\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1)
        << "no temporary file is left behind";
}

TEST(ProfileFile, LongValuesRoundTrip)
{
    TempFolder folder;
    const auto file = folder / "qarn.ini";
    writeBytes(file, sample);
    std::string longValue;
    // The 5000 characters alternate between one and two bytes, 7500 bytes in code page 932, so
    // two-byte characters begin at both odd and even offsets.
    for (int i = 0; i < 5000; ++i) {
        longValue += i % 2 ? "株" : "a";
    }
    ASSERT_TRUE(writeProfileString(file, "ChartDisplay", "formula", longValue));
    EXPECT_EQ(readProfileString(file, "ChartDisplay", "formula"), longValue);
    EXPECT_EQ(readBytes(file), sample + "[ChartDisplay]\r\nformula=" + cp932FromUtf8(longValue) + "\r\n");
}

TEST(ProfileFile, FailedWriteIsReportedAndLeavesNoFile)
{
    TempFolder folder;
    const auto file = folder / "missing" / "qarn.ini";
    // The folder itself doesn't exist and isn't made by the write, so the failure comes back in
    // the result, with the path in its reason.
    WriteResult result = writeProfileString(file, "Bus", "k", "v");
    EXPECT_FALSE(result);
    EXPECT_NE(result.reason().find("missing"), std::string::npos) << result.reason();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(ProfileFile, UndecodableValueIsAnError)
{
    TempFolder folder;
    const auto file = folder / "qarn.ini";
    // 81 is the first byte of a two-byte character and the line ends right after it, so the value
    // can't be decoded and reading throws instead of returning a damaged string.
    writeBytes(file, "[S]\r\nk=ab\x81\r\n");
    EXPECT_THROW(readProfileString(file, "S", "k"), EncodingError);
}

}  // namespace
}  // namespace qarn::platform
