#pragma once
// A float's binade, [2^e, 2^(e + 1)), read from its bits: the fast paths of the smoothing
// steps and the close moves hold only where every value shares one.

#include <bit>
#include <cstdint>

namespace qarn::indicators {

/// True for a positive normal float, the only kind whose binade these paths take.
inline bool positivenormal(float value) { return std::bit_cast<std::uint32_t>(value) - 0x00800000U < 0x7f000000U; }

/// The bits of 2^e, the power of two that begins value's binade: its exponent bits alone.
inline std::uint32_t binadebits(float value) { return std::bit_cast<std::uint32_t>(value) & 0x7f800000U; }

/// value's bits less those of 2^e: its 23 fraction bits, below 2^23, exactly when value lies
/// in that binade. Or-ed together over values, the result stays below 2^23 exactly when
/// every one of them does.
inline std::uint32_t fractionin(float value, std::uint32_t binade) { return std::bit_cast<std::uint32_t>(value) - binade; }
constexpr std::uint32_t fractionlimit = 1U << 23;

}  // namespace qarn::indicators
