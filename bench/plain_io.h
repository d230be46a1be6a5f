#pragma once
// The floors of the benchmarks that read and write files: the same bytes moved with plain
// read() and write() calls, nothing decoded, encoded or checked.

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace qarn::bench {

/// Reads each file whole with read() into one reused buffer; the bytes read.
inline std::int64_t readplain(const std::vector<std::string>& paths)
{
    static std::vector<char> buffer(1 << 20);
    std::int64_t total = 0;
    for (const std::string& path : paths) {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        for (ssize_t got; fd >= 0 && (got = ::read(fd, buffer.data(), buffer.size())) > 0;) {
            total += got;
        }
        ::close(fd);
    }
    return total;
}

/// Writes size bytes of zeros to path with write() (the file made anew), synced when asked.
inline void writeplain(const std::string& path, std::int64_t size, bool synced)
{
    static const std::vector<char> zeros(1 << 20, 0);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    for (std::int64_t left = size; fd >= 0 && left > 0;) {
        const ssize_t put = ::write(fd, zeros.data(), static_cast<std::size_t>(std::min<std::int64_t>(left, 1 << 20)));
        if (put <= 0) {
            break;
        }
        left -= put;
    }
    if (synced) {
        ::fdatasync(fd);
    }
    ::close(fd);
}

/// The floor of a build: the inputs read, then as many bytes as each output holds written
/// to the scratch file and synced, file by file.
inline void buildplain(const std::vector<std::string>& inputs, const std::vector<std::int64_t>& outputs,
                       const std::string& scratch)
{
    readplain(inputs);
    for (const std::int64_t size : outputs) {
        writeplain(scratch, size, true);
    }
}

/// Reads length bytes at offset of path and writes them back in place: pread, pwrite.
inline void rewriteplain(const std::string& path, std::int64_t offset, std::size_t length)
{
    std::vector<char> bytes(length);
    const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd >= 0 && ::pread(fd, bytes.data(), length, offset) == static_cast<ssize_t>(length)) {
        static_cast<void>(::pwrite(fd, bytes.data(), length, offset));
    }
    ::close(fd);
}

/// Writes record `slot` (from 1) of path whole from `record` in place: pwrite.
inline void recordwriteplain(const std::string& path, int slot, const std::vector<char>& record)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
    static_cast<void>(::pwrite(fd, record.data(), record.size(), static_cast<off_t>(slot - 1) * static_cast<off_t>(record.size())));
    ::close(fd);
}

/// The file work of one tick into a stock's minute with plain calls: each of the three
/// minute files given opened, the stock's record of `length` bytes at data slot `slot` read
/// and 20 bytes of it written back, then its 24-byte record of qarn.rtw in the folder written.
inline void minutetickplain(const std::vector<std::string>& minutefiles, const std::string& folder, int slot,
                            std::vector<char>& record)
{
    for (const std::string& path : minutefiles) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
        const off_t at = static_cast<off_t>(slot - 1) * static_cast<off_t>(record.size());
        static_cast<void>(::pread(fd, record.data(), record.size(), at));
        static_cast<void>(::pwrite(fd, record.data() + 200, 20, at + 200));
        ::close(fd);
    }
    const int rtw = ::open((folder + "qarn.rtw").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    static_cast<void>(::pwrite(rtw, record.data(), 24, static_cast<off_t>(slot - 1) * 24));
    ::close(rtw);
}

}  // namespace qarn::bench
