#pragma once
// A file mapped read-only into memory, its bytes looked at in place instead of read into
// a buffer: a pass over the records of many stocks then costs no call per record. The
// mapping shows the file as it is at each look, writes made after mapping included, over
// the length the file had when it was mapped. Bytes past the end of a file cut below that
// length cannot be looked at: the record files here are cut back only to a length they had
// before their own write extended them, never below what a reader found.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

namespace qarn::platform {

class MappedFile {
public:
    /// The open file's first `length` bytes mapped; null when there are none or they cannot
    /// be mapped (then the file is read instead).
    static std::unique_ptr<const MappedFile> map(int fd, std::int64_t length);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    /// The bytes of record n (1-based) of the given length, null when the mapping does not
    /// reach its end.
    const std::uint8_t* record(std::int64_t n, std::size_t length) const
    {
        const auto end = static_cast<std::uint64_t>(n) * length;
        return n >= 1 && end <= bytes_.size() ? bytes_.data() + (end - length) : nullptr;
    }

private:
    explicit MappedFile(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::span<const std::uint8_t> bytes_;
};

}  // namespace qarn::platform
