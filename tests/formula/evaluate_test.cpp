/*
 * Turns formula text into a value and checks the result together with what the evaluation leaves
 * in its context: the ok flag, message, warning and findings. Formulas with braces pass through
 * prepareformula and evaluateprepared, while other tests hand the tokens of formulatokenize
 * straight to formulaevaluate. Words get their values from FakeTerms, whose record of lookups also
 * shows which operands were reached and in what order. Several tests keep one context over many
 * evaluations, so state left by an earlier formula would show up in a later one.
 */
#include "formula/evaluate.h"
#include "formula/prepare.h"

#include "fake_terms.h"
#include "term_outcomes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace qarn::formula {
namespace {

using testing::FakeTerms;

using testing::fails;  // expected: -999 with ok false

// Rows pin grouping by results that a different order would change. "8\\2*2" is 8\4 = 2, not 4*2 =
// 8, and "7 MOD 4\\2" is 7 MOD 2 = 1. In "{{{{1+2}*3}}}" the plus at depth 4 stays plain while the
// star at depth 3 is coded and binds first, giving 1+6 = 7.
struct ValueCase {
    const char* name;
    const char* formula;
    double expected;
};

// Fake terms: 終値(0) = 1000, 始値(0) = 990, 出来高(0) = 25000, 欠損(0) fails.
const ValueCase valueCases[] = {
    {"single", "42", 42},
    {"precedence", "1+2*3", 7},
    {"braces", "{1+2}*3", 9},
    {"nestedBraces", "{{1+2}*{3+4}}-5", 16},
    {"powerGroupsLeft", "2^3^2", 64},
    {"subtractionGroupsLeft", "10-4-3", 3},
    {"divisionGroupsLeft", "12/2/3", 2},
    {"divisionThenMultiplication", "8/2*4", 16},
    {"multiplicationBeforeIntegerDivision", "8\\2*2", 2},
    {"integerDivisionBeforeRemainder", "7 MOD 4\\2", 1},
    {"remainderBeforeAddition", "1+7 MOD 4", 4},
    {"fourBracesDoNotGroup", "{{{{1+2}*3}}}", 7},
    {"threeBracesGroup", "{{{1+2}}}*3", 9},
    {"blanksIgnored", " 1 +  2 ", 3},
    {"remarkDropped", "12\"remark\"+3", 15},
    {"sqrtCode", "Ｓｑｒ(0)?16", 4},
    {"functionBeforeMultiplication", "Ｓｑｒ(0)?16*2", 8},
    {"functionOfFunctionCode", "Ａｂｓ(0)?Ｓｑｒ(0)?16", 4},
    {"functionWordWrongArgumentCount", "Ｓｑｒ(0,0)?16", fails},
    {"maxBound", "Ｍａｘ(5)?3", 5},
    {"minBound", "Ｍｉｎ(5)?3", 3},
    // Each "?" uses the bound of its own left operand (the last marker no longer leaks).
    {"boundsTravelWithTheirOperands", "Ｍａｘ(5)?3+Ｍｉｎ(1)?3", 6},
    {"negativeBound", "Ｍｉｎ(-2)?3", -2},
    {"fractionalBound", "Ｍａｘ(2.5)?1", 2.5},
    {"noBoundNoFunction", "1.5?3", fails},
    {"divisionByZero", "1/0", fails},
    {"integerDivisionByZero", "1\\0", fails},
    {"integerDivisorRoundsToZero", "1\\0.4", fails},
    {"remainderByZero", "5 MOD 0", fails},
    {"failureInBracesStopsAll", "{1/0}+5", fails},
    {"minusNineNineNineIsAValue", "0-999", -999},
    {"singlePrecisionLiteral", "1.1*1", 1.100000023841858},
    {"literalBeyondSingleRange", "1e39+1", fails},
    {"capitalEIsAnOperator", "1E39+1", 1},  // 1 \ 39 + 1
    {"terms", "終値(0)-始値(0)", 10},
    {"termsInBraces", "{終値(0)-始値(0)}/始値(0)*100", 10.0 / 990 * 100},
    {"unknownWordFails", "abc+5", fails},
    {"unknownWordWithArgumentsFails", "未知語(3)+5", fails},
    {"failingTerm", "終値(0)+欠損(0)", fails},
    {"negativeLiteral", "-5+3", -2},
    {"signAfterOperator", "3*-2", -6},
    {"overflow", "1e38*1e38*1e38*1e38*1e38*1e38*1e38*1e38*1e38", fails},
};

// The context is shared by the whole table, so a row that succeeds after a failing one also proves
// that ok is set again for each evaluation.
TEST(Evaluator, AppliesOperatorsByDepthAndPrecedence)
{
    FakeTerms terms;
    terms.set("終値(0)", 1000).set("始値(0)", 990).set("出来高(0)", 25000).fail("欠損(0)");
    EvaluationContext context(terms);
    for (const ValueCase& c : valueCases) {
        PreparedFormula prepared = prepareformula(c.formula, context);
        // Declared anew for each row because the evaluation takes the offset by reference and a
        // term may change it.
        std::int32_t barOffset = 0;
        double value = evaluateprepared(prepared, barOffset, context);
        // The marker has to differ from -999, or the row "0-999" would land in this branch. There
        // -999 is an ordinary result with ok true, so callers must test ok and not the value.
        if (c.expected == fails) {
            EXPECT_FALSE(context.ok) << c.name;
            EXPECT_EQ(value, -999) << c.name;
        } else {
            EXPECT_TRUE(context.ok) << c.name;
            // Allows a few units in the last place, since a row such as 10.0 / 990 * 100 rounds at
            // more than one step.
            EXPECT_DOUBLE_EQ(value, c.expected) << c.name;
        }
    }
}

TEST(Evaluator, LiteralsAreSinglePrecisionToTheDigit)
{
    EvaluationContext context;
    std::int32_t barOffset = 0;
    // Exact comparison: the expected digits are those of the float nearest to 0.1, widened to
    // double. A literal parsed in double precision would fail here.
    EXPECT_EQ(formulaevaluate(formulatokenize("0.1"), barOffset, context), 0.100000001490116119384765625);
    EXPECT_EQ(formulaevaluate(formulatokenize("1.1*1"), barOffset, context), 1.10000002384185791015625);
}

TEST(Evaluator, StopsLookingUpAtTheFirstFailingOperand)
{
    FakeTerms terms;
    terms.set("終値(0)", 1).fail("欠損(0)");
    EvaluationContext context(terms);
    std::int32_t barOffset = 0;
    // The third word has no value in the fake, but it must not even be asked for once the second
    // has failed.
    formulaevaluate(formulatokenize("終値(0)+欠損(0)+始値(0)"), barOffset, context);
    EXPECT_FALSE(context.ok);
    EXPECT_EQ(terms.looked, (std::vector<std::string>{"終値(0)", "欠損(0)"}));
}

// A misspelt word is a failure, not a 0 for every stock; the findings name it once however
// often it is met, beside the warnings the terms left, in the order met.
TEST(Evaluator, AnUnknownWordFailsAndTheFindingsNameItOnce)
{
    FakeTerms terms;
    terms.set("終値(0)", 1);
    EvaluationContext context(terms);
    for (int i = 0; i < 3; ++i) {
        std::int32_t barOffset = 0;
        EXPECT_EQ(formulaevaluate(formulatokenize("終値(0)+終植(0)"), barOffset, context), -999);
        EXPECT_FALSE(context.ok);
    }
    context.warning = "日付：2024/01/01が見つかりません。";  // as a date word leaves it
    std::int32_t barOffset = 0;
    // This formula succeeds, yet the pending warning still has to move into the findings and be
    // cleared from the context. The unknown word from the three failed rounds must survive that
    // success.
    EXPECT_EQ(formulaevaluate(formulatokenize("終値(0)*2"), barOffset, context), 2);
    EXPECT_TRUE(context.ok);
    EXPECT_EQ(context.findings.text(), "分析式の語「終植(0)」が見つかりません。\r\n日付：2024/01/01が見つかりません。");
    EXPECT_TRUE(context.warning.empty());
}

TEST(EvaluationFindings, AMessageNamesTheFirstTenAndCountsTheOthers)
{
    EvaluationFindings findings;
    for (int i = 1; i <= 12; ++i) {
        findings.unknownword("語" + std::to_string(i));
        // A repeat in every round, which must neither be listed again nor raise the count: 12
        // different words less the 10 named leave 2.
        findings.unknownword("語1");
    }
    const std::string text = findings.text();
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "分析式の語「語1」が見つかりません。");
    EXPECT_NE(text.find("「語10」"), std::string::npos);
    // The closing bracket is part of the search text, so a shorter word cannot match a longer one
    // that begins the same way.
    EXPECT_EQ(text.find("「語11」"), std::string::npos);
    EXPECT_EQ(text.substr(text.rfind("\r\n") + 2), "ほか2件");
}

TEST(Evaluator, NumbersNeverReachTheLookup)
{
    FakeTerms terms;
    EvaluationContext context(terms);
    std::int32_t barOffset = 0;
    formulaevaluate(formulatokenize("1+2.5*3"), barOffset, context);
    EXPECT_TRUE(terms.looked.empty());
}

TEST(Evaluator, TermsSeeTheBarOffsetAndMayResetIt)
{
    FakeTerms terms;
    EvaluationContext context(terms);
    std::int32_t barOffset = -3;
    // The lookup returns the offset itself, so -3*10 gives -30, and the offset is still -3 for the
    // next formula.
    EXPECT_EQ(formulaevaluate(formulatokenize("足位置(0)*10"), barOffset, context), -30);
    // tcurrentday resets the offset for the later operands and for the caller.
    double value =
        formulaevaluate(formulatokenize("足位置(0)+終値(tcurrentday)+足位置(0)"), barOffset, context);
    // Operands are looked up from left to right: the first sees -3, the second resets the offset
    // and gives 500, and the third then sees 0, for a sum of 497.
    EXPECT_EQ(value, -3 + 500 + 0);
    EXPECT_EQ(barOffset, 0);
}

TEST(Evaluator, APreparedFormulaEvaluatesAgainAndAgain)
{
    FakeTerms terms;
    terms.set("終値(0)", 100);
    EvaluationContext context(terms);
    // Prepared once outside the loop, so evaluation must not use up or alter the prepared formula:
    // each round gives (100+1)*2 = 202.
    PreparedFormula prepared = prepareformula("{終値(0)+1}*2", context);
    for (int i = 0; i < 3; ++i) {
        std::int32_t barOffset = 0;
        EXPECT_EQ(evaluateprepared(prepared, barOffset, context), 202);
        EXPECT_TRUE(context.ok);
    }
}

TEST(Evaluator, AFormulaThatCannotBePreparedFailsWithItsMessage)
{
    EvaluationContext context;
    // One character more than the 32767 that the message names. Preparation itself returns
    // normally, and the failure appears only on evaluation.
    PreparedFormula prepared = prepareformula(std::string(32768, '1'), context);
    std::int32_t barOffset = 0;
    EXPECT_EQ(evaluateprepared(prepared, barOffset, context), -999);
    EXPECT_FALSE(context.ok);
    EXPECT_NE(context.message.find("32767"), std::string::npos);
    // This evaluation fails too but has no message of its own, so an empty message proves that the
    // earlier text was cleared at the start and not merely on success.
    formulaevaluate(formulatokenize("1/0"), barOffset, context);
    EXPECT_TRUE(context.message.empty());
}

TEST(Evaluator, TheFirstFaultOfTheTextIsNamed)
{
    struct Case {
        const char* formula;
        std::optional<std::string> fault;
    };
    // An empty fault means the text is well formed, not that it would evaluate. The quoted part is
    // the faulty word alone, so "終値(0)+" is left out when the bracket of the second word stays
    // open.
    const Case cases[] = {
        {"移動平均(25,0", "「移動平均(25,0」の括弧が閉じていません。"},
        {"終値(0)+移動平均(25,0", "「移動平均(25,0」の括弧が閉じていません。"},
        {"終値(0))*2", "「終値(0))」の括弧が合っていません。"},
        {"終値0)", "「終値0)」の括弧が合っていません。"},
        {"終値(0)1", "「終値(0)1」の括弧が合っていません。"},
        {"{終値(0)+移動平均(25,-1)}*2", std::nullopt},
        {"終植(0)", std::nullopt},  // an unknown word is named when it is met
        // A word's argument counts, as each stage's table gives them.
        {"終値(0)*移動平均(25,0,1,2)", "「移動平均(25,0,1,2)」の引数の数が合っていません（移動平均の引数は2個）。"},
        {"移動平均()", "「移動平均()」の引数の数が合っていません（移動平均の引数は2個）。"},
        {"分足終値(0,1)", "「分足終値(0,1)」の引数の数が合っていません（分足終値の引数は1個）。"},
        {"株価上昇日数(5)", "「株価上昇日数(5)」の引数の数が合っていません（株価上昇日数の引数は2個か3個）。"},
        {"Ａｂｓ(1,2)", "「Ａｂｓ(1,2)」の引数の数が合っていません（Ａｂｓの引数は1個）。"},
        {"移動平均+1", "「移動平均」に引数がありません（移動平均の引数は2個）。"},
        {"時価総額+分足終値(0)+株価上昇日数(5,0,1)*Ａｂｓ(-1)", std::nullopt},
        {"移動平均(30000,-30000)", std::nullopt},  // too few bars is the data's, not the text's
    };
    EvaluationContext context;
    for (const Case& c : cases) {
        EXPECT_EQ(formulafault(prepareformula(c.formula, context)), c.fault) << c.formula;
    }
    const auto toolong = formulafault(prepareformula(std::string(32768, '1'), context));
    // Stops the test here when there is no fault, because the next line dereferences the optional.
    ASSERT_TRUE(toolong);
    EXPECT_NE(toolong->find("32767"), std::string::npos);
}

TEST(Evaluator, BoundTermsKeepTheirExactValue)
{
    EvaluationContext context;
    std::int32_t barOffset = 0;
    // A bound travels as one number: 1000 times the bound plus a fraction that marks the kind,
    // 0.1f for Ｍａｘ and 0.2f for Ｍｉｎ. The fraction is a float widened to double, so comparing with
    // a plain 0.1 would fail.
    EXPECT_EQ(formulaevaluate(formulatokenize("Ｍａｘ(5)"), barOffset, context),
              5000 + static_cast<double>(0.1f));
    // For a negative bound the whole sum is negated, so -3 gives about -3000.2 and not -2999.8.
    EXPECT_EQ(formulaevaluate(formulatokenize("Ｍｉｎ(-3)"), barOffset, context),
              -(3000 + static_cast<double>(0.2f)));
    // With a bound of 0 only the marker remains, which still tells it apart from a plain 0.
    EXPECT_EQ(formulaevaluate(formulatokenize("Ｍａｘ(0)"), barOffset, context),
              static_cast<double>(0.1f));
    EXPECT_EQ(formulaevaluate(formulatokenize("Ｓｑｒ(0)"), barOffset, context), 10);
}

}  // namespace
}  // namespace qarn::formula
