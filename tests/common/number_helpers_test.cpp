#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "common/number_helpers.h"
#include "support/temp_folder.h"

namespace qarn::common {
namespace {

using platform::Money;

Money money(double value) { return platform::moneyFromDouble(value).value(); }

TEST(PriceRound, RoundsHalvesAwayFromZeroToTheChosenDecimals)
{
    struct Case { double value; std::int16_t digitsIn; std::int16_t digitsOut; double expected; };
    for (Case c : {Case{1234.567, 0, 3, 1234.57}, {1234.565, 0, 3, 1234.57}, {-1234.565, 0, 3, -1234.57},
                   {1234.5649, 0, 3, 1234.56}, {1000.005, 0, 3, 1000.01}, {1000, 0, 4, 1000},
                   {999.9995, 0, 4, 1000}, {123.4565, 0, 4, 123.457}, {100, 0, 5, 100},
                   {12.3456, 0, 5, 12.3456}, {10, 0, 6, 10}, {-10, 0, 6, -10}, {0, 0, 6, 0},
                   {98.765, 3, 3, 98.77}, {98.765, 2, 2, 98.8}, {2.5, 1, 1, 3}, {-2.5, 1, 1, -3},
                   {1234.4999, 1, 1, 1234}}) {
        std::int16_t digits = c.digitsIn;
        EXPECT_EQ(priceround(money(c.value), digits), money(c.expected)) << c.value << " with " << c.digitsIn;
        EXPECT_EQ(digits, c.digitsOut) << c.value;
    }
}

TEST(PriceRound, KeepsTheChosenDigitsForTheNextCall)
{
    std::int16_t digits = 0;
    priceround(money(5), digits);
    ASSERT_EQ(digits, 6);
    EXPECT_EQ(priceround(money(1234.5678), digits), money(1234.5678));  // no new choice: still 6
    EXPECT_EQ(digits, 6);
    EXPECT_EQ(priceround(money(1234.5678), 3), money(1234.57));
}

TEST(PriceRound, ReportsAResultOutsideTheMoneyRange)
{
    std::int16_t digits = 3;
    EXPECT_THROW(priceround(std::numeric_limits<Money>::max(), digits), std::overflow_error);
    EXPECT_THROW(priceround(std::numeric_limits<Money>::min(), digits), std::overflow_error);
}

// Every rounding rule multiplies by these: a power off by one unit in the last place moves
// values that lie near a half to the other side.
TEST(Power10, IsWhatPowGivesForEveryExponent)
{
    for (int e = -30; e <= 30; ++e) {
        EXPECT_EQ(power10(e), std::pow(10.0, e)) << e;
    }
}

TEST(MinimumMaximum, EqualValuesGiveTheFirst)
{
    EXPECT_EQ(minimumlong(3, 7), 3);
    EXPECT_EQ(maximumlong(3, 7), 7);
    EXPECT_EQ(minimumdouble(2.5, -1), -1);
    EXPECT_EQ(maximumdouble(2.5, -1), 2.5);
    // 0.0 and -0.0 are equal; the first one comes back.
    EXPECT_TRUE(std::signbit(minimumdouble(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(minimumdouble(0.0, -0.0)));
    EXPECT_TRUE(std::signbit(maximumdouble(-0.0, 0.0)));
    EXPECT_FALSE(std::signbit(maximumdouble(0.0, -0.0)));
}

TEST(NumericOrDefault, KeepsTheTextOnlyWhenItIsANumber)
{
    EXPECT_EQ(numericordefault("", "5"), "5");
    EXPECT_EQ(numericordefault("abc", "5"), "5");
    EXPECT_EQ(numericordefault("12", "5"), "12");
    EXPECT_EQ(numericordefault(" 1,200.50 ", "5"), " 1,200.50 ");  // the text itself, not a conversion
}

class TextFileCounts : public ::testing::Test {
protected:
    std::filesystem::path file(const std::string& bytes)
    {
        auto path = folder / ("f" + std::to_string(++files) + ".txt");
        testing::writeBytes(path, bytes);
        return path;
    }

    testing::TempFolder folder;
    int files = 0;
};

TEST_F(TextFileCounts, CountLinesEndedByAnyLineEnd)
{
    struct Case { std::string bytes; int expected; };
    for (const Case& c : {Case{"", 1}, {"a", 1}, {"a\r\nb\r\nc", 3}, {"a\r\nb\r\nc\r\n", 3}, {"a\rb\rc\r", 3},
                          {"\r\n\r\n", 2}, {"a\nb\nc\n", 3}}) {
        EXPECT_EQ(filelinecount(file(c.bytes), 1), c.expected) << ::testing::PrintToString(c.bytes);
    }
    EXPECT_EQ(filelinecount(folder / "missing.txt", 1), 1);
    EXPECT_EQ(filelinecount("", 7), 7);
    EXPECT_EQ(filelinecount(folder.path(), 1), 1);  // a folder is no file
}

TEST_F(TextFileCounts, CountsMoreThan32767Lines)
{
    std::string bytes;
    for (int i = 0; i < 40000; ++i) {
        bytes += "1301,x\r\n";
    }
    auto path = file(bytes);
    EXPECT_EQ(filelinecount(path, 1), 40000);
    EXPECT_EQ(codelinecount(path), 40000);
}

TEST_F(TextFileCounts, CountsLinesThatStartWithAStockCode)
{
    // 株 in code page 932 is 8A 94: a four-byte first field that is no number.
    std::string lines = "1301,ABC\r\n13010,ABC\r\nABCD,1301\r\n\r\n9984\r\n\x8a\x94\x8a\x94,1\r\n7203,a,b,c\r\n";
    EXPECT_EQ(codelinecount(file(lines)), 3);
    EXPECT_EQ(codelinecount(folder / "missing.txt"), 0);
    EXPECT_EQ(codelinecount(""), 0);
}

TEST_F(TextFileCounts, ReadsLinesAsRawBytes)
{
    EXPECT_EQ(textfilelines(file("a,\x8a\x94\r\n\r\nb")), (std::vector<std::string>{"a,\x8a\x94", "", "b"}));
}

TEST_F(TextFileCounts, AFileLongerThanAReadReadsWhole)
{
    std::string bytes;
    for (int n = 0; n < 30000; ++n) {
        bytes += std::to_string(n) + ",x\r\n";
    }
    const std::vector<std::string> lines = textfilelines(file(bytes));
    ASSERT_EQ(lines.size(), 30000u);
    EXPECT_EQ(lines.back(), "29999,x");
}

// Files made on Linux, on the original platform and on older systems read as the same lines.
TEST_F(TextFileCounts, EveryLineEndReadsAlike)
{
    const std::vector<std::string> lines{"1301,\x8a\x94", "", "7203,a"};
    const std::pair<const char*, std::string> cases[] = {
        {"CR LF", "1301,\x8a\x94\r\n\r\n7203,a\r\n"},
        {"LF", "1301,\x8a\x94\n\n7203,a\n"},
        {"CR", "1301,\x8a\x94\r\r7203,a\r"},
        {"mixed, no last line end", "1301,\x8a\x94\n\r\n7203,a"},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(textfilelines(file(bytes)), lines);
        EXPECT_EQ(filelinecount(file(bytes), 1), 3);
        EXPECT_EQ(codelinecount(file(bytes)), 2);
    }
}

}  // namespace
}  // namespace qarn::common
