#include "formula/prepare.h"

#include "common/text_split.h"
#include "formula/normalize.h"
#include "formula/tokenize.h"

namespace qarn::formula {

PreparedFormula prepareformula(std::string_view text, EvaluationContext& context)
{
    PreparedFormula prepared;
    try {
        std::string normalized = formulanormalize(text, context, nullptr, prepared.hadStatements);
        prepared.formula = compileformula(formulatokenize(common::blankremove(normalized)));
        prepareoperands(prepared.formula, context);
    } catch (const FormulaError& error) {
        prepared.error = error.what();
    }
    return prepared;
}

double evaluateprepared(const PreparedFormula& prepared, std::int32_t& barOffset,
                        EvaluationContext& context)
{
    if (!prepared.error.empty()) {
        context.ok = false;
        context.message = prepared.error;
        return -999;
    }
    return formulaevaluate(prepared.formula, barOffset, context);
}

}  // namespace qarn::formula
