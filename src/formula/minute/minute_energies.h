#pragma once
// The energy and popularity measures over the base minute series ("分足強エネルギー",
// "分足弱エネルギー", "分足強人気", "分足弱人気", "分足プラスエネルギー",
// "分足マイナスエネルギー"): the kernel of indicators/energies.h over the packed bars,
// newest first. The packed bars hold traded slots only, so no bar is tested for data.

#include <cstdint>

#include "formula/minute_bars.h"
#include "indicators/energies.h"

namespace qarn::formula {

/// The measure over the n packed bars ending at the bar of the offset. The default when
/// fewer than n bars end there (n + 1 for the four that read the bar before) or no bar
/// lies there; 0 when n <= 0.
MinuteValue energyminute(EvaluationContext& context, indicators::EnergyMeasure measure, std::int16_t n,
                         std::int32_t offset, std::int16_t defaultvalue);

}  // namespace qarn::formula
