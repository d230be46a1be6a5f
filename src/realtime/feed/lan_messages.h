#pragma once
// The three messages of the relay between computers, byte for byte: the hello and the
// quote (62 bytes) and the minute summary (248 bytes). Little-endian integers, IEEE
// single floats, names in code page 932.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qarn::realtime {

inline constexpr std::int16_t lanhellokind = 0;
inline constexpr std::int16_t lanminutekind = 1;
inline constexpr std::int16_t lanquotekind = 2;
inline constexpr std::size_t lanquotelength = 62;
inline constexpr std::size_t lanminutelength = 248;
inline constexpr int lanminuterows = 5;

/// One quote of one stock, or (kind 0, slots 0) the hello.
struct lanquotemessage {
    std::int16_t kind = lanquotekind;
    std::int16_t dataslot = 0;
    std::int16_t minuteslot = 0;
    /// Open, high, low, last, volume, price changes, volume changes, best ask quantity,
    /// ask total, best bid quantity, bid total, best ask price, best bid price.
    std::array<float, 13> values{};
};

/// One summary row: the stock and its newest stored trading day.
struct lanminuterow {
    std::int32_t code = 0;
    std::string name;  // without double quotes; 16 bytes of code page 932 on the wire
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
    float volume = 0;
};

/// Up to five rows of a sender's real-time list; rows[0] is never filled.
struct lanminutemessage {
    std::int16_t kind = lanminutekind;
    std::int16_t computernumber = 0;
    std::int16_t block = 0;  // rows 5 × (block − 1) + 1 onward
    std::int16_t rowcount = 0;
    std::array<lanminuterow, lanminuterows + 1> rows{};
};

std::string encodelanquote(const lanquotemessage& message);
std::string encodelanminute(const lanminutemessage& message);
/// The message of 62 (quote or hello) or 248 bytes; nothing for any other length.
std::optional<lanquotemessage> decodelanquote(const std::string& bytes);
std::optional<lanminutemessage> decodelanminute(const std::string& bytes);

/// The kind of a message when kind and length pair up (0 and 2 with 62 bytes, 1 with
/// 248), else nothing.
std::optional<std::int16_t> lanmessagekind(const std::string& bytes);

}  // namespace qarn::realtime
