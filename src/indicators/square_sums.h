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
/// out without a loop: the bars short of a multiple of four first, then the groups of four,
/// entered at the window's count of groups, so that the bars take no loop's count, compare
/// and jump, which would cost as much as a bar's own two steps.
template <typename Step>
[[gnu::always_inline]] inline void eachbarinorder(std::span<const store::dailybar> window, Step step)
{
    const store::dailybar* const first = window.data();
    switch (window.size() % 4) {
    case 3: step(first[0]); step(first[1]); step(first[2]); break;
    case 2: step(first[0]); step(first[1]); break;
    case 1: step(first[0]); break;
    default: break;
    }
    const store::dailybar* const end = first + window.size();
    const auto four = [&step](const store::dailybar* bars) {
        step(bars[0]);
        step(bars[1]);
        step(bars[2]);
        step(bars[3]);
    };
    switch (window.size() / 4) {
    case 16: four(end - 64); [[fallthrough]];
    case 15: four(end - 60); [[fallthrough]];
    case 14: four(end - 56); [[fallthrough]];
    case 13: four(end - 52); [[fallthrough]];
    case 12: four(end - 48); [[fallthrough]];
    case 11: four(end - 44); [[fallthrough]];
    case 10: four(end - 40); [[fallthrough]];
    case 9: four(end - 36); [[fallthrough]];
    case 8: four(end - 32); [[fallthrough]];
    case 7: four(end - 28); [[fallthrough]];
    case 6: four(end - 24); [[fallthrough]];
    case 5: four(end - 20); [[fallthrough]];
    case 4: four(end - 16); [[fallthrough]];
    case 3: four(end - 12); [[fallthrough]];
    case 2: four(end - 8); [[fallthrough]];
    case 1: four(end - 4); [[fallthrough]];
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
            eachbarinorder(window, [&](const store::dailybar& bar) {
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
