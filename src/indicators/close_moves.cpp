/*
 * Sums rises and falls pair by pair; fewer than two bars leave both at 0.
 */
#include "indicators/close_moves.h"

namespace qarn::indicators {

CloseMoves closemovesindouble(std::span<const store::dailybar> bars)
{
    CloseMoves moves;
    for (std::size_t i = 1; i < bars.size(); ++i) {
        addmove(moves, bars[i - 1].close, bars[i].close, 1);
    }
    return moves;
}

}  // namespace qarn::indicators
