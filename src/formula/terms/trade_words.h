#pragma once
// Stage 10's words of the trade the trading simulator follows, the two mode values of the
// surveys and replays, and the real-time analysis item values.

#include "formula/terms/term_words.h"

#include <span>

namespace qarn::formula {

/// The rows of "買い値" … "トレードメインチャート分足" and "リアルタイム分析項目値".
std::span<const TermWord> tradewordtable();

}  // namespace qarn::formula
