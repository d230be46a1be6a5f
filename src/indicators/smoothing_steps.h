#pragma once
// The steps of exponential smoothing over a period of n, A = A + 2 / (n + 1) x (close - A)
// taken in double and each stored as a float, bit for bit, in three double operations a
// step (two fused ones, one of them on the chain of averages, for a period of 4i + 1) where
// the float steps take six.
//
// While A stays inside one binade [2^e, 2^(e + 1)), storing a double near A as a float
// rounds it to the nearest multiple of g = 2^(e - 23). A double in the binade of
// K = 1.5 x 2^(e + 29) has a unit in the last place of exactly g, so carried as B = A + K
// (exact, A being a multiple of g), the double add B + step rounds A + step straight to that
// multiple, and close - A is the exact difference (close + K) - B for a close that K
// carries exactly.
//
// Where every close lies in A's binade, A stays there (each step's sum lies between the A
// before it and the close, and rounding to the grid keeps it there, both being on the
// grid), and a close in the binade is 2^e + f g, f its 23 fraction bits, so close + K is the
// double whose bits are those of K plus 2^23 + f: made from the close's bits by an integer
// add. The steps start so, up to the first close outside the binade. From there on they
// take each step on the grid whose close and stored average meet two conditions, which
// they check as they go:
// - the close is a multiple of g that K carries exactly: close + K, taken as a double add,
//   gives the close again once K is taken off. A close in the average's binade or above it
//   always is; one below it is when its lowest bits are clear (a whole-yen close is);
// - the stored average lies in the binade above its start, 2^e < A <= 2^(e + 1). The double
//   sum rounded to the grid lands there only when the sum lies above 2^e + g / 2 and below
//   2^(e + 1) + g / 2, where the float's own rounding is the grid's.
// Then close - A is a multiple of g, which (close + K) - B gives exactly, and rounding the
// double sum A + step to a float never meets a tie that the exact sum does not: the double
// sum would have to lie within 2^-30 g of an odd multiple of g / 2, so the step
// (close - A) x 2 / (n + 1) within about 2^-28 g of one; with close - A = m g that asks
// 4m = (2i + 1)(n + 1), impossible unless 4 divides n + 1, and the nearest miss,
// g / (2(n + 1)), is far wider for any period below 2^16.
// A step that fails either condition (an average that crosses into the next binade or
// reaches its start, a close off the grid) is taken as a float step, and the grid is taken
// again from the binade of the average it stores.
// Where the processor fuses a multiply and an add, each grid step is one subtraction and one
// fused operation, B + weight x (close - A) rounded once: it lands on the double sum's
// grid multiple too, the exact product lying within 2^-30 g of the rounded one and so, by
// the same miss, never across a tie from it.
//
// For a period n = 4i + 1 below 4096 (5, 9, 13, 25...), the fused steps take one operation a
// step on the chain of averages, where the others take two: with K = 2^(e + 29) and keep =
// 1 - weight rounded to a double, B' = keep x B + (weight x close + (1 - keep) K), the bracket
// a fused operation that waits on no average and the outer one rounded once. (1 - keep) K is
// exact, so the outer sum before its rounding is K + A + weight x (close - A) but for the
// bracket's own rounding and keep's, which adds under 2^-30 g. In a step that holds,
// weight x close is no more than about 2^(e + 1), the average it stores, so for the weight in
// [2^f, 2^(f + 1)) the bracket lies in [2^(f + e + 29), 2^(f + e + 30)) (the room holds below
// 4096) and rounds by at most 2^(f - 1) g. With close - A = m g and n + 1 = 2 (mod 4),
// 4m - (2j + 1)(n + 1) is 2 modulo 4, so A + weight x (close - A) lies at least
// g / (n + 1) = weight x g / 2 from any tie, wider than 2^(f - 1) g by (weight - 2^f) g / 2,
// over 2^-24 g below 4096 and far above the small parts: the outer sum rounds to the float
// step's grid multiple. The checks are those of the steps above, with the close carried by
// 1.5 x 2^(e + 29) as there.

#include <bit>
#include <cmath>
#include <cstdint>
#include <type_traits>

#include "indicators/binade.h"
#include "indicators/fused_multiply_add.h"

namespace qarn::indicators {

/// The grid of a binade [2^e, 2^(e + 1)) whose averages B carries as B = K + A, K = base x 2^e
/// (a base of 2^29 to just below 2^30 gives B a unit in the last place of g).
struct binadegrid {
    binadegrid(double start, double base)
        : binade(std::bit_cast<std::uint32_t>(static_cast<float>(start))), offset(start * base),
          lowbits(std::bit_cast<std::uint64_t>(offset + start)),
          span(std::bit_cast<std::uint64_t>(offset + 2 * start) - lowbits)
    {
    }
    std::uint32_t binade;
    double offset;
    std::uint64_t lowbits;
    std::uint64_t span;

    /// B for an average in the binade, and the average B carries, as its value in double and
    /// as a float.
    double shifted(double average) const { return offset + average; }
    double valueof(double shifted) const { return shifted - offset; }
    float averageof(double shifted) const { return static_cast<float>(valueof(shifted)); }
    /// Whether B stores an average in the binade above its start, 2^e < A <= 2^(e + 1), told by
    /// its bits: a B that is not a number has bits above every other's.
    bool holds(double shifted) const { return std::bit_cast<std::uint64_t>(shifted) - (lowbits + 1) < span; }
};

/// The start 2^e of the binade whose float 2^e has these bits, as a double.
inline double startofbinade(std::uint32_t binade) { return static_cast<double>(std::bit_cast<float>(binade)); }

/// The start 2^e of the binade of a normal double, from its exponent bits alone.
inline double binadestart(double value)
{
    return std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) & 0x7ff0000000000000U);
}

/// The steps of the difference on a binade's grid, B + weight x (close + K - B) with
/// K = 1.5 x 2^(e + 29), the multiply and the add fused or not.
template <bool fuse>
struct differencesteps {
    static constexpr bool fused = fuse;
    differencesteps(double start, double weight)
        : grid(start, 0x1.8p29), weight(weight), shiftedbase(std::bit_cast<std::uint64_t>(grid.offset) + fractionlimit)
    {
    }
    binadegrid grid;
    double weight;
    /// The bits of K + 2^e, to which the fraction bits of a close in the binade add.
    std::uint64_t shiftedbase;

    differencesteps on(double start) const { return {start, weight}; }

    /// The step at a close in the binade, given its fraction bits: close + K made from them.
    [[gnu::always_inline]] double inbinade(double shifted, float, std::uint32_t fraction) const
    {
        return fromgrid(shifted, std::bit_cast<double>(shiftedbase + fraction));
    }
    /// The step at any close, and whether K carries the close exactly.
    [[gnu::always_inline]] double stepped(double shifted, double close) const
    {
        return fromgrid(shifted, close + grid.offset);
    }
    [[gnu::always_inline]] bool carries(double close) const { return (close + grid.offset) - grid.offset == close; }

private:
    [[gnu::always_inline]] double fromgrid(double shifted, double closeongrid) const
    {
        const double difference = closeongrid - shifted;
        if constexpr (fuse) {
            return std::fma(weight, difference, shifted);
        } else {
            return shifted + weight * difference;
        }
    }
};

/// Whether the fused steps of a period take one operation a step (see above).
constexpr bool keptstepsfit(int n) { return n % 4 == 1 && n >= 5 && n < 4096; }

/// The steps of one fused operation on a binade's grid, for the periods keptstepsfit takes:
/// keep x B + (weight x close + (1 - keep) K) with K = 2^(e + 29), the bracket apart from the
/// chain of averages.
struct keptsteps {
    static constexpr bool fused = true;
    keptsteps(double start, double weight)
        : grid(start, 0x1p29), weight(weight), keep(1.0 - weight), carried((1.0 - keep) * grid.offset),
          carrier(start * 0x1.8p29)
    {
    }
    binadegrid grid;
    double weight;
    double keep;
    double carried;
    /// 1.5 x 2^(e + 29), which carries a close exactly when it lies on the grid: K would carry
    /// a negative close on the grid of half g too.
    double carrier;

    keptsteps on(double start) const { return {start, weight}; }

    /// The step at a close in the binade, at any close, and whether 1.5 x 2^(e + 29) carries
    /// the close exactly.
    [[gnu::always_inline]] double inbinade(double shifted, float close, std::uint32_t) const
    {
        return stepped(shifted, static_cast<double>(close));
    }
    [[gnu::always_inline]] double stepped(double shifted, double close) const
    {
        return std::fma(keep, shifted, std::fma(weight, close, carried));
    }
    [[gnu::always_inline]] bool carries(double close) const { return (close + carrier) - carrier == close; }
};

/// Where the steps on a grid stop: B as they left it, and the index of the close of the
/// first step they did not take (one past the end when they took them all).
struct gridrun {
    double shifted;
    long long next;
};

/// Calls step(j) for j = from .. end in order up to the first that returns false, and gives
/// that j (one past end where none does). Eight calls a pass, at fixed offsets from one
/// count: each reads its close at its own offset, and the count, compare and jump come once
/// for eight, where a count of each step's own would take three instructions a step.
template <typename Step>
[[gnu::always_inline]] inline long long stepsuntil(long long from, long long end, Step step)
{
    long long j = from;
    for (; j + 7 <= end; j += 8) {
#pragma GCC unroll 8
        for (long long k = 0; k < 8; ++k) {
            if (!step(j + k)) [[unlikely]] {
                return j + k;
            }
        }
    }
#pragma GCC unroll 8
    for (; j <= end; ++j) {
        if (!step(j)) [[unlikely]] {
            return j;
        }
    }
    return j;
}

/// The steps on the grid from B while the closes lie in its binade: the average stays there
/// too, each step's sum lying between the average before it and the close, and no check of
/// the step is needed.
template <typename Steps, typename CloseAt>
[[gnu::always_inline]] inline gridrun inbinadesteps(const Steps& steps, double shifted, const CloseAt& closeat,
                                                    long long from, long long end)
{
    const long long next = stepsuntil(from, end, [&](long long j) {
        const float close = closeat(j);
        const std::uint32_t fraction = fractionin(close, steps.grid.binade);
        if (fraction >= fractionlimit) {
            return false;
        }
        shifted = steps.inbinade(shifted, close, fraction);
        return true;
    });
    return {shifted, next};
}

/// The steps on the grid from B at each close from `from` on, as long as each step meets the
/// conditions above: the average it stores stays in the binade above its start, and the
/// steps carry its close exactly.
template <typename Steps, typename CloseAt>
[[gnu::always_inline]] inline gridrun gridstepsfrom(const Steps& steps, double shifted, const CloseAt& closeat,
                                                    long long from, long long end)
{
    const long long next = stepsuntil(from, end, [&](long long j) {
        const auto close = static_cast<double>(closeat(j));
        const double next = steps.stepped(shifted, close);
        // Each check a branch of its own, which the processor predicts as not taken.
        if (!steps.grid.holds(next)) [[unlikely]] {
            return false;
        }
        if (!steps.carries(close)) [[unlikely]] {
            return false;
        }
        shifted = next;
        return true;
    });
    return {shifted, next};
}

/// One float step from an average given as its value in double, stored as a float and given
/// back as its value in double.
inline double floatstep(double average, double weight, float close)
{
    return static_cast<float>(average + weight * (static_cast<double>(close) - average));
}

/// The steps over the closes at from .. end from average, each taken in double and stored
/// as a float.
template <typename CloseAt>
float floatsmoothingsteps(float average, int n, CloseAt closeat, long long from, long long end)
{
    const double weight = 2.0 / (n + 1);
    for (long long j = from; j <= end; ++j) {
        average = static_cast<float>(floatstep(average, weight, closeat(j)));
    }
    return average;
}

/// The float steps out of line, built without the fused operation, for a caller built with
/// it: inlined there, the compiler would fuse their multiplies and adds, which round apart.
template <typename CloseAt>
[[gnu::noinline]] float unfusedfloatsmoothingsteps(float average, int n, CloseAt closeat, long long from, long long end)
{
    return floatsmoothingsteps(average, n, closeat, from, end);
}

/// The same out of line, built without the fused operation, for a caller built with it.
[[gnu::noinline]] inline double unfusedfloatstep(double average, double weight, float close)
{
    return floatstep(average, weight, close);
}

/// The float steps over from .. end, unfused for a caller built with the fused operation.
template <bool fuse, typename CloseAt>
[[gnu::always_inline]] inline float floatstepsfor(float average, int n, const CloseAt& closeat, long long from,
                                                  long long end)
{
    if constexpr (fuse) {
        return unfusedfloatsmoothingsteps(average, n, closeat, from, end);
    } else {
        return floatsmoothingsteps(average, n, closeat, from, end);
    }
}

/// The steps over the closes at from .. end from an average in the binade of steps' grid, on
/// that grid wherever a step can be and as a float step elsewhere: the steps of the binade,
/// then, from the first close outside it, the checked steps on the same grid from the same B
/// (the average still lies in the binade), so that the change of steps waits on no float or
/// grid made again.
template <typename Steps, typename CloseAt>
[[gnu::always_inline]] inline float gridstepsin(Steps steps, float average, int n, const CloseAt& closeat,
                                                long long from, long long end)
{
    gridrun run = inbinadesteps(steps, steps.grid.shifted(average), closeat, from, end);
    while (run.next <= end) {
        run = gridstepsfrom(steps, run.shifted, closeat, run.next, end);
        if (run.next > end) {
            break;
        }
        // The step that leaves the grid, as a float step; the grid is then that of the binade
        // of the average it stores, made from its value in double, which the next steps wait
        // on, without a round trip through its float's bits.
        const double value = steps.grid.valueof(run.shifted);
        const float close = closeat(run.next);
        const double stepped =
            Steps::fused ? unfusedfloatstep(value, steps.weight, close) : floatstep(value, steps.weight, close);
        if (!positivenormal(static_cast<float>(stepped))) {
            return floatstepsfor<Steps::fused>(static_cast<float>(stepped), n, closeat, run.next + 1, end);
        }
        steps = steps.on(binadestart(stepped));
        run = {steps.grid.shifted(stepped), run.next + 1};
    }
    return steps.grid.averageof(run.shifted);
}

/// gridstepsin from an average whose binade has these bits. The grid is made from the first
/// close's binade, read long before the average is known, where the average lies in it too,
/// as it does in most windows: the first step then waits on the average alone, not on a grid
/// made from it.
template <typename Steps, typename CloseAt>
[[gnu::always_inline]] inline float gridstepsfromfirst(std::uint32_t binade, float average, int n,
                                                       const CloseAt& closeat, long long from, long long end)
{
    const double weight = 2.0 / (n + 1);
    const std::uint32_t first = binadebits(closeat(from));
    if (binade == first) [[likely]] {
        return gridstepsin(Steps(startofbinade(first), weight), average, n, closeat, from, end);
    }
    return gridstepsin(Steps(startofbinade(binade), weight), average, n, closeat, from, end);
}

/// The steps over the closes at from .. end, on the grid of the stored average's binade
/// wherever a step can be and as a float step elsewhere, the grid's multiply and add fused or
/// not: the float steps' value. Inline, so that a caller built for the fused operation takes
/// them without a call.
template <bool fuse, typename CloseAt>
[[gnu::always_inline]] inline float gridsmoothingsteps(float average, int n, const CloseAt& closeat, long long from,
                                                       long long end)
{
    static_assert(std::is_same_v<decltype(closeat(from)), float>, "the closes are stored as floats");
    if (!(n < 65536 && (n + 1) % 4 != 0) || !positivenormal(average)) {
        return floatstepsfor<fuse>(average, n, closeat, from, end);
    }
    if (from > end) {
        return average;
    }
    const std::uint32_t binade = binadebits(average);
    if constexpr (fuse) {
        if (keptstepsfit(n)) {
            return gridstepsfromfirst<keptsteps>(binade, average, n, closeat, from, end);
        }
    }
    return gridstepsfromfirst<differencesteps<fuse>>(binade, average, n, closeat, from, end);
}

/// The fused steps, built for a processor that has the operation.
template <typename CloseAt>
QARN_FUSED_MULTIPLY_ADD float fusedgridsmoothingsteps(float average, int n, const CloseAt& closeat, long long from,
                                                      long long end)
{
    return gridsmoothingsteps<true>(average, n, closeat, from, end);
}

/// The float steps' value, on the grid where it can: for a caller built for the fused
/// operation (callerfused), the fused steps inline.
template <bool callerfused = false, typename CloseAt>
[[gnu::always_inline]] inline float smoothingsteps(float average, int n, CloseAt closeat, long long from, long long end)
{
    if constexpr (callerfused) {
        return gridsmoothingsteps<true>(average, n, closeat, from, end);
    } else {
        return fusedmultiplyadd ? fusedgridsmoothingsteps(average, n, closeat, from, end)
                                : gridsmoothingsteps<false>(average, n, closeat, from, end);
    }
}

}  // namespace qarn::indicators
