// Random formula texts through every entry point: nothing may crash, hang or read outside
// its text. QARN_FORMULA_RANDOM_CASES sets the number of texts (a longer run under the
// sanitizers is how the engine is fuzzed).

#include "formula/condition.h"
#include "formula/prepare.h"
#include "formula/splitters.h"

#include "fake_terms.h"
#include "term_test_words.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace qarn::formula {
namespace {

// The pieces are joined without separators, so keywords, unclosed brackets and quotes meet at
// random. The last two are single bytes that form no whole UTF-8 character, and 1E39 is beyond the
// range of a float.
const char* const pieces[] = {
    "0", "1", "2.5", "-", "+", "*", "/", "\\", "^", "?", " MOD ", "mOD", "{", "}", "(", ")",
    ",", "<", ">", "=", "<>", " ", "　", "\"", "If ", " Then ", " Else ", " EndIf ", " OR ",
    " AND ", "not", "X", "X=", "終値(0)", "欠損(0)", "Ｓｑｒ(0)", "Ｍａｘ(3)", "Ｍｉｎ(-2)",
    "Ａｂｓ(1,2)", "tcurrentday", "buyselltime-1", "LEFTSIDEVALUE", "ENTRYMAGNIFICATION=",
    "NEWLIMITPRICEID=", "買い値(0)", "分足現在時刻", "分足分析結果１(0,", "リアルタイム分析項目値(",
    "1E308", "1E39", "T", "H", "J", "D", "1e-300", "\xE3", "\x80",
};

std::string randomText(std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> length(0, 40);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(pieces) - 1);
    std::string text;
    // The length is drawn once, in the initialiser; 0 gives the empty text, which is a case of its
    // own.
    for (std::size_t i = length(random); i > 0; --i) {
        text += pieces[piece(random)];
    }
    return text;
}

TEST(RandomInput, NoTextBreaksTheEngine)
{
    const char* setting = std::getenv("QARN_FORMULA_RANDOM_CASES");
    long cases = setting ? std::atol(setting) : 20000;
    // The seed is fixed, so a failing text comes up again in the next run of the same build.
    // Adding or moving a piece changes the texts that are drawn.
    std::mt19937 random(20261217);
    testing::FakeTerms terms;
    // 1e20 exceeds even a 64-bit integer, so code that turns this term into a whole number meets a
    // value out of range.
    terms.set("終値(0)", 1000).fail("欠損(0)").set("買い値(0)", 512).set("分足現在時刻", 1e20);
    EvaluationContext context(terms);
    platform::Table<std::string> itemTexts(1000);
    itemTexts[1] = "項目";
    // The context holds a pointer to the local table, which therefore has to live as long as the
    // loop uses the context.
    context.realtimeitemtexts = &itemTexts;
    for (long i = 0; i < cases; ++i) {
        std::string text = randomText(random);
        std::int32_t barOffset = -1;
        double value = evaluateprepared(prepareformula(text, context), barOffset, context);
        // The rule goes one way: a failure must give -999, but -999 with ok true is allowed.
        if (!context.ok) {
            ASSERT_EQ(value, -999) << text;
        }
        PreparedCondition condition = preparecondition(text, context);
        // Only the evaluation may throw, and only a FormulaError; an exception from the
        // preparation above ends the test as a failure.
        try {
            conditionevaluate(condition, context);
        } catch (const FormulaError&) {
            // a report value that cannot be shown
        }
        // The splitters get the raw text, not the normalized one, and their parts are dropped:
        // returning at all is the test.
        formulanotsplit(text);
        formulaendifsplit(text);
    }
}

// Random argument texts through the term chain, prepared and looked up as text: the two
// agree, nothing crashes, and no bar shift outlives a lookup.
const char* const words[] = {
    "試験終値", "試験引数", "試験位置", "試験出来高", "試験脇", "第二試験引数", "週間試験引数", "月間試験引数",
    "試験分足", "試験異常", "試験基礎", "時価総額", "Ｍａｘ", "Ｓｑｒ", "未知語", "",
};
// The comma is listed twice to be drawn twice as often, which gives more terms with several
// arguments. Numbers such as 40000 and 1e39 lie outside the 16-bit and the float range.
const char* const argumentPieces[] = {
    "0", "-1", "2.5", "40000", "-32768", "1e39", "1E308", ",", ",", " ", "abc", "-", "+", ".",
    "simulationbuy1", "wsimulationsell3", "msimulationbuy2", "analysisdate1", "analysisdate7",
    "analysisdate3-", "analysisdate2-199", "analysisdate2+150", "wanalysisdate4", "manalysisdate7",
    "simulationvariableparm1", "tcurrentday", "tcurrentday-", "tcurrentday+3", "tcurrentdayx",
    "\xE7", "\x80", "(", ")", "終",
};

std::string randomTerm(std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> word(0, std::size(words) - 1);
    std::uniform_int_distribution<std::size_t> piece(0, std::size(argumentPieces) - 1);
    std::uniform_int_distribution<int> length(0, 14);
    std::string term = words[word(random)];
    // About one term in eight lacks the opening bracket and, drawn separately, one in eight the
    // closing one.
    term += random() % 8 == 0 ? "" : "(";
    for (int i = length(random); i > 0; --i) {
        term += argumentPieces[piece(random)];
    }
    term += random() % 8 == 0 ? "" : ")";
    return term;
}

TEST(RandomInput, NoArgumentTextBreaksTheTermChain)
{
    const char* setting = std::getenv("QARN_FORMULA_RANDOM_CASES");
    long cases = setting ? std::atol(setting) : 20000;
    std::mt19937 random(20261218);
    testing::loaddaily10();
    TermChain& chain = testing::testtermchain();
    EvaluationContext context(chain);
    context.inputs.analysisdatelists[1][4] = 3;
    for (long i = 0; i < cases; ++i) {
        std::string term = randomTerm(random);
        context.inputs.rankingseriesmode = static_cast<std::uint8_t>(random() % 3);
        // Covers the whole 16-bit range: a remainder of 0 gives -32768 and 65535 gives 32767.
        context.inputs.simulationmarkdaily[0] = static_cast<std::int16_t>(random() % 65536 - 32768);
        // The cast comes before the subtraction because random() is unsigned; the result runs from
        // -32 to 31.
        std::int32_t textOffset = static_cast<std::int32_t>(random() % 64) - 32;
        // Each lookup works on its own copy, so that what the two leave in the offset can be
        // compared below.
        std::int32_t preparedOffset = textOffset;
        auto prepared = chain.prepare(term, context);
        TermOutcome viaPrepared = chain.lookup(*prepared, term, preparedOffset, context);
        TermOutcome viaText = chain.lookup(term, textOffset, context);
        ASSERT_EQ(viaPrepared.kind, viaText.kind) << term;
        // The comparison is exact, so a NaN from either way would fail here even if both gave it.
        ASSERT_EQ(viaPrepared.value, viaText.value) << term;
        ASSERT_EQ(preparedOffset, textOffset) << term;
        // The context serves all the terms of the run, so a shift left behind would move the bars
        // that later terms read.
        ASSERT_EQ(context.barindex.argshift, 0) << term;
        ASSERT_EQ(context.barindex.loopshift, 0) << term;
    }
    testing::unloadprices();
}

}  // namespace
}  // namespace qarn::formula
