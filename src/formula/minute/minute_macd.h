#pragma once
// The MACD of a minute series, the difference of two exponential averages of its closes,
// and its signal line, the plain mean of the MACDs at the m offsets ending at an offset
// ("分足ＭＡＣＤ", "分足シグナル" and their series forms). The values are remembered in the
// evaluation context by series, periods and packed bar (see macd_cache.h), unless its
// cache is off; either way every value is the one the steps below give.

#include <cmath>
#include <cstdint>
#include <optional>

#include "formula/macd_cache.h"
#include "formula/minute_bars.h"

namespace qarn::formula {

/// The MACD line of one series and pair of periods as the MACD built-ins read it. Making
/// one sets the context's loop shift to 0, so that every offset of the family is looked
/// up as it stands, and the family leaves the shift at 0.
class MacdLine {
public:
    MacdLine(EvaluationContext& context, store::MinuteSeries series, std::int16_t p,
             std::int16_t q, std::int16_t defaultvalue);

    const MinuteBars& bars() const { return bars_; }
    /// The default as the family compares it: a value equal to it is missing.
    float missing() const { return missing_; }

    /// Exponential average of period n at packed bar e: the default when e < 2n or e < 1;
    /// nothing when 2n leaves 16 bits or n is 0.
    MinuteValue average(std::int16_t n, std::int32_t e) const;
    // atbar and at are read at every slot of a chart and by the crossing searches: written
    // here, so that the remembered value reaches the caller without a call of its own.

    /// The average of p minus that of q at packed bar e, or the default when one is missing.
    MinuteValue atbar(std::int32_t e) const
    {
        float* macds = memos_.macds;
        if (macds == nullptr || e < 1 || e > bars_.count()) {
            return computedmacd(e);
        }
        if (std::isnan(macds[e])) {
            return remembered(e);
        }
        return macds[e];
    }
    /// The MACD at the bar the offset designates; nothing when its slot lies outside the
    /// series.
    MinuteValue at(std::int32_t offset) const
    {
        const std::optional<std::int32_t> e = bars_.find(offset);
        if (!e) {
            return std::nullopt;
        }
        return atbar(*e);
    }
    /// Mean of the MACDs at the offsets offset, offset - 1 .. offset - m + 1 (each looked
    /// up on its own, so a stretch without trade repeats a bar): the default as soon as one
    /// is missing, 0 for m < 0, nothing for m = 0.
    MinuteValue signal(std::int32_t offset, std::int32_t m) const;

private:
    MinuteValue computed(std::int16_t n, std::int32_t e) const;
    MinuteValue computedmacd(std::int32_t e) const;
    /// atbar at a bar of the memo not computed yet: computed and remembered.
    MinuteValue remembered(std::int32_t e) const;

    MinuteBars bars_;
    std::int16_t p_;
    std::int16_t q_;
    std::int16_t defaultvalue_;
    float missing_;
    MacdMemos memos_;
};

/// Exponential average of the closes with period n at the bar of the offset, rounded to
/// the price grid (two decimals from 1000, three below).
MinuteValue expaverageminute(EvaluationContext& context, store::MinuteSeries series,
                             std::int16_t n, std::int32_t offset, std::int16_t defaultvalue);

/// Average(p) - average(q) at the offset, unrounded. (Written here, as at is: the chart
/// lines call it at every slot.)
inline MinuteValue macdminute(EvaluationContext& context, store::MinuteSeries series, std::int16_t p,
                              std::int16_t q, std::int32_t offset, std::int16_t defaultvalue)
{
    return MacdLine(context, series, p, q, defaultvalue).at(offset);
}

/// Mean of the MACDs at the m offsets ending at the offset.
MinuteValue macdsignalminute(EvaluationContext& context, store::MinuteSeries series,
                             std::int16_t p, std::int16_t q, std::int32_t m,
                             std::int32_t offset, std::int16_t defaultvalue);

}  // namespace qarn::formula
