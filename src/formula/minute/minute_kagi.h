#pragma once
// The kagi line over the closes of the last n bars of the base minute series up to an
// offset ("分足かぎ足転換数", "分足かぎ足値"): it turns when the close moves r percent
// against it, measured from the extreme close since the last turn. The line is built in
// the evaluation context's work space; no word reads it back.

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// The number of turns; 0 when fewer than n bars end at the offset. Fails for n < 1 and
/// for a close of 0 that a ratio divides by.
MinuteValue kagiturncountminute(EvaluationContext& context, std::int16_t n, std::int16_t r,
                                std::int32_t offset, std::int16_t defaultvalue);

/// The turning value k turns back from the last (0 the last, -1 the one before); the
/// default before the first. A positive k reads a turning point not reached yet as 0 up
/// to the n-th and fails beyond.
MinuteValue kagivalueminute(EvaluationContext& context, std::int16_t n, std::int16_t r,
                            std::int16_t k, std::int32_t offset, std::int16_t defaultvalue);

}  // namespace qarn::formula
