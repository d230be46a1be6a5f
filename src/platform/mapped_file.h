#pragma once
// A file mapped read-only into memory, its bytes looked at in place instead of read into
// a buffer: a pass over the records of many stocks then costs no call per record. The
// mapping shows the file as it is at each look, writes made after mapping included, over
// the length the file had when it was mapped. The record files here are cut back only to a
// length they had before their own write extended them, never below what a reader found;
// another program may still cut one in place (a copy written over it, a cut to a few
// pages) while it is read. A look past the file's new end would then end the process
// (SIGBUS): here the mapping from that page on reads as zeros instead, and says it was cut
// (cut()), so that its reader stops with a message (changedWhileReadMessage) before it
// uses what it read.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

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

    /// True once a look found the file cut below the mapped length: from the page of that
    /// look on, the mapping reads as zeros.
    bool cut() const;
    /// How many times a look found a mapping's file cut, in the whole process: a reader of
    /// many mappings looks at each of its own only when this count has moved.
    static std::uint64_t cutsFound();

private:
    MappedFile(std::span<const std::uint8_t> bytes, std::size_t slot) : bytes_(bytes), slot_(slot) {}

    std::span<const std::uint8_t> bytes_;
    std::size_t slot_;  // where the fault handler finds it
};

/// The message of a pass that stops on a file cut while it was read (MappedFile::cut).
std::string changedWhileReadMessage(const std::string& path);

}  // namespace qarn::platform
