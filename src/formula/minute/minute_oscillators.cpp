/*
 * Computes oscillators of minute bars: rank correlation, relative strength, parabolic SAR,
 * stochastics and volume ratio. Each routine first asks MinuteBars for a window ending at the
 * offset and returns that window's fallback when it is not found, so the loops after it index bars
 * directly. The stochastics and the SAR seed take their highs and lows from windowextreme, under a
 * LoopShift when the window ends at an earlier bar. The %D routines share rangesums. A zero
 * divisor gives nothing in some routines and the default in others, and callers can tell the two
 * apart.
 */
#include "formula/minute/minute_oscillators.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "formula/minute/minute_extremes.h"
#include "indicators/bar_steps.h"

namespace qarn::formula {

namespace {

constexpr store::MinuteSeries base = store::MinuteSeries::base;

/// The sums of one %D: close above the lowest low, and the high-low range.
struct RangeSums {
    float above = 0;
    float range = 0;
};

/// The %D sums of the m bars ending `back` bars before bar b (the bar of the offset), each
/// bar i with the n-bar extremes reached through the loop shift b - i.
std::optional<RangeSums> rangesums(EvaluationContext& context, const MinuteBars& bars,
                                   std::int16_t n, std::int16_t m, std::int32_t b,
                                   std::int32_t back, std::int32_t offset)
{
    RangeSums sums;
    // With b = 100, back = 0 and m = 3 this visits bars 98, 99 and 100 with shifts 2, 1 and 0.
    for (std::int32_t i = b - back - m + 1; i <= b - back; ++i) {
        const auto shift = static_cast<std::int16_t>(b - i);
        MinuteValue highest;
        MinuteValue lowest;
        {
            // The scope ends the shift right after the two lookups; the offset is lowered by the
            // same amount, so both must change together.
            const LoopShift loop(context, shift);
            highest = windowextreme(context, base, MinuteExtremeKind::highestprice, n, offset - shift);
            lowest = windowextreme(context, base, MinuteExtremeKind::lowestprice, n, offset - shift);
        }
        if (!highest || !lowest) {
            return std::nullopt;
        }
        sums.above += bars[i].close - *lowest;
        sums.range += *highest - *lowest;
    }
    return sums;
}

}  // namespace

MinuteValue rciminute(EvaluationContext& context, store::MinuteSeries series, std::int16_t n,
                      std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    if (n <= 1) {
        return std::nullopt;  // no rank table, or n³ - n = 0
    }
    // Kept between calls so that evaluating every bar does not allocate.
    thread_local std::vector<float> sorted;
    // The vector still holds the closes of the previous call on this thread, so it must be emptied
    // before filling.
    sorted.clear();
    for (std::int32_t i = at.bar - n + 1; i <= at.bar; ++i) {
        sorted.push_back(bars[i].close);
    }
    // Descending order gives the highest close rank 1, to match the time rank n + 1 - p, which is
    // 1 for the newest bar.
    std::sort(sorted.begin(), sorted.end(), std::greater<float>());
    float squares = 0;
    for (std::int32_t p = 1; p <= n; ++p) {
        const double pricerank = indicators::tiedrank(sorted, bars[at.bar - n + p].close);
        const double difference = pricerank - (n + 1 - p);
        squares = static_cast<float>(squares + difference * difference);
    }
    // Multiplying as double avoids int overflow, which n³ would reach from n = 1291. Closes 20,
    // 10, 30 have price ranks 2, 3, 1 against time ranks 3, 2, 1: squares is 2 and the result (1 -
    // 12 / 24) * 100 = 50.
    const double cube = static_cast<double>(n) * n * n;
    return percentround(static_cast<float>((1 - 6.0 * squares / (cube - n)) * 100));
}

MinuteValue rsiminute(EvaluationContext& context, std::int16_t n, std::int32_t offset,
                      std::int16_t defaultvalue)
{
    const MinuteBars bars(base, context);
    // The window includes one bar before the n counted ones, since the first change reads bars[j -
    // 1].
    const WindowEnd at = bars.windowendwithbefore(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    float rises = 0;
    float falls = 0;
    for (std::int32_t j = at.bar - n + 1; j <= at.bar; ++j) {
        const float change = bars[j].close - bars[j - 1].close;
        if (change > 0) {
            rises += change;
        } else {
            falls += bars[j - 1].close - bars[j].close;
        }
    }
    const float moved = rises + falls;
    // A window of unchanged closes has no ratio and gives nothing, not the default. Changes of +3,
    // -1 and +2 give 5 / 6, about 83.3.
    if (moved == 0) {
        return std::nullopt;
    }
    return percentround(rises / moved * 100.0f);
}

MinuteValue sarminute(EvaluationContext& context, std::int32_t offset, std::int16_t defaultvalue)
{
    constexpr std::int16_t run = 60;
    const MinuteBars bars(base, context);
    // The 60 bars of the run need three more before them for the seed: with at.bar = 100, the run
    // is 41 to 100 and the seed covers 38 to 40.
    const WindowEnd at = bars.windowend(offset, run + 3);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    MinuteValue seed;
    {
        const LoopShift loop(context, run);
        seed = windowextreme(context, base, MinuteExtremeKind::highestprice, 3, offset - run);
    }
    if (!seed) {
        return std::nullopt;
    }
    const indicators::SarAcceleration acceleration = indicators::saracceleration();
    // The run restarts from the seed at every call, so the result depends on this window alone and
    // not on an earlier SAR. The first bar only sets the starting state; the remaining 59 are
    // stepped oldest first, as each step builds on the last.
    const std::int32_t first = at.bar - run + 1;
    indicators::SarRun state{*seed, acceleration.initial, bars[first].low, bars[first].low,
                             bars[first].high, false};
    for (std::int32_t j = first + 1; j <= at.bar; ++j) {
        indicators::sarstep(state, bars[j].high, bars[j].low, acceleration);
    }
    return state.sar;
}

MinuteValue stochastickminute(EvaluationContext& context, std::int16_t n, std::int32_t offset,
                              std::int16_t defaultvalue)
{
    const MinuteBars bars(base, context);
    const WindowEnd at = bars.windowend(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    const MinuteValue highest = windowextreme(context, base, MinuteExtremeKind::highestprice, n, offset);
    const MinuteValue lowest = windowextreme(context, base, MinuteExtremeKind::lowestprice, n, offset);
    if (!highest || !lowest) {
        return std::nullopt;
    }
    const float range = *highest - *lowest;
    // A flat window gives the default, whereas a failed extreme lookup above gives nothing.
    if (range == 0) {
        return defaultvalue;
    }
    return percentround((bars[at.bar].close - *lowest) / range * 100.0f);
}

MinuteValue stochasticdminute(EvaluationContext& context, std::int16_t n, std::int16_t m,
                              std::int32_t offset, std::int16_t defaultvalue)
{
    if (!fits16(m + n)) {
        return std::nullopt;
    }
    const MinuteBars bars(base, context);
    const WindowEnd at = bars.windowend(offset, m + n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    const std::optional<RangeSums> sums = rangesums(context, bars, n, m, at.bar, 0, offset);
    if (!sums) {
        return std::nullopt;
    }
    if (sums->range == 0) {
        return defaultvalue;
    }
    // The sums are divided once, not averaged per bar: 2 of 4 and 9 of 10 give 11 / 14, about
    // 78.6, where the mean of the two ratios would be 70.
    return percentround(sums->above / sums->range * 100.0f);
}

MinuteValue stochasticdextrememinute(EvaluationContext& context, bool largest, std::int16_t n,
                                     std::int16_t m, std::int16_t k, std::int32_t offset,
                                     std::int16_t defaultvalue)
{
    if (!fits16(n + m) || !fits16(n + m + k) || !fits16(n + m + k - 1)) {
        return std::nullopt;
    }
    const MinuteBars bars(base, context);
    // The oldest of the k %D values ends k - 1 bars back, which widens the window by that much; k
    // = 1 asks for the same n + m bars as stochasticdminute.
    const WindowEnd at = bars.windowend(offset, n + m + k - 1);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    // A start far outside the percentages also marks that no %D was found: if every range is 0,
    // best still equals it and the default is returned.
    const float start = largest ? -999999.0f : 999999.0f;
    float best = start;
    for (std::int32_t back = 0; back < k; ++back) {
        const std::optional<RangeSums> sums = rangesums(context, bars, n, m, at.bar, back, offset);
        if (!sums) {
            return std::nullopt;
        }
        if (sums->range == 0) {
            continue;
        }
        const MinuteValue d = percentround(sums->above / sums->range * 100.0f);
        if (!d) {
            return std::nullopt;
        }
        if (largest ? *d > best : *d < best) {
            best = *d;
        }
    }
    return best == start ? static_cast<float>(defaultvalue) : best;
}

MinuteValue volumeratiominute(EvaluationContext& context, std::int16_t n, std::int32_t offset,
                              std::int16_t defaultvalue)
{
    const MinuteBars bars(base, context);
    const WindowEnd at = bars.windowendwithbefore(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    float rising = 0;
    float traded = 0;
    for (std::int32_t i = at.bar - n + 1; i <= at.bar; ++i) {
        const float volume = bars[i].volume;
        // An untraded bar adds nothing, but its close still serves as the reference for the next
        // bar.
        if (volume <= 0) {
            continue;
        }
        traded += volume;
        const float change = bars[i].close - bars[i - 1].close;
        if (change > 0) {
            rising += volume;
        } else if (change == 0) {
            // An unchanged close counts half its volume as rising: 100 up, 50 down and 40
            // unchanged give 120 / 190, about 63.2.
            rising += volume / 2;
        }
    }
    if (traded == 0) {
        return std::nullopt;  // no traded bar: no ratio
    }
    return percentround(rising / traded * 100.0f);
}

}  // namespace qarn::formula
