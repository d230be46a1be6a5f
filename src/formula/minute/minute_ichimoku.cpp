/*
 * Forms midpoints of the highest high and lowest low and shifts or averages them into the leading
 * spans, while the lagging span reads a single close. Both leading spans go through one helper
 * that moves the offset and sets the loop shift together, then calls the same midpoint routine as
 * the unshifted line. A window that is too short shows up as -999 and is turned into the caller's
 * default; an empty result is passed on as empty.
 */
#include "formula/minute/minute_ichimoku.h"

#include "formula/minute/minute_extremes.h"

namespace qarn::formula {

namespace {

// Has to equal the default that windowextreme hands down and the -999 passed to midpointback,
// because the tests below compare for equality.
constexpr float missing = -999;

/// The n-bar midpoint k - 1 bars back, with the loop shift that reaches it.
MinuteValue midpointback(EvaluationContext& context, store::MinuteSeries series,
                         std::int16_t n, std::int16_t shift, std::int32_t offset,
                         std::int16_t defaultvalue)
{
    const LoopShift loop(context, shift);
    return ichimokulineminute(context, series, n, offset - shift, defaultvalue);
}

}  // namespace

MinuteValue ichimokulineminute(EvaluationContext& context, store::MinuteSeries series,
                               std::int16_t n, std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteValue highest = windowextreme(context, series, MinuteExtremeKind::highestprice, n, offset);
    const MinuteValue lowest = windowextreme(context, series, MinuteExtremeKind::lowestprice, n, offset);
    if (!highest || !lowest) {
        return std::nullopt;
    }
    if (*highest == missing || *lowest == missing) {
        return defaultvalue;
    }
    return (*highest + *lowest) / 2;
}

MinuteValue leadingspan1minute(EvaluationContext& context, store::MinuteSeries series,
                               std::int16_t n, std::int16_t m, std::int16_t k,
                               std::int32_t offset, std::int16_t defaultvalue)
{
    if (!fits16(k - 1)) {
        return std::nullopt;
    }
    const auto shift = static_cast<std::int16_t>(k - 1);
    // Asking for -999 here keeps the missing test apart from the caller's default: with a default
    // of 0, a midpoint of 0 would otherwise be indistinguishable from a missing one.
    const MinuteValue first = midpointback(context, series, n, shift, offset, -999);
    const MinuteValue second = midpointback(context, series, m, shift, offset, -999);
    if (!first || !second) {
        return std::nullopt;
    }
    if (*first == missing || *second == missing) {
        return defaultvalue;
    }
    return (*first + *second) / 2;
}

MinuteValue leadingspan2minute(EvaluationContext& context, store::MinuteSeries series,
                               std::int16_t n, std::int16_t k, std::int32_t offset,
                               std::int16_t defaultvalue)
{
    if (!fits16(k - 1)) {
        return std::nullopt;
    }
    return midpointback(context, series, n, static_cast<std::int16_t>(k - 1), offset, defaultvalue);
}

MinuteValue laggingspanminute(EvaluationContext& context, store::MinuteSeries series,
                              std::int16_t n, std::int32_t offset, std::int16_t defaultvalue)
{
    // Both signs are tested because 1 - n becomes the 16-bit loop shift below: n = -32767 passes
    // the first test but gives 32768 in the second.
    if (!fits16(n - 1) || !fits16(1 - n)) {
        return std::nullopt;
    }
    // Summed in 64 bits so that a large offset cannot overflow. With n = 26, offset -30 gives -5,
    // while offset -10 gives 15 and returns the default.
    const std::int64_t later = static_cast<std::int64_t>(offset) + n - 1;
    if (later > 0) {
        return defaultvalue;  // after the end slot of the series
    }
    const MinuteBars bars(series, context);
    std::optional<std::int32_t> b;
    {
        const LoopShift loop(context, static_cast<std::int16_t>(1 - n));
        b = bars.find(static_cast<std::int32_t>(later));
    }
    if (!b) {
        return std::nullopt;
    }
    if (*b < 1) {
        return defaultvalue;
    }
    return bars[*b].close;
}

}  // namespace qarn::formula
