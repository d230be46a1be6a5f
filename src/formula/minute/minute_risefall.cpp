/*
 * Scans the last n bars of a minute series for a count of moved bars, a total movement or a
 * distance in bars. Each scan first asks windowend for its last bar and returns the fallback when
 * there is none. The two movement scans ask for n + 1 bars, since the oldest bar may be compared
 * with the close before it.
 */
#include "formula/minute/minute_risefall.h"

namespace qarn::formula {

namespace {

/// The earlier value a bar's close is compared with: the previous close, or its open.
float earlier(const MinuteBars& bars, std::int32_t i, std::int16_t mode)
{
    return mode == againstpreviousclose ? bars[i - 1].close : bars[i].open;
}

/// How far bar i moved the counted way (rising or falling), 0 when it did not.
float move(const MinuteBars& bars, std::int32_t i, std::int16_t mode, bool rising)
{
    const float change = bars[i].close - earlier(bars, i, mode);
    return rising ? (change > 0 ? change : 0) : (change < 0 ? -change : 0);
}

}  // namespace

MinuteValue movedbarcountminute(EvaluationContext& context, store::MinuteSeries series,
                                bool rising, std::int16_t n, std::int32_t offset,
                                std::int16_t mode, std::int16_t weight, std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, static_cast<std::int64_t>(n) + 1);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    std::int32_t result = 0;
    // Unchanged bars wait here until an older moved bar decides for them, as the loop runs from
    // new to old. With weight 1, counting rises, closes of 10, 11, 11, 11 and n = 3 hold back 2,
    // then add 1 + 2 = 3. What is still waiting at the window's end is dropped.
    std::int32_t pending = 0;
    for (std::int32_t i = at.bar; i > at.bar - n; --i) {
        const float before = earlier(bars, i, mode);
        const float close = bars[i].close;
        if (before == close) {
            pending += weight;
        } else if ((close > before) == rising) {
            result += 1 + pending;
            pending = 0;
        } else {
            pending = 0;
        }
    }
    return static_cast<float>(result);
}

MinuteValue movedbarsumminute(EvaluationContext& context, store::MinuteSeries series,
                              bool rising, std::int16_t n, std::int32_t offset,
                              std::int16_t mode, std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, static_cast<std::int64_t>(n) + 1);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    float sum = 0;
    for (std::int32_t i = at.bar; i > at.bar - n; --i) {
        sum += move(bars, i, mode, rising);
    }
    return sum;
}

MinuteValue barssinceextrememinute(EvaluationContext& context, store::MinuteSeries series,
                                   bool highest, std::int16_t n, std::int32_t offset,
                                   std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    float best = highest ? -1e9f : 1e9f;
    std::int32_t position = at.bar;
    for (std::int32_t i = at.bar - n + 1; i <= at.bar; ++i) {
        const float value = highest ? bars[i].high : bars[i].low;
        // The scan runs from old to new, so equality lets the later bar take over: highs of 5, 7,
        // 7 give 0 bars, where a strict test would give 1.
        if (highest ? value >= best : value <= best) {
            best = value;
            position = i;
        }
    }
    return static_cast<float>(at.bar - position);
}

}  // namespace qarn::formula
