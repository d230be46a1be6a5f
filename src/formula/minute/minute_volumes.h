#pragma once
// Volume measures of the base minute series: one bar's share of the volume of the last n
// bars and sums of such shares over m windows, the largest and smallest n-bar volume sums
// among m windows, the volume of the rising or falling bars, and the largest and smallest
// single-bar volume ("分足出来高比率", "分足出来高比率合計", "分足出来高合計最大値",
// "分足出来高合計最小値", "分足株価上昇分足出来高合計", "分足株価下降分足出来高合計",
// "分足出来高最大値", "分足出来高最小値").

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// Volume of the bar at the offset in percent of the volume of the n bars ending there,
/// to two decimals; 0 when that volume is 0 (or n <= 0). The default with fewer than n
/// bars.
MinuteValue volumeshareminute(EvaluationContext& context, std::int16_t n, std::int32_t offset,
                              std::int16_t defaultvalue);

/// Sum of the shares of the m bars ending at the offset (each share at its own bar, through
/// the loop shift), unrounded; shares equal to the default are left out. 0 for m < 1.
MinuteValue volumesharesumminute(EvaluationContext& context, std::int16_t n, std::int16_t m,
                                 std::int32_t offset, std::int16_t defaultvalue);

/// The largest (largest true) or smallest n-bar volume sum among the windows ending at the
/// m bars up to the offset. The default with fewer than m bars or when no sum was formed.
MinuteValue volumesumextrememinute(EvaluationContext& context, bool largest, std::int16_t n,
                                   std::int16_t m, std::int32_t offset, std::int16_t defaultvalue);

/// Volume of the bars that rose (rising true) or fell against the previous close among the
/// n bars ending at the offset; an unchanged bar counts with the nearest older bar of the
/// window that moved. The default with fewer than n + 1 bars.
MinuteValue movedbarvolumesumminute(EvaluationContext& context, bool rising, std::int16_t n,
                                    std::int32_t offset, std::int16_t defaultvalue);

/// The largest (largest true) or smallest volume of the n bars ending at the offset; with
/// n <= 0 the start values -1,000,000,000 and +1,000,000,000.
MinuteValue volumeextrememinute(EvaluationContext& context, bool largest, std::int16_t n,
                                std::int32_t offset, std::int16_t defaultvalue);

}  // namespace qarn::formula
