/*
 * Turns byte records into numbers and text and back, and moves such records between memory and
 * disk. Numbers are little-endian at a byte offset; text is CP932 in fields of fixed width, padded
 * with blanks, and UTF-8 on the program's side. RecordFile addresses records of one length by a
 * number counted from 1 and passes plain bytes, which the field readers and writers then
 * interpret. System call failures and failed replacements surface as FileError with the path and
 * the reason.
 */
#include "store/fields.h"

#include <bit>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/encoding.h"
#include "platform/files.h"

namespace qarn::store {

namespace {

// Builds the value from the lowest byte up in an unsigned type of the same width and then
// reinterprets the bits, so the machine's own byte order plays no part. The bytes 2C 01 give 0x2C
// + 0x100 = 300 as a 16-bit number. The offset is not checked: sizeof(T) bytes must follow it.
template <typename T>
T loadLittle(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
        std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;
    U value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<U>(bytes[offset + i]) << (8 * i);
    }
    return std::bit_cast<T>(value);
}

// The mirror of loadLittle, with the same demand on the offset. A 16-bit 300 is stored as 2C 01.
template <typename T>
void storeLittle(std::span<std::uint8_t> bytes, std::size_t offset, T value)
{
    using U = std::make_unsigned_t<std::conditional_t<std::is_floating_point_v<T>,
        std::conditional_t<sizeof(T) == 4, std::int32_t, std::int64_t>, T>>;
    U bits = std::bit_cast<U>(value);
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
}

// Tells the first byte of a two-byte CP932 character. The half-width katakana, 0xA1 to 0xDF, lie
// between the two ranges and count as single bytes.
bool isLeadByte(std::uint8_t byte)
{
    return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC);
}

// Takes the reason from errno, so it has to follow the failing system call directly.
[[noreturn]] void fail(const std::string& what, const std::string& path)
{
    throw FileError(what + " " + path + ": " + std::strerror(errno));
}

}  // namespace

std::int16_t FieldReader::int16(std::size_t offset) const { return loadLittle<std::int16_t>(bytes_, offset); }
std::int32_t FieldReader::int32(std::size_t offset) const { return loadLittle<std::int32_t>(bytes_, offset); }
std::int64_t FieldReader::int64(std::size_t offset) const { return loadLittle<std::int64_t>(bytes_, offset); }
float FieldReader::single(std::size_t offset) const { return loadLittle<float>(bytes_, offset); }
double FieldReader::real(std::size_t offset) const { return loadLittle<double>(bytes_, offset); }

// Cleans the raw field before converting it. The walk goes by characters, not bytes, since a
// second byte can have a value that would pass for a lead byte.
std::string FieldReader::text(std::size_t offset, std::size_t width) const
{
    std::string raw(reinterpret_cast<const char*>(bytes_.data() + offset), width);
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (isLeadByte(static_cast<std::uint8_t>(raw[i]))) {
            // The field ends in the middle of a character; its lone first half becomes a blank.
            if (i + 1 == raw.size()) {
                raw[i] = ' ';
            }
            ++i;
        } else if (raw[i] == '\0') {
            raw[i] = ' ';  // fields never written read as blanks
        }
    }
    return platform::utf8FromCp932(raw);
}

void FieldWriter::int16(std::size_t offset, std::int16_t value) { storeLittle(bytes_, offset, value); }
void FieldWriter::int32(std::size_t offset, std::int32_t value) { storeLittle(bytes_, offset, value); }
void FieldWriter::int64(std::size_t offset, std::int64_t value) { storeLittle(bytes_, offset, value); }
void FieldWriter::single(std::size_t offset, float value) { storeLittle(bytes_, offset, value); }
void FieldWriter::real(std::size_t offset, double value) { storeLittle(bytes_, offset, value); }

void FieldWriter::text(std::size_t offset, std::size_t width, std::string_view utf8)
{
    std::string field = cp932Field(utf8, width);
    std::memcpy(bytes_.data() + offset, field.data(), width);
}

// Cuts the text to the width at a character boundary and fills up with blanks. Three two-byte
// characters in a field of width 5 keep two characters, 4 bytes, and get one blank.
std::string cp932Field(std::string_view utf8, std::size_t width)
{
    std::string bytes = platform::cp932FromUtf8(utf8);
    std::size_t end = 0;
    while (end < bytes.size()) {
        std::size_t step = isLeadByte(static_cast<std::uint8_t>(bytes[end])) ? 2 : 1;
        if (end + step > width) {
            break;
        }
        end += step;
    }
    bytes.resize(end);
    bytes.append(width - end, ' ');
    return bytes;
}

// A missing file is created empty, and reading needs write permission too, because the file is
// opened for both.
RecordFile::RecordFile(const std::string& path, std::size_t recordLength)
    : path_(path), recordLength_(recordLength)
{
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        fail("cannot open", path);
    }
}

RecordFile::~RecordFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::int64_t RecordFile::length() const
{
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        fail("cannot read the length of", path_);
    }
    return info.st_size;
}

// A record counts only when the file covers it to its last byte: 250 bytes in records of 100 hold
// records 1 and 2, but not 3.
bool RecordFile::holds(std::int64_t n) const
{
    return n >= 1 && length() >= n * static_cast<std::int64_t>(recordLength_);
}

// Reads record n from byte (n - 1) * recordLength_. What lies past the end of the file stays zero,
// so a missing or cut-off record comes back at full length without an error.
Bytes RecordFile::read(std::int64_t n) const
{
    Bytes bytes(recordLength_, 0);
    std::size_t done = 0;
    off_t start = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(recordLength_));
    // pread may deliver fewer bytes than asked, hence the loop.
    while (done < recordLength_) {
        ssize_t got = ::pread(fd_, bytes.data() + done, recordLength_ - done, start + done);
        if (got < 0) {
            fail("cannot read", path_);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return bytes;
}

// Stricter than read: a record the file does not hold to its end gives false and a buffer of
// zeros, with no partial data left in it. The buffer must have room for recordLength_ bytes.
bool RecordFile::readWhole(std::int64_t n, std::span<std::uint8_t> buffer) const
{
    off_t start = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(recordLength_));
    std::size_t done = 0;
    while (done < recordLength_) {
        ssize_t got = ::pread(fd_, buffer.data() + done, recordLength_ - done, start + done);
        if (got < 0) {
            fail("cannot read", path_);
        }
        if (got == 0) {
            std::memset(buffer.data(), 0, recordLength_);
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// The size of the span, not the record length, decides how much is written; a shorter span leaves
// the rest of the record as it was. Writing past the end lengthens the file.
void RecordFile::write(std::int64_t n, std::span<const std::uint8_t> bytes)
{
    off_t start = static_cast<off_t>((n - 1) * static_cast<std::int64_t>(recordLength_));
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, start + done);
        if (put < 0) {
            fail("cannot write", path_);
        }
        done += static_cast<std::size_t>(put);
    }
}

bool fileExists(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

void replaceFile(const std::string& path, std::string_view bytes)
{
    platform::WriteResult result = platform::writeFileAtomically(path, bytes);
    if (!result) {
        throw FileError("cannot replace " + path + ": " + result.reason());
    }
}

void replaceFile(const std::string& path, std::span<const std::uint8_t> bytes)
{
    replaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qarn::store
