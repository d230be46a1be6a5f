#include "platform/mapped_file.h"

#include <sys/mman.h>

namespace qarn::platform {

std::unique_ptr<const MappedFile> MappedFile::map(int fd, const RecordFile::Stamp& stamp)
{
    if (fd < 0 || stamp.length <= 0) {
        return nullptr;
    }
    const auto length = static_cast<std::size_t>(stamp.length);
    void* bytes = ::mmap(nullptr, length, PROT_READ, MAP_SHARED, fd, 0);
    if (bytes == MAP_FAILED) {
        return nullptr;
    }
    return std::unique_ptr<const MappedFile>(new MappedFile({static_cast<const std::uint8_t*>(bytes), length}, stamp));
}

MappedFile::~MappedFile() { ::munmap(const_cast<std::uint8_t*>(bytes_.data()), bytes_.size()); }

}  // namespace qarn::platform
