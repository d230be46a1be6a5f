#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/record_file.h"

namespace qarn::platform {

namespace {

[[noreturn]] void fail(const std::string& what, const std::filesystem::path& path)
{
    throw FileError(what + " " + path.string() + ": " + std::strerror(errno));
}

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return;
        }
        fail("cannot open", path);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        fail("cannot read the length of", path);
    }
    if (info.st_size > 0) {
        // Populated at once: the pass reads every page it maps.
        void* map = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ,
                           MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (map == MAP_FAILED) {
            ::close(fd);
            fail("cannot map", path);
        }
        data_ = static_cast<const std::uint8_t*>(map);
        size_ = static_cast<std::size_t>(info.st_size);
    }
    ::close(fd);  // the mapping keeps the file
}

MappedFile::~MappedFile()
{
    if (data_ != nullptr) {
        ::munmap(const_cast<std::uint8_t*>(data_), size_);
    }
}

}  // namespace qarn::platform
