/*
 * Pins the text that formulanormalize returns: quoted remarks go, statement blocks are run and cut
 * out, and operators inside braces become letters that carry their depth. The operands of a
 * condition can also be collected in a ConditionTexts that the caller passes in.
 */
#include "formula/normalize.h"

#include <gtest/gtest.h>

namespace qarn::formula {
namespace {

TEST(Normalize, RemarksStatementsAndDepthCodes)
{
    struct Case {
        const char* text;
        const char* normalized;
    };
    // In {1+{2*3}} the plus at depth 1 becomes T and the star at depth 2 becomes L, while the
    // minus of -2 or of buyselltime-1 stays.
    const Case cases[] = {
        {"12\"a remark\"+3", "12+3"},
        {"1+2\"never closed", "1+2"},
        {"", ""},
        {"{1+{2*3}}", "1T2L3"},
        {"{a-b}", "aHb"},
        {"{f(1,-2)}", "f(1,-2)"},
        {"{buyselltime-1}", "buyselltime-1"},
        {"\"OR {If}\" 終値(0) > 1", " 終値(0) > 1"},
        {"If 1=1 Then N=2 Else N=3 EndIf {x*N}", " xK2 "},
    };
    EvaluationContext context;
    for (const Case& c : cases) {
        EXPECT_EQ(formulanormalize(c.text, context), c.normalized) << c.text;
    }
}

TEST(Normalize, StoresTheConditionOperandsAsWritten)
{
    EvaluationContext context;
    ConditionTexts texts;
    formulanormalize("A>B OR C<{D+1} AND   E = F", context, &texts);
    // Indices count from 1: the OR alternative, the AND part, then 1 for the left side and 2 for
    // the right.
    EXPECT_EQ(texts[1][1][1], "A");
    EXPECT_EQ(texts[1][1][2], "B ");
    EXPECT_EQ(texts[2][1][1], "C");  // a leading blank goes
    EXPECT_EQ(texts[2][1][2], "{D+1} ");
    EXPECT_EQ(texts[2][2][1], "E ");
    EXPECT_EQ(texts[2][2][2], "F");
    // A shorter condition leaves what the longer one wrote elsewhere.
    formulanormalize("", context, &texts);
    EXPECT_EQ(texts[1][1][1], "");
    EXPECT_EQ(texts[2][2][2], "F");
}

TEST(Normalize, ATextBeyond32767CharactersIsRefused)
{
    EvaluationContext context;
    EXPECT_THROW(formulanormalize(std::string(32768, '1'), context), FormulaError);
    EXPECT_NO_THROW(formulanormalize(std::string(32767, '1'), context));
}

}  // namespace
}  // namespace qarn::formula
