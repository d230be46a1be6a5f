#include "formula/evaluate.h"

#include "formula/terms.h"

namespace qarn::formula {

namespace {

constexpr double noValue = -999;

// The pass (0 to 5 within a depth) that applies an operation.
int passOf(Operation operation)
{
    switch (operation) {
    case Operation::Function: return 0;
    case Operation::Power: return 1;
    case Operation::Multiply:
    case Operation::Divide: return 2;
    case Operation::IntegerDivide: return 3;
    case Operation::Remainder: return 4;
    case Operation::Add:
    case Operation::Subtract: return 5;
    case Operation::Unknown:
    case Operation::Malformed: break;
    }
    return -1;  // never applied
}

// Looks every operand up; false at the first one that fails or that no stage knows. The
// terms' warnings and the unknown words go to the context's findings.
bool lookUpOperands(const CompiledFormula& formula, std::int32_t& barOffset,
                    EvaluationContext& context, std::vector<OperandValue>& values)
{
    values.clear();
    context.evaluationclock.reset();  // the clock words read the clock once per evaluation
    for (const FormulaOperand& operand : formula.operands) {
        TermOutcome outcome =
            operand.literal ? *operand.literal
            : operand.prepared && operand.prepared->owner() == context.resolver
                ? context.resolver->lookup(*operand.prepared, operand.text, barOffset, context)
                : context.resolver->lookup(operand.text, barOffset, context);
        if (!context.warning.empty()) {
            context.findings.warning(context.warning);
            context.warning.clear();
        }
        if (outcome.kind == TermOutcome::Kind::Untouched) {
            // A misspelt word would otherwise count as 0 for every stock, without a word.
            context.findings.unknownword(operand.text);
            return false;
        }
        if (outcome.kind == TermOutcome::Kind::Failed) {
            return false;
        }
        // Member by member, the bound only when there is one: the lookup has just written
        // the outcome in parts, and reading a whole part of it back at once stalls.
        OperandValue& value = values.emplace_back();
        value.value = outcome.value;
        if (outcome.marker) {
            value.marker = *outcome.marker;
        }
    }
    return true;
}

// The steps of the 24 passes: within each depth and pass, from left to right, every
// operator of that depth and pass joins the parts on its two sides into one, which the
// next operators see as a single operand. An operator no pass applies stays unapplied.
std::vector<ReductionStep> reductionsteps(const std::vector<OperatorCode>& operators)
{
    std::vector<ReductionStep> steps;
    std::vector<OperatorCode> codes = operators;
    // The first operand of each part still standing, by position.
    std::vector<std::uint32_t> parts(operators.size() + 1);
    for (std::size_t k = 0; k < parts.size(); ++k) {
        parts[k] = static_cast<std::uint32_t>(k);
    }
    for (int depth = 3; depth >= 0 && !codes.empty(); --depth) {
        for (int pass = 0; pass < 6; ++pass) {
            std::size_t i = 0;
            while (i < codes.size()) {
                if (codes[i].depth != depth || passOf(codes[i].operation) != pass) {
                    ++i;
                    continue;
                }
                steps.push_back({codes[i].operation, parts[i], parts[i + 1]});
                parts.erase(parts.begin() + static_cast<std::ptrdiff_t>(i) + 1);
                codes.erase(codes.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
    }
    return steps;
}

// Applies the steps in order, each result replacing its left operand's value (and its
// bound, which only a looked-up operand carries). False when an application fails.
bool reduce(const std::vector<ReductionStep>& steps, std::vector<OperandValue>& values, double& result)
{
    for (const ReductionStep& step : steps) {
        OperandValue& left = values[step.left];
        double applied = 0;
        if (!applyOperation(step.operation, left.value, values[step.right].value, left.marker, applied)) {
            return false;
        }
        result = applied;
        left.value = applied;
        left.marker.reset();
    }
    return true;
}

}  // namespace

CompiledFormula compileformula(const TokenList& tokens)
{
    CompiledFormula formula;
    for (const std::string& text : tokens.operands) {
        formula.operands.push_back({text, numericliteral(text), nullptr});
    }
    // An operator list longer than the operands' gaps is never read beyond them.
    for (std::size_t i = 0; i + 1 < tokens.operands.size() && i < tokens.operators.size(); ++i) {
        formula.operators.push_back(classifyOperator(tokens.operators[i]));
    }
    if (formula.operators.size() + 1 == formula.operands.size()) {
        formula.steps = reductionsteps(formula.operators);
    }
    return formula;
}

void prepareoperands(CompiledFormula& formula, EvaluationContext& context)
{
    for (FormulaOperand& operand : formula.operands) {
        if (!operand.literal) {
            operand.prepared = context.resolver->prepare(operand.text, context);
        }
    }
}

double formulaevaluate(const CompiledFormula& formula, std::int32_t& barOffset,
                       EvaluationContext& context)
{
    // Taken out of the context while in use, so that a nested evaluation gets its own.
    context.message.clear();
    std::vector<OperandValue> values = std::move(context.valueScratch);
    context.ok = !formula.operands.empty() &&
                 formula.operators.size() + 1 == formula.operands.size() &&
                 lookUpOperands(formula, barOffset, context, values);
    double result = noValue;
    if (context.ok) {
        result = values.front().value;
        context.ok = reduce(formula.steps, values, result);
        if (!context.ok) {
            result = noValue;
        }
    }
    context.valueScratch = std::move(values);
    return result;
}

double formulaevaluate(const TokenList& tokens, std::int32_t& barOffset,
                       EvaluationContext& context)
{
    return formulaevaluate(compileformula(tokens), barOffset, context);
}

}  // namespace qarn::formula
