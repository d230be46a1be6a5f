#pragma once
// The relay's key, a secret the copies of the program on one LAN share in the settings
// folder's qarnrelay.key (readable by this user alone). With it every datagram carries,
// after its message, a sequence number, the sender's name in the computer list and a
// message authentication code over all three (libsodium's crypto_auth): computer No.1
// keeps only datagrams that verify, that come from the address of the computer they name,
// in rising order per sender. Without it the datagrams are the bare messages. The key is
// never logged or shown.
//
// A sealed datagram: the message; the sequence (8 bytes, little-endian); the sender's
// name (its bytes as the sender's list spells it, at most 255); the name's length (1
// byte); the code (32 bytes) over everything before it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace qarn::realtime {

inline constexpr const char* relaykeyfile = "qarnrelay.key";
/// What a key adds to a datagram besides the sender's name: the sequence, the name's
/// length and the code.
inline constexpr std::size_t relaysealbytes = 8 + 1 + 32;
/// How far a sender's clock may lag behind computer No.1's, in microseconds: a sender's
/// first datagram after No.1 opens its receiving end must be sealed no earlier than this
/// before the opening.
inline constexpr std::uint64_t relayclockallowance = 10ULL * 60 * 1000 * 1000;
/// The fewest bytes of secret the file must hold.
inline constexpr std::size_t relaykeyminimum = 16;

using relaykey = std::array<unsigned char, 32>;

/// The key of a key file: nothing without an error when the file is missing; an error (in
/// the words of a message) when it cannot be used: open to others, not this user's, too
/// short or unreadable.
struct relaykeystate {
    std::optional<relaykey> key;
    std::string error;
};
relaykeystate relaykeyread(const std::string& path);

/// What a sealed datagram carries.
struct relaysealed {
    std::string message;
    std::uint64_t sequence = 0;
    std::string sender;  // the sender's name in the computer list
};

/// The message followed by the sequence, the sender's name and the code over them.
std::string relayseal(const std::string& message, const relaykey& key, std::uint64_t sequence,
                      const std::string& sender);
/// What a datagram that verifies carries; nothing otherwise.
std::optional<relaysealed> relayunseal(const std::string& datagram, const relaykey& key);

/// A sequence above every one this process used before, and not below the microseconds
/// since 1970 on the system clock, so that it keeps rising when the program starts again.
std::uint64_t relaynextsequence();
/// The microseconds since 1970 on the system clock.
std::uint64_t relayclockmicroseconds();

}  // namespace qarn::realtime
