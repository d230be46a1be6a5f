#pragma once
// Rising and falling bars among the last n bars of a minute series: how many fell or
// rose, by how much in total, and how many bars ago the window's highest high or lowest
// low lay ("分足株価下降分足数", "分足株価上昇分足数", "分足株価下降分足下降幅合計",
// "分足株価上昇分足上昇幅合計", "分足最高値経過分足数", "分足最安値経過分足数"; the signal
// crosses also count over series ２).

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// Direction of a bar: against the previous close (mode 0) or its own open (any other
/// mode, candle mode).
constexpr std::int16_t againstpreviousclose = 0;

/// Bars that fell (rising false) or rose among the n bars ending at the offset. An
/// unchanged bar adds `weight` when the nearest older moved bar in the window went the
/// counted way. The default when fewer than n + 1 bars end there; 0 for n <= 0.
MinuteValue movedbarcountminute(EvaluationContext& context, store::MinuteSeries series,
                                bool rising, std::int16_t n, std::int32_t offset,
                                std::int16_t mode, std::int16_t weight, std::int16_t defaultvalue);

/// Total fall (rising false) or rise of the bars that moved that way among the n bars.
MinuteValue movedbarsumminute(EvaluationContext& context, store::MinuteSeries series,
                              bool rising, std::int16_t n, std::int32_t offset,
                              std::int16_t mode, std::int16_t defaultvalue);

/// Bars from the window's highest high (highest true) or lowest low to the bar at the
/// offset; ties go to the later bar. The default with fewer than n bars.
MinuteValue barssinceextrememinute(EvaluationContext& context, store::MinuteSeries series,
                                   bool highest, std::int16_t n, std::int32_t offset,
                                   std::int16_t defaultvalue);

}  // namespace qarn::formula
