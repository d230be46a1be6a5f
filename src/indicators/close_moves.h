#pragma once
// The rises and the falls between consecutive closes that the RSI weighs: each move taken
// in double and added to the rises (a move above 0) or to the falls, each sum stored as a
// float.

#include <cstdint>
#include <optional>
#include <span>

#include "indicators/binade.h"
#include "store/price_tables.h"

namespace qarn::indicators {

struct CloseMoves {
    float up = 0;
    float down = 0;
};

/// The move from before to now added to the rises or the falls (sign 1), or taken off
/// them again (sign -1).
inline void addmove(CloseMoves& moves, double before, double now, float sign)
{
    if (static_cast<float>(now - before) > 0) {
        moves.up = static_cast<float>(moves.up + sign * (now - before));
    } else {
        moves.down = static_cast<float>(moves.down + sign * (before - now));
    }
}

/// Every move between consecutive closes of bars, from the first bar's close on, one
/// addmove after another.
CloseMoves closemovesindouble(std::span<const store::dailybar> bars);

/// closemoves where every close lies in the binade of the first, [2^e, 2^(e + 1)); nullopt
/// elsewhere. Two such closes differ by a float, which the float subtraction gives exactly,
/// and the float sum of two floats, rounded once, equals their double sum stored as a float
/// (a double carries more than twice a float's digits): the float adds give addmove's sums
/// without its conversions between float and double.
inline std::optional<CloseMoves> closemovesinonebinade(std::span<const store::dailybar> bars)
{
    const float first = bars.front().close;
    if (!positivenormal(first)) {
        return std::nullopt;
    }
    const std::uint32_t binade = binadebits(first);
    std::uint32_t fractions = 0;
    CloseMoves moves;
    // Four moves a pass, so that the loop's own count, compare and jump come once for four
    // moves' compares and adds.
#pragma GCC unroll 4
    for (std::size_t i = 1; i < bars.size(); ++i) {
        fractions |= fractionin(bars[i].close, binade);
        const float move = bars[i].close - bars[i - 1].close;
        if (move > 0) {
            moves.up += move;
        } else {
            moves.down -= move;
        }
    }
    if (fractions >= fractionlimit) {
        return std::nullopt;
    }
    return moves;
}

/// Every move between consecutive closes of bars (at least one bar), as
/// closemovesindouble adds them.
inline CloseMoves closemoves(std::span<const store::dailybar> bars)
{
    if (const std::optional<CloseMoves> inonebinade = closemovesinonebinade(bars)) {
        return *inonebinade;
    }
    return closemovesindouble(bars);
}

}  // namespace qarn::indicators
