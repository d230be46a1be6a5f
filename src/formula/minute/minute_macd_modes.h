#pragma once
// Classifications of the MACD of a minute series against its signal line: whether MACD has
// just turned after an opposite turn ("分足ＭＡＣＤＲ"), where the current MACD stands
// against its levels at earlier crossings ("分足ＭＡＣＤモード"), and the grade of the last
// crossings' pattern from -5 to +5 ("分足シグナルモード"), each with its ２ form. Built on the
// crossing search of minute_signal_crosses.h; a crossing value that cannot be found takes
// part in the comparisons as the default value.

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// With w > 0: 1 when the MACD at o - 1 is a strict trough and a strict peak lies at one
/// of o - 2 .. o - |w| + 3; with w < 0 the same for a peak after a trough; else 0. The
/// default when one of the |w| MACDs ending at o is missing or |w| <= 3.
MinuteValue macdturnminute(EvaluationContext& context, store::MinuteSeries series,
                           std::int16_t p, std::int16_t q, std::int32_t w, std::int32_t offset,
                           std::int16_t defaultvalue);

/// +1 or -1 from the MACD at o against its level at the start of run 2 or 3; 0 when MACD or
/// signal is missing or the two are equal.
MinuteValue macdmodeminute(EvaluationContext& context, store::MinuteSeries series,
                           std::int16_t p, std::int16_t q, std::int32_t m, std::int32_t offset,
                           std::int16_t defaultvalue);

/// The grade -5 .. +5 of the crossings at o, or at the end of run 2, 3 or 4 for the codes
/// -2/-3, -4/-5 and -6/-7 (at o when those runs are not found); 0 when MACD or signal is
/// missing there or the two are equal.
MinuteValue signalmodeminute(EvaluationContext& context, store::MinuteSeries series,
                             std::int16_t p, std::int16_t q, std::int32_t m, std::int32_t offset,
                             std::int16_t code, std::int16_t defaultvalue);

}  // namespace qarn::formula
