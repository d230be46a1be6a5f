#pragma once
// Where the MACD of a minute series crossed its signal line, looking back from an offset,
// and what happened there: how long the runs between crossings lasted, the MACD or the
// close at a crossing, how far the two lines stood apart before it, and how many rising or
// falling bars and MACD turns the current run holds ("分足シグナルクロス連続足数",
// "分足シグナルクロス値", "分足シグナルクロス株価", "分足シグナルギャップ",
// "分足シグナルクロス陽陰線数", "分足シグナルクロス反転数" and their ２ forms).
//
// Every word is composed on one crossing search. Run 1 is the current run, ending at the
// offset; run k + 1 ends just before the crossing that opens run k. A search looks at most
// 200 offsets back from its base, each step one offset (one time slot) earlier, and finds
// the crossing at the first offset where MACD stands at or beyond the signal on the other
// side (touching counts); a base where the two are equal looks for MACD at or above it.
// The mode code c selects the number of crossings N: 1 for 0 and -1 and every code outside
// 0 to -7, 2 for -2 and -3, 3 for -4 and -5, 4 for -6 and -7.

#include <array>
#include <cstdint>
#include <optional>

#include "formula/minute/minute_accessors.h"
#include "formula/minute/minute_macd.h"

namespace qarn::formula {

/// The runs found back from an offset, run k in lengths[k - 1].
struct CrossingRuns {
    int found = 0;
    std::array<std::int32_t, 4> lengths{};

    /// r_1 + ... + r_k.
    std::int32_t through(int k) const;
};

/// The number of crossings a mode code reaches back.
int crossingsof(std::int16_t code);

/// A strict trough (before > at < after) or a strict peak (before < at > after).
constexpr bool strictturn(float before, float at, float after, bool trough)
{
    return trough ? before > at && at < after : before < at && at > after;
}

/// The MACD and signal of one series and its crossing searches.
class SignalCrossings {
public:
    SignalCrossings(EvaluationContext& context, store::MinuteSeries series, std::int16_t p,
                    std::int16_t q, std::int32_t m, std::int16_t defaultvalue);

    const MacdLine& line() const { return line_; }
    MinuteValue signal(std::int32_t offset) const { return line_.signal(offset, m_); }

    /// Up to `wanted` runs back from the offset, each search starting from the last offset
    /// before the crossing the search before it found. A search that meets a missing value
    /// or finds no crossing within 200 offsets ends the chain: the runs behind it are not
    /// found. Nothing when a value cannot be computed.
    std::optional<CrossingRuns> runs(std::int32_t offset, int wanted) const;

private:
    /// The length of the run ending at the base, 0 when there is none.
    std::optional<std::int32_t> search(std::int32_t base) const;

    MacdLine line_;
    std::int32_t m_;
};

/// r_N, the length of run N in offsets.
MinuteValue signalcrossrunminute(EvaluationContext& context, store::MinuteSeries series,
                                 std::int16_t p, std::int16_t q, std::int32_t m,
                                 std::int32_t offset, std::int16_t code, std::int16_t defaultvalue);

/// The MACD at the first offset of run N, o - R_N + 1.
MinuteValue signalcrossvalueminute(EvaluationContext& context, store::MinuteSeries series,
                                   std::int16_t p, std::int16_t q, std::int32_t m,
                                   std::int32_t offset, std::int16_t code, std::int16_t defaultvalue);

/// The close at the first offset of run N, with the bar's time as closepriceminute gives it.
std::optional<MinuteClose> signalcrosspriceminute(EvaluationContext& context,
                                                  store::MinuteSeries series, std::int16_t p,
                                                  std::int16_t q, std::int32_t m,
                                                  std::int32_t offset, std::int16_t code,
                                                  std::int16_t defaultvalue);

/// The sum of |MACD - signal| over the |w| offsets ending at o - R_N, the last offset
/// before the N-th crossing; for the codes 0 and -1 a negative w ends the window at o.
/// 0 for w = 0 when the crossings exist.
MinuteValue signalgapminute(EvaluationContext& context, store::MinuteSeries series,
                            std::int16_t p, std::int16_t q, std::int32_t m, std::int32_t offset,
                            std::int16_t code, std::int16_t w, std::int16_t defaultvalue);

/// Bars among the r_1 packed bars ending at the offset's bar that closed above their open
/// (direction 1) or below it (any other direction).
MinuteValue signalcrosscandlecountminute(EvaluationContext& context, store::MinuteSeries series,
                                         std::int16_t p, std::int16_t q, std::int32_t m,
                                         std::int32_t offset, std::int16_t direction,
                                         std::int16_t defaultvalue);

/// Strict MACD troughs (direction 1) or peaks at the offsets o - r_1 .. o - 1.
MinuteValue signalcrossturncountminute(EvaluationContext& context, store::MinuteSeries series,
                                       std::int16_t p, std::int16_t q, std::int32_t m,
                                       std::int32_t offset, std::int16_t direction,
                                       std::int16_t defaultvalue);

}  // namespace qarn::formula
