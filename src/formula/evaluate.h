#pragma once
// The value of a tokenised formula for one bar. Every operand is looked up first, in
// formula order; then the operators are applied in 24 passes: depth 3, 2, 1, then plain,
// and within a depth "?", then "^", then "*" and "/", then "\", then MOD, then "+" and
// "-", each pass from left to right.

#include "formula/context.h"
#include "formula/operators.h"
#include "formula/tokenize.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qarn::formula {

/// One operand of a compiled formula: its text for the term lookup, or its value when the
/// text is a number (read once, at compile time), and what the lookup worked out of the
/// text once it was prepared with a context.
struct FormulaOperand {
    std::string text;
    std::optional<TermOutcome> literal;
    std::shared_ptr<const PreparedTerm> prepared;
};

/// A tokenised formula with its numbers read and its operator codes classified, ready to
/// be evaluated any number of times.
struct CompiledFormula {
    std::vector<FormulaOperand> operands;
    std::vector<OperatorCode> operators;
};

CompiledFormula compileformula(const TokenList& tokens);

/// Has the context's term lookup work out every operand once (its word, its arguments).
void prepareoperands(CompiledFormula& formula, EvaluationContext& context);

/// The formula's value at the bar offset; context.ok tells whether it has one (-999 and
/// false when an operand or an operator fails, or when no stage knows an operand's word,
/// which context.findings then names). A term may reset barOffset (tcurrentday).
double formulaevaluate(const CompiledFormula& formula, std::int32_t& barOffset,
                       EvaluationContext& context);

/// Compiles and evaluates in one step.
double formulaevaluate(const TokenList& tokens, std::int32_t& barOffset,
                       EvaluationContext& context);

}  // namespace qarn::formula
