/*
 * Runs formulaoperatorapply over tables of operands and compares both its value and its ok flag. A
 * failure is -999 with ok false, but -999 can also come back with ok true, so neither tells the
 * whole result alone. With the operator ? the left operand is not computed with: it picks a
 * function, or carries a bound for the right operand.
 */
#include "formula/operators.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qarn::formula {
namespace {

// NaN is unequal to itself, so the loop has to recognise this marker with isnan and not with a
// comparison.
constexpr double failure = std::numeric_limits<double>::quiet_NaN();  // expected failure

struct ApplyCase {
    const char* name;
    double left;
    const char* op;
    double right;
    double expected;  // NaN: -999 with ok false
};

// Integer division rounds its operands first, halves to even: 2.5 becomes 2, 3.5 becomes 4, and a
// divisor of 0.4 becomes 0 and fails. Dividing -2147483648 by -1 fails because 2147483648 does not
// fit 32 bits, while the remainder of the same pair is 0.
const ApplyCase applyCases[] = {
    {"integerDivision", 7, "\\", 2, 3},
    {"integerDivisionNegative", -7, "\\", 2, -3},
    {"integerDivisionHalfToEven", 2.5, "\\", 1, 2},
    {"integerDivisionHalfUp", 3.5, "\\", 1, 4},
    {"integerDivisionCodes", 9, "G", 2, 4},
    {"integerDivisionByZero", 1, "\\", 0, failure},
    {"integerDivisorRoundsToZero", 7, "\\", 0.4, failure},
    {"integerDivisionOverflow", -2147483648.0, "\\", -1, failure},
    {"integerOperandBeyond32Bits", 3e9, "\\", 1, failure},
    {"remainder", 7, "MOD", 3, 1},
    {"remainderKeepsLeftSign", -7, "mOD", 3, -1},
    {"remainderDivisorRoundsToZero", 7, "Mod", 0.4, failure},
    {"remainderOfMostNegative", -2147483648.0, "moD", -1, 0},
    {"division", 1, "/", 4, 0.25},
    {"divisionByZero", 1, "/", 0, failure},
    {"zeroDivided", 0, "W", 5, 0},
    {"power", 2, "B", 10, 1024},
    {"powerOfNegativeRoot", -8, "^", 0.5, failure},
    {"powerOverflow", 10, "^", 400, failure},
    {"zeroToNegativePower", 0, "^", -1, failure},
    {"multiplication", 3, "N", 4, 12},
    {"multiplicationOverflow", 1e308, "*", 10, failure},
    {"addition", 1, "V", 2, 3},
    {"subtraction", 1, "J", 2, -1},
    {"squareRoot", 10, "?", 16, 4},
    {"squareRootOfNegative", 10, "P", -1, failure},
    {"logarithmOfZero", 7, "Q", 0, failure},
    {"sign", 8, "R", -3, -1},
    {"absolute", 1, "?", -2.5, 2.5},
    {"fix", 5, "?", -2.5, -2},
    {"int", 6, "?", -2.5, -3},
    {"exponentialOverflow", 4, "?", 1000, failure},
    {"noFunctionNoBound", 1.5, "?", 3, failure},
    {"malformedLength", 1, "++", 2, failure},
};

TEST(OperatorApply, AppliesEachOperation)
{
    for (const ApplyCase& c : applyCases) {
        bool ok = false;
        double result = formulaoperatorapply(c.left, c.op, c.right, ok);
        if (std::isnan(c.expected)) {
            EXPECT_FALSE(ok) << c.name;
            EXPECT_EQ(result, -999) << c.name;
        } else {
            EXPECT_TRUE(ok) << c.name;
            EXPECT_DOUBLE_EQ(result, c.expected) << c.name;
        }
    }
}

TEST(OperatorApply, UnknownTextOfOneOrThreeCharactersGivesNoValueButStaysOk)
{
    bool ok = false;
    EXPECT_EQ(formulaoperatorapply(1, "A", 2, ok), -999);
    // No operation matched, yet ok is set to true; only the empty text below clears it.
    EXPECT_TRUE(ok);
    EXPECT_EQ(formulaoperatorapply(1, "abc", 2, ok), -999);
    EXPECT_TRUE(ok);
    EXPECT_EQ(formulaoperatorapply(1, "", 2, ok), -999);
    EXPECT_FALSE(ok);
}

TEST(OperatorApply, BoundOfTheLeftOperand)
{
    struct BoundCase {
        const char* name;
        std::int64_t marker;  // ten-thousandths
        double right;
        double expected;
    };
    // The marker is the bound times 1000, plus .1 for a maximum or .2 for a minimum, in
    // ten-thousandths: a maximum with 2.5 gives 2500.1 and so 25001000.
    const BoundCase cases[] = {
        {"maxFiveOfThree", 50001000, 3, 5},
        {"maxFiveOfEight", 50001000, 8, 8},
        {"minMinusTwoOfThree", -20002000, 3, -2},
        {"maxTwoAndAHalf", 25001000, 1, 2.5},
        {"fractionNeitherFails", 50003000, 1, -999},
    };
    for (const BoundCase& c : cases) {
        bool ok = false;
        double left = static_cast<double>(c.marker) / 10000;
        EXPECT_DOUBLE_EQ(formulaoperatorapply(left, "?", c.right, ok, c.marker), c.expected)
            << c.name;
        EXPECT_EQ(ok, c.expected != -999) << c.name;
    }
}

TEST(OperatorApply, FunctionCodeWinsOverABound)
{
    bool ok = false;
    // Left operand 10 selects the square root, giving 4; the marker's maximum of 5 and 16 would
    // give 16.
    EXPECT_EQ(formulaoperatorapply(10, "?", 16, ok, 50001000), 4);
}

}  // namespace
}  // namespace qarn::formula
