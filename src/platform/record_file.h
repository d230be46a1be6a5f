#pragma once
// Files of fixed-length records addressed by a 1-based record number, and the field
// readers and writers of their little-endian layouts.
//
// Integers are little-endian two's complement, floats IEEE 754, texts code page 932
// padded with blanks to their declared width. A record past the end of the file reads
// as all zero bytes; writing one extends the file.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace qarn::platform {

/// Reads the fields of one record in order. Bytes past the end of the record read as
/// zero, so a short or missing record gives zero fields.
class FieldReader {
public:
    explicit FieldReader(std::string_view record) : record_(record) {}
    explicit FieldReader(std::string&&) = delete;  // the record must outlive the reader

    std::uint8_t uint8();
    std::int16_t int16();
    std::int32_t int32();
    std::int64_t int64();
    float float32();
    double float64();
    /// A text field of width bytes, with its padding, as UTF-8. Throws EncodingError
    /// when the bytes are not code page 932.
    std::string text(std::size_t width);
    /// Passes over a reserved field.
    void skip(std::size_t width) { position_ += width; }

    std::size_t position() const { return position_; }

private:
    std::uint64_t littleEndian(std::size_t width);

    std::string_view record_;
    std::size_t position_ = 0;
};

/// Builds one record field by field.
class FieldWriter {
public:
    void uint8(std::uint8_t value) { littleEndian(value, 1); }
    void int16(std::int16_t value) { littleEndian(static_cast<std::uint16_t>(value), 2); }
    void int32(std::int32_t value) { littleEndian(static_cast<std::uint32_t>(value), 4); }
    void int64(std::int64_t value) { littleEndian(static_cast<std::uint64_t>(value), 8); }
    void float32(float value);
    void float64(double value);
    /// A text field of width bytes: see fixedWidthCp932.
    void text(std::string_view utf8, std::size_t width) { bytes_ += fixedWidthCp932(utf8, width); }
    /// A reserved field, written as zero bytes.
    void zeros(std::size_t width) { bytes_.append(width, '\0'); }

    const std::string& bytes() const { return bytes_; }

    /// The text in code page 932, cut or padded with blanks to exactly width bytes; a
    /// double-byte character that the cut would split becomes a blank. Throws
    /// EncodingError for a character that code page 932 cannot hold.
    static std::string fixedWidthCp932(std::string_view utf8, std::size_t width);

private:
    void littleEndian(std::uint64_t value, std::size_t width);

    std::string bytes_;
};

/// An open file of fixed-length records. Opening for writing creates a missing file.
class RecordFile {
public:
    enum class Mode { ReadWrite, ReadOnly };

    RecordFile(const std::filesystem::path& path, std::size_t recordLength, Mode mode = Mode::ReadWrite);
    ~RecordFile();
    RecordFile(RecordFile&& other) noexcept;
    RecordFile& operator=(RecordFile&& other) noexcept;
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    /// Why the file could not be opened.
    const std::string& error() const { return error_; }

    /// Whole records in the file: its length divided by the record length.
    std::int64_t recordCount() const;
    /// Record number (1-based) as recordLength bytes; zeros past the end of the file.
    /// Throws std::runtime_error when the file cannot be read.
    std::string read(std::int64_t number) const;
    /// Writes record number (1-based), padded with zero bytes to the record length,
    /// extending the file when it lies past the end.
    WriteResult write(std::int64_t number, std::string_view record);

    /// Waits for and takes an exclusive lock on the file, held until it is closed, so that
    /// a read followed by a write cannot interleave with another process doing the same.
    bool lockExclusive();

    std::size_t recordLength() const { return recordLength_; }

private:
    void close();
    std::int64_t offsetOf(std::int64_t number) const;

    std::filesystem::path path_;
    std::size_t recordLength_;
    int fd_ = -1;
    std::string error_;
};

/// Replaces a file of records with new contents through a temporary file. With
/// keepLongerTail, bytes of the old file beyond the new contents stay, so a file of
/// rows never becomes shorter (a saver that writes fewer rows leaves the old ones after).
WriteResult rewriteRecordFile(const std::filesystem::path& path, std::string_view contents,
                              bool keepLongerTail);

}  // namespace qarn::platform
