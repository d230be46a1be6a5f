#pragma once
// Stage 10's ranking words: the chart stock's rank in the loaded ranking rows or in the
// stored ranking file of a day, in the plain, weekly and monthly spellings.

#include "formula/terms/term_words.h"

#include <span>

namespace qarn::formula {

/// The rows of "ランキング順位", "週間ランキング順位" and "月間ランキング順位".
std::span<const TermWord> rankingwordtable();

}  // namespace qarn::formula
