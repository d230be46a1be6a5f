#pragma once
// A formula prepared once and evaluated for many bars or stocks: normalised, blanks
// removed, tokenised and compiled. A text that cannot be prepared keeps its message and
// evaluates to -999 with ok false.

#include "formula/context.h"
#include "formula/evaluate.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qarn::formula {

struct PreparedFormula {
    CompiledFormula formula;
    /// Why preparation failed; empty when it succeeded.
    std::string error;
    /// The text held script blocks: they were resolved on the data loaded while preparing,
    /// so for another stock the text must be prepared again.
    bool hadStatements = false;
};

PreparedFormula prepareformula(std::string_view text, EvaluationContext& context);

/// The first fault of the text that fails every evaluation, as a message names it: why it
/// could not be prepared, a term whose brackets do not close ("「移動平均(25,0」の括弧が
/// 閉じていません。") or whose word does not take its argument count (the term lookup's
/// own rule); nothing when none is seen. Unknown words are named as they are met.
std::optional<std::string> formulafault(const PreparedFormula& prepared);

/// The value of a prepared formula; a failed preparation gives -999, ok false and its
/// message in context.message.
double evaluateprepared(const PreparedFormula& prepared, std::int32_t& barOffset,
                        EvaluationContext& context);

}  // namespace qarn::formula
