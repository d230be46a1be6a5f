#pragma once
// The test every market-analysis choice runs before it draws: the breadth tables must be
// those of the market index's newest stored day.

#include "platform/dates.h"

namespace qarn::analysis {

/// The market index, code 1001, whose newest bar dates the market.
inline constexpr std::int32_t marketindexcode = 1001;

/// True when the breadth tables were made for newestmarketdate. The first call that finds
/// a day makes the market index the second stock, loads its bars as of today and keeps
/// the date of the last bar in newestmarketdate. A stale analysis, and a market index with
/// no stored day, show "市場分析した日付が最新ではありません。" and give false.
bool marketanalysiscurrent(platform::DateTime today);

}  // namespace qarn::analysis
