// The cell values of the web download: the number a cell begins with and the fiscal period.

#include <gtest/gtest.h>

#include <string>

#include "download/page_cells.h"

namespace qarn::testing {
namespace {

// One row of a case table, shared by both tests. A null expected marks a result too long for a
// literal, which the number test compares with a string built in code.
struct cellcase {
    const char* name;
    std::string text;
    const char* expected;
};

// Separators and blanks are dropped before the number is cut out, so a minus counts only when it
// then stands directly before the first digit: "- 5" gives -5, but "-約3" gives 3. The cut ends
// where the text stops being a number, so "1e" gives 1 and "12.5.3" gives 12.5.
TEST(PageCells, NumberIsTheLongestNumberFromTheFirstDigit)
{
    const cellcase cases[] = {
        {"separators", "1,234", "1234"},
        {"unit after it", "1,234株", "1234"},
        {"negative with decimals", "-56.7", "-56.7"},
        {"percent", "-5.2%", "-5.2"},
        {"blanks inside", " 1 2　3 ", "123"},
        {"text before the number", "約12.5百万", "12.5"},
        {"minus far before", "-約3", "3"},
        {"no digit", "---", "0"},
        {"empty", "", "0"},
        {"point at the end", "12.", "12."},
        {"exponent cut", "1e", "1"},
        {"negative with separators", "-1,234", "-1234"},
        {"unit of millions", "8,000百万円", "8000"},
        {"minus, a blank, a digit", "- 5", "-5"},
        {"triangle mark before", "▲5", "5"},
        {"plus sign not taken", "+7", "7"},
        {"only a minus sign", "-", "0"},
        {"letters only", "abc", "0"},
        {"number at the end", "word 42", "42"},
        {"one digit", "7", "7"},
        {"second number ignored", "3 / 4", "3"},
        {"second point spoils", "12.5.3", "12.5"},
        {"a megabyte of zeros stays bounded", std::string(1 << 20, '0'), nullptr},
    };
    for (const cellcase& c : cases) {
        std::string got = download::cellnumber(c.text, "0");
        if (c.expected != nullptr) {
            EXPECT_EQ(got, c.expected) << c.name;
        } else {
            // The 1048576 zeros of the last case come back as 400 characters.
            EXPECT_EQ(got, std::string(400, '0')) << c.name;
        }
    }
    EXPECT_EQ(download::cellnumber("---", "3"), "3");
    EXPECT_EQ(download::cellnumber("なし", " 2000/01 "), " 2000/01 ") << "a default comes back as passed";
}

// A full date has to exist, so 2023/02/30 gives the default and not 2023/02, while a month alone
// is padded to two digits. The default 2000/01 is the period of no cell here, so a refused cell
// can't be mistaken for one that was read.
TEST(PageCells, PeriodIsYearAndMonthOfADateOrAMonth)
{
    const cellcase cases[] = {
        {"date with 期", "2006/03/31期", "2006/03"},
        {"month", "2004/03", "2004/03"},
        {"short month", "2004/3", "2004/03"},
        {"month with 期", "2005/3期", "2005/03"},
        {"blanks inside", " 2005 / 03 ", "2005/03"},
        {"japanese month", "2024年3月期", "2024/03"},
        {"japanese date", "2024年 3月31日", "2024/03"},
        {"compact date", "20240331", "2024/03"},
        {"month 13", "2004/13", "2000/01"},
        {"no date", "---", "2000/01"},
        {"empty", "", "2000/01"},
        {"day that does not exist", "2023/02/30", "2000/01"},
    };
    for (const cellcase& c : cases) {
        EXPECT_EQ(download::cellperiod(c.text, "2000/01"), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace qarn::testing
