/*
 * Carries a formula from text to value in two steps, so the costly part is done once. Preparation
 * normalises, compiles and readies the operands, and keeps a FormulaError as text in the result.
 * The fault check and the evaluation both look at that text first, since the compiled formula may
 * be incomplete when it is set.
 */
#include "formula/prepare.h"

#include "common/text_split.h"
#include "formula/normalize.h"
#include "formula/tokenize.h"

namespace qarn::formula {

PreparedFormula prepareformula(std::string_view text, EvaluationContext& context)
{
    PreparedFormula prepared;
    try {
        // The flag is passed by reference, so it keeps its value even when compiling or preparing
        // the operands throws afterwards.
        std::string normalized = formulanormalize(text, context, nullptr, prepared.hadStatements);
        prepared.formula = compileformula(formulatokenize(common::blankremove(normalized)));
        prepareoperands(prepared.formula, context);
    } catch (const FormulaError& error) {
        prepared.error = error.what();
    }
    return prepared;
}

namespace {

// A term's arguments stand in one pair of brackets that closes the term.
std::optional<std::string> bracketfault(const std::string& term)
{
    int depth = 0;
    bool balanced = true;
    for (const char c : term) {
        depth += c == '(' ? 1 : c == ')' ? -1 : 0;
        // Remembers a dip below zero, which the final depth alone would hide: ")(" ends at 0 but
        // is out of order.
        balanced = balanced && depth >= 0;
    }
    if (depth > 0) {
        return "「" + term + "」の括弧が閉じていません。";
    }
    // Also catches text after the closing bracket, as in "a(1)b", where the depth is correct.
    if (!balanced || (term.find('(') != std::string::npos && !term.ends_with(')'))) {
        return "「" + term + "」の括弧が合っていません。";
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> formulafault(const PreparedFormula& prepared)
{
    if (!prepared.error.empty()) {
        return prepared.error;
    }
    for (const FormulaOperand& operand : prepared.formula.operands) {
        // Brackets are checked before the operand's own rule, so a term with both faults is
        // reported for its brackets.
        if (auto fault = bracketfault(operand.text)) {
            return fault;
        }
        if (auto fault = operand.prepared ? operand.prepared->fault(operand.text) : std::nullopt) {
            return fault;
        }
    }
    return std::nullopt;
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
