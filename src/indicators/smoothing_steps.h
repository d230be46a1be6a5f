#pragma once
// The steps of exponential smoothing over a period of n, A = A + 2 / (n + 1) x (close - A)
// taken in double and each stored as a float, bit for bit, in three double operations a
// step where the float steps take six.
//
// While A stays inside one binade [2^e, 2^(e + 1)), storing a double near A as a float
// rounds it to the nearest multiple of g = 2^(e - 23). A double in the binade of
// K = 1.5 x 2^(e + 29) has a unit in the last place of exactly g, so carried as B = A + K
// (exact, A being a multiple of g), the double add B + step rounds A + step straight to that
// multiple, and close - A is the exact difference (close + K) - B. A close in the same
// binade is 2^e + f g, f its 23 fraction bits, so close + K is the double whose bits are
// those of K plus 2^23 + f: made from the close's bits by an integer add, where the float
// steps wait on conversions between float and double.
//
// It gives the float steps' value where every close lies in the binade of the average it
// starts from:
// - each close is then a multiple of g, so close + K is exact, and close - A a multiple of
//   g below 2^e that both ways take exactly;
// - each step's sum lies between the A before it and the close, and rounding to the grid
//   keeps it there (both are on the grid), so every stored A stays in the binade too;
// - rounding the double sum A + step to a float never meets a tie that the exact sum does
//   not: the double sum would have to lie within 2^-30 g of an odd multiple of g / 2, so
//   the step (close - A) x 2 / (n + 1) within about 2^-28 g of one; with close - A = m g
//   that asks 4m = (2i + 1)(n + 1), impossible unless 4 divides n + 1, and the nearest
//   miss, g / (2(n + 1)), is far wider for any period below 2^16.
// Where the processor fuses a multiply and an add, each step is one subtraction and one
// fused operation, B + weight x (close - A) rounded once: it lands on the double sum's
// grid multiple too, the exact product lying within 2^-30 g of the rounded one and so, by
// the same miss, never across a tie from it.
// Elsewhere the steps are taken as floats.

#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "indicators/binade.h"
#include "indicators/fused_multiply_add.h"

namespace qarn::indicators {

/// The grid of a binade: K, and the bits of K + 2^e, to which a close's fraction bits add.
struct binadegrid {
    explicit binadegrid(std::uint32_t binade)
        : binade(binade), offset(static_cast<double>(std::bit_cast<float>(binade)) * 0x1.8p29),
          shiftedbase(std::bit_cast<std::uint64_t>(offset) + fractionlimit)
    {
    }
    std::uint32_t binade;
    double offset;
    std::uint64_t shiftedbase;
};

/// Where the steps on a grid end: B, and the closes' fraction bits or-ed together.
struct gridend {
    double shifted;
    std::uint32_t fractions;
};

/// The steps on the grid from B = K + average: B + weight x (close + K - B) at each close,
/// the multiply and the add fused or not.
template <bool fuse, typename CloseAt>
[[gnu::always_inline]] inline gridend gridstepsfrom(const binadegrid& grid, double weight, float average,
                                                    const CloseAt& closeat, long long from, long long end)
{
    gridend steps{grid.offset + average, 0};
    // Eight steps a pass, so that the loop's own count, compare and jump come once for eight.
#pragma GCC unroll 8
    for (long long j = from; j <= end; ++j) {
        const std::uint32_t fraction = fractionin(closeat(j), grid.binade);
        steps.fractions |= fraction;
        const double difference = std::bit_cast<double>(grid.shiftedbase + fraction) - steps.shifted;
        if constexpr (fuse) {
            steps.shifted = std::fma(weight, difference, steps.shifted);
        } else {
            steps.shifted += weight * difference;
        }
    }
    return steps;
}

/// The steps over the closes at from .. end by the grid of average's binade, the multiply
/// and the add fused or not, or nullopt where that would not give the float steps' value.
/// Inline, so that a caller built for the fused operation takes them without a call.
template <bool fuse, typename CloseAt>
[[gnu::always_inline]] inline std::optional<float> gridsmoothingsteps(float average, int n, const CloseAt& closeat,
                                                                      long long from, long long end)
{
    static_assert(std::is_same_v<decltype(closeat(from)), float>, "the closes are stored as floats");
    if (!(positivenormal(average) && n < 65536 && (n + 1) % 4 != 0)) {
        return std::nullopt;
    }
    const binadegrid grid(binadebits(average));
    const gridend steps = gridstepsfrom<fuse>(grid, 2.0 / (n + 1), average, closeat, from, end);
    if (steps.fractions >= fractionlimit) {
        return std::nullopt;
    }
    return static_cast<float>(steps.shifted - grid.offset);
}

/// The fused steps, built for a processor that has the operation.
template <typename CloseAt>
QARN_FUSED_MULTIPLY_ADD std::optional<float> fusedgridsmoothingsteps(float average, int n, const CloseAt& closeat,
                                                                    long long from, long long end)
{
    return gridsmoothingsteps<true>(average, n, closeat, from, end);
}

/// The steps on the grid, fused where the processor has the operation.
template <typename CloseAt>
std::optional<float> smoothingstepsongrid(float average, int n, CloseAt closeat, long long from, long long end)
{
    return fusedmultiplyadd ? fusedgridsmoothingsteps(average, n, closeat, from, end)
                            : gridsmoothingsteps<false>(average, n, closeat, from, end);
}

/// The steps over the closes at from .. end from average, each taken in double and stored
/// as a float.
template <typename CloseAt>
float floatsmoothingsteps(float average, int n, CloseAt closeat, long long from, long long end)
{
    const double weight = 2.0 / (n + 1);
    for (long long j = from; j <= end; ++j) {
        average = static_cast<float>(average + weight * (static_cast<double>(closeat(j)) - average));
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

/// The same value, on the grid where it can: for a caller built for the fused operation
/// (callerfused), the fused steps inline.
template <bool callerfused = false, typename CloseAt>
[[gnu::always_inline]] inline float smoothingsteps(float average, int n, CloseAt closeat, long long from, long long end)
{
    if constexpr (callerfused) {
        if (const std::optional<float> ongrid = gridsmoothingsteps<true>(average, n, closeat, from, end)) {
            return *ongrid;
        }
        return unfusedfloatsmoothingsteps(average, n, closeat, from, end);
    } else {
        if (const std::optional<float> ongrid = smoothingstepsongrid(average, n, closeat, from, end)) {
            return *ongrid;
        }
        return floatsmoothingsteps(average, n, closeat, from, end);
    }
}

}  // namespace qarn::indicators
