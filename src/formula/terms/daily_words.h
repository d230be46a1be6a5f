#pragma once
// The word tables of the daily, weekly, monthly and second-stock words: stage 1's daily and
// weekly words and stage 2's monthly, second-stock, date, spread and foreign-order words.

#include "formula/terms/term_words.h"

#include <span>

namespace qarn::formula {

/// Stage 1: the 76 daily words over the chart stock's daily bars.
std::span<const TermWord> dailywordtable();
/// Stage 1: the 66 weekly words over the chart stock's weekly bars.
std::span<const TermWord> weeklywordtable();
/// Stage 2: the 66 monthly words over the chart stock's monthly bars.
std::span<const TermWord> monthlywordtable();
/// Stage 2: the 60 second-stock words, the date words, the foreign-order words and the
/// spread words.
std::span<const TermWord> secondwordtable();

}  // namespace qarn::formula
