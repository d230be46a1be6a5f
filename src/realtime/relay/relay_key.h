#pragma once
// The relay's key, a secret the copies of the program on one LAN share in the settings
// folder's qarnrelay.key (readable by this user alone). With it every datagram carries,
// after its message, a sequence number and a message authentication code over both
// (libsodium's crypto_auth): computer No.1 keeps only datagrams that verify, in rising
// order per sender. Without it the datagrams are the bare messages. The key is never
// logged or shown.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace qarn::realtime {

inline constexpr const char* relaykeyfile = "qarnrelay.key";
/// What a key adds to a datagram: the sequence (8 bytes, little-endian) and the code.
inline constexpr std::size_t relaysealbytes = 8 + 32;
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

/// The message followed by the sequence and the code over both.
std::string relayseal(const std::string& message, const relaykey& key, std::uint64_t sequence);
/// The message and its sequence of a datagram that verifies; nothing otherwise.
std::optional<std::pair<std::string, std::uint64_t>> relayunseal(const std::string& datagram, const relaykey& key);

/// A sequence above every one this process used before, and not below the microseconds
/// since 1970 on the system clock, so that it keeps rising when the program starts again.
std::uint64_t relaynextsequence();
/// The microseconds since 1970 on the system clock.
std::uint64_t relayclockmicroseconds();

}  // namespace qarn::realtime
