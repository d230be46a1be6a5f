#pragma once
// Fixed-layout records on disk: little-endian numbers and code page 932 texts padded with
// blanks, read and written field by field at explicit offsets, and the record files that
// hold them (record n at byte (n - 1) x record length). Every field access is checked
// against the record's length.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace qarn::platform {

using Bytes = std::vector<std::uint8_t>;

/// Record n (1-based) of records read side by side from record 1 (RecordFile::readRecords).
inline std::span<const std::uint8_t> recordIn(const Bytes& records, std::int64_t n, std::size_t length)
{
    return std::span(records).subspan(static_cast<std::size_t>(n - 1) * length, length);
}

/// Raised when a record file cannot be opened, read or written.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A text field as a file holds it: its bytes and the text they read as. Written back while
/// its text is unchanged, the field keeps the bytes, also those no code page decodes.
struct storedtext {
    std::string bytes;
    std::string text;
};

/// Reads the fields of one record. Offsets are byte offsets within the record; a field
/// reaching past its end throws std::out_of_range.
class FieldReader {
public:
    explicit FieldReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
    std::int16_t int16(std::size_t offset) const;
    std::int32_t int32(std::size_t offset) const;
    std::int64_t int64(std::size_t offset) const;
    std::uint8_t uint8(std::size_t offset) const;
    float single(std::size_t offset) const;
    double real(std::size_t offset) const;
    /// The field's code page 932 bytes as UTF-8, padding blanks kept. Zero bytes (a field
    /// never written) read as blanks, a double-byte character cut in half at the end of
    /// the field reads as a blank, and a character that does not decode reads as "?".
    std::string text(std::size_t offset, std::size_t width) const;
    /// The field's bytes with the text they read as.
    storedtext textstored(std::size_t offset, std::size_t width) const;

private:
    std::span<const std::uint8_t> bytes_;
};

/// Writes the fields of one record; untouched bytes keep what the buffer held. A field
/// reaching past the record's end throws std::out_of_range.
class FieldWriter {
public:
    explicit FieldWriter(std::span<std::uint8_t> bytes) : bytes_(bytes) {}
    void int16(std::size_t offset, std::int16_t value);
    void int32(std::size_t offset, std::int32_t value);
    void int64(std::size_t offset, std::int64_t value);
    void uint8(std::size_t offset, std::uint8_t value);
    void single(std::size_t offset, float value);
    void real(std::size_t offset, double value);
    /// The text as cp932Field writes it; a field whose bytes do not decode keeps them when
    /// the text is what they read as.
    void text(std::size_t offset, std::size_t width, std::string_view utf8);
    /// The stored bytes while the text is what they were read as, else the text as above.
    void text(std::size_t offset, std::size_t width, std::string_view utf8, const storedtext& stored);

private:
    std::span<std::uint8_t> bytes_;
};

/// Code page 932 bytes of a text cut to at most width bytes, never inside a double-byte
/// character, then padded with blanks to exactly width bytes. Throws EncodingError for a
/// character that code page 932 cannot hold.
std::string cp932Field(std::string_view utf8, std::size_t width);

/// How a record file is opened: read only, where a missing file reads as an empty one and
/// is not created; or for writing as well, where a missing file is created empty.
enum class FileAccess { read, write };

class MappedFile;

/// A file of fixed-length records. Closed when the object goes. Failures throw FileError.
class RecordFile {
public:
    RecordFile(const std::filesystem::path& path, std::size_t recordLength, FileAccess access);
    ~RecordFile();
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    /// Length of the file in bytes.
    std::int64_t length() const;
    std::size_t recordLength() const { return recordLength_; }
    /// Whole records in the file: its length divided by the record length.
    std::int64_t recordCount() const { return length() / static_cast<std::int64_t>(recordLength_); }
    /// True when the file holds the whole of record n.
    bool holds(std::int64_t n) const;
    /// What tells one state of the file from another without reading it: its identity and
    /// its modification time (nanoseconds since the epoch); zeros when the file is missing.
    struct Stamp : FileIdentity {
        std::int64_t modified = 0;
        friend bool operator==(const Stamp&, const Stamp&) = default;
    };
    Stamp stamp() const;
    /// The file's identity from a look that reads no time stamps (openFileIdentity); nothing
    /// when it is missing.
    std::optional<FileIdentity> identity() const;
    /// The file mapped read-only over the length it has now (MappedFile); null when it is
    /// missing, empty or cannot be mapped.
    std::unique_ptr<const MappedFile> map() const;
    /// Record n (1-based); bytes beyond the end of the file read as zero.
    Bytes read(std::int64_t n) const;
    /// Records n .. n + count - 1 side by side, in one read; bytes beyond the end of the
    /// file read as zero.
    Bytes readRecords(std::int64_t n, std::int64_t count) const;
    /// Reads record n into a buffer of the record length; false (buffer zeroed) when the
    /// file does not hold the whole record.
    bool readWhole(std::int64_t n, std::span<std::uint8_t> buffer) const;
    /// Reads records n, n + 1, ... into the buffer in one read from the start of record n;
    /// the bytes read, fewer at the end of the file.
    std::size_t readFrom(std::int64_t n, std::span<std::uint8_t> buffer) const { return readAt(n, buffer); }
    /// Waits for and takes an exclusive lock on the file, held until it is closed, so that
    /// a read followed by a write cannot interleave with another process doing the same.
    /// While the lock is held the file's length and links are those found on taking it,
    /// changed only by this object's own writes: every writer changes the file under the
    /// lock, so a change of many reads and writes looks them up once.
    void lockExclusive();
    /// Releases the lock lockExclusive took, for a file kept open between changes.
    void unlock();
    /// True when the file open was removed or replaced since (openFileRemoved); while the
    /// lock is held, since the lock was taken.
    bool removed() const;
    /// What a write overwrote: where it started, the bytes that stood there and the file's
    /// length before it, so that a change of several writes can put the earlier ones back
    /// when a later one fails.
    struct Overwritten {
        std::int64_t start = 0;
        Bytes bytes;
        std::int64_t length = 0;
    };

    /// Writes record n (1-based) from its start, extending the file when n lies past
    /// its end (the gap reads as zeros); bytes longer than a record go on into the records
    /// after it. Whole or not at all: a write that fails leaves the file as it was.
    Overwritten write(std::int64_t n, std::span<const std::uint8_t> bytes);
    /// As write, given the bytes that stand in the file where `bytes` go (at least as far as
    /// the file reaches; read under the lock still held, or known to the caller), which the
    /// put-back then needs not read again.
    Overwritten write(std::int64_t n, std::span<const std::uint8_t> bytes, std::span<const std::uint8_t> standing);

    /// Reads bytes at an offset within record n into the buffer; bytes beyond the end of
    /// the file read as zero.
    void readPart(std::int64_t n, std::size_t offset, std::span<std::uint8_t> buffer) const;

    /// Writes bytes at an offset within record n, which the file must hold whole (throws
    /// FileError otherwise): a change of a few fields without rewriting the record. Whole
    /// or not at all, as write.
    Overwritten writePart(std::int64_t n, std::size_t offset, std::span<const std::uint8_t> bytes);
    /// As writePart, given the bytes that stand in the file where the part goes (read under
    /// the lock still held), which the put-back then needs not read again.
    Overwritten writePart(std::int64_t n, std::size_t offset, std::span<const std::uint8_t> bytes,
                          std::span<const std::uint8_t> standing);

    /// Puts back what a write overwrote, the file cut to its length before it. Throws
    /// FileError when the file cannot be written (what it holds there is then unknown).
    void putBack(const Overwritten& overwritten);

private:
    std::int64_t offsetOf(std::int64_t n) const;
    /// Throws std::out_of_range when the part reaches past a record.
    void checkPart(std::size_t offset, std::size_t length) const;
    /// Bytes read from the start of record n into the buffer, fewer at the end of the file.
    std::size_t readAt(std::int64_t n, std::span<std::uint8_t> buffer) const;
    std::size_t readFromByte(std::int64_t start, std::span<std::uint8_t> buffer) const;
    /// False (errno set) when not every byte could be written.
    bool writeAt(std::int64_t start, std::span<const std::uint8_t> bytes);
    /// The file's length while locked, after a write reached `end`.
    void lockedLengthReaches(std::int64_t end);
    /// Writes the bytes at the byte offset, whole or not at all; `heldlength` is the file's
    /// length, which the caller has read, and `standing` what the file holds there.
    Overwritten overwrite(std::int64_t start, std::span<const std::uint8_t> bytes, std::int64_t heldlength,
                          Bytes standing);
    /// The bytes the file holds where `bytes` would go, as far as it reaches.
    Bytes standingBytes(std::int64_t start, std::span<const std::uint8_t> bytes, std::int64_t heldlength) const;
    /// Throws FileError unless the file holds record n whole; the file's length.
    std::int64_t lengthHolding(std::int64_t n) const;

    /// What the file was while this object holds its lock.
    struct LockedState {
        std::int64_t length = 0;
        bool removed = false;
    };

    std::string path_;
    std::size_t recordLength_;
    int fd_ = -1;
    std::optional<LockedState> locked_;
};

/// True when a file exists at the path.
bool fileExists(const std::filesystem::path& path);
/// The stamp of the file at the path, looked at without opening it; nothing when no file
/// is there.
std::optional<RecordFile::Stamp> fileStamp(const std::filesystem::path& path);
/// Replaces the file with the bytes through a temporary file (writeFileAtomically);
/// throws FileError when that fails.
void replaceFile(const std::filesystem::path& path, std::string_view bytes);
void replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);

}  // namespace qarn::platform
