#pragma once
// A file mapped read-only into memory as it is when opened: a pass that reads many records
// of one file reads them from memory, without a system call per record.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace qarn::platform {

class MappedFile {
public:
    /// Maps the whole file; a missing file maps as empty. Throws FileError when the file
    /// exists but cannot be read.
    explicit MappedFile(const std::filesystem::path& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::uint8_t> bytes() const { return {data_, size_}; }

private:
    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace qarn::platform
