#pragma once
// Spells out the bytes of a fixed-layout record for file fixtures, field by field:
// little-endian numbers and code page 932 texts padded with blanks.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/encoding.h"

namespace qarn::testing {

class RecordBytes {
public:
    RecordBytes& i16(std::int16_t v) { return little(static_cast<std::uint16_t>(v), 2); }
    RecordBytes& i32(std::int32_t v) { return little(static_cast<std::uint32_t>(v), 4); }
    RecordBytes& i64(std::int64_t v) { return little(static_cast<std::uint64_t>(v), 8); }
    RecordBytes& u8(std::uint8_t v) { return little(v, 1); }
    RecordBytes& f32(float v)
    {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return little(bits, 4);
    }
    /// The values one after another, as a file of 4-byte records holds them.
    RecordBytes& f32s(std::initializer_list<float> values)
    {
        for (const float v : values) {
            f32(v);
        }
        return *this;
    }
    RecordBytes& f64(double v)
    {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        return little(bits, 8);
    }
    /// The text in code page 932, padded with blanks to width bytes (it must fit).
    RecordBytes& text(std::string_view utf8, std::size_t width)
    {
        std::string cp932 = platform::cp932FromUtf8(utf8);
        cp932.resize(width, ' ');
        bytes_ += cp932;
        return *this;
    }
    RecordBytes& raw(std::string_view bytes)
    {
        bytes_ += bytes;
        return *this;
    }
    RecordBytes& zeros(std::size_t count)
    {
        bytes_.append(count, '\0');
        return *this;
    }
    const std::string& str() const { return bytes_; }
    std::size_t size() const { return bytes_.size(); }
    operator const std::string&() const { return bytes_; }

private:
    RecordBytes& little(std::uint64_t v, int width)
    {
        for (int i = 0; i < width; ++i) {
            bytes_.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        }
        return *this;
    }

    std::string bytes_;
};

/// Bytes a reader or a builder handed back, as a string to compare with a fixture.
inline std::string bytesString(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

}  // namespace qarn::testing
