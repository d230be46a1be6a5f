/*
 * Pins how condition text is cut up: by OR, AND, NOT and EndIf into parts, and by comparison signs
 * into operands and operators. The splitters only look at characters, so keywords also cut inside
 * words and blanks stay in the parts. formulacompare then decides a single comparison from two
 * numbers and an operator text.
 */
#include "formula/splitters.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qarn::formula {
namespace {

using Parts = std::vector<std::string>;

// Each cut adds a part, even an empty one, so ANDAND gives three and a text without a keyword
// gives itself. Mixed spellings such as oR, aanDb and EndiF are not cut.
TEST(Splitters, KeywordSplitsCutAtEverySpelling)
{
    EXPECT_EQ(formulaorsplit("A>B OR C<D"), (Parts{"A>B ", " C<D"}));
    EXPECT_EQ(formulaorsplit("abcorxyz"), (Parts{"abc", "xyz"}));
    EXPECT_EQ(formulaorsplit("oR"), (Parts{"oR"}));
    EXPECT_EQ(formulaorsplit("aOrbor"), (Parts{"a", "b", ""}));
    EXPECT_EQ(formulaandsplit("ANDx=1And"), (Parts{"", "x=1", ""}));
    EXPECT_EQ(formulaandsplit("ANDAND"), (Parts{"", "", ""}));
    EXPECT_EQ(formulaandsplit("aanDb"), (Parts{"aanDb"}));
    EXPECT_EQ(formulanotsplit("a>1 NOT b<2"), (Parts{"a>1 ", " b<2"}));
    EXPECT_EQ(formulaendifsplit("x EndIf y endif z ENDIF"), (Parts{"x ", " y ", " z ", ""}));
    EXPECT_EQ(formulaendifsplit("EndiF"), (Parts{"EndiF"}));
    EXPECT_EQ(formulaorsplit(""), (Parts{""}));
}

TEST(Splitters, NotAndEndIfAreSeenBeforeCharacter9999Only)
{
    // Only the start of the keyword counts: this NOT covers characters 9998 to 10000 and is still
    // found.
    std::string early = std::string(9997, 'x') + "NOTy";  // starts at 9998
    EXPECT_EQ(formulanotsplit(early).size(), 2u);
    std::string late = std::string(9998, 'x') + "NOTy";  // starts at 9999
    EXPECT_EQ(formulanotsplit(late), (Parts{late}));
    EXPECT_EQ(formulaendifsplit(std::string(9998, 'x') + "EndIf").size(), 1u);
}

TEST(Splitters, ComparisonSplitReadsTwoCharacterSignsWhole)
{
    struct Case {
        const char* text;
        Parts operands;
        Parts operators;
    };
    // There is one operand more than operators. Only <>, >= and <= are read as pairs, so => falls
    // apart into = and > with an empty operand between them.
    const Case cases[] = {
        {"a<>b", {"a", "b"}, {"<>"}},
        {"a>=b", {"a", "b"}, {">="}},
        {"a<=b", {"a", "b"}, {"<="}},
        {"a<b>=c", {"a", "b", "c"}, {"<", ">="}},
        {"1<2<=3", {"1", "2", "3"}, {"<", "<="}},
        {"a=>b", {"a", "", "b"}, {"=", ">"}},
        {"a==b", {"a", "", "b"}, {"=", "="}},
        {"a+b", {"a+b"}, {}},
        {"", {""}, {}},
    };
    for (const Case& c : cases) {
        ComparisonSplit split = formulacomparesplit(c.text);
        EXPECT_EQ(split.operands, c.operands) << c.text;
        EXPECT_EQ(split.operators, c.operators) << c.text;
    }
}

TEST(Splitters, CompareIsExact)
{
    EXPECT_TRUE(formulacompare(1, "=", 1));
    EXPECT_TRUE(formulacompare(1, "<", 2));
    EXPECT_TRUE(formulacompare(2, ">", 1));
    EXPECT_TRUE(formulacompare(1, "<>", 2));
    EXPECT_FALSE(formulacompare(2, "<>", 2));
    EXPECT_TRUE(formulacompare(2, "<=", 2));
    EXPECT_TRUE(formulacompare(2, ">=", 2));
    // An operator text that is not known gives false even for equal numbers; it is no error.
    EXPECT_FALSE(formulacompare(2, "==", 2));
    EXPECT_FALSE(formulacompare(1, "=<", 2));
    EXPECT_FALSE(formulacompare(1, "", 1));
    // 0.1f widened to double is about 0.1000000015, and no tolerance hides the difference.
    EXPECT_FALSE(formulacompare(0.1, "=", 0.1f));
}

}  // namespace
}  // namespace qarn::formula
