#pragma once
// The volume-weighted average price of the base minute series and what is derived from it:
// the VWAP itself, the deviation of a close from it, the UP rate (the share of the latest
// counted slots that closed above the VWAP as it stood after them) and the band of the
// VWAP plus k root-mean-square distances of the highs and lows ("分足ＶＷＡＰ値",
// "分足ＶＷＡＰ乖離率", "分足ＶＷＡＰＵＰ率", "分足ＭＰＶＡ値" and their evening and afternoon
// forms).
//
// Unlike the other minute built-ins they walk the raw time slots (store::minutebars) and
// take the offset as slots back from the last slot L, without the bar lookup. A day block
// is the slots 09:00 to 08:59 of one loaded day; the whole session runs from 08:00, an
// hour before its block, to 07:59 of the next morning, the evening one from 16:30 to about
// 07:00, the afternoon one from 12:30 to the end of the block. The window selector m: 0 the
// session up to the offset slot, below 0 the whole session -m blocks before it, above 0
// its first m slots. In the real-time passes an offset with m = 0 counts counted slots back
// from the newest, and with m below 0 whole days.
//
// A window that reaches outside the slot array, a division by zero and an offset past the
// newest counted slot fail (nothing), whatever default the caller passed.

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// Which slots of a session count.
enum class VwapSession {
    whole,      // VWAP: from 08:00, slots before the session's end time
    evening,    // EVWAP: from 16:30 to about 07:00
    afternoon,  // AVWAP: from 12:30
};

/// The VWAP of the window, unrounded; the default when no slot counted or a sum is 0.
MinuteValue vwapvalueminute(const EvaluationContext& context, VwapSession session,
                            std::int32_t offset, std::int16_t m, std::int16_t defaultvalue);

/// (close - VWAP) / VWAP x 100 to three decimals, the close of the packed bar the offset
/// designates against the VWAP of the session up to the offset slot.
MinuteValue vwapdeviationminute(const EvaluationContext& context, VwapSession session,
                                std::int32_t offset, std::int16_t defaultvalue);

/// Percent of the n latest counted slots whose close lies strictly above the VWAP as it
/// stood after them; the default with fewer than n counted slots.
MinuteValue vwapuprateminute(const EvaluationContext& context, VwapSession session,
                             std::int16_t n, std::int32_t offset, std::int16_t m,
                             std::int16_t defaultvalue);

/// The VWAP (whole session) or EVWAP (evening) plus k root-mean-square distances of the
/// highs and lows of the window's slots from it, to two decimals; the window starts at
/// 09:00 (the evening one counts from 16:30). The default when the VWAP has none or no slot
/// of the window counts.
MinuteValue mpvavalueminute(const EvaluationContext& context, VwapSession session,
                            std::int16_t k, std::int32_t offset, std::int16_t m,
                            std::int16_t defaultvalue);

}  // namespace qarn::formula
