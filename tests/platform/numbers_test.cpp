/*
 * Pins down the conversions between numbers and text and the several rounding rules, which differ
 * on halves and on negative values. Fixed tables cover the edges; for parsing and for
 * single-precision text, seeded random values are also compared with an independent route to the
 * same result. Failures are reported as an empty optional, so tests compare with std::nullopt.
 * Doubles and floats are compared by their bits where the sign of zero or the last digit matters.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "support/decimal_comma_locale.h"

namespace qarn::platform {
namespace {

TEST(Numbers, WholeNumberConversionRoundsHalvesToEven)
{
    struct Case { double value; std::int32_t expected; };
    for (Case c : {Case{2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {2.5001, 3}, {0.5, 0}, {1.5, 2}}) {
        EXPECT_EQ(toInt32(c.value), c.expected) << c.value;
    }
}

// The range is checked after rounding, not before: 32767.4 still fits, while 255.5 becomes 256 and
// no longer fits a byte.
TEST(Numbers, ConversionReportsOverflow)
{
    EXPECT_EQ(toInt16(32767.4), 32767);
    EXPECT_EQ(toInt16(32767.5), std::nullopt);  // rounds to 32768
    EXPECT_EQ(toInt16(-32768.5), -32768);       // half to even stays in range
    EXPECT_EQ(toInt16(-32769), std::nullopt);
    EXPECT_EQ(toUint8(-1), std::nullopt);
    EXPECT_EQ(toUint8(255.5), std::nullopt);
    EXPECT_EQ(toInt32(NAN), std::nullopt);
    // 2^63 is about 9.22e18, so this lies just past the 64-bit range, where a plain cast would be
    // undefined.
    EXPECT_EQ(toInt64(9.3e18), std::nullopt);
    // The largest finite float, written as a double, must still pass.
    EXPECT_EQ(toSingle(3.4028234663852886e38), 3.4028234663852886e38f);
    EXPECT_EQ(toSingle(-1e39), std::nullopt);
    EXPECT_EQ(toSingle(INFINITY), std::nullopt);
}

// fix cuts toward zero and intFloor goes down, so they part only on negative fractions.
// roundHalfAway takes -2.5 to -3, where toInt32 gives -2: the functions cannot be swapped for one
// another.
TEST(Numbers, FixTruncatesAndIntFloors)
{
    EXPECT_EQ(fix(-2.5), -2);
    EXPECT_EQ(intFloor(-2.5), -3);
    EXPECT_EQ(fix(2.7), 2);
    EXPECT_EQ(intFloor(2.7), 2);
    EXPECT_EQ(roundHalfAway(-2.5), -3);
    EXPECT_EQ(roundHalfAway(2.5), 3);
}

// The text as a whole has to be a number; fractions and exponents are accepted. Spaces may stand
// around it but not inside, a comma may follow a digit but not lead, and an exponent needs its
// digits. Empty or blank text is no number rather than zero.
TEST(Numbers, NumericTextAcceptsWholeNumbersOnly)
{
    struct Case { const char* text; std::optional<double> expected; };
    for (Case c : {Case{"12", 12.0}, {"  -1.5 ", -1.5}, {"+3", 3.0}, {"1,234", 1234.0}, {"1e3", 1000.0},
                   {".5", 0.5}, {"5.", 5.0}, {"", std::nullopt}, {" ", std::nullopt}, {"abc", std::nullopt},
                   {"12a", std::nullopt}, {",12", std::nullopt}, {"1e", std::nullopt}, {"-", std::nullopt},
                   {"1 2", std::nullopt}}) {
        EXPECT_EQ(parseNumber(c.text), c.expected) << '"' << c.text << '"';
    }
}

TEST(Numbers, NumericTextReadsAsTheNearestDouble)
{
    // Halfway and near-halfway decimals, the ends of the double range, subnormals, long
    // digit runs and signs; then random texts of every shape: each reads as the C library
    // reads it.
    std::vector<std::string> texts = {"9007199254740993", "9007199254740992.5", "2.2250738585072011e-308",
                                      "2.2250738585072012e-308", "4.9e-324", "2.4703282292062327e-324",
                                      "1.7976931348623157e308", "0.1", "-0.0", "+1234.5678", "1,000,000.125",
                                      "123456789012345678901234567890", "0.000000000000000000000000000001",
                                      "3.4028235677973366e38", "1.00000017881393432617187499",
                                      "7.038531e-26", "1e-320", "1e23", "8.589973e9", "5e-324",
                                      "999999999999999", "9999999999999999", "0.000000000000001",
                                      "-0.00", "123456789012345.", ".123456789012345", "1,234,567.891"};
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937_64 random(20261218);
    for (int n = 0; n < 20000; ++n) {
        // Random bits rather than random values reach every exponent, subnormals included; the
        // infinities and NaNs among them are skipped.
        const double value = std::bit_cast<double>(random());
        if (std::isfinite(value)) {
            char buffer[64];
            // One to twenty significant digits. Short ones no longer name the value they came
            // from, which is why the text is later compared with strtod and not with value. The
            // longest text has 27 characters and fits the buffer.
            std::snprintf(buffer, sizeof buffer, "%.*g", static_cast<int>(random() % 20) + 1, value);
            texts.emplace_back(buffer);
        }
    }
    // Plain decimals of 1 to 17 digits, the point anywhere or nowhere, leading zeros and a
    // sign now and then: the short ones are read by a quicker path.
    const std::string digits = "0123456789";
    for (int n = 0; n < 20000; ++n) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const std::size_t count = random() % 17 + 1;
        // The point takes count + 2 places. With the digits 123, place 0 gives .123, place 1 gives
        // 1.23, place 3 gives 123. with the point last, and place 4 gives no point.
        const std::size_t point = random() % (count + 2);
        for (std::size_t d = 0; d < count; ++d) {
            text += d == point ? "." : "";
            text += digits[random() % 10];
        }
        texts.push_back(point == count ? text + "." : text);
    }
    for (const std::string& text : texts) {
        std::string ungrouped = text;
        // strtod stops at a comma, so 1,000,000.125 has to be ungrouped first or it would read as
        // 1.
        std::erase(ungrouped, ',');
        const double expected = std::strtod(ungrouped.c_str(), nullptr);
        const std::optional<double> read = parseNumber(text);
        // strtod turns a value past the double range into infinity; parseNumber has to refuse it.
        if (!std::isfinite(expected)) {
            EXPECT_EQ(read, std::nullopt) << text;
            continue;
        }
        ASSERT_TRUE(read.has_value()) << text;
        // Compared as bits: == would let -0.0 pass for 0.0.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(*read), std::bit_cast<std::uint64_t>(expected)) << text;
    }
    EXPECT_EQ(parseNumber("1e309"), std::nullopt);
    EXPECT_EQ(parseNumber("-1e400"), std::nullopt);
}

// singleTextValue must give what formatting and parsing would, which is not always the value put
// in: 3.3333333f is written as 3.333333 and reads back as a slightly smaller float.
TEST(Numbers, SingleTextValueIsWhatTheTextReadsBackAs)
{
    // Whole numbers about the seven-digit window and 2^24, powers of two and their
    // neighbours, the 0.01 bound, tick-sized prices, seven- and eight-digit values, the
    // float range's ends, subnormals and signed zeros; then random floats of every exponent.
    std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 9999999.0f, 1e7f, 10000001.0f, 12345678.0f, 16777216.0f,
                                 16777218.0f, 33554430.0f, 1234567.8f, 0.1f, 0.01f, 0.0099999998f, 0.5f, 0.25f,
                                 1000.5f, 2501.5f, 123.45f, 3.3333333f, 1.1754944e-38f, 1e-45f, 3.4028235e38f,
                                 -3.4028235e38f, 9.0071993e15f, 9.0072e15f, 1.0000001f, 0.99999994f};
    for (float v = 1; v < 1e30f; v *= 2) {
        // The floats on either side of a power of two are spaced differently, which makes them
        // likely places for a rounding slip.
        values.insert(values.end(), {v, -v, std::nextafter(v, 0.0f), std::nextafter(v, 2 * v), v / 3});
    }
    std::mt19937 random(20261218);
    for (int n = 0; n < 100000; ++n) {
        values.push_back(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
        // Quotients of whole numbers give values of everyday size, which random bits seldom do.
        values.push_back(static_cast<float>(random() % 100000000) / static_cast<float>(1 + random() % 1000));
    }
    for (const float v : values) {
        const std::optional<double> back = parseNumber(formatSingle(v));
        const std::optional<float> value = singleTextValue(v);
        // Asserted before the values are compared, so that back can be dereferenced once value is
        // known to be there.
        ASSERT_EQ(value.has_value(), back.has_value()) << v;
        if (value) {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(*value), std::bit_cast<std::uint32_t>(static_cast<float>(*back)))
                << formatSingle(v);
        }
    }
    EXPECT_EQ(singleTextValue(INFINITY), std::nullopt);
    EXPECT_EQ(singleTextValue(NAN), std::nullopt);
}

// Money counts ten-thousandths in a whole number: 1234.5678 is held as 12345678. -0.00005 scales
// to -0.5, which rounds to 0.
TEST(Numbers, MoneyIsExactToFourDecimals)
{
    EXPECT_EQ(moneyFromDouble(1234.5678), 12345678);
    EXPECT_EQ(moneyFromDouble(-0.00005), 0);  // half to even
    EXPECT_DOUBLE_EQ(moneyToDouble(12345678), 1234.5678);
}

// 10000 is one whole unit. 1.4, held as 14000, goes up to 20000 and -2.3 to -30000; even the
// smallest amount, 1, makes a full unit, while exact wholes and zero stay.
TEST(Numbers, RoundUpWholeGoesAwayFromZero)
{
    const struct {
        Money value;
        Money whole;
    } cases[] = {{23000, 30000},  {-23000, -30000}, {20000, 20000}, {1, 10000},
                 {14000, 20000}, {0, 0},           {-1, -10000}};
    for (const auto& c : cases) {
        EXPECT_EQ(roundupwhole(c.value), c.whole) << c.value;
    }
}

// Doubles are written with up to 15 significant digits and singles with 7. That hides the binary
// remainder of 0.1 + 0.2, and whole numbers with more digits than that switch to the exponent
// form: 1e15 has 16, 1e7f has 8.
TEST(Numbers, TextFormsOfNumbers)
{
    EXPECT_EQ(formatNumber(25), "25");
    EXPECT_EQ(formatNumber(-0.5), "-0.5");
    EXPECT_EQ(formatNumber(1e20), "1E+20");
    EXPECT_EQ(formatNumber(30), "30");
    EXPECT_EQ(formatNumber(-1000), "-1000");
    EXPECT_EQ(formatNumber(123456789012345.0), "123456789012345");
    EXPECT_EQ(formatNumber(1e15), "1E+15");
    EXPECT_EQ(formatNumber(0.0001), "0.0001");
    EXPECT_EQ(formatNumber(0.00001), "1E-05");
    EXPECT_EQ(formatNumber(0.1 + 0.2), "0.3");
    EXPECT_EQ(formatSingle(100.0f), "100");
    EXPECT_EQ(formatSingle(1e7f), "1E+07");
    EXPECT_EQ(formatSingle(0.1f), "0.1");
    EXPECT_EQ(formatSingle(1234567.0f), "1234567");
    EXPECT_EQ(formatSingle(3.3333333f), "3.333333");
}

TEST(Numbers, TextsKeepTheDecimalPointUnderADecimalCommaLocale)
{
    testing::DecimalCommaLocale comma;
    // Without this check the test would pass under the ordinary locale and prove nothing.
    ASSERT_TRUE(comma.active()) << "localedef could not build a decimal-comma locale";
    EXPECT_EQ(parseNumber("1.5"), 1.5);
    EXPECT_EQ(parseNumber("1,234.25"), 1234.25);
    // A value too small for a double reads as zero, whereas one too large is refused.
    EXPECT_EQ(parseNumber("1e-400"), 0.0);
    EXPECT_EQ(formatNumber(0.02), "0.02");
    EXPECT_EQ(formatNumber(-1.25e20), "-1.25E+20");
    EXPECT_EQ(formatSingle(0.1f), "0.1");
    EXPECT_EQ(parseNumber(formatNumber(0.02)), 0.02);
    EXPECT_EQ(formatPattern(1234.5, "#,0.00"), "1,234.50");
}

// Halves go away from zero here, unlike in the integer conversions: 2.5 gives 3. The stored binary
// value decides, so 0.125, an exact half, goes up to 0.13. A value rounded to zero loses its minus
// sign, and # alone writes no digit for zero, leaving the literal text by itself.
TEST(Numbers, PatternsRoundHalvesAwayFromZeroFromTheExactValue)
{
    struct Case { double value; const char* pattern; const char* expected; };
    for (Case c : {Case{1234, "#,0", "1,234"}, {1234567.5, "#,0", "1,234,568"}, {-1234.5, "#,0", "-1,235"},
                   {2.5, "#,0", "3"}, {-2.5, "#,0", "-3"}, {0.4, "#,0", "0"}, {-0.4, "#,0", "0"},
                   {999.5, "#,0", "1,000"}, {0, "#,0.00", "0.00"}, {0.125, "#,0.00", "0.13"},
                   {-0.125, "0.00", "-0.13"}, {1.005, "0.00", "1.00"},  // 1.005 is stored just below the half
                   {0.25, "0.0", "0.3"}, {12345.678, "0.0", "12345.7"},
                   {-20, "#,0.00", "-20.00"}, {0.05, "0.0", "0.1"}, {1e15, "#,0", "1,000,000,000,000,000"},
                   {3, "#月", "3月"}, {0, "#月", "月"}, {12.4, "#月", "12月"}, {NAN, "#,0", "0"},
                   {123, "#,0百万円　", "123百万円　"}}) {
        EXPECT_EQ(formatPattern(c.value, c.pattern), c.expected) << c.value << " " << c.pattern;
    }
}

}  // namespace
}  // namespace qarn::platform
