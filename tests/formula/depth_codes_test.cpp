/*
 * Compares the text that formulabracelevels returns with the expected coding: inside one to three
 * braces an operator turns into a letter that also tells its depth, and the braces themselves
 * vanish. The second test asks isSignMinus directly about single positions, covering the minus
 * that the table expects to stay uncoded.
 */
#include "formula/depth_codes.h"

#include <gtest/gtest.h>

namespace qarn::formula {
namespace {

struct CodingCase {
    const char* name;
    const char* text;
    const char* coded;
};

// A slash becomes W, X or Y at depths 1 to 3 and stays plain at depth 4, where MOD takes its depth
// 1 form again. In "a}-{b" the surplus brace lowers the depth to -1 and the next one restores 0,
// so the minus is not coded.
const CodingCase codingCases[] = {
    {"nested", "{1+{2*3}}", "1T2L3"},
    {"depth3", "{{{a/b}}}", "aYb"},
    {"depth4StaysPlain", "{{{{a/b}}}}", "a/b"},
    {"allDepth1", "{a?b^c*d/e\\f+g-h}", "aPbBcKdWeEfTgHh"},
    {"allDepth2", "{{a?b^c*d/e\\f+g-h}}", "aQbCcLdXeFfUgIh"},
    {"allDepth3", "{{{a?b^c*d/e\\f+g-h}}}", "aRbDcNdYeGfVgJh"},
    {"plainOutside", "1-2", "1-2"},
    {"modOutside", "a MOD b", "a MOD b"},
    {"modDepth1", "{x MOD 3}", "x mOD 3"},
    {"modDepth2", "{{x Mod 3}}", "x mOd 3"},
    {"modDepth3", "{{{x mod 3}}}", "x moD 3"},
    {"modDepth4TakesDepth1Code", "{{{{x mod 3}}}}", "x mOD 3"},
    {"mixedCaseModUntouched", "{x MoD 3}", "x MoD 3"},
    {"modAtEnd", "{xMO", "xMO"},
    {"minus", "{a-b}", "aHb"},
    {"minusAfterComma", "{f(1,-2)}", "f(1,-2)"},
    {"minusAfterParen", "{(-2)}", "(-2)"},
    {"leadingMinus", "{-5}", "H5"},
    {"dateWordSign", "{buyselltime-1}", "buyselltime-1"},
    {"prefixedDateWord", "{wanalysisdate3-2}", "wanalysisdate3-2"},
    {"tenthAnalysisTime", "{dailyanalysistimex10-1}", "dailyanalysistimex10-1"},
    {"ordinaryWord", "{x-1}", "xH1"},
    {"surplusClose", "a}-{b", "a-b"},
    {"unclosed", "{a+b", "aTb"},
    {"fullWidthWordsKept", "{終値(0)*２}", "終値(0)K２"},
};

TEST(DepthCodes, CodesOperatorsByBraceDepth)
{
    for (const CodingCase& c : codingCases) {
        EXPECT_EQ(formulabracelevels(c.text), c.coded) << c.name;
    }
}

TEST(DepthCodes, SignMinusRule)
{
    EXPECT_TRUE(isSignMinus("f(1,-2)", 4));
    EXPECT_TRUE(isSignMinus("tcurrentday-1", 11));
    // A minus at the very start counts as an operator, which is why "{-5}" codes to "H5".
    EXPECT_FALSE(isSignMinus("-1", 0));
    EXPECT_FALSE(isSignMinus("x-1", 1));
}

}  // namespace
}  // namespace qarn::formula
