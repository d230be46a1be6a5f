#pragma once
// The chart caption's ranking pop-up reads a stock's place in the newest kept ranking
// generation, qarnm000.rnk, through this.

#include <cstdint>
#include <optional>

#include "chart/captions/ranking_lines.h"

namespace qarn::analysis {

/// The stock's items, ranks over the whole market and within its own market, and values
/// in qarnm000.rnk (loaded first when another file is loaded); none when the file holds
/// no row of the stock.
std::optional<chart::rankingplace> rankingplaceof(std::int32_t code);

}  // namespace qarn::analysis
