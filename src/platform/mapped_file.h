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

#include "platform/record_file.h"

namespace qarn::platform {

class MappedFile {
public:
    /// The open file mapped whole as its stamp (taken just before) found it; null when it
    /// is empty or cannot be mapped (then it is read instead).
    static std::unique_ptr<const MappedFile> map(int fd, const RecordFile::Stamp& stamp);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    /// Whether it maps the file that now has this stamp: the same file (device and
    /// inode) at the same length, whatever its modification time.
    bool maps(const RecordFile::Stamp& stamp) const
    {
        return stamp.device == stamp_.device && stamp.inode == stamp_.inode && stamp.length == stamp_.length;
    }
    /// The bytes of record n (1-based) of the given length, null when the mapping does not
    /// reach its end.
    const std::uint8_t* record(std::int64_t n, std::size_t length) const
    {
        const auto end = static_cast<std::uint64_t>(n) * length;
        return n >= 1 && end <= bytes_.size() ? bytes_.data() + (end - length) : nullptr;
    }

private:
    MappedFile(std::span<const std::uint8_t> bytes, const RecordFile::Stamp& stamp) : bytes_(bytes), stamp_(stamp) {}

    std::span<const std::uint8_t> bytes_;
    RecordFile::Stamp stamp_;
};

}  // namespace qarn::platform
