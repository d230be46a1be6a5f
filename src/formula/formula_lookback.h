#pragma once
// How far back a prepared formula or condition reads each price series, so that a
// whole-market run loads only those days (store::MarketPass). Each word of the term
// chain says it in its table row (TermReach); a word that does not, an argument worked
// out per evaluation (a run's marks and dates, tcurrentday) or a script block make the
// whole history needed.

#include "formula/condition.h"
#include "formula/evaluate.h"
#include "formula/prepare.h"
#include "store/lookback_bars.h"

#include <optional>

namespace qarn::formula {

/// The bars of each series the formula reads when evaluated at bar offset 0; nothing when
/// some term cannot say. An operand not prepared reads as one that cannot say.
std::optional<store::Lookback> formulalookback(const CompiledFormula& formula, const TermResolver& resolver);
std::optional<store::Lookback> formulalookback(const PreparedFormula& prepared, const TermResolver& resolver);
/// Every side of every item of every group.
std::optional<store::Lookback> conditionlookback(const PreparedCondition& condition, const TermResolver& resolver);

/// The larger reach of each series; nothing when either is nothing.
std::optional<store::Lookback> widest(const std::optional<store::Lookback>& a,
                                      const std::optional<store::Lookback>& b);

}  // namespace qarn::formula
