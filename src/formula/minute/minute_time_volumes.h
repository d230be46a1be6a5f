#pragma once
// The largest and smallest sum of volume shares among the positions between two clock
// times of a trading day ("分足時刻出来高比率合計最大値", "分足時刻出来高比率合計最小値").
// A time of 0 or more is minutes after 09:00 (900 = 24:00, night hours run on); a negative
// time is a position in bars back from the latest bar; 1261 stands for the latest bar.

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// The time that stands for the latest bar.
constexpr std::int16_t latestbartime = 1261;

/// Over the positions p from t1's to t2's (older to newer), the sum of the volume shares
/// (n bars) of the m bars ending at p; the largest (largest true) or smallest such sum, or
/// the default when a time is not found, the start lies after the end, fewer than n bars
/// stand at the latest bar or nothing was summed. t1 and t2 come back rounded down to the
/// bar length and in order.
///
/// The fifth argument d: for the largest sum, 1 or more returns the close (1), high (2),
/// low (3) or 0 (any other) of the newest bar of the best window on the newest day, and d
/// comes back 0; otherwise, and always for the smallest sum, d is the trading day counted
/// back from the newest daily bar (0 the newest, -1 the day before).
///
/// Each share at position p - k is reached as a packed bar (offset p - k with the loop
/// shift k - p), so that positions count packed bars in every lookup mode; while a
/// composite chart evaluates a traded slot (inputs.compositeslottraded) the offsets walk
/// the slot map back from p instead.
MinuteValue timevolumesharesumextrememinute(EvaluationContext& context, bool largest,
                                            std::int16_t& t1, std::int16_t& t2, std::int16_t n,
                                            std::int16_t m, std::int16_t& d,
                                            std::int16_t defaultvalue);

}  // namespace qarn::formula
