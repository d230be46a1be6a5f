/*
 * Computes the length and 64-bit hash that identify a file's contents. Bytes in memory and files
 * on disk go through the same bytehash, so equal contents give equal marks either way. The hash
 * takes its input in pieces of whatever size, works off full 32-byte stripes at once and keeps the
 * remainder until more arrives or the value is asked for. Changing a constant or a step would make
 * marks written earlier stop matching.
 */
#include "store/file_mark.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <cerrno>
#include <vector>

namespace qarn::store {

namespace {

// A 64-bit hash of four lanes over 32-byte stripes, with the bytes read as little-endian
// words whatever the machine, so that a mark written on one computer holds on another.
constexpr std::uint64_t prime1 = 0x9E3779B185EBCA87ULL;
constexpr std::uint64_t prime2 = 0xC2B2AE3D27D4EB4FULL;
constexpr std::uint64_t prime3 = 0x165667B19E3779F9ULL;
constexpr std::uint64_t prime4 = 0x85EBCA77C2B2AE63ULL;
constexpr std::uint64_t prime5 = 0x27D4EB2F165667C5ULL;
constexpr std::size_t stripe = 32;

// r must lie between 1 and 63, as a shift by 64 is undefined.
std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

// Reads count bytes, at most 8, as a little-endian number; the unread high bytes stay zero. Both
// branches give the same value.
std::uint64_t little(const char* p, std::size_t count)
{
    if constexpr (std::endian::native == std::endian::little) {
        std::uint64_t value = 0;
        std::memcpy(&value, p, count);
        return value;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    }
    return value;
}

std::uint64_t mix(std::uint64_t lane, std::uint64_t word) { return rotl(lane + word * prime2, 31) * prime1; }

class bytehash {
public:
    // The pieces' sizes do not affect the result. With 20 bytes waiting, a piece of 50 first gives
    // 12 to complete the stripe; of the other 38, 32 are hashed and 6 wait. After the call the
    // tail is shorter than a stripe.
    void add(std::string_view bytes)
    {
        total_ += bytes.size();
        if (!tail_.empty()) {
            const std::size_t take = std::min(stripe - tail_.size(), bytes.size());
            tail_.append(bytes.substr(0, take));
            bytes.remove_prefix(take);
            if (tail_.size() < stripe) {
                return;
            }
            stripes(tail_);
            tail_.clear();
        }
        const std::size_t whole = bytes.size() - bytes.size() % stripe;
        stripes(bytes.substr(0, whole));
        tail_.assign(bytes.substr(whole));
    }

    // Finishes on a copy of the state, so more bytes may be added afterwards.
    std::uint64_t value() const
    {
        std::uint64_t h = prime5;
        // With less than one stripe in total the lanes still hold their starting values and are
        // left out.
        if (total_ >= stripe) {
            h = rotl(lanes_[0], 1) + rotl(lanes_[1], 7) + rotl(lanes_[2], 12) + rotl(lanes_[3], 18);
            for (std::uint64_t lane : lanes_) {
                h = (h ^ mix(0, lane)) * prime1 + prime4;
            }
        }
        h += total_;
        std::string_view rest = tail_;
        // The tail of up to 31 bytes is taken in as 8-byte words, then at most one 4-byte word,
        // then single bytes: 15 bytes go as 8 + 4 + 3.
        for (; rest.size() >= 8; rest.remove_prefix(8)) {
            h = rotl(h ^ mix(0, little(rest.data(), 8)), 27) * prime1 + prime4;
        }
        if (rest.size() >= 4) {
            h = rotl(h ^ (little(rest.data(), 4) * prime1), 23) * prime2 + prime3;
            rest.remove_prefix(4);
        }
        for (char c : rest) {
            h = rotl(h ^ (static_cast<unsigned char>(c) * prime5), 11) * prime1;
        }
        h = (h ^ (h >> 33)) * prime2;
        h = (h ^ (h >> 29)) * prime3;
        return h ^ (h >> 32);
    }

private:
    // The length must be a multiple of 32, since each round reads a full stripe, 8 bytes for each
    // lane.
    void stripes(std::string_view bytes)
    {
        std::array<std::uint64_t, 4> lanes = lanes_;
        for (std::size_t at = 0; at < bytes.size(); at += stripe) {
            for (std::size_t lane = 0; lane < 4; ++lane) {
                lanes[lane] = mix(lanes[lane], little(bytes.data() + at + 8 * lane, 8));
            }
        }
        lanes_ = lanes;
    }

    std::array<std::uint64_t, 4> lanes_ = {prime1 + prime2, prime2, 0, 0 - prime1};
    std::string tail_;  // the bytes of a stripe not yet whole
    std::uint64_t total_ = 0;
};

}  // namespace

filemark markofbytes(std::string_view bytes)
{
    bytehash hash;
    hash.add(bytes);
    return {static_cast<std::int64_t>(bytes.size()), hash.value()};
}

std::optional<filemark> markoffile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    // The file passes through a buffer of 1 MiB, so its size does not drive memory use.
    std::vector<char> buffer(1 << 20);
    bytehash hash;
    std::int64_t length = 0;
    while (true) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        // A read interrupted by a signal has failed at nothing and is tried again.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (got == 0) {
            break;
        }
        hash.add({buffer.data(), static_cast<std::size_t>(got)});
        // Counts the bytes actually read, so length and hash describe the same data even if the
        // file's size changes meanwhile. An empty file gives 0, distinct from the -1 of an unset
        // mark.
        length += got;
    }
    ::close(fd);
    return filemark{length, hash.value()};
}

}  // namespace qarn::store
