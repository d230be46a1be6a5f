#pragma once
// The float sum of a window's closes that the means at the newest bar take, the closes added
// in order from the first: added four at a time in four lanes where that gives the same sum,
// so that the adds wait on one another a quarter as long; and the mean it gives.

#include <bit>
#include <cstddef>
#include <cstdint>

namespace qarn::indicators {

/// Four closes side by side, read, kept, compared and added so.
using fourcloses = float __attribute__((vector_size(16)));
using fourclosebits = std::uint32_t __attribute__((vector_size(16)));

/// The windows the lanes take: from four closes, one group, up to sixteen groups.
constexpr long long fewestlaned = 4;
constexpr long long mostlaned = 64;

/// The closes at first .. first + 4, each put in its lane after the one before it.
template <typename CloseAt>
[[gnu::always_inline]] inline fourcloses fourclosesat(const CloseAt& closeat, long long first)
{
    fourcloses closes = {closeat(first)};
    closes[1] = closeat(first + 1);
    closes[2] = closeat(first + 2);
    closes[3] = closeat(first + 3);
    return closes;
}

/// Calls group(g, closes, overlap) for the groups of four closes a window of count closes
/// from first, fewestlaned to mostlaned of them, is read in: the g-th from its first close
/// on, save the last, which ends at the window's end and whose first overlap closes the one
/// before it holds where count is no multiple of four. The calls are laid out one after
/// another, entered at the window's count of groups, so that they take no loop: its count,
/// compare and jump would cost as much as a group's own few steps.
template <typename CloseAt, typename Group>
[[gnu::always_inline]] inline void groupsoffour(const CloseAt& closeat, long long first, long long count, Group group)
{
    const long long before = (count - 1) / 4;  // the groups before the last
    switch (before) {
    case 15: group(14, fourclosesat(closeat, first + 56), 0U); [[fallthrough]];
    case 14: group(13, fourclosesat(closeat, first + 52), 0U); [[fallthrough]];
    case 13: group(12, fourclosesat(closeat, first + 48), 0U); [[fallthrough]];
    case 12: group(11, fourclosesat(closeat, first + 44), 0U); [[fallthrough]];
    case 11: group(10, fourclosesat(closeat, first + 40), 0U); [[fallthrough]];
    case 10: group(9, fourclosesat(closeat, first + 36), 0U); [[fallthrough]];
    case 9: group(8, fourclosesat(closeat, first + 32), 0U); [[fallthrough]];
    case 8: group(7, fourclosesat(closeat, first + 28), 0U); [[fallthrough]];
    case 7: group(6, fourclosesat(closeat, first + 24), 0U); [[fallthrough]];
    case 6: group(5, fourclosesat(closeat, first + 20), 0U); [[fallthrough]];
    case 5: group(4, fourclosesat(closeat, first + 16), 0U); [[fallthrough]];
    case 4: group(3, fourclosesat(closeat, first + 12), 0U); [[fallthrough]];
    case 3: group(2, fourclosesat(closeat, first + 8), 0U); [[fallthrough]];
    case 2: group(1, fourclosesat(closeat, first + 4), 0U); [[fallthrough]];
    case 1: group(0, fourclosesat(closeat, first), 0U); [[fallthrough]];
    default: break;
    }
    group(static_cast<std::size_t>(before), fourclosesat(closeat, first + count - 4),
          static_cast<std::uint32_t>(4 * before + 4 - count));
}

/// The float sum of the count closes from first, added in order from the first. Unrolled and
/// inlined, the adds read their terms straight from the rows and leave room for the next
/// call's sum to start while this one's adds wait on each other.
template <typename CloseAt>
[[gnu::always_inline]] inline float closesuminorder(const CloseAt& closeat, long long first, long long count)
{
    float sum = 0;
#pragma GCC unroll 8
    for (long long i = first; i < first + count; ++i) {
        sum += closeat(i);
    }
    return sum;
}

/// A window's float sum, and whether every close is a whole number from zero up and their sum
/// lies below 2^24.
struct closesum {
    float sum;
    bool whole;
};

/// The float sum of the count closes from first (fewestlaned to mostlaned of them) as
/// closesuminorder adds them, each group of four handed to keep(g, closes) as it is read.
///
/// Whole closes the groups' lanes add exactly, in their own order: every partial sum of whole
/// numbers from zero up is one at most the whole sum, and below 2^24 each is a float. The
/// lanes' sum shows the bound itself, as it is at least 2^24 where the whole sum is (a partial
/// sum that reaches it is rounded to 2^24 or more, and adding what is not below zero keeps
/// it there). A close is a whole number when adding 2^23 and taking it off again gives it
/// back, which rounds a close from zero up to below 2^23 to a whole number (and a larger one
/// that is odd too, which then counts as not whole); a close below zero, or that is not a
/// number, counts as not whole, and so does -0. The look at the closes lies beside the chain
/// of adds, which it only ends.
template <typename CloseAt, typename Keep>
[[gnu::always_inline]] inline closesum closesumkept(const CloseAt& closeat, long long first, long long count, Keep keep)
{
    constexpr fourcloses onegrid = {0x1p23F, 0x1p23F, 0x1p23F, 0x1p23F};
    constexpr fourclosebits lanes = {0, 1, 2, 3};
    fourcloses sums = {};
    fourclosebits offgrid = {};
    groupsoffour(closeat, first, count, [&](std::size_t group, fourcloses four, std::uint32_t overlap) {
        keep(group, four);
        const fourclosebits bits = std::bit_cast<fourclosebits>(four);
        sums += std::bit_cast<fourcloses>(bits & (lanes >= overlap));
        offgrid |= bits | ((four + onegrid) - onegrid != four);
    });
    const float lanesum = (sums[0] + sums[2]) + (sums[1] + sums[3]);
    using halves = std::uint64_t __attribute__((vector_size(16)));
    const halves signs = std::bit_cast<halves>(offgrid) & 0x8000000080000000U;
    const bool whole = (signs[0] | signs[1]) == 0 && lanesum < 0x1p24F;
    return {whole ? lanesum : closesuminorder(closeat, first, count), whole};
}

/// The float sum of n closes divided by n in double, stored as a float. For n below 2^24 in
/// size, a float, one float division gives it, and waits less: the quotient s / n of a float
/// s lies on a midpoint between floats or at least 2^(e-24) / n from one (e the exponent of
/// its binade), far more than the double quotient's half unit 2^(e-53), so that rounding it
/// to double first never moves it onto a midpoint or across one.
[[gnu::always_inline]] inline float windowquotient(float sum, long long n)
{
    constexpr long long floatwhole = 1LL << 24;
    return n < floatwhole && n > -floatwhole ? sum / static_cast<float>(n)
                                             : static_cast<float>(static_cast<double>(sum) / static_cast<double>(n));
}

}  // namespace qarn::indicators
