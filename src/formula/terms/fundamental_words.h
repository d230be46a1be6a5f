#pragma once
// Stage 10's company-fundamental words: the chart stock's master codes and rank, the
// financial values and the four that combine one with a day's close, the settlement
// results and forecasts of up to six periods, and the company-handbook figures; most with a
// second-stock form "第二銘柄…", every chart-stock word also with "週間" and "月間" in front
// (the same value: a weekly or monthly ranking run prefixes every term).

#include "formula/terms/term_words.h"

#include <span>

namespace qarn::formula {

/// The rows of every fundamental word and spelling, in stage 10's order.
std::span<const TermWord> fundamentalwordtable();

}  // namespace qarn::formula
