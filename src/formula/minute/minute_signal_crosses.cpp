/*
 * Looks back from an offset for the points where a MACD line and its signal line changed sides,
 * and measures what lies between them. One search finds the length of one run, and runs() chains
 * searches, each starting where the last one ended. The public functions turn those lengths into a
 * run length, a MACD value, a price, a summed gap or a count over the current run. An empty result
 * means a value could not be computed and is passed up as it is, while too few runs give the
 * default.
 */
#include "formula/minute/minute_signal_crosses.h"

#include <cmath>
#include <cstdlib>

#include "formula/minute/minute_risefall.h"

namespace qarn::formula {

namespace {

/// Offsets one search looks back from its base.
constexpr std::int32_t searchlimit = 200;

}  // namespace

std::int32_t CrossingRuns::through(int k) const
{
    std::int32_t sum = 0;
    // k must not exceed the size of lengths. Lengths of 3, 5 and 2 give 8 for k = 2.
    for (int i = 0; i < k; ++i) {
        sum += lengths[static_cast<std::size_t>(i)];
    }
    return sum;
}

int crossingsof(std::int16_t code)
{
    // Codes pair up by integer division: -2 and -3 give 2, -4 and -5 give 3, -6 and -7 give 4, and
    // any other code gives 1. lengths needs room for the largest of these.
    return code <= -2 && code >= -7 ? -code / 2 + 1 : 1;
}

SignalCrossings::SignalCrossings(EvaluationContext& context, store::MinuteSeries series,
                                 std::int16_t p, std::int16_t q, std::int32_t m,
                                 std::int16_t defaultvalue)
    : line_(context, series, p, q, defaultvalue), m_(m)
{
}

std::optional<std::int32_t> SignalCrossings::search(std::int32_t base) const
{
    const MinuteValue m0 = line_.at(base);
    const MinuteValue s0 = signal(base);
    if (!m0 || !s0) {
        return std::nullopt;
    }
    if (*m0 == line_.missing() || *s0 == line_.missing()) {
        return 0;
    }
    // A tie at the base counts as the lower side, so the search then looks for a MACD at or above
    // its signal.
    const bool above = *m0 > *s0;
    for (std::int32_t k = 1; k <= searchlimit; ++k) {
        const MinuteValue macd = line_.at(base - k);
        const MinuteValue sig = signal(base - k);
        if (!macd || !sig) {
            return std::nullopt;
        }
        // The values ran out before a crossing, so the start of the run is unknown and it counts
        // as no run, however many bars were passed.
        if (*macd == line_.missing() || *sig == line_.missing()) {
            return 0;
        }
        // A tie at an older bar ends the run from either side. Gaps of +3, +1, -2 going back from
        // the base give 2: the run holds the base and the bar before it.
        if (above ? *macd <= *sig : *macd >= *sig) {
            return k;
        }
    }
    // A run with no crossing within 200 bars is reported like a missing one.
    return 0;
}

std::optional<CrossingRuns> SignalCrossings::runs(std::int32_t offset, int wanted) const
{
    CrossingRuns found;
    std::int32_t base = offset;
    while (found.found < wanted) {
        const std::optional<std::int32_t> length = search(base);
        if (!length) {
            return std::nullopt;
        }
        // Without this stop the base would not move, and the same failed search would be stored as
        // a run of length 0.
        if (*length == 0) {
            break;
        }
        found.lengths[static_cast<std::size_t>(found.found++)] = *length;
        // Moves to the newest bar of the older run. From offset 100 with lengths 3 and 5, the runs
        // cover 98 to 100 and 93 to 97.
        base -= *length;
    }
    return found;
}

namespace {

/// The first offset of run N, or nothing (failed) / 0 runs short of N.
struct CrossingStart {
    bool complete = false;
    // Has a meaning only when complete is true, so callers test that first.
    std::int32_t offset = 0;
};

std::optional<CrossingStart> crossingstart(const SignalCrossings& crossings, std::int32_t offset,
                                           std::int16_t code)
{
    const int n = crossingsof(code);
    const std::optional<CrossingRuns> runs = crossings.runs(offset, n);
    if (!runs) {
        return std::nullopt;
    }
    // The + 1 steps from the last bar before the run to its first: offset 100 with lengths 3 and 5
    // gives 100 - 8 + 1 = 93 for the second run.
    return CrossingStart{runs->found == n, offset - runs->through(n) + 1};
}

/// The length of the current run, 0 when there is none.
std::optional<std::int32_t> currentrun(const SignalCrossings& crossings, std::int32_t offset)
{
    const std::optional<CrossingRuns> runs = crossings.runs(offset, 1);
    if (!runs) {
        return std::nullopt;
    }
    return runs->found == 1 ? runs->lengths[0] : 0;
}

}  // namespace

MinuteValue signalcrossrunminute(EvaluationContext& context, store::MinuteSeries series,
                                 std::int16_t p, std::int16_t q, std::int32_t m,
                                 std::int32_t offset, std::int16_t code, std::int16_t defaultvalue)
{
    const SignalCrossings crossings(context, series, p, q, m, defaultvalue);
    const int n = crossingsof(code);
    const std::optional<CrossingRuns> runs = crossings.runs(offset, n);
    if (!runs) {
        return std::nullopt;
    }
    if (runs->found < n) {
        return defaultvalue;
    }
    // The length of run n alone, not the distance back to its start.
    return static_cast<float>(runs->lengths[static_cast<std::size_t>(n - 1)]);
}

MinuteValue signalcrossvalueminute(EvaluationContext& context, store::MinuteSeries series,
                                   std::int16_t p, std::int16_t q, std::int32_t m,
                                   std::int32_t offset, std::int16_t code, std::int16_t defaultvalue)
{
    const SignalCrossings crossings(context, series, p, q, m, defaultvalue);
    const std::optional<CrossingStart> start = crossingstart(crossings, offset, code);
    if (!start) {
        return std::nullopt;
    }
    // Read at the oldest bar of run n, the first one after the crossing.
    return start->complete ? crossings.line().at(start->offset) : MinuteValue(defaultvalue);
}

std::optional<MinuteClose> signalcrosspriceminute(EvaluationContext& context,
                                                  store::MinuteSeries series, std::int16_t p,
                                                  std::int16_t q, std::int32_t m,
                                                  std::int32_t offset, std::int16_t code,
                                                  std::int16_t defaultvalue)
{
    const SignalCrossings crossings(context, series, p, q, m, defaultvalue);
    const std::optional<CrossingStart> start = crossingstart(crossings, offset, code);
    if (!start) {
        return std::nullopt;
    }
    if (!start->complete) {
        return MinuteClose{static_cast<float>(defaultvalue), std::nullopt};
    }
    return closepriceminute(context, series, start->offset, defaultvalue);
}

MinuteValue signalgapminute(EvaluationContext& context, store::MinuteSeries series,
                            std::int16_t p, std::int16_t q, std::int32_t m, std::int32_t offset,
                            std::int16_t code, std::int16_t w, std::int16_t defaultvalue)
{
    const SignalCrossings crossings(context, series, p, q, m, defaultvalue);
    const std::optional<CrossingStart> start = crossingstart(crossings, offset, code);
    if (!start) {
        return std::nullopt;
    }
    if (!start->complete) {
        return defaultvalue;
    }
    // Widened first, so that a w of -32768 has a positive counterpart.
    const std::int32_t width = std::abs(static_cast<std::int32_t>(w));
    // Only the codes 0 and -1 read a negative width as a window ending at the offset.
    const bool atoffset = w < 0 && (code == 0 || code == -1);
    // With offset 100 and a current run of 3 starting at 98, code 0 and w = 2 sum the gaps at 97
    // and 96, the last bars before the crossing; w = -2 sums those at 100 and 99. For other codes
    // the sign of w has no effect.
    const std::int32_t end = atoffset ? offset : start->offset - 1;
    float sum = 0;
    for (std::int32_t k = 1; k <= width; ++k) {
        const MinuteValue macd = crossings.line().at(end - k + 1);
        const MinuteValue sig = crossings.signal(end - k + 1);
        if (!macd || !sig) {
            return std::nullopt;
        }
        sum += std::abs(*macd - *sig);
    }
    return sum;
}

MinuteValue signalcrosscandlecountminute(EvaluationContext& context, store::MinuteSeries series,
                                         std::int16_t p, std::int16_t q, std::int32_t m,
                                         std::int32_t offset, std::int16_t direction,
                                         std::int16_t defaultvalue)
{
    const std::optional<std::int32_t> run =
        currentrun(SignalCrossings(context, series, p, q, m, defaultvalue), offset);
    if (!run || *run == 0) {
        return run ? MinuteValue(defaultvalue) : std::nullopt;
    }
    // A mode other than 0 compares each close with its own open, and the weight of 0 leaves
    // unchanged bars out. The run is at most 200 bars long, so the cast below keeps its value.
    constexpr std::int16_t candlemode = -1;
    return movedbarcountminute(context, series, direction == 1, static_cast<std::int16_t>(*run),
                               offset, candlemode, 0, defaultvalue);
}

MinuteValue signalcrossturncountminute(EvaluationContext& context, store::MinuteSeries series,
                                       std::int16_t p, std::int16_t q, std::int32_t m,
                                       std::int32_t offset, std::int16_t direction,
                                       std::int16_t defaultvalue)
{
    const SignalCrossings crossings(context, series, p, q, m, defaultvalue);
    const std::optional<std::int32_t> run = currentrun(crossings, offset);
    if (!run || *run == 0) {
        return run ? MinuteValue(defaultvalue) : std::nullopt;
    }
    // The MACDs at o - r - 1 .. o, three at a time: the turn at the middle one counts.
    const std::int32_t first = offset - *run - 1;
    std::array<float, 3> v{};
    int count = 0;
    for (std::int32_t i = 0; i < *run + 2; ++i) {
        const MinuteValue macd = crossings.line().at(first + i);
        if (!macd) {
            return std::nullopt;
        }
        v = {v[1], v[2], *macd};
        // The first two passes just fill the triple, so the initial zeros are not tested as MACDs.
        if (i >= 2 && strictturn(v[0], v[1], v[2], direction == 1)) {
            ++count;
        }
    }
    return static_cast<float>(count);
}

}  // namespace qarn::formula
