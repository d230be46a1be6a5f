#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/common_tables.h"
#include "common/text_sorts.h"
#include "platform/encoding.h"
#include "support/temp_folder.h"

namespace qarn::common {
namespace {

using qarn::testing::readBytes;
using qarn::testing::TempFolder;
using qarn::testing::writeBytes;

std::string cp932(const std::string& utf8) { return platform::cp932FromUtf8(utf8); }

class TextRowSort : public ::testing::Test {
protected:
    void SetUp() override { resetcommontables(); }
    void TearDown() override { resetcommontables(); }

    void addRow(const std::string& reading)
    {
        textrowrecord row;
        row.fields[3] = reading;
        textrows.push_back(row);
    }
    std::vector<std::string> readings(int count)
    {
        std::vector<std::string> result;
        for (int i = 1; i <= count; ++i) {
            result.push_back(textrows[i].fields[3]);
        }
        return result;
    }
};

TEST_F(TextRowSort, OrdersByCharacterCodeWithThePaddingTakingPart)
{
    // The voicing mark has a higher code than every kana, and the padding blank a lower one.
    for (const char* reading : {"ﾝ   ", "ｶﾞ  ", "ｶｲ  ", "ｱｲ  ", "ｱ   ", "ZZ  "}) {
        addRow(reading);
    }
    addRow("beyond the count");
    textrowsort(6, 3);
    EXPECT_EQ(readings(7), (std::vector<std::string>{"ZZ  ", "ｱ   ", "ｱｲ  ", "ｶｲ  ", "ｶﾞ  ", "ﾝ   ",
                                                      "beyond the count"}));
}

TEST_F(TextRowSort, MakesRoomForTheSpareRow)
{
    addRow("b");
    textrowsort(1, 3);
    EXPECT_EQ(textrows.size(), 2u);
    EXPECT_EQ(textrows[1].fields[3], "b");
}

class CsvFileSort : public ::testing::Test {
protected:
    std::filesystem::path file() const { return folder / "list.csv"; }
    TempFolder folder;
};

TEST_F(CsvFileSort, SortsEveryLineAndKeepsEveryField)
{
    // A heading, an empty line, a middle field left empty, more than ten fields, kanji,
    // and a last line without its line end.
    writeBytes(file(), cp932("code,name\r\n1301,極洋\r\n13,a,,b\r\n\r\n"
                             "2,a,b,c,d,e,f,g,h,i,j,k,l\r\n1001,x"));
    ASSERT_TRUE(csvfilesort(file(), 1, false));
    EXPECT_EQ(readBytes(file()), cp932("\r\n1001,x\r\n13,a,,b\r\n1301,極洋\r\n"
                                       "2,a,b,c,d,e,f,g,h,i,j,k,l\r\ncode,name\r\n"));
    ASSERT_TRUE(csvfilesort(file(), 2, true));
    EXPECT_EQ(readBytes(file()), cp932("1301,極洋\r\n1001,x\r\ncode,name\r\n13,a,,b\r\n"
                                       "2,a,b,c,d,e,f,g,h,i,j,k,l\r\n\r\n"));
}

TEST_F(CsvFileSort, ComparesUnicodeCodesNotShiftJisBytes)
{
    // "ー" comes before "ア" in code page 932 bytes, after it in character codes.
    writeBytes(file(), cp932("ー\r\nア\r\n"));
    ASSERT_TRUE(csvfilesort(file(), 1, false));
    EXPECT_EQ(readBytes(file()), cp932("ア\r\nー\r\n"));
}

TEST_F(CsvFileSort, EqualKeysEndInTheHeapSortsArrangement)
{
    writeBytes(file(), "x,A\r\nx,B\r\nx,C\r\n");
    ASSERT_TRUE(csvfilesort(file(), 1, false));
    EXPECT_EQ(readBytes(file()), "x,B\r\nx,C\r\nx,A\r\n");
}

TEST_F(CsvFileSort, EmptyFileStaysEmpty)
{
    writeBytes(file(), "");
    ASSERT_TRUE(csvfilesort(file(), 1, false));
    EXPECT_EQ(readBytes(file()), "");
}

TEST_F(CsvFileSort, UnreadableInputLeavesEverythingAsItWas)
{
    EXPECT_FALSE(csvfilesort(file(), 1, false));
    EXPECT_FALSE(std::filesystem::exists(file()));

    const std::string broken = "b,1\r\n\x81\x20,2\r\na,3\r\n";  // a lead byte without its trail byte
    writeBytes(file(), broken);
    EXPECT_FALSE(csvfilesort(file(), 1, false));
    EXPECT_EQ(readBytes(file()), broken);
    EXPECT_FALSE(csvfilesort(file(), 0, false));
    EXPECT_EQ(readBytes(file()), broken);
}

}  // namespace
}  // namespace qarn::common
