/*
 * Turns a formula as typed into the text that is later split into tokens, in a fixed order: length
 * check, remarks, script blocks, brace levels. The length is checked on the raw text, so remarks
 * count towards the limit.
 */
#include "formula/normalize.h"

#include "common/text_split.h"
#include "formula/depth_codes.h"
#include "formula/formula_text.h"
#include "formula/splitters.h"
#include "formula/statements.h"

namespace qarn::formula {

namespace {

void storeConditionTexts(std::string_view text, ConditionTexts& texts)
{
    long long g = 0;
    for (const std::string& group : formulaorsplit(text)) {
        ++g;
        long long k = 0;
        for (const std::string& item : formulaandsplit(group)) {
            ++k;
            long long m = 0;
            for (const std::string& operand : formulacomparesplit(item).operands) {
                // Inner counters restart with each group and item, so the second operand of the
                // first item in the second group is stored at 2, 1, 2.
                conditiontext(texts, g, k, ++m) = common::blankcollapse(operand);
            }
        }
    }
}

}  // namespace

std::string formulanormalize(std::string_view text, EvaluationContext& context,
                             ConditionTexts* texts, bool& hadStatements)
{
    checkformulalength(text);
    std::string working = removeremarks(text);
    hadStatements = formulastatements(working, context);
    // The operands must be stored at this point: the script blocks have been applied, while the
    // braces and plain operators are still in the text.
    if (texts) {
        storeConditionTexts(working, *texts);
    }
    return formulabracelevels(working);
}

bool formulahasstatements(std::string_view text) { return hasstatementblock(removeremarks(text)); }

std::string formulanormalize(std::string_view text, EvaluationContext& context,
                             ConditionTexts* texts)
{
    bool hadStatements = false;
    return formulanormalize(text, context, texts, hadStatements);
}

}  // namespace qarn::formula
