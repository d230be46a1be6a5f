// The report layout: print positions counting characters, value fields, banners, numbers
// and the one-decimal rate rule.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/report_writer.h"
#include "common/text_units.h"
#include "platform/encoding.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

using Lines = std::vector<std::string>;

// The two characters of 日付 fill positions 4 and 5, so ten blanks follow up to 16. A value is
// right-aligned in a field of ten: 1140 at 12 ends at position 21, and the dash at 22 ends at 31.
TEST(ReportRowTest, PositionsCountAFullWidthCharacterAsOne)
{
    EXPECT_EQ(ReportRow().at(4, "日付").at(16, "株価").lines(), Lines{"   日付          株価"});
    EXPECT_EQ(ReportRow().at(1, "2024/01/05").value(12, "1140").value(22, "-").lines(),
              Lines{"2024/01/05       1140         -"});
}

// A value text longer than ten characters is written whole; the next item, whose position
// the line has passed, starts a new line at its position, and the rest follow it.
TEST(ReportRowTest, AnItemPastItsPositionStartsANewLine)
{
    // The twelve digits run from 12 to 23 and cover position 22, so the 5 moves to a new line,
    // where its field ends at 31. The 6 still fits after it, in the field from 34 to 43.
    const ReportRow row = ReportRow().at(1, "x").value(12, "123456789012").value(22, "5").value(34, "6");
    EXPECT_EQ(row.lines(), (Lines{"x          123456789012", std::string(21, ' ') + "         5" + "           6"}));
    EXPECT_EQ(ReportRow().at(3, "ab").at(4, "c").lines(), (Lines{"  ab", "   c"}));
}

TEST(ReportNumbersTest, PlainDecimalTexts)
{
    EXPECT_EQ(reportsingle(523.5F), "523.5");
    EXPECT_EQ(reportsingle(1140.0F), "1140");
    // The 5000 is half a unit of the money scale. It is subtracted because a negative amount
    // carries its fraction with the same sign.
    EXPECT_EQ(reportmoney(-800 * platform::moneyScale - 5000), "-800.5");
    EXPECT_EQ(reportnumber(100), "100");
}

struct RateCase {
    double rate;
    const char* shown;
};

// The expected texts fit rounding to one decimal and then moving a negative result 0.1 toward
// zero: -1.24 rounds to -1.2 and shows -1.1, -10 shows -9.9, and -0.1 ends at 0. Positive rates
// are only rounded, so 12.25 gives 12.3.
TEST(ReportNumbersTest, RatesToOneDecimalMoveNegativesTowardZero)
{
    const RateCase cases[] = {{12.5, "12.5"},  {12.25, "12.3"}, {12.125, "12.1"}, {10, "10"},
                              {-10, "-9.9"},   {-5, "-4.9"},    {-5.375, "-5.3"}, {-1.24, "-1.1"},
                              {-1.26, "-1.2"}, {0, "0"},      {-0.1, "0"}};
    for (const RateCase& c : cases) {
        EXPECT_EQ(reportnumber(reportrate(c.rate)), c.shown) << c.rate;
    }
}

std::size_t columns(const std::string& line)
{
    return platform::cp932Length(line);  // a full-width character takes two
}

// The stars and the gap add up to 22 + 32 + 23 = 77. The second argument is the indent in
// full-width blanks: 3 of them, six title characters and 5 more blanks make 14, or 28 columns, and
// two plain spaces on each side fill the 32.
TEST(ReportBannerTest, BannersAreSeventySevenColumns)
{
    EXPECT_EQ(starline(), std::string(77, '*'));
    EXPECT_EQ(plusline(), std::string(77, '+'));
    EXPECT_EQ(blankbanner(), std::string(22, '*') + std::string(32, ' ') + std::string(23, '*'));
    EXPECT_EQ(titlebanner("ロスカット値", 3),
              "**********************  　　　ロスカット値　　　　　  ***********************");
    EXPECT_EQ(titlebanner("ＡＬＬ　ＴＯＴＡＬ", 2),
              "**********************  　　ＡＬＬ　ＴＯＴＡＬ　　　  ***********************");
    for (const std::string& line : {starline(), blankbanner(), titlebanner("買い（分析値）", 3)}) {
        EXPECT_EQ(columns(line), 77U) << line;
    }
}

TEST(ReportTextTest, WritesCodePage932WithCrLf)
{
    testing::TempFolder folder;
    ReportText report;
    report.add("株価");
    report.add();
    // Position 1 is already passed when b is placed, so this one row adds two lines to the report.
    report.add(ReportRow().at(2, "a").at(1, "b"));
    ASSERT_TRUE(report.write(folder / "r.ver").ok());
    // The added text is UTF-8 and the file code page 932, so the expected text is converted too.
    // An add without arguments gives an empty line, and the last line also ends in CRLF.
    EXPECT_EQ(testing::readBytes(folder / "r.ver"), platform::cp932FromUtf8("株価") + "\r\n\r\n a\r\nb\r\n");
}

}  // namespace
}  // namespace qarn::analysis
