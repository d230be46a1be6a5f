/*
 * Checks how formulatokenize cuts a formula's text into operands and operators. A helper flattens
 * the resulting token list into one string, so that a table row can compare a whole result at
 * once. A second test checks how far into a long text operators are still cut, with the position
 * counted in characters.
 */
#include "formula/tokenize.h"

#include <gtest/gtest.h>

#include <string>

namespace qarn::formula {
namespace {

// Operands and operators written as "op1|op2|op3 / +|*".
std::string written(const TokenList& tokens)
{
    // An empty operand still gets its separator, so "5+" is written as "5| / +", while a list with
    // no tokens is written as " /".
    std::string text;
    for (std::size_t i = 0; i < tokens.operands.size(); ++i) {
        text += (i ? "|" : "") + tokens.operands[i];
    }
    text += " /";
    for (std::size_t i = 0; i < tokens.operators.size(); ++i) {
        text += (i ? "|" : " ") + tokens.operators[i];
    }
    return text;
}

struct TokenCase {
    const char* name;
    const char* text;
    const char* tokens;
};

const TokenCase tokenCases[] = {
    {"empty", "", " /"},
    {"plain", "1+2*3", "1|2|3 / +|*"},
    {"codes", "aTbL3", "a|b|3 / T|L"},
    {"negativeNumber", "-5", "-5 /"},
    {"signAfterOperator", "3*-2", "3|-2 / *"},
    {"leadingSign", "-5+3", "-5|3 / +"},
    {"doubleMinus", "5--3", "5|-3 / -"},
    {"argumentSign", "移動平均(25,-1)", "移動平均(25,-1) /"},
    {"dateWordArgument", "分足終値(buyselltime-1)", "分足終値(buyselltime-1) /"},
    {"dateWordBare", "tcurrentday-1", "tcurrentday-1 /"},
    {"ordinarySubtraction", "x-1", "x|1 / -"},
    {"blanksStay", "3 + 4", "3 | 4 / +"},
    {"trailingOperator", "5+", "5| / +"},
    {"leadingPlusDropped", "+5", "5 /"},
    {"plusAfterOperatorDropped", "3*+5", "3|5 / *"},
    {"modWord", "2 MOD 3", "2 | 3 / MOD"},
    {"modCode", "2 mOD 3", "2 | 3 / mOD"},
    {"mixedCaseModIsPowerCode", "2MoD3", "2Mo|3 / D"},
    {"halfWidthWordCutApart", "RSI(14,0)", "S|(14,0) / I"},
    {"remarksDropped", "1\"+9\"+2", "1|2 / +"},
    {"fullWidthWords", "終値(0)K出来高(-1)", "終値(0)|出来高(-1) / K"},
    {"signThenDroppedOperator", "3*-+5", "3|5 / *"},
};

TEST(Tokenizer, CutsOperandsAndOperators)
{
    for (const TokenCase& c : tokenCases) {
        EXPECT_EQ(written(formulatokenize(c.text)), c.tokens) << c.name;
    }
}

TEST(Tokenizer, OperatorsBeyondCharacter9998StayInTheLastOperand)
{
    std::string text = std::string(9996, 'a') + "+b+c";  // '+' at 9997 and 9999
    TokenList tokens = formulatokenize(text);
    // ASSERT ends the test on a wrong count, because operands[1] is read next.
    ASSERT_EQ(tokens.operands.size(), 2u);
    EXPECT_EQ(tokens.operands[1], "b+c");
    // Characters, not bytes, count: one full-width character is three bytes.
    std::string wide = "あ" + std::string(9995, 'a') + "+b+c";
    // The first '+' is character 9997 but byte 9999, so a count in bytes would leave a single
    // operand.
    EXPECT_EQ(formulatokenize(wide).operands.size(), 2u);
}

}  // namespace
}  // namespace qarn::formula
