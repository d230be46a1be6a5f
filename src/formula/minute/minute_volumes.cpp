/*
 * Walks windows of the base minute series backwards from the bar at the offset and reduces their
 * volumes to shares, sums and extremes. The two functions over m windows call a single-window
 * function once for each k, under a LoopShift, and pass the default along as the mark of a window
 * without a value. Such windows are skipped, whereas a window that yields nothing ends the whole
 * call with nothing.
 */
#include "formula/minute/minute_volumes.h"

#include "formula/price_sums.h"

namespace qarn::formula {

namespace {

constexpr store::MinuteSeries base = store::MinuteSeries::base;
// Start value for the extreme search, meant to lie beyond the volumes compared so that the first
// bar replaces it.
constexpr float extremestart = 1'000'000'000.0f;

}  // namespace

MinuteValue volumeshareminute(EvaluationContext& context, std::int16_t n, std::int32_t offset,
                              std::int16_t defaultvalue)
{
    const MinuteBars bars(base, context);
    const WindowEnd at = bars.windowend(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    float sum = 0;
    for (std::int32_t i = at.bar; i > at.bar - n; --i) {
        sum += bars[i].volume;
    }
    // Returning here avoids dividing by 0; the result is 0 and not the default, unlike a window
    // that was not found.
    if (sum == 0) {
        return 0.0f;
    }
    return percentround(bars[at.bar].volume / sum * 100.0f);
}

MinuteValue volumesharesumminute(EvaluationContext& context, std::int16_t n, std::int16_t m,
                                 std::int32_t offset, std::int16_t defaultvalue)
{
    const WindowEnd at = MinuteBars(base, context).windowend(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    float sum = 0;
    for (std::int16_t k = 0; k < m; ++k) {
        // The shift lives until the end of this pass, so it is in force while the share for k is
        // computed.
        const LoopShift shift(context, k);
        const MinuteValue share = volumeshareminute(context, n, offset - k, defaultvalue);
        if (!share) {
            return std::nullopt;
        }
        // The comparison is by value, so with a default of 50 a real share of exactly 50 is left
        // out too.
        if (*share != defaultvalue) {
            sum += *share;
        }
    }
    return sum;
}

MinuteValue volumesumextrememinute(EvaluationContext& context, bool largest, std::int16_t n,
                                   std::int16_t m, std::int32_t offset, std::int16_t defaultvalue)
{
    // Only the m end bars are checked here; whether n bars lie behind each of them is left to
    // minutefieldsum.
    const WindowEnd at = MinuteBars(base, context).windowend(offset, m);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    std::optional<float> best;
    for (std::int16_t k = 0; k < m; ++k) {
        const LoopShift shift(context, k);
        const MinuteValue sum =
            minutefieldsum(context, base, &store::minutebar::volume, n, offset - k, defaultvalue);
        if (!sum) {
            return std::nullopt;
        }
        // An empty best accepts the first sum formed, so no start value can win, and skipping the
        // default keeps a low one from becoming the smallest sum.
        if (*sum != defaultvalue && (!best || (largest ? *sum >= *best : *sum <= *best))) {
            best = *sum;
        }
    }
    return best ? *best : static_cast<float>(defaultvalue);
}

MinuteValue movedbarvolumesumminute(EvaluationContext& context, bool rising, std::int16_t n,
                                    std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(base, context);
    const WindowEnd at = bars.windowend(offset, static_cast<std::int64_t>(n) + 1);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    float sum = 0;
    float pending = 0;
    for (std::int32_t j = at.bar; j > at.bar - n; --j) {
        const float before = bars[j - 1].close;
        const float close = bars[j].close;
        // Going from new to old, the volume of unchanged bars waits in pending until an older bar
        // shows the direction. For closes 100, 101, 101, 100 from old to new, with volumes 5, 3
        // and 7 on the last three, rising gives 5 + 3 = 8 and falling gives 7.
        if (close == before) {
            pending += bars[j].volume;
        } else if ((close > before) == rising) {
            sum = sum + bars[j].volume + pending;
            pending = 0;
        } else {
            pending = 0;
        }
    }
    // Volume still pending belongs to unchanged bars at the old end of the window with no moved
    // bar behind them, and counts for neither direction.
    return sum;
}

MinuteValue volumeextrememinute(EvaluationContext& context, bool largest, std::int16_t n,
                                std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(base, context);
    const WindowEnd at = bars.windowend(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    float best = largest ? -extremestart : extremestart;
    for (std::int32_t j = at.bar; j > at.bar - n; --j) {
        const float volume = bars[j].volume;
        if (largest ? volume >= best : volume <= best) {
            best = volume;
        }
    }
    return best;
}

}  // namespace qarn::formula
