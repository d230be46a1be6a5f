#pragma once
// The rises and the falls between consecutive closes that the RSI weighs: each move taken
// in double and added to the rises (a move above 0) or to the falls, each sum stored as a
// float.

#include <bit>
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

/// closemoves where every close lies in [2^(e - 1), 2^(e + 3)), 2^e the start of the first's
/// binade, and every move is below 2^e, or where every close lies in the first's binade;
/// nullopt elsewhere. Closes of the first kind are multiples of 2^(e - 24), those of the
/// second of 2^(e - 23) below 2^(e + 1), so that two of them differ by a multiple of it,
/// which is a float below 2^e: the float subtraction gives it exactly. The float sum of two
/// floats, rounded once, equals their double sum stored as a float (a double carries more
/// than twice a float's digits), so the float adds give addmove's sums without its
/// conversions between float and double. A move is at most the sum it was added to, the
/// float sums only growing: rises and falls that sum below 2^e show that every move was
/// below it, and a move that was not, rounded, is at least 2^e.
inline std::optional<CloseMoves> closemovesnearfirst(std::span<const store::dailybar> bars)
{
    const float first = bars.front().close;
    const std::uint32_t binade = binadebits(first);
    // A binade from 2^-100 up to below 2^100, so that the one below is normal and a close
    // that is not a positive number lies far off the binades' fraction range.
    if (!(binade >= 0x0d800000U && binade < 0x71800000U)) {
        return std::nullopt;
    }
    const std::uint32_t below = binade - fractionlimit;
    std::uint32_t fractions = 0;
    std::uint32_t common = ~0U;
    CloseMoves moves;
    // Four moves a pass, so that the loop's own count, compare and jump come once for four
    // moves' compares and adds.
#pragma GCC unroll 4
    for (std::size_t i = 1; i < bars.size(); ++i) {
        const std::uint32_t fraction = fractionin(bars[i].close, below);
        fractions |= fraction;
        common &= fraction;
        const float move = bars[i].close - bars[i - 1].close;
        if (move > 0) {
            moves.up += move;
        } else {
            moves.down -= move;
        }
    }
    const float start = std::bit_cast<float>(binade);
    const bool nearfirst = fractions < 4 * fractionlimit && moves.up < start && moves.down < start;
    // Each fraction below 2^24 with its bit 23 set: each close in the first's binade.
    const bool infirstbinade = fractions < 2 * fractionlimit && (common & fractionlimit) != 0;
    if (!(nearfirst || infirstbinade)) {
        return std::nullopt;
    }
    return moves;
}

/// Every move between consecutive closes of bars (at least one bar), as
/// closemovesindouble adds them.
inline CloseMoves closemoves(std::span<const store::dailybar> bars)
{
    if (const std::optional<CloseMoves> nearfirst = closemovesnearfirst(bars)) {
        return *nearfirst;
    }
    return closemovesindouble(bars);
}

}  // namespace qarn::indicators
