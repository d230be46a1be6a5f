#pragma once
// The sum of the squared deviations of closes from an average that the Bollinger band
// weighs: each deviation and its square taken in double and added in order, each sum
// stored as a float.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>

#include "indicators/binade.h"
#include "store/price_tables.h"

namespace qarn::indicators {

/// Each close's squared deviation from average, the deviation and its square in double,
/// added to a float sum in order.
inline float squaresumindouble(std::span<const store::dailybar> window, float average)
{
    float squares = 0;
    for (const store::dailybar& bar : window) {
        const double deviation = static_cast<double>(bar.close) - average;
        squares = static_cast<float>(squares + deviation * deviation);
    }
    return squares;
}

/// The lowest and the highest close of a window.
struct closerange {
    float lowest;
    float highest;
};

inline closerange closerangeof(std::span<const store::dailybar> window)
{
    closerange range{window.front().close, window.front().close};
    for (const store::dailybar& bar : window) {
        range.lowest = std::min(range.lowest, bar.close);
        range.highest = std::max(range.highest, bar.close);
    }
    return range;
}

/// True when every close lies within half of start, the start of average's binade, of the
/// average, or in the binade itself, [start, 2 start). A difference rounded to half of start
/// counts as not within it.
inline bool closesnear(std::span<const store::dailybar> window, float average, float start)
{
    const closerange range = closerangeof(window);
    const float half = 0.5F * start;
    return (average - range.lowest < half && range.highest - average < half) ||
           (range.lowest >= start && range.highest < 2 * start);
}

/// Calls step(bar) for each bar of a window of at most 64 bars in order from its first, laid
/// out without a loop: one step a bar, the steps from the 64th bar before the window's end
/// to the last, entered at the window's own first bar, so that the bars take no loop's
/// count, compare and jump, which would cost as much as a bar's own two steps, and the
/// entry one jump through one table.
template <typename Step>
[[gnu::always_inline]] inline void eachbarinorder(std::span<const store::dailybar> window, Step step)
{
    const store::dailybar* const end = window.data() + window.size();
    switch (window.size()) {
    case 64: step(end[-64]); [[fallthrough]];
    case 63: step(end[-63]); [[fallthrough]];
    case 62: step(end[-62]); [[fallthrough]];
    case 61: step(end[-61]); [[fallthrough]];
    case 60: step(end[-60]); [[fallthrough]];
    case 59: step(end[-59]); [[fallthrough]];
    case 58: step(end[-58]); [[fallthrough]];
    case 57: step(end[-57]); [[fallthrough]];
    case 56: step(end[-56]); [[fallthrough]];
    case 55: step(end[-55]); [[fallthrough]];
    case 54: step(end[-54]); [[fallthrough]];
    case 53: step(end[-53]); [[fallthrough]];
    case 52: step(end[-52]); [[fallthrough]];
    case 51: step(end[-51]); [[fallthrough]];
    case 50: step(end[-50]); [[fallthrough]];
    case 49: step(end[-49]); [[fallthrough]];
    case 48: step(end[-48]); [[fallthrough]];
    case 47: step(end[-47]); [[fallthrough]];
    case 46: step(end[-46]); [[fallthrough]];
    case 45: step(end[-45]); [[fallthrough]];
    case 44: step(end[-44]); [[fallthrough]];
    case 43: step(end[-43]); [[fallthrough]];
    case 42: step(end[-42]); [[fallthrough]];
    case 41: step(end[-41]); [[fallthrough]];
    case 40: step(end[-40]); [[fallthrough]];
    case 39: step(end[-39]); [[fallthrough]];
    case 38: step(end[-38]); [[fallthrough]];
    case 37: step(end[-37]); [[fallthrough]];
    case 36: step(end[-36]); [[fallthrough]];
    case 35: step(end[-35]); [[fallthrough]];
    case 34: step(end[-34]); [[fallthrough]];
    case 33: step(end[-33]); [[fallthrough]];
    case 32: step(end[-32]); [[fallthrough]];
    case 31: step(end[-31]); [[fallthrough]];
    case 30: step(end[-30]); [[fallthrough]];
    case 29: step(end[-29]); [[fallthrough]];
    case 28: step(end[-28]); [[fallthrough]];
    case 27: step(end[-27]); [[fallthrough]];
    case 26: step(end[-26]); [[fallthrough]];
    case 25: step(end[-25]); [[fallthrough]];
    case 24: step(end[-24]); [[fallthrough]];
    case 23: step(end[-23]); [[fallthrough]];
    case 22: step(end[-22]); [[fallthrough]];
    case 21: step(end[-21]); [[fallthrough]];
    case 20: step(end[-20]); [[fallthrough]];
    case 19: step(end[-19]); [[fallthrough]];
    case 18: step(end[-18]); [[fallthrough]];
    case 17: step(end[-17]); [[fallthrough]];
    case 16: step(end[-16]); [[fallthrough]];
    case 15: step(end[-15]); [[fallthrough]];
    case 14: step(end[-14]); [[fallthrough]];
    case 13: step(end[-13]); [[fallthrough]];
    case 12: step(end[-12]); [[fallthrough]];
    case 11: step(end[-11]); [[fallthrough]];
    case 10: step(end[-10]); [[fallthrough]];
    case 9: step(end[-9]); [[fallthrough]];
    case 8: step(end[-8]); [[fallthrough]];
    case 7: step(end[-7]); [[fallthrough]];
    case 6: step(end[-6]); [[fallthrough]];
    case 5: step(end[-5]); [[fallthrough]];
    case 4: step(end[-4]); [[fallthrough]];
    case 3: step(end[-3]); [[fallthrough]];
    case 2: step(end[-2]); [[fallthrough]];
    case 1: step(end[-1]); [[fallthrough]];
    default: break;
    }
}

/// The same sum, fused where it can be: for code built for a processor with a fused
/// multiply-add (fused), which calls it inline.
///
/// Where every close lies in the binade [2^E, 2^(E + 1)) of the average, the closes and the
/// average are multiples of 2^(E - 23) below 2^(E + 1), so each deviation is one below 2^E:
/// a float, which the float subtraction gives exactly, and its square is exact in double
/// (48 bits at most), a multiple of 2^(2E - 46) below 2^2E. Every sum stored as a float is
/// then such a multiple too (a float step coarser than it is a multiple of it, and a finer
/// one keeps the sum exact), below 2^(2E + 6) for up to 64 closes, so each sum of a stored
/// sum and a square is exact in double, and storing it rounds it once: what a fused
/// multiply-add of the float deviation with itself onto the float sum gives, one operation
/// a close where the double steps take three in a chain. A positive average from 2^-40 up to
/// below 2^60 keeps the squares and the sums in a double's range.
///
/// So it is where every close lies within 2^(E - 1) of the average, on either side of 2^E:
/// such a close lies above 2^(E - 1), a multiple of h = 2^(E - 24) as the average is, so that
/// each deviation is a multiple of h below 2^23 h, a float, and its square a multiple of h^2
/// below 2^46 h^2; the sums, below 2^52 h^2 for up to 64 closes, are multiples of h^2 and
/// exact in double as before.
///
/// And it is, for closes that are whole numbers (whole) and an average below 2^24, where
/// every close lies less than 2^(E + 1) from the average: the average is a multiple of
/// q = 2^(E - 23), a power of two no larger than 1, and so is each close, so that each
/// deviation is a multiple of q below 2^24 q, a float, and its square a multiple of q^2
/// below 2^48 q^2. A stored sum is a multiple of q^2 too (a float's rounding of one is, as
/// above), and where the fused sum ends below 2^48 q^2 = 4 (2^E)^2 every stored sum, only
/// growing, lies below it, so that each sum of a stored sum and a square is exact in double
/// (49 bits at most), whatever the number of closes.
///
/// The fused sum is taken first and shows itself most often to be that sum, without a look
/// at each close beside the chain of multiply-adds: a deviation of 2^(E - 1) or more,
/// rounded, is at least 2^(E - 1) too, and its square, rounded, at least 2^(2E - 2), which
/// the sum, only growing, then reaches. A sum below 2^(2E - 2) leaves none; for whole
/// closes, a sum below 2^(2E + 2) leaves no deviation of 2^(E + 1) or more in the same way.
/// Any other sum takes a look at the closes, save one that is not a number (as a close that
/// is not a number leaves): where every one lies within 2^(E - 1) of the average, or in its
/// binade, the sum holds too. The deviation is taken as the average less the close, which
/// reads the close straight from its row; its square is the same.
template <bool fused>
[[gnu::always_inline]] inline float squaresum(std::span<const store::dailybar> window, float average, bool whole)
{
    if constexpr (fused) {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(average);
        if (window.size() <= 64 && bits >= 0x2b800000U && bits < 0x5d800000U) {  // 2^-40 .. 2^60, positive
            float squares = 0;
            // The step inline in every caller, which the compiler may otherwise leave out of
            // line where a unit holds much else, a call a close.
            eachbarinorder(window, [&](const store::dailybar& bar) __attribute__((always_inline)) {
                const float deviation = average - bar.close;
                squares = std::fma(deviation, deviation, squares);
            });
            const float start = std::bit_cast<float>(binadebits(average));
            const bool wholebelow = whole && average < 0x1p24F;
            const float bound = (wholebelow ? 4.0F : 0.25F) * start * start;
            if (squares < bound || (!std::isnan(squares) && closesnear(window, average, start))) {
                return squares;
            }
        }
    }
    return squaresumindouble(window, average);
}

}  // namespace qarn::indicators
