#pragma once
// Directional indicators of the base minute series as plain sums over a window, not
// smoothed ("分足ＰＤＩ", "分足ＭＤＩ", "分足ＡＤＸ"). Unrounded.

#include <cstdint>

#include "formula/minute_bars.h"
#include "indicators/bar_steps.h"

namespace qarn::formula {

/// The directional moves of one side of the n bars ending at the offset over their true
/// ranges, in percent, summed from the newest bar back. Needs n + 1 bars; the default when
/// the true ranges sum to 0 (n <= 0 included).
MinuteValue directionalminute(EvaluationContext& context, indicators::DirectionalSide side,
                              std::int16_t n, std::int32_t offset, std::int16_t defaultvalue);

/// The mean over the n bars ending at the offset of |PDI - MDI| / |PDI + MDI| of each bar's
/// m-bar window, in percent. The default when one of them has no value or sums to 0;
/// nothing for n = 0, 0 for n below 0.
MinuteValue adxminute(EvaluationContext& context, std::int16_t n, std::int16_t m,
                      std::int32_t offset, std::int16_t defaultvalue);

}  // namespace qarn::formula
