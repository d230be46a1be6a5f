#pragma once
// Channel mode over the minute series ("分足チャネルモード" and its ２, Ｘ and Ｙ forms): the
// direction of the latest breakout of a close from the channel of the n bars before it,
// with touching counted or not; and, over the base series and series ２, how many offset
// steps the mode has lasted ("分足チャネルモード連続足数"), where its k-th most recent change
// lies ("分足チャネルモードポイント") and a price of the bar where the run began
// ("分足チャネルモード株価"). Modes are remembered in the evaluation context (see
// channel_mode_cache.h); the results are the same either way.

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// +1 or -1 by the newest breakout at or before the bar of the offset; the default when the
/// channel runs out (fewer than n bars before a candidate) or a candidate has no trade
/// first. touch: 0 off, anything else on.
MinuteValue channelmodeminute(EvaluationContext& context, store::MinuteSeries series,
                              std::int16_t n, std::int32_t offset, std::int16_t touch,
                              std::int16_t defaultvalue);

/// 0 or -i: the offset step i at which the k-th most recent change of mode lies, counted
/// over 481 comparisons of neighbouring steps (steps without a mode are passed over); k
/// above 100 counts k - 100 changes with touching. 0 at once for k <= 0; the default when
/// too few changes were found.
MinuteValue channelmodepointminute(EvaluationContext& context, store::MinuteSeries series,
                                   std::int16_t n, std::int16_t k, std::int32_t offset,
                                   std::int16_t defaultvalue);

/// Offset steps the current mode has lasted, up to 481, passing over 0, 1 or 2 changes of
/// mode by the mode code (0/1 none, 2/3 one, 4 and above two; odd codes, negative codes
/// and codes above 5 count touching); the default when a step without a mode is reached.
MinuteValue channelmoderunminute(EvaluationContext& context, store::MinuteSeries series,
                                 std::int16_t n, std::int32_t offset, std::int16_t code,
                                 std::int16_t defaultvalue);

/// A price of the bar where the run began (the bar of the offset less the run plus one):
/// price code 1 open, 2 high, 3 low, 4 close, 5 volume, 6 the close of the partner series
/// (２ for the base series, the base series for ２) at or before that bar's time, 0 when
/// it has none. The default for other codes; nothing when the run starts before bar 1.
MinuteValue channelmodepriceminute(EvaluationContext& context, store::MinuteSeries series,
                                   std::int16_t n, std::int16_t pricecode, std::int32_t offset,
                                   std::int16_t code, std::int16_t defaultvalue);

}  // namespace qarn::formula
