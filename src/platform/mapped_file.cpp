#include "platform/mapped_file.h"

#include <sys/mman.h>

namespace qarn::platform {

std::unique_ptr<const MappedFile> MappedFile::map(int fd, std::int64_t length)
{
    if (fd < 0 || length <= 0) {
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(length);
    void* bytes = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    if (bytes == MAP_FAILED) {
        return nullptr;
    }
    return std::unique_ptr<const MappedFile>(new MappedFile({static_cast<const std::uint8_t*>(bytes), size}));
}

MappedFile::~MappedFile() { ::munmap(const_cast<std::uint8_t*>(bytes_.data()), bytes_.size()); }

}  // namespace qarn::platform
