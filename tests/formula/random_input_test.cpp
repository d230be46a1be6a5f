// Random formula texts through every entry point: nothing may crash, hang or read outside
// its text. QARN_FORMULA_RANDOM_CASES sets the number of texts (a longer run under the
// sanitizers is how the engine is fuzzed).

#include "formula/condition.h"
#include "formula/prepare.h"
#include "formula/splitters.h"

#include "fake_terms.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

namespace qarn::formula {
namespace {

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
    for (std::size_t i = length(random); i > 0; --i) {
        text += pieces[piece(random)];
    }
    return text;
}

TEST(RandomInput, NoTextBreaksTheEngine)
{
    const char* setting = std::getenv("QARN_FORMULA_RANDOM_CASES");
    long cases = setting ? std::atol(setting) : 20000;
    std::mt19937 random(20261217);
    testing::FakeTerms terms;
    terms.set("終値(0)", 1000).fail("欠損(0)").set("買い値(0)", 512).set("分足現在時刻", 1e20);
    EvaluationContext context(terms);
    platform::Table<std::string> itemTexts(1000);
    itemTexts[1] = "項目";
    context.realtimeitemtexts = &itemTexts;
    for (long i = 0; i < cases; ++i) {
        std::string text = randomText(random);
        std::int32_t barOffset = -1;
        double value = evaluateprepared(prepareformula(text, context), barOffset, context);
        if (!context.ok) {
            ASSERT_EQ(value, -999) << text;
        }
        PreparedCondition condition = preparecondition(text, context);
        try {
            conditionevaluate(condition, context);
        } catch (const FormulaError&) {
            // a report value that cannot be shown
        }
        formulanotsplit(text);
        formulaendifsplit(text);
    }
}

}  // namespace
}  // namespace qarn::formula
