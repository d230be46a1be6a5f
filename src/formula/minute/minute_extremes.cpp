/*
 * Scans a window of packed bars for its highest or lowest field value and, for base-series highs
 * and lows, keeps the volume and opposite extreme of the bar that held it. A rule picked from the
 * kind and the series tells the one scan loop which field to compare and in which direction. The
 * offset-based routine finds the bar and then runs the scan, the value-only form wraps that
 * routine, and callers that already know their bar enter the scan directly.
 */
#include "formula/minute/minute_extremes.h"

namespace qarn::formula {

namespace {

// Start value of the scan, negated for highs, so that the first bar compared takes over as long as
// its price lies within this bound.
constexpr float extremestart = 1'000'000'000.0f;

struct ExtremeRule {
    MinuteField field;
    bool highest;
    MinuteField opposite;  // null: no companion values
};

ExtremeRule ruleof(MinuteExtremeKind kind, store::MinuteSeries series)
{
    const bool base = series == store::MinuteSeries::base;
    switch (kind) {
    case MinuteExtremeKind::highestprice:
        return {&store::minutebar::high, true, base ? &store::minutebar::low : nullptr};
    case MinuteExtremeKind::lowestprice:
        return {&store::minutebar::low, false, base ? &store::minutebar::high : nullptr};
    case MinuteExtremeKind::highestclose:
        return {&store::minutebar::close, true, nullptr};
    default:
        return {&store::minutebar::close, false, nullptr};
    }
}

}  // namespace

MinuteExtreme windowextremeat(const MinuteBars& bars, MinuteExtremeKind kind, std::int16_t n,
                              std::int32_t i, std::int16_t flag)
{
    const ExtremeRule rule = ruleof(kind, bars.series());
    // Read before the loop, so bar i has to exist even when n <= 0 leaves the loop empty. With
    // flag 0 and n = 5, a window holding 2 bars of this day and 3 of the day before compares just
    // the 2.
    const platform::DateTime day = tradingday(bars[i]);
    MinuteExtreme result{rule.highest ? -extremestart : extremestart, std::nullopt};
    const store::minutebar* holder = nullptr;
    // Newest to oldest, an equal value taking over: ties go to the oldest bar.
    for (std::int32_t j = i; j > i - n; --j) {
        const store::minutebar& bar = bars[j];
        if (flag == 0 && tradingday(bar) != day) {
            continue;
        }
        const float value = bar.*rule.field;
        if (rule.highest ? value >= result.value : value <= result.value) {
            result.value = value;
            holder = &bar;
        }
    }
    // The holder stays null when no bar was taken, and then there is no companion to read.
    if (holder != nullptr && rule.opposite != nullptr) {
        result.companion = ExtremeBar{holder->volume, holder->*rule.opposite};
    }
    return result;
}

std::optional<MinuteExtreme> minuteextreme(EvaluationContext& context, store::MinuteSeries series,
                                           MinuteExtremeKind kind, std::int16_t n,
                                           std::int32_t offset, std::int16_t flag,
                                           std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, n);
    if (!at.found()) {
        const std::optional<float> fallback = at.fallback(defaultvalue);
        return fallback ? std::optional<MinuteExtreme>(MinuteExtreme{*fallback, std::nullopt})
                        : std::nullopt;
    }
    return windowextremeat(bars, kind, n, at.bar, flag);
}

MinuteValue windowextreme(EvaluationContext& context, store::MinuteSeries series,
                          MinuteExtremeKind kind, std::int16_t n, std::int32_t offset)
{
    const std::optional<MinuteExtreme> found = minuteextreme(context, series, kind, n, offset, -1, -999);
    return found ? MinuteValue(found->value) : std::nullopt;
}

}  // namespace qarn::formula
