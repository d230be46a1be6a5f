/*
 * Turns the bytes of fixed-length records into numbers and texts and back, and moves those records
 * between memory and a file through positioned reads and writes on one descriptor. Field access
 * goes through one range check before a byte is touched. A file write first collects the bytes it
 * will cover and the file's length, so that overwrite can undo a failed attempt and a caller can
 * later hand the returned state to putBack. While the lock is held, length and removal come from a
 * state taken with the lock, which writes and truncations here must keep up to date. A missing
 * file opened for reading has no descriptor, and the reads treat it as empty.
 */
#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <type_traits>

#include "platform/encoding.h"
#include "platform/file_texts.h"
#include "platform/files.h"
#include "platform/mapped_file.h"

namespace qarn::platform {

namespace {

// The unsigned integer of the same width as T, whose bits are stored.
template <typename T>
using BitsOf = std::conditional_t<sizeof(T) == 1, std::uint8_t,
               std::conditional_t<sizeof(T) == 2, std::uint16_t,
               std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;

[[noreturn]] void fieldOutside(std::size_t recordSize, std::size_t offset, std::size_t width)
{
    throw std::out_of_range("a field of " + std::to_string(width) + " bytes at offset " + std::to_string(offset) +
                            " lies outside a record of " + std::to_string(recordSize) + " bytes");
}

// The test inline and the message built out of line: a record's numbers are read and
// written field by field at every tick.
inline void checkField(std::size_t recordSize, std::size_t offset, std::size_t width)
{
    // Subtracting after the first test avoids the wrap-around that offset + width could have. With
    // a record of 10 bytes, offset 8 and width 4, 4 > 10 - 8 holds and the field is refused; width
    // 2 just fits.
    if (offset > recordSize || width > recordSize - offset) [[unlikely]] {
        fieldOutside(recordSize, offset, width);
    }
}

template <typename T>
T loadLittle(std::span<const std::uint8_t> bytes, std::size_t offset)
{
    checkField(bytes.size(), offset, sizeof(T));
    BitsOf<T> bits = 0;
    if constexpr (std::endian::native == std::endian::little) {
        // A field may start at an odd address within the record, so its bytes are copied rather
        // than read through a pointer to T.
        std::memcpy(&bits, bytes.data() + offset, sizeof(T));  // the stored order
    } else {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            // The shift promotes narrow types to int, hence the outer cast back. Bytes 34 12 (hex)
            // become 0x34, then 0x34 | 0x1200 = 0x1234.
            bits |= static_cast<BitsOf<T>>(static_cast<BitsOf<T>>(bytes[offset + i]) << (8 * i));
        }
    }
    // Only the bits are reinterpreted, so negative integers and floating-point values come back as
    // stored, with no numeric conversion.
    return std::bit_cast<T>(bits);
}

template <typename T>
void storeLittle(std::span<std::uint8_t> bytes, std::size_t offset, T value)
{
    checkField(bytes.size(), offset, sizeof(T));
    auto bits = std::bit_cast<BitsOf<T>>(value);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(bytes.data() + offset, &bits, sizeof(T));  // the stored order
    } else {
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bytes[offset + i] = static_cast<std::uint8_t>(bits >> (8 * i));
        }
    }
}

// Both helpers take only the path; callers leave the reason for the failure in errno, which is why
// it is set or restored before some of the calls.
[[noreturn]] void failread(const std::string& path) { throw FileError(unreadtext(path)); }

[[noreturn]] void failwrite(const std::string& path) { throw FileError(unwrittentext(path)); }

}  // namespace

std::int16_t FieldReader::int16(std::size_t offset) const { return loadLittle<std::int16_t>(bytes_, offset); }
std::int32_t FieldReader::int32(std::size_t offset) const { return loadLittle<std::int32_t>(bytes_, offset); }
std::int64_t FieldReader::int64(std::size_t offset) const { return loadLittle<std::int64_t>(bytes_, offset); }
std::uint8_t FieldReader::uint8(std::size_t offset) const { return loadLittle<std::uint8_t>(bytes_, offset); }
float FieldReader::single(std::size_t offset) const { return loadLittle<float>(bytes_, offset); }
double FieldReader::real(std::size_t offset) const { return loadLittle<double>(bytes_, offset); }

namespace {

// A field's bytes as they read: zero bytes (never written) as blanks, a lead byte cut off
// at the end of the field as a blank, and a character that does not decode as "?".
std::string readText(std::string raw)
{
    for (std::size_t i = 0; i < raw.size(); ++i) {
        // The end-of-field test stands in this branch so that raw[i + 1] below is read only when
        // there is a next byte. A lead byte followed by a zero byte matches neither branch: it
        // stays, and the zero becomes a blank on the next round.
        if (raw[i] == '\0' || (isCp932LeadByte(raw[i]) && i + 1 == raw.size())) {
            raw[i] = ' ';
        } else if (isCp932LeadByte(raw[i]) && raw[i + 1] != '\0') {
            // Steps over the second byte of a pair, which may itself have a value in the lead byte
            // range and must not be taken for the start of a character.
            ++i;
        }
    }
    return utf8FromCp932Replacing(raw);
}

std::string_view withoutPadding(std::string_view text)
{
    // For an empty or all-blank text find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // result is empty. For "AB" and two blanks it gives 1, so two characters stay.
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The strict conversion answers by throwing; the replacing one used in readText would hide the
// difference behind "?".
bool decodes(std::string_view cp932)
{
    try {
        utf8FromCp932(cp932);
        return true;
    } catch (const EncodingError&) {
        return false;
    }
}

}  // namespace

std::string FieldReader::text(std::size_t offset, std::size_t width) const
{
    checkField(bytes_.size(), offset, width);
    return readText(std::string(reinterpret_cast<const char*>(bytes_.data() + offset), width));
}

storedtext FieldReader::textstored(std::size_t offset, std::size_t width) const
{
    checkField(bytes_.size(), offset, width);
    return {std::string(reinterpret_cast<const char*>(bytes_.data() + offset), width), text(offset, width)};
}

void FieldWriter::int16(std::size_t offset, std::int16_t value) { storeLittle(bytes_, offset, value); }
void FieldWriter::int32(std::size_t offset, std::int32_t value) { storeLittle(bytes_, offset, value); }
void FieldWriter::int64(std::size_t offset, std::int64_t value) { storeLittle(bytes_, offset, value); }
void FieldWriter::uint8(std::size_t offset, std::uint8_t value) { storeLittle(bytes_, offset, value); }
void FieldWriter::single(std::size_t offset, float value) { storeLittle(bytes_, offset, value); }
void FieldWriter::real(std::size_t offset, double value) { storeLittle(bytes_, offset, value); }

void FieldWriter::text(std::size_t offset, std::size_t width, std::string_view utf8)
{
    checkField(bytes_.size(), offset, width);
    // Converted before the record is touched, so a character the code page cannot hold throws with
    // the field unchanged.
    std::string field = cp932Field(utf8, width);
    std::string held(reinterpret_cast<const char*>(bytes_.data() + offset), width);
    // Bytes that do not decode stay as they are when the text is what they read as, so
    // that a record read and written back keeps its name's bytes.
    if (!decodes(held) && withoutPadding(readText(held)) == withoutPadding(readText(field))) {
        return;
    }
    std::memcpy(bytes_.data() + offset, field.data(), width);
}

void FieldWriter::text(std::size_t offset, std::size_t width, std::string_view utf8, const storedtext& stored)
{
    // The stored text includes its padding blanks, so a trimmed copy counts as changed and takes
    // the general way. The size test also guarantees that the copy below has exactly width bytes
    // to read. On a match even zero bytes that read as blanks are kept as zeros.
    if (stored.bytes.size() != width || stored.text != utf8) {
        text(offset, width, utf8);
        return;
    }
    checkField(bytes_.size(), offset, width);
    std::memcpy(bytes_.data() + offset, stored.bytes.data(), width);
}

std::string cp932Field(std::string_view utf8, std::size_t width)
{
    std::string bytes = cp932FromUtf8(utf8);
    std::size_t end = 0;
    // Walks from the front, since a byte seen alone does not tell whether it begins a character or
    // ends one. Three double-byte characters in a width of 5: end goes to 2, then 4, and 4 + 2 > 5
    // stops it; 4 bytes are kept and one blank is added.
    while (end < bytes.size()) {
        std::size_t step = isCp932LeadByte(bytes[end]) ? 2 : 1;
        if (end + step > width) {
            break;
        }
        end += step;
    }
    bytes.resize(end);
    bytes.append(width - end, ' ');
    return bytes;
}

RecordFile::RecordFile(const std::filesystem::path& path, std::size_t recordLength, FileAccess access)
    : path_(path.string()), recordLength_(recordLength)
{
    // recordCount divides by the record length, and offsets are multiples of it.
    if (recordLength == 0) {
        throw std::invalid_argument("a record file needs a record length: " + path_);
    }
    // A writer reads what it is about to change, and a reader kept open reads a file again
    // after others wrote it: without O_NOATIME each read after a write stamps the file's
    // access time, a metadata write for every record changed. Only the file's owner may ask
    // for it.
    const int flags = access == FileAccess::write ? O_RDWR | O_CREAT | O_CLOEXEC : O_RDONLY | O_CLOEXEC;
    fd_ = ::open(path_.c_str(), flags | O_NOATIME, 0666);
    // Any other error is left for the tests below, which look at the errno of whichever open came
    // last.
    if (fd_ < 0 && errno == EPERM) {
        fd_ = ::open(path_.c_str(), flags, 0666);
    }
    if (fd_ < 0 && errno == ENOENT && access == FileAccess::read) {
        return;  // reads as an empty file
    }
    if (fd_ < 0) {
        access == FileAccess::write ? failwrite(path_) : failread(path_);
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
    if (fd_ < 0) {
        return 0;
    }
    // The remembered length saves a look at the file for each write in a locked change; it is
    // right only as long as the writes and cuts made here update it.
    if (locked_) {
        return locked_->length;
    }
    const std::optional<OpenFileLook> look = lookAtOpenFile(fd_);
    if (!look) {
        failread(path_);
    }
    return look->length;
}

bool RecordFile::holds(std::int64_t n) const
{
    return n >= 1 && length() >= n * static_cast<std::int64_t>(recordLength_);
}

namespace {

RecordFile::Stamp stampof(const struct stat& info)
{
    constexpr std::int64_t nanoseconds = 1'000'000'000;
    // The size goes in beside device and inode. A time of 1 second and 5 nanoseconds becomes
    // 1,000,000,005.
    return {{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), info.st_size},
            static_cast<std::int64_t>(info.st_mtim.tv_sec) * nanoseconds + info.st_mtim.tv_nsec};
}

}  // namespace

RecordFile::Stamp RecordFile::stamp() const
{
    if (fd_ < 0) {
        return {};
    }
    // Asks the file itself even while locked, since the locked state holds no modification time.
    struct stat info {};
    if (::fstat(fd_, &info) != 0) {
        failread(path_);
    }
    return stampof(info);
}

std::optional<FileIdentity> RecordFile::identity() const
{
    return fd_ < 0 ? std::nullopt : openFileIdentity(fd_);
}

std::unique_ptr<const MappedFile> RecordFile::map() const { return fd_ < 0 ? nullptr : MappedFile::map(fd_, length()); }

std::int64_t RecordFile::offsetOf(std::int64_t n) const
{
    if (n < 1) {
        throw std::out_of_range("record " + std::to_string(n) + " of " + path_);
    }
    // With records of 100 bytes, record 1 starts at byte 0 and record 3 at byte 200.
    return (n - 1) * static_cast<std::int64_t>(recordLength_);
}

std::size_t RecordFile::readAt(std::int64_t n, std::span<std::uint8_t> buffer) const
{
    return readFromByte(offsetOf(n), buffer);
}

std::size_t RecordFile::readFromByte(std::int64_t start, std::span<std::uint8_t> buffer) const
{
    std::size_t done = 0;
    // One pread may deliver less than asked, so the loop goes on until the buffer is full or a
    // read of 0 marks the end of the file. The part of the buffer beyond the returned count is
    // left untouched; callers zero it beforehand or afterwards where they need that.
    while (fd_ >= 0 && done < buffer.size()) {
        ssize_t got = ::pread(fd_, buffer.data() + done, buffer.size() - done,
                              static_cast<off_t>(start + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            failread(path_);
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

Bytes RecordFile::read(std::int64_t n) const
{
    // Zeroed first, so that a record cut off by the end of the file is returned with the bytes it
    // has and zeros behind them; readWhole instead discards such a part.
    Bytes bytes(recordLength_, 0);
    readAt(n, bytes);
    return bytes;
}

Bytes RecordFile::readRecords(std::int64_t n, std::int64_t count) const
{
    // A negative count reads as none, though n must still be at least 1.
    Bytes bytes(static_cast<std::size_t>(std::max<std::int64_t>(count, 0)) * recordLength_, 0);
    readAt(n, bytes);
    return bytes;
}

bool RecordFile::readWhole(std::int64_t n, std::span<std::uint8_t> buffer) const
{
    if (buffer.size() < recordLength_) {
        throw std::invalid_argument("a buffer shorter than a record of " + path_);
    }
    std::span<std::uint8_t> record = buffer.first(recordLength_);
    if (readAt(n, record) < recordLength_) {
        // Clears the bytes a short read already placed, so that a partial record cannot be
        // mistaken for data.
        std::memset(record.data(), 0, recordLength_);
        return false;
    }
    return true;
}

void RecordFile::lockExclusive()
{
    if (fd_ < 0) {
        return;
    }
    // A signal can interrupt the wait, which is then taken up again. The lock is advisory: it
    // holds back only those who also ask for it.
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            failwrite(path_);
        }
    }
    // Looked up after the lock is granted, because the previous holder may have changed the length
    // while this one waited.
    const std::optional<OpenFileLook> look = lookAtOpenFile(fd_);
    if (!look) {
        // Unlocking can overwrite errno, so the reason for the failed look is kept across it. No
        // lock is left held when this throws.
        const int error = errno;
        ::flock(fd_, LOCK_UN);
        errno = error;
        failwrite(path_);
    }
    locked_ = LockedState{look->length, look->removed};
}

void RecordFile::unlock()
{
    // Forgotten before the unlock, so that even when that fails, later calls look at the file
    // again instead of using old values.
    locked_.reset();
    if (fd_ >= 0 && ::flock(fd_, LOCK_UN) != 0) {
        failwrite(path_);
    }
}

bool RecordFile::removed() const
{
    if (locked_) {
        return locked_->removed;
    }
    return fd_ >= 0 && openFileRemoved(fd_);
}

void RecordFile::lockedLengthReaches(std::int64_t end)
{
    if (locked_) {
        // A write inside the file must not shorten the known length: with 300 bytes, one ending at
        // 250 leaves 300, and one ending at 350 makes it 350.
        locked_->length = std::max(locked_->length, end);
    }
}

bool RecordFile::writeAt(std::int64_t start, std::span<const std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t put = ::pwrite(fd_, bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(start + static_cast<std::int64_t>(done)));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            return false;
        }
        done += static_cast<std::size_t>(put);
        // Recorded after each piece, not just at the end: when a later piece fails, putBack learns
        // from length() that the file has grown and must be cut.
        lockedLengthReaches(start + static_cast<std::int64_t>(done));
    }
    return true;
}

Bytes RecordFile::standingBytes(std::int64_t start, std::span<const std::uint8_t> bytes,
                                std::int64_t heldlength) const
{
    // With 250 bytes held, 100 bytes going to byte 200 cover 50 standing ones; going to byte 300
    // they cover none, the negative difference being raised to 0.
    Bytes standing(static_cast<std::size_t>(
        std::clamp<std::int64_t>(heldlength - start, 0, static_cast<std::int64_t>(bytes.size()))));
    readFromByte(start, standing);
    return standing;
}

RecordFile::Overwritten RecordFile::overwrite(std::int64_t start, std::span<const std::uint8_t> bytes,
                                              std::int64_t heldlength, Bytes standing)
{
    Overwritten old{start, std::move(standing), heldlength};
    if (!faultedstep(ReplaceStep::record) && writeAt(start, bytes)) {
        return old;
    }
    // A write that fails half-way (a full disk, a size limit) is undone, so no record is torn.
    const int error = errno;
    try {
        // If a 250-byte file takes 70 of 100 bytes at byte 200 before the failure, the 50 old
        // bytes are written back and the file is cut from 270 to 250.
        putBack(old);
    } catch (const FileError&) {
        // the write fails all the same, with its own reason
    }
    errno = error;
    failwrite(path_);
}

RecordFile::Overwritten RecordFile::write(std::int64_t n, std::span<const std::uint8_t> bytes)
{
    const std::int64_t start = offsetOf(n);
    if (fd_ < 0) {
        // No system call has failed here, so the reason is supplied: a missing file opened for
        // reading has no descriptor to write to.
        errno = ENOENT;
        failwrite(path_);
    }
    const std::int64_t held = length();
    return overwrite(start, bytes, held, standingBytes(start, bytes, held));
}

RecordFile::Overwritten RecordFile::write(std::int64_t n, std::span<const std::uint8_t> bytes,
                                          std::span<const std::uint8_t> standing)
{
    const std::int64_t start = offsetOf(n);
    if (fd_ < 0) {
        errno = ENOENT;
        failwrite(path_);
    }
    const std::int64_t held = length();
    const auto reach = static_cast<std::size_t>(
        std::clamp<std::int64_t>(held - start, 0, static_cast<std::int64_t>(bytes.size())));
    // Too few bytes would leave part of the overwritten range impossible to restore. Bytes beyond
    // the old end of the file are accepted but dropped below, as nothing stood there.
    if (standing.size() < reach) {
        throw std::invalid_argument("fewer bytes standing than the file holds where they are written to " + path_);
    }
    return overwrite(start, bytes, held, Bytes(standing.begin(), standing.begin() + static_cast<std::ptrdiff_t>(reach)));
}

// Several writes are to be put back last first: where two touched the same bytes, the later one's
// saved bytes are those the earlier one wrote.
void RecordFile::putBack(const Overwritten& overwritten)
{
    if (faultedstep(ReplaceStep::record) || !writeAt(overwritten.start, overwritten.bytes)) {
        failwrite(path_);
    }
    // The file is only ever cut here, never extended, and an overwrite that did not lengthen it
    // needs no truncation.
    if (length() > overwritten.length) {
        if (::ftruncate(fd_, static_cast<off_t>(overwritten.length)) != 0) {
            failwrite(path_);
        }
        if (locked_) {
            locked_->length = overwritten.length;
        }
    }
}

void RecordFile::readPart(std::int64_t n, std::size_t offset, std::span<std::uint8_t> buffer) const
{
    checkPart(offset, buffer.size());
    const std::size_t done = readFromByte(offsetOf(n) + static_cast<std::int64_t>(offset), buffer);
    // The read leaves the rest of the buffer as the caller had it, so the bytes past the end of
    // the file are zeroed here.
    std::fill(buffer.begin() + static_cast<std::ptrdiff_t>(done), buffer.end(), 0);
}

void RecordFile::checkPart(std::size_t offset, std::size_t length) const
{
    if (offset > recordLength_ || length > recordLength_ - offset) {
        throw std::out_of_range("a part of " + std::to_string(length) + " bytes at " + std::to_string(offset) +
                                " reaches past a record of " + std::to_string(recordLength_) + " bytes");
    }
}

std::int64_t RecordFile::lengthHolding(std::int64_t n) const
{
    const std::int64_t held = length();
    if (fd_ < 0 || n < 1 || held < n * static_cast<std::int64_t>(recordLength_)) {
        // A record that is not wholly there is reported as an invalid argument. A number below 1
        // also ends here, so writePart answers it with FileError, where write throws
        // std::out_of_range.
        errno = fd_ < 0 ? ENOENT : EINVAL;
        failwrite(path_);
    }
    return held;
}

RecordFile::Overwritten RecordFile::writePart(std::int64_t n, std::size_t offset, std::span<const std::uint8_t> bytes)
{
    checkPart(offset, bytes.size());
    // Since the whole record is present, the part lies inside the file: the standing bytes are as
    // many as the new ones and the length does not change.
    const std::int64_t held = lengthHolding(n);
    const std::int64_t start = offsetOf(n) + static_cast<std::int64_t>(offset);
    return overwrite(start, bytes, held, standingBytes(start, bytes, held));
}

RecordFile::Overwritten RecordFile::writePart(std::int64_t n, std::size_t offset, std::span<const std::uint8_t> bytes,
                                              std::span<const std::uint8_t> standing)
{
    checkPart(offset, bytes.size());
    // The sizes must match exactly, unlike in write, where the file may end within the range
    // written.
    if (standing.size() != bytes.size()) {
        throw std::invalid_argument("the bytes standing differ in length from those written to " + path_);
    }
    const std::int64_t held = lengthHolding(n);
    return overwrite(offsetOf(n) + static_cast<std::int64_t>(offset), bytes, held,
                     Bytes(standing.begin(), standing.end()));
}

bool fileExists(const std::filesystem::path& path)
{
    struct stat info {};
    // Any failure of stat counts as absence, also a folder on the way that may not be searched.
    return ::stat(path.c_str(), &info) == 0;
}

std::optional<RecordFile::Stamp> fileStamp(const std::filesystem::path& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    // Built the same way as RecordFile::stamp, so the file at a path can be compared with one held
    // open.
    return stampof(info);
}

void replaceFile(const std::filesystem::path& path, std::string_view bytes)
{
    WriteResult result = writeFileAtomically(path, bytes);
    if (!result) {
        throw FileError(result.reason());
    }
}

void replaceFile(const std::filesystem::path& path, std::span<const std::uint8_t> bytes)
{
    replaceFile(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

}  // namespace qarn::platform
