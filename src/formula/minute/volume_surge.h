#pragma once
// Volume surge in the base minute series ("分足出来高急増モード", "分足Ｅ出来高急増モード"):
// the recent bars of the bar's trading day against the average volume of the first n
// traded slots of the newest loaded day's session, from 09:00 or from the evening's 16:30.

#include <cstdint>
#include <optional>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// Where the averaging starts: the day session at 09:00, the evening session at 16:30.
enum class SurgeSession { day, evening };

/// The strongest surge bar among the m bars ending at the offset: the bar of the largest
/// volume (the oldest among equals) that reaches the average A, lies after the averaging
/// slots and on the trading day of the bar at the offset. By mode: 0 → 1 or 0; 1 to 5 →
/// its open, high, low, close or volume (the default without one); 6 → A; other modes the
/// default. The default also when fewer than n slots traded or fewer than m bars end at
/// the offset; nothing when a bar is examined with no averaging slot (n = 0).
std::optional<double> volumesurgemodeminute(EvaluationContext& context, SurgeSession session,
                                            std::int16_t n, std::int16_t m, std::int16_t mode,
                                            std::int32_t offset, std::int16_t defaultvalue);

}  // namespace qarn::formula
