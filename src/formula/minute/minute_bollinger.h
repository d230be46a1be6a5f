#pragma once
// The Bollinger band of a minute series and two statistics over the last m bars built on
// each bar's own band: the UP rate (bars whose close, low or high stands at or above it)
// and the candle count (bullish or bearish bars closing below or at-and-above it)
// ("分足ボリンジャーバンド", "分足ボリンジャーバンドＵＰ率", "分足ボリンジャーバンド陽陰線数"
// and their series forms; the real-time and maintenance reports call the band).

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// MA + k x SD of the n closes ending at the offset: MA the rounded all-bars moving
/// average, SD the population deviation around it; rounded to the price grid. The default
/// with fewer than n bars.
MinuteValue bollingerbandminute(EvaluationContext& context, store::MinuteSeries series,
                                std::int16_t n, std::int16_t k, std::int32_t offset,
                                std::int16_t defaultvalue);

/// Percentage of the bars of the price code (see pricecode) whose tested price stands at
/// or above their own band; bars without a band are not tested. The default when fewer
/// than n + m bars end at the offset or no band was formed.
MinuteValue bollingeruprateminute(EvaluationContext& context, store::MinuteSeries series,
                                  std::int16_t n, std::int16_t k, std::int16_t code,
                                  std::int32_t offset, std::int16_t defaultvalue);

/// Bars of the candle code (see candlecode) that closed on its side of their own band.
MinuteValue bollingercandlecountminute(EvaluationContext& context, store::MinuteSeries series,
                                       std::int16_t n, std::int16_t k, std::int16_t code,
                                       std::int32_t offset, std::int16_t defaultvalue);

}  // namespace qarn::formula
