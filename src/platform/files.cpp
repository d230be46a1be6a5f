#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

namespace qarn::platform {

namespace {

std::string describeErrno(const std::string& what, const std::filesystem::path& path)
{
    return what + " " + path.string() + ": " + std::strerror(errno);
}

// Writes all bytes to the descriptor, retrying short writes.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file keeps the mode of the file it replaces, or gets the usual 0666 less umask.
void copyModeFrom(const std::filesystem::path& original, int fd)
{
    struct stat info {};
    if (::stat(original.c_str(), &info) == 0) {
        ::fchmod(fd, info.st_mode & 07777);
        return;
    }
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

}  // namespace

std::optional<std::string> readFileBytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) {
        folder = ".";
    }
    std::string temporary = (folder / ("." + path.filename().string() + ".XXXXXX")).string();
    int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        return WriteResult::failure(describeErrno("cannot create a temporary file beside", path));
    }
    copyModeFrom(path, fd);
    bool written = writeAll(fd, bytes) && ::fsync(fd) == 0;
    std::string reason = written ? "" : describeErrno("cannot write", temporary);
    if (::close(fd) != 0 && written) {
        written = false;
        reason = describeErrno("cannot write", temporary);
    }
    if (written && ::rename(temporary.c_str(), path.c_str()) != 0) {
        written = false;
        reason = describeErrno("cannot replace", path);
    }
    if (!written) {
        ::unlink(temporary.c_str());
        return WriteResult::failure(reason);
    }
    return WriteResult::success();
}

}  // namespace qarn::platform
