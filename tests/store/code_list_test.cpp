/*
 * Checks how the lines of a stock list are told apart, split and written back. A header is known
 * by its length alone; a stock line is cut at its commas into fields numbered from 1, and quoted
 * fields lose their end characters. Writing restores the quotes and adds the line end.
 */
#include <gtest/gtest.h>

#include "platform/encoding.h"
#include "store/code_list.h"

namespace qarn::store {
namespace {

TEST(CodeList, TheHeaderLineIsAnyLineOfSixOrEightCharacters)
{
    struct Case {
        const char* line;
        bool header;
    } cases[] = {
        {"20240104", true}, {"240104", true}, {"abcdef", true}, {"２０２４０１", true},
        {"1301", false},    {"2024010", false}, {"", false},
        {"1301,1,\"極洋\",\"極洋\",\"ｷｮｸﾖｳ\",10,4,2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(codelistheaderline(c.line), c.header) << c.line;
    }
}

TEST(CodeList, AStockLineReadsAndIsWrittenBackByteForByte)
{
    const std::string line = "1301,1,\"極洋\",\"株式会社極洋\",\"ｷｮｸﾖｳ\",10,4,2";
    const codelistfields fields = codelistlineread(line);
    EXPECT_EQ(fields.count, 8);
    const std::array<std::string, 9> expected{"", "1301", "1", "極洋", "株式会社極洋", "ｷｮｸﾖｳ", "10", "4", "2"};
    EXPECT_EQ(fields.field, expected);
    EXPECT_EQ(codelistlinewrite(fields), line + "\r\n");
    // On disk: code page 932, the half-width reading one byte a character.
    const std::string bytes = platform::cp932FromUtf8(codelistlinewrite(fields));
    // Eight ASCII bytes, then the two bytes of the first kanji.
    EXPECT_EQ(bytes.substr(0, 10), "1301,1,\"\x8b\xc9");
    EXPECT_NE(bytes.find("\"\xb7\xae\xb8\xd6\xb3\""), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 9), ",10,4,2\r\n");
}

TEST(CodeList, ShortLinesAndShortQuotedFieldsReadWhatTheyHold)
{
    const codelistfields five = codelistlineread("1302,2,x,\"A\"B\",\"ﾃｽﾄ\"");
    EXPECT_EQ(five.count, 5);
    EXPECT_EQ(five.field[3], "");      // one character: nothing between quotes
    EXPECT_EQ(five.field[4], "A\"B");  // only the first and last characters go
    EXPECT_EQ(five.field[5], "ﾃｽﾄ");
    EXPECT_EQ(five.field[6], "");
    // The ninth field is counted, though the array has slots only up to 8.
    EXPECT_EQ(codelistlineread("1303,1,\"a\",\"b\",\"c\",10,0,0,extra").count, 9);
}

}  // namespace
}  // namespace qarn::store
