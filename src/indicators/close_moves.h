#pragma once
// The rises and the falls between consecutive closes that the RSI weighs: each move taken
// in double and added to the rises (a move above 0) or to the falls, each sum stored as a
// float.

#include <algorithm>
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

/// A move's share of the rises: the move above 0, else 0, and a NaN move itself, so that a
/// sum it enters is NaN; a move of -0 adds nothing. The fused build takes it with a compare
/// and a blend, where a branch on the move's sign is mispredicted about every other move
/// (the plain build, which has no blend, takes that branch).
inline float risein(float move) { return 0 > move ? 0.0F : move; }

/// closemoves where every move is exact in float and every sum of them too; nullopt
/// elsewhere. With 2^f the start of the lowest close's binade (a positive normal close below
/// 2^127), every close is a multiple of 2^(f - 23), and so is every move and every sum of
/// them: each such value below 2^(f + 1) is a float, which a float operation whose exact
/// result it is gives exactly. The rises are added as floats, the sum only growing: a rise
/// of 2^(f + 1) or more, rounded, or a sum reaching it keeps the sum at 2^(f + 1) or more, so
/// that a sum below it shows every rise and every sum exact (a fall enters it as 0, the
/// rounding keeping a move's sign). The falls D are then the rises R less the whole move
/// from the first close to the last, R - D: below 2^(f + 1) both are exact, and where D
/// reaches it, R - D is at most R - 2^(f + 1), a float, so that the falls come out at
/// 2^(f + 1) or more. Every move and sum being exact, addmove's double moves and float sums
/// are the same, in whatever order they are added.
[[gnu::always_inline]] inline std::optional<CloseMoves> closemovesinfloat(std::span<const store::dailybar> bars)
{
    float lowest = bars.front().close;
    // The odd and the even moves' rises in two sums, which halves the chain of adds that
    // each wait on the one before (exact, they add in any order), two pairs a pass so that
    // the loop's own count, compare and jump come once for four moves.
    float rises[2] = {0, 0};
    std::size_t i = 1;
#pragma GCC unroll 2
    for (; i + 1 < bars.size(); i += 2) {
        const float before = bars[i - 1].close;
        const float odd = bars[i].close;
        const float even = bars[i + 1].close;
        lowest = std::min(lowest, std::min(odd, even));
        rises[0] += risein(odd - before);
        rises[1] += risein(even - odd);
    }
    if (i < bars.size()) {
        const float last = bars[i].close;
        lowest = std::min(lowest, last);
        rises[0] += risein(last - bars[i - 1].close);
    }
    CloseMoves moves;
    moves.up = rises[0] + rises[1];
    moves.down = moves.up - (bars.back().close - bars.front().close);
    // A NaN close makes a move NaN, and with it the rises' sum; a close of 0, a negative one
    // or one off the normal floats below 2^127 leaves lowest outside the range (its bits
    // from those of 2^-126 up to below those of 2^127).
    if (!(std::bit_cast<std::uint32_t>(lowest) - 0x00800000U < 0x7e800000U)) {
        return std::nullopt;
    }
    const float limit = std::bit_cast<float>(binadebits(lowest) + fractionlimit);
    if (!(moves.up < limit && moves.down < limit)) {
        return std::nullopt;
    }
    return moves;
}

/// Every move between consecutive closes of bars (at least one bar), as
/// closemovesindouble adds them. Always inline, so that the RSI's fused build takes the
/// float moves in its own instructions, without a call.
[[gnu::always_inline]] inline CloseMoves closemoves(std::span<const store::dailybar> bars)
{
    if (const std::optional<CloseMoves> infloat = closemovesinfloat(bars)) {
        return *infloat;
    }
    return closemovesindouble(bars);
}

}  // namespace qarn::indicators
