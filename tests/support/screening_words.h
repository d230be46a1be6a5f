#pragma once
// Daily and weekly price words for whole-market runs over a generated store, each saying
// in its row how far back it reads: 終値(o), 出来高(o), 移動平均(n,o), 出来高平均(n,o),
// 週間終値(o), 週間移動平均(n,o), 月間終値(o); and 有効日数(o), the days with data in the
// whole history up to the offset, whose row does not say (a run loads everything for it).

#include "formula/terms/term_chain.h"

namespace qarn::testing {

formula::TermChain& screeningchain();

}  // namespace qarn::testing
