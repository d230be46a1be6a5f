/*
 * Checks that formulalayout breaks a stored formula into lines and that formulaflatten joins them
 * again. The table-driven test runs both directions for several values of exprmode, which decides
 * the words that end a line. The plain tests take commentstep, orandstep and the flattening on
 * their own, then formulas of 5000 terms. Spelling and blanks are normalised by the layout, so the
 * round trip compares a second pass with the first and not with the stored text.
 */
#include <gtest/gtest.h>

#include <string>

#include "analysis/editor/formula_layout.h"

namespace qarn::analysis {
namespace {

// The name becomes the test's suffix, so it must be unique and hold only letters, digits or
// underscores.
struct LayoutCase {
    const char* name;
    int exprmode;
    std::string stored;
    std::string laid;
};

class FormulaLayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(FormulaLayoutTest, LaysOutAndFlattensBack)
{
    const LayoutCase& c = GetParam();
    const std::string laid = formulalayout(c.exprmode, c.stored);
    EXPECT_EQ(laid, c.laid);
    // Flattening gives the stored formula back, up to the layout's normalisations: the
    // second round changes nothing.
    const std::string flat = formulaflatten(laid);
    EXPECT_EQ(flat.find_first_of("\r\n"), std::string::npos);
    // In these modes the layout ends with one blank, and even an empty formula becomes " ". The
    // blank is cut off before the second layout so that it starts from the bare formula again. The
    // assertion keeps size() - 1 from wrapping round on an empty string.
    if (c.exprmode == 0 || c.exprmode == 5 || c.exprmode == 10) {
        ASSERT_FALSE(flat.empty());
        EXPECT_EQ(formulaflatten(formulalayout(c.exprmode, flat.substr(0, flat.size() - 1))), flat);
    } else {
        EXPECT_EQ(formulaflatten(formulalayout(c.exprmode, flat)), flat);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Uses, FormulaLayoutTest,
    ::testing::Values(
        LayoutCase{"conditionAndOr", 0, "出来高(0) > 出来高(-1) * 2 AND 終値(0) > 終値(-1) or  始値(0) > 1",
                   "出来高(0) > 出来高(-1) * 2 And \r\n終値(0) > 終値(-1) Or \r\n始値(0) > 1 "},
        LayoutCase{"conditionComment", 0, "終値(0) > 1 \"上昇\" And 出来高(0) > 2",
                   "終値(0) > 1 \"上昇\"\r\n And \r\n出来高(0) > 2 "},
        LayoutCase{"dataItemCommentOnly", 1, "終値(0)   \"前日比\" And 出来高(0)",
                   "終値(0)   \"前日比\"\r\n And 出来高(0)"},
        LayoutCase{"rankingEndIf", 2, "終値(0)\"前日比\"EndIf 出来高(0)",
                   "終値(0)\"前日比\"\r\nEndIf \r\n出来高(0)"},
        LayoutCase{"chartLineSpellings", 6, "a endif  b ENDIF c", "a EndIf \r\nb EndIf \r\nc"},
        LayoutCase{"compositeNotUntouched", 9, "not a and b", "not a and b"},
        LayoutCase{"simulationNot", 5, "終値(0) > 1 and not 出来高(0) > 2",
                   "終値(0) > 1 And \r\nNot \r\n出来高(0) > 2 "},
        LayoutCase{"realtimeSpellings", 10, "a AND b or c", "a And \r\nb Or \r\nc "},
        LayoutCase{"emptyFormula", 2, "", ""},
        LayoutCase{"emptyCondition", 0, "", " "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FormulaLayout, UnbalancedQuoteClosesTheComment)
{
    // An odd quote is closed at the end of the text, and the line break follows each closing
    // quote.
    EXPECT_EQ(commentstep("a\"b"), "a\"b\"\r\n");
    EXPECT_EQ(commentstep("a\"b\"c\"d\"e"), "a\"b\"\r\nc\"d\"\r\ne");
}

TEST(FormulaLayout, WordsAreFoundInsideOtherWordsAndComments)
{
    // The search knows no word boundaries: "Or" is split off "Order", and the "and" in "band" is
    // respelled although it stands between quotes.
    EXPECT_EQ(orandstep("Order"), "Or \r\nder");
    EXPECT_EQ(commentstep(orandstep("\"band\"")), "\"bAnd \r\n\"\r\n");
}

TEST(FormulaLayout, AndAtTheEndOfALineRunsIntoTheNextTerm)
{
    // Breaks are removed without putting a blank in their place, and a lone \n counts as a break
    // too.
    EXPECT_EQ(formulaflatten("a And\r\nb\r\nOr\nc"), "a AndbOrc");
    EXPECT_EQ(formulaflatten("\r\n"), "");
}

TEST(FormulaLayout, FiveThousandTermsAreLaidOutWhole)
{
    std::string stored;
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string term = std::to_string(i % 10);
        stored += (i > 0 ? " AND " : "") + term;
        expected += term + (i + 1 < 5000 ? " And \r\n" : " ");
    }
    const std::string laid = formulalayout(10, stored);
    EXPECT_TRUE(laid == expected);
    const std::string flat = formulaflatten(laid);
    // AND and And are equally long and the breaks are gone, so only the closing blank is added.
    EXPECT_EQ(flat.size(), stored.size() + 1);
    EXPECT_TRUE(formulaflatten(formulalayout(10, flat.substr(0, flat.size() - 1))) == flat);
}

TEST(FormulaLayout, WordsBeyondWhatTheEvaluatorSeesStayOnTheirLine)
{
    // And and Or are seen up to character 32767, Not and EndIf up to 9999, as when the
    // formula is evaluated; the rest of a longer formula stays whole on the last line.
    std::string stored;
    for (int i = 0; i < 5000; ++i) {
        stored += (i > 0 ? " and " : "") + std::string("終値(") + std::to_string(-i) + ") > 1";
    }
    const std::string laid = formulalayout(10, stored);
    // The stored text has 88884 characters, so its last "and" lies far beyond the limit and keeps
    // its spelling and its line.
    EXPECT_TRUE(laid.ends_with("終値(-4998) > 1 and 終値(-4999) > 1 "));
    const std::string flat = formulaflatten(laid);
    EXPECT_EQ(flat.size(), stored.size() + 1);
    EXPECT_TRUE(formulaflatten(formulalayout(10, flat.substr(0, flat.size() - 1))) == flat);
}

}  // namespace
}  // namespace qarn::analysis
