/*
 * Drives formulastatements, which runs If/Then/Else/EndIf blocks at evaluation time and edits the
 * formula text in place. A block's condition picks one of two assignments; the assignment either
 * sets a field of context.orders or defines a user variable, and the block is cut out. User
 * variables are then replaced by their text in what remains. The fixture supplies one term with
 * the value 1234.5 and one that fails, and most tests compare the remaining text, blanks included.
 */
#include "formula/normalize.h"
#include "formula/statements.h"

#include "fake_terms.h"

#include <gtest/gtest.h>

namespace qarn::formula {
namespace {

using testing::FakeTerms;

class StatementsTest : public ::testing::Test {
protected:
    StatementsTest() : context(terms) { terms.set("分足終値(0)", 1234.5).fail("欠損(0)"); }

    // The text is taken by value because formulastatements changes it; its return value, whether a
    // block was run, is dropped here.
    std::string run(std::string text)
    {
        formulastatements(text, context);
        return text;
    }

    // Must stay declared before context: members are built in this order, and context is
    // constructed from terms.
    FakeTerms terms;
    EvaluationContext context;
};

TEST_F(StatementsTest, TextsWithoutACompleteBlockComeBackUnchanged)
{
    // The four keywords have to come in the order If, Then, Else, EndIf; otherwise nothing is run
    // and the result is false.
    const char* unchanged[] = {
        "分足終値(0)*2",
        "If 1>2 Then X=1 EndIf X",      // no Else
        "Then X=1 If 1>2 Else X=2 EndIf",  // Then before If
        "",
    };
    for (const char* text : unchanged) {
        std::string copy = text;
        EXPECT_FALSE(formulastatements(copy, context)) << text;
        EXPECT_EQ(copy, text);
    }
}

TEST_F(StatementsTest, ABlockSetsAnOrderVariableAndIsCutOut)
{
    // 1>2 is false, so the Else part is run. The cut ends with EndIf, which is why the blank after
    // it remains.
    EXPECT_EQ(run("If 1>2 Then ENTRYMAGNIFICATION=2 Else ENTRYMAGNIFICATION=3 EndIf 分足終値(0)"),
              " 分足終値(0)");
    EXPECT_EQ(context.orders.entrymagnification, 3);
}

TEST_F(StatementsTest, ConditionsOfBlocks)
{
    struct Case {
        const char* condition;
        bool holds;
    };
    // A chain holds when each neighbouring pair does: 1<3<2 fails on 3<2. A text without a
    // comparison is false, and a failed term spoils its own OR alternative but not the next one.
    const Case cases[] = {
        {"1<2<3", true},     {"1<3<2", false},        {"1+2", false},
        {"1>2 OR 2>1", true}, {"1<2 AND 2>3", false}, {"{1+2}*3=9", true},
        {"欠損(0)>0 OR 1=1", true}, {"欠損(0)>0", false}, {"分足終値(0) > 1000", true},
    };
    for (const Case& c : cases) {
        // Both branches write the same variable, so each run overwrites what the previous case
        // left.
        run(std::string("If ") + c.condition + " Then ANALYSISTEMP=1 Else ANALYSISTEMP=2 EndIf");
        EXPECT_EQ(context.orders.analysistemp, c.holds ? 1 : 2) << c.condition;
    }
}

TEST_F(StatementsTest, OrderVariablesTakeNumbersRoundedAndSideValues)
{
    struct Case {
        const char* statement;
        // Exactly one of the two member pointers is set in each row and tells the loop which type
        // of field to read.
        double OrderVariables::*floatField;
        std::int16_t OrderVariables::*shortField;
        double expected;
    };
    // Case and blanks in the name do not matter. Whole-number fields round halves to even: 2.5
    // gives 2, 3.5 gives 4, and the left side's 1234.5 gives 1234.
    const Case cases[] = {
        {"entry magnification = 3", nullptr, &OrderVariables::entrymagnification, 3},
        {"ENTRYMAGNIFICATION=2.5", nullptr, &OrderVariables::entrymagnification, 2},
        {"ENTRYMAGNIFICATION=3.5", nullptr, &OrderVariables::entrymagnification, 4},
        {"divisionnumber=LeftSideValue", nullptr, &OrderVariables::divisionnumber, 1234},
        {"PROFITMARGIN=RIGHTSIDEVALUE", &OrderVariables::profitmargin, nullptr, 1000},
        {"CUTLOSSRATE=0.25", &OrderVariables::cutlossrate, nullptr, 0.25},
        {"DADIVUDEDEALSIMULATION=1", nullptr, &OrderVariables::qarnautodealsimulation, 1},
    };
    for (const Case& c : cases) {
        run(std::string("If 分足終値(0)>1000 Then ") + c.statement + " Else X=1 EndIf");
        double actual = c.floatField ? context.orders.*c.floatField : context.orders.*c.shortField;
        EXPECT_EQ(actual, c.expected) << c.statement;
    }
}

TEST_F(StatementsTest, LimitPriceIdentifiersKeepOnlyAcceptedNumbers)
{
    struct Case {
        const char* value;
        std::int32_t stored;
    };
    // The number is rounded before it is tested: 20.5 becomes 20 and is kept, 21.5 becomes 22 and
    // is refused. A refused number stores 0 and does not keep the earlier value, as 50001 after
    // -50000 shows.
    const Case cases[] = {
        {"500", 0}, {"21", 0},      {"999", 999},      {"-999", -999}, {"-8", -8},
        {"20", 20}, {"1000", 1000}, {"40000", 40000}, {"-50000", -50000},
        {"50001", 0}, {"20.5", 20}, {"21.5", 0},
    };
    for (const Case& c : cases) {
        run(std::string("If 1=1 Then NEWLIMITPRICEID=") + c.value + " Else X=1 EndIf");
        EXPECT_EQ(context.orders.newlimitpriceid, c.stored) << c.value;
    }
    // The same 50001 was refused above as a written number.
    terms.set("大(0)", 50001);
    run("If 大(0)>1 Then PAYLIMITPRICEID=LEFTSIDEVALUE Else X=1 EndIf");
    EXPECT_EQ(context.orders.paylimitpriceid, 50001);  // side values are not tested
}

TEST_F(StatementsTest, UserVariablesReplaceWholeWordsOnly)
{
    // A value runs up to the Else keyword, so X is "5 " with its blank, and 5 *2 follows the blank
    // left by the cut.
    EXPECT_EQ(run("if 1=1 then X=5 else X=6 endif X*2"), " 5 *2");  // the value keeps its blank
    // The A of AND and of a longer word stays; the variable A is replaced.
    EXPECT_EQ(run("If 1=1 Then A=3 Else A=4 EndIf A>1 AND AB<2 AND {A}=3"), " 3 >1 AND AB<2 AND {3 }=3");
    // The second 期間 is the end of a longer word and stays.
    EXPECT_EQ(run("If 1=1 Then 期間=25 Else 期間=5 EndIf 移動平均(期間,0)+移動平均期間(0)"),
              " 移動平均(25 ,0)+移動平均期間(0)");
    // The keywords cut inside words, so a name written against them is a whole word.
    EXPECT_EQ(run("If 1=1 Then X=5 Else X=6 EndIf X>1ANDX<9"), " 5 >1AND5 <9");
    // Here NOT and or end the word next to them, so both X count as whole words.
    EXPECT_EQ(run("If 1=1 Then X=5 Else X=6 EndIf NOTX=1orX=2"), " NOT5 =1or5 =2");
    EXPECT_EQ(run("If 1=1 Then X=5 Else X=6 EndIf XAND1"), " 5 AND1");
}

TEST_F(StatementsTest, LaterDefinitionsWinAndChainThroughEarlierOnes)
{
    // The two leading blanks are those that followed each EndIf.
    EXPECT_EQ(run("If 1=1 Then X=1 Else X=0 EndIf If 1=1 Then X=2 Else X=0 EndIf X"), "  2 ");
    EXPECT_EQ(run("If 1=1 Then X=2 Else X=0 EndIf If 1=1 Then Y=X*3 Else Y=0 EndIf Y"), "  2 *3 ");
    // A later condition sees the name, not the value.
    terms.set("Ｖ", 7);
    // The term Ｖ is 7 and the variable Ｖ is 2: Y becomes 1 because the condition reads the term.
    // With the variable put in, 2=7 would have given 0.
    EXPECT_EQ(run("If 1=1 Then Ｖ=2 Else Ｖ=0 EndIf If Ｖ=7 Then Y=1 Else Y=0 EndIf Y"), "  1 ");
}

TEST_F(StatementsTest, BlocksDoNotNest)
{
    // Each keyword is its first occurrence: the inner If belongs to the outer Then part,
    // whose statement " If 2=2 Then X=1 " defines a variable "If2"; the outer Else is text.
    EXPECT_EQ(run("If 1=1 Then If 2=2 Then X=1 Else X=2 EndIf Else X=3 EndIf X"),
              " Else X=3 EndIf X");
    // The statement is cut at its equals signs: the first piece without blanks is the name If2,
    // the second, "2 Then X", is the value, and the third is not used.
    EXPECT_EQ(run("If 1=1 Then If 2=2 Then X=1 Else X=2 EndIf Else X=3 EndIf If2"),
              " Else X=3 EndIf 2 Then X");
}

TEST_F(StatementsTest, OnlyTheFirstBlockMayBeInAnyCase)
{
    // The second block, in lower case, stays as plain text and Y is never defined, while the X
    // after it is still replaced.
    EXPECT_EQ(run("if 1=1 then X=1 else X=2 endif if 1=1 then Y=1 else Y=2 endif X"),
              " if 1=1 then Y=1 else Y=2 endif 1 ");
}

TEST_F(StatementsTest, SideValuesAndFormulaValues)
{
    // There is no blank after 1234.5: the number itself is written, not the text of the statement.
    EXPECT_EQ(run("If 分足終値(0)>0 Then X=LEFTSIDEVALUE Else X=0 EndIf X"), " 1234.5");
    // An order variable given a formula becomes a user variable of that name.
    context.orders.entrymagnification = 1;
    EXPECT_EQ(run("If 1=1 Then ENTRYMAGNIFICATION=分足終値(0) Else X=0 EndIf ENTRYMAGNIFICATION+1"),
              " 分足終値(0) +1");
    // The field keeps the 1 set before the run, because a formula is not stored as a number.
    EXPECT_EQ(context.orders.entrymagnification, 1);
    // A failed side still leaves its value.
    EXPECT_EQ(run("If 欠損(0)>0 Then X=1 Else X=LEFTSIDEVALUE EndIf X"), " -999");
}

TEST_F(StatementsTest, SkipFlagAlsoDefinesItsName)
{
    // The blanks on both sides of the 1 belong to the variable's value, yet the flag below still
    // reads it as 1.
    EXPECT_EQ(run("If 1=1 Then QARNANALYSISSKIP= 1 Else X=0 EndIf QARNANALYSISSKIP"), "  1 ");
    EXPECT_EQ(context.orders.qarnanalysisskip, 1);
}

TEST_F(StatementsTest, EmptyOrMalformedStatementsDoNothing)
{
    EXPECT_EQ(run("If 1=1 Then  Else X=1 EndIf X"), " X");
    // Without an equals sign there is no assignment, so X stays undefined and remains in the text.
    EXPECT_EQ(run("If 1=1 Then X Else X=1 EndIf X"), " X");
    EXPECT_EQ(run("If 1=1 Then X= Else X=1 EndIf X"), "  ");  // a blank is a value
}

TEST_F(StatementsTest, LimitsFailWithAMessage)
{
    std::string blocks;
    for (int i = 0; i < 100; ++i) {
        blocks += "If 1=1 Then X=1 Else X=2 EndIf ";
    }
    // A copy is passed because the call may change its text, and blocks is needed again for the
    // shorter run.
    std::string text = blocks;
    EXPECT_THROW(formulastatements(text, context), FormulaError);
    std::string ninetyNine = blocks.substr(blocks.find("If", 1));
    EXPECT_NO_THROW(formulastatements(ninetyNine, context));

    // Ten equals signs in one statement are too many; the two in the nested block above are
    // accepted.
    std::string manyEquals = "If 1=1 Then X=1=2=3=4=5=6=7=8=9=10 Else X=2 EndIf";
    EXPECT_THROW(formulastatements(manyEquals, context), FormulaError);
    // 40000 does not fit the 16-bit field. The error is caught by hand because its message has to
    // name the variable.
    std::string tooBig = "If 1=1 Then ENTRYMAGNIFICATION=40000 Else X=2 EndIf";
    try {
        formulastatements(tooBig, context);
        FAIL() << "no error";
    } catch (const FormulaError& error) {
        EXPECT_NE(std::string(error.what()).find("ENTRYMAGNIFICATION"), std::string::npos);
    }
}

TEST_F(StatementsTest, ElseAndEndIfSharingALetterTakeNoBlock)
{
    // In elsEndIf the capital E would have to end Else and begin EndIf at once; keywords may not
    // overlap, so there is no complete block.
    std::string text = "if 1=1 then X=1 elsEndIf X";
    EXPECT_FALSE(formulastatements(text, context));
}

}  // namespace
}  // namespace qarn::formula
