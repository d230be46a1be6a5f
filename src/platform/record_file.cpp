#include "platform/record_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/encoding.h"

namespace qarn::platform {

std::uint64_t FieldReader::littleEndian(std::size_t width)
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        std::size_t at = position_ + i;
        std::uint64_t byte = at < record_.size() ? static_cast<unsigned char>(record_[at]) : 0;
        value |= byte << (8 * i);
    }
    position_ += width;
    return value;
}

std::uint8_t FieldReader::uint8() { return static_cast<std::uint8_t>(littleEndian(1)); }
std::int16_t FieldReader::int16() { return static_cast<std::int16_t>(littleEndian(2)); }
std::int32_t FieldReader::int32() { return static_cast<std::int32_t>(littleEndian(4)); }
std::int64_t FieldReader::int64() { return static_cast<std::int64_t>(littleEndian(8)); }
float FieldReader::float32() { return std::bit_cast<float>(static_cast<std::uint32_t>(littleEndian(4))); }
double FieldReader::float64() { return std::bit_cast<double>(littleEndian(8)); }

std::string FieldReader::text(std::size_t width)
{
    std::string bytes(width, '\0');
    if (position_ < record_.size()) {
        record_.substr(position_, width).copy(bytes.data(), width);
    }
    position_ += width;
    return utf8FromCp932(bytes);
}

void FieldWriter::float32(float value) { littleEndian(std::bit_cast<std::uint32_t>(value), 4); }
void FieldWriter::float64(double value) { littleEndian(std::bit_cast<std::uint64_t>(value), 8); }

void FieldWriter::littleEndian(std::uint64_t value, std::size_t width)
{
    for (std::size_t i = 0; i < width; ++i) {
        bytes_ += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

std::string FieldWriter::fixedWidthCp932(std::string_view utf8, std::size_t width)
{
    std::string cp932 = cp932FromUtf8(utf8);
    std::size_t kept = 0;
    while (kept < cp932.size()) {
        std::size_t length = isCp932LeadByte(cp932[kept]) ? 2 : 1;
        if (kept + length > width) {
            break;
        }
        kept += length;
    }
    cp932.resize(kept);
    cp932.append(width - kept, ' ');
    return cp932;
}

RecordFile::RecordFile(const std::filesystem::path& path, std::size_t recordLength, Mode mode)
    : path_(path), recordLength_(recordLength)
{
    if (recordLength == 0) {
        throw std::invalid_argument("a record file needs a record length");
    }
    int flags = mode == Mode::ReadWrite ? O_RDWR | O_CREAT : O_RDONLY;
    fd_ = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        error_ = "cannot open " + path.string() + ": " + std::strerror(errno);
    }
}

RecordFile::~RecordFile() { close(); }

RecordFile::RecordFile(RecordFile&& other) noexcept
    : path_(std::move(other.path_)), recordLength_(other.recordLength_), fd_(other.fd_),
      error_(std::move(other.error_))
{
    other.fd_ = -1;
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept
{
    if (this != &other) {
        close();
        path_ = std::move(other.path_);
        recordLength_ = other.recordLength_;
        fd_ = other.fd_;
        error_ = std::move(other.error_);
        other.fd_ = -1;
    }
    return *this;
}

void RecordFile::close()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

std::int64_t RecordFile::offsetOf(std::int64_t number) const
{
    if (number < 1) {
        throw std::out_of_range("record number " + std::to_string(number) + " of " + path_.string());
    }
    return (number - 1) * static_cast<std::int64_t>(recordLength_);
}

std::int64_t RecordFile::recordCount() const
{
    struct stat info {};
    if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
        return 0;
    }
    return info.st_size / static_cast<std::int64_t>(recordLength_);
}

std::string RecordFile::read(std::int64_t number) const
{
    std::string record(recordLength_, '\0');
    const std::int64_t offset = offsetOf(number);
    std::size_t done = 0;
    while (fd_ >= 0 && done < record.size()) {
        ssize_t got = ::pread(fd_, record.data() + done, record.size() - done,
                              static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw std::runtime_error("cannot read " + path_.string() + ": " + std::strerror(errno));
        }
        if (got == 0) {
            break;  // past the end: the rest stays zero
        }
        done += static_cast<std::size_t>(got);
    }
    return record;
}

WriteResult RecordFile::write(std::int64_t number, std::string_view record)
{
    if (record.size() > recordLength_) {
        throw std::invalid_argument("a record of " + std::to_string(record.size()) +
                                    " bytes does not fit " + path_.string());
    }
    if (fd_ < 0) {
        return WriteResult::failure(error_);
    }
    std::string padded(record);
    padded.resize(recordLength_, '\0');
    const std::int64_t offset = offsetOf(number);
    std::size_t done = 0;
    while (done < padded.size()) {
        ssize_t put = ::pwrite(fd_, padded.data() + done, padded.size() - done,
                               static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            return WriteResult::failure("cannot write " + path_.string() + ": " + std::strerror(errno));
        }
        done += static_cast<std::size_t>(put);
    }
    return WriteResult::success();
}

bool RecordFile::lockExclusive()
{
    while (fd_ >= 0) {
        if (::flock(fd_, LOCK_EX) == 0) {
            return true;
        }
        if (errno != EINTR) {
            return false;
        }
    }
    return false;
}

WriteResult rewriteRecordFile(const std::filesystem::path& path, std::string_view contents,
                              bool keepLongerTail)
{
    std::string bytes(contents);
    if (keepLongerTail) {
        std::optional<std::string> old = readFileBytesOrEmpty(path);
        if (!old) {
            return WriteResult::failure("cannot read " + path.string());
        }
        if (old->size() > bytes.size()) {
            bytes += old->substr(bytes.size());
        }
    }
    return writeFileAtomically(path, bytes);
}

}  // namespace qarn::platform
