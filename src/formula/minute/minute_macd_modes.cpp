/*
 * Grades where the MACD of a minute series stands against its signal line and its own earlier
 * levels. One routine walks the MACDs back directly in search of turns; the other two build a
 * SignalCrossings, take MACD and signal at one offset, then the MACDs at the starts of up to four
 * runs. A failed lookup comes back as nothing, kept apart from both the default and a result of 0.
 */
#include "formula/minute/minute_macd_modes.h"

#include <array>
#include <cstdlib>

#include "formula/minute/minute_signal_crosses.h"

namespace qarn::formula {

namespace {

/// The MACDs at the first offsets of runs 1 to 4 back from an offset, the default for a
/// run not found.
struct CrossingLevels {
    CrossingRuns runs;
    std::array<float, 4> levels{};

    float level(int k) const { return levels[static_cast<std::size_t>(k - 1)]; }
    bool found(int k) const { return runs.found >= k; }
};

std::optional<CrossingLevels> crossinglevels(const SignalCrossings& crossings, std::int32_t offset)
{
    const std::optional<CrossingRuns> runs = crossings.runs(offset, 4);
    if (!runs) {
        return std::nullopt;
    }
    CrossingLevels result{*runs, {}};
    for (int k = 1; k <= 4; ++k) {
        MinuteValue level = crossings.line().missing();
        if (runs->found >= k) {
            // through(k) spans runs 1 to k: with runs of 4 and 6 offsets back from offset 0, the
            // levels are read at -3 and -9.
            level = crossings.line().at(offset - runs->through(k) + 1);
        }
        if (!level) {
            return std::nullopt;
        }
        result.levels[static_cast<std::size_t>(k - 1)] = *level;
    }
    return result;
}

/// MACD and signal at an offset when both are present and differ.
struct Standing {
    float macd = 0;
    float signal = 0;
};
// The outer optional is empty when a lookup failed, the inner one when there is nothing to grade;
// callers turn the first into nothing and the second into 0.
std::optional<std::optional<Standing>> standingat(const SignalCrossings& crossings, std::int32_t offset)
{
    const MinuteValue macd = crossings.line().at(offset);
    const MinuteValue signal = crossings.signal(offset);
    if (!macd || !signal) {
        return std::nullopt;
    }
    const float missing = crossings.line().missing();
    if (*macd == missing || *signal == missing || *macd == *signal) {
        return std::optional<Standing>();
    }
    return Standing{*macd, *signal};
}

}  // namespace

MinuteValue macdturnminute(EvaluationContext& context, store::MinuteSeries series,
                           std::int16_t p, std::int16_t q, std::int32_t w, std::int32_t offset,
                           std::int16_t defaultvalue)
{
    const MacdLine line(context, series, p, q, defaultvalue);
    // Widened first, because the lowest 32-bit w has no positive counterpart in 32 bits.
    const long long n = std::llabs(static_cast<long long>(w));
    const bool upturn = w > 0;
    // The MACDs from o back, three at a time (newest first): the turn at o - 1 must be the
    // one asked for, and one opposite turn at o - 2 .. o - n + 3 makes the result 1.
    std::array<float, 3> v{};
    bool turned = false;
    bool opposite = false;
    for (long long i = 0; i < n; ++i) {
        const MinuteValue macd = line.at(static_cast<std::int32_t>(offset - i));
        if (!macd || *macd == line.missing()) {
            return macd;
        }
        // The value just read goes in front, so v runs from the oldest offset to the newest and
        // its middle is the MACD at o - i + 1. For n = 6, step 2 tests o - 1, steps 3 and 4 test o
        // - 2 and o - 3, and step 5 only requires its MACD to be present.
        v = {*macd, v[0], v[1]};
        if (i == 2) {
            turned = strictturn(v[0], v[1], v[2], upturn);
        } else if (i >= 3 && i <= n - 2) {
            opposite = opposite || strictturn(v[0], v[1], v[2], !upturn);
        }
    }
    if (n <= 3) {
        return defaultvalue;
    }
    return turned && opposite ? 1.0f : 0.0f;
}

MinuteValue macdmodeminute(EvaluationContext& context, store::MinuteSeries series,
                           std::int16_t p, std::int16_t q, std::int32_t m, std::int32_t offset,
                           std::int16_t defaultvalue)
{
    const SignalCrossings crossings(context, series, p, q, m, defaultvalue);
    const auto standing = standingat(crossings, offset);
    if (!standing || !*standing) {
        return standing ? MinuteValue(0.0f) : std::nullopt;
    }
    const std::optional<CrossingLevels> at = crossinglevels(crossings, offset);
    if (!at) {
        return std::nullopt;
    }
    const float macd = (*standing)->macd;
    const float v3 = at->level(2);
    const float v5 = at->level(3);
    const float v7 = at->level(4);
    // Above the signal with MACD 3, v3 = 4, v5 = 2: v7 = 5 picks v3 and gives 1, while v7 = 3
    // picks v5 and gives -1. A MACD equal to the chosen level gives 1 on this side and -1 below
    // the signal.
    if (macd > (*standing)->signal) {
        return macd <= (v7 > v3 ? v3 : v5) ? 1.0f : -1.0f;
    }
    return macd < (v7 < v3 ? v3 : v5) ? 1.0f : -1.0f;
}

MinuteValue signalmodeminute(EvaluationContext& context, store::MinuteSeries series,
                             std::int16_t p, std::int16_t q, std::int32_t m, std::int32_t offset,
                             std::int16_t code, std::int16_t defaultvalue)
{
    const SignalCrossings crossings(context, series, p, q, m, defaultvalue);
    // The codes -2 to -7 grade the pattern at the end of an earlier run.
    const int shiftruns = crossingsof(code) - 1;
    const std::optional<CrossingRuns> shift = crossings.runs(offset, shiftruns);
    if (!shift) {
        return std::nullopt;
    }
    // Skipping the newer runs lands on the last offset of the next older one: a single run of 4
    // moves offset 0 to -4.
    const std::int32_t at = offset - (shift->found == shiftruns ? shift->through(shiftruns) : 0);
    const auto standing = standingat(crossings, at);
    if (!standing || !*standing) {
        return standing ? MinuteValue(0.0f) : std::nullopt;
    }
    const std::optional<CrossingLevels> levels = crossinglevels(crossings, at);
    if (!levels) {
        return std::nullopt;
    }
    const float missing = crossings.line().missing();
    const float macd = (*standing)->macd;
    const float signal = (*standing)->signal;
    const float v1 = levels->level(1);
    const float v3 = levels->level(2);
    const float v5 = levels->level(3);
    const float v7 = levels->level(4);
    // Needs runs 1 to 3 only; v7, from run 4, is tested separately where the pattern uses it.
    const bool four = levels->found(3) && v1 != missing && v5 != missing;
    const bool rising = macd > signal;
    // The closes at the starts of runs 1 and 3 confirm the pattern.
    const auto confirmed = [&]() -> std::optional<bool> {
        const auto p1 = closepriceminute(context, series, at - levels->runs.through(1) + 1, defaultvalue);
        const auto p5 = closepriceminute(context, series, at - levels->runs.through(3) + 1, defaultvalue);
        if (!p1 || !p5) {
            return std::nullopt;
        }
        const bool present = p1->close != missing && p5->close != missing;
        return present && (rising ? p5->close > p1->close : p5->close < p1->close);
    };
    const float sign = rising ? -1.0f : 1.0f;
    // Rising with v1 = -2, v5 = -4, v3 = 3, v7 = 1 and closes falling from 105 at run 3 to 100 at
    // run 1 gives -5; had the closes risen, -4.
    if (four && (rising ? v5 < v1 : v5 > v1) && v3 != missing && v7 != missing) {
        const std::optional<bool> confirms = confirmed();
        if (!confirms) {
            return std::nullopt;
        }
        const bool beyond = rising ? v7 < v3 : v7 > v3;
        if (*confirms) {
            return sign * (beyond ? 5.0f : 3.0f);
        }
        return sign * (beyond ? 4.0f : 2.0f);
    }
    // No pattern: v5 is compared with the present values, and may be the default here. With MACD 3
    // and signal 2, v5 = 4 gives 1 if four holds, v5 = 2.5 gives -1 and v5 = 1 gives -2.
    if (rising) {
        return four && v5 > macd ? 1.0f : v5 < signal ? -2.0f : -1.0f;
    }
    return four && v5 < macd ? -1.0f : v5 > signal ? 2.0f : 1.0f;
}

}  // namespace qarn::formula
