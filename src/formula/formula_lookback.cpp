/*
 * Folds the reach of every operand into one store::Lookback by taking the maximum per series. An
 * empty optional means the reach is unknown, and once it appears it stays through every further
 * widest. The overloads for prepared formulas and conditions turn away script blocks and errors
 * first, then rely on the one for compiled formulas.
 */
#include "formula/formula_lookback.h"

#include <algorithm>

namespace qarn::formula {

std::optional<store::Lookback> widest(const std::optional<store::Lookback>& a,
                                      const std::optional<store::Lookback>& b)
{
    if (!a || !b) {
        return std::nullopt;
    }
    // Reaches of 25 and 75 daily bars give 75; the margin and second flags are set when either
    // side sets them.
    store::Lookback both{std::max(a->daily, b->daily), std::max(a->weekly, b->weekly),
                         std::max(a->monthly, b->monthly), a->margin || b->margin, a->second || b->second};
    for (std::size_t s = 0; s < both.minutes.size(); ++s) {
        both.minutes[s] = std::max(a->minutes[s], b->minutes[s]);
    }
    return both;
}

std::optional<store::Lookback> formulalookback(const CompiledFormula& formula, const TermResolver& resolver)
{
    // Starts at a value-initialised reach rather than an empty one, since widest would keep an
    // empty one empty; a formula of numbers alone returns this start value.
    std::optional<store::Lookback> reach = store::Lookback{};
    for (const FormulaOperand& operand : formula.operands) {
        if (operand.literal) {
            continue;
        }
        if (!operand.prepared) {
            return std::nullopt;
        }
        reach = widest(reach, resolver.lookback(*operand.prepared));
        if (!reach) {
            return std::nullopt;
        }
    }
    return reach;
}

std::optional<store::Lookback> formulalookback(const PreparedFormula& prepared, const TermResolver& resolver)
{
    if (prepared.hadStatements || !prepared.error.empty()) {
        return std::nullopt;
    }
    return formulalookback(prepared.formula, resolver);
}

std::optional<store::Lookback> conditionlookback(const PreparedCondition& condition, const TermResolver& resolver)
{
    if (condition.hadStatements || !condition.error.empty()) {
        return std::nullopt;
    }
    std::optional<store::Lookback> reach = store::Lookback{};
    for (const auto& group : condition.groups) {
        for (const ConditionItem& item : group) {
            for (const ConditionSide& side : item.sides) {
                // An unknown side makes reach empty for good, so the loops need no early exit.
                reach = widest(reach, formulalookback(side.formula, resolver));
            }
        }
    }
    return reach;
}

}  // namespace qarn::formula
