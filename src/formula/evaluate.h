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

/// One application of an operator: the operation on the values held by operands left and
/// right (each the first operand of the part already reduced), the result held by left.
struct ReductionStep {
    Operation operation = Operation::Malformed;
    std::uint32_t left = 0;
    std::uint32_t right = 0;
};

/// A tokenised formula with its numbers read and its operator codes classified, ready to
/// be evaluated any number of times. The order in which the passes apply the operators
/// depends on the codes alone, so it is worked out once, as steps.
struct CompiledFormula {
    std::vector<FormulaOperand> operands;
    std::vector<OperatorCode> operators;
    std::vector<ReductionStep> steps;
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
