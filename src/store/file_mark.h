#pragma once
// What a copy of a file keeps of it: its length and a hash of its bytes. The journal knows
// a file it moved by its mark wherever a roll-back finds it, also in a store copied file by
// file since (a new disk, a restore from a file backup, a file system without lasting inode
// numbers), where every file has a new inode.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qarn::store {

struct filemark {
    std::int64_t length = -1;
    std::uint64_t hash = 0;
    bool operator==(const filemark&) const = default;
};

/// The mark of the bytes.
filemark markofbytes(std::string_view bytes);

/// The mark of the file as it is now; nothing when it is missing or cannot be read whole.
std::optional<filemark> markoffile(const std::string& path);

}  // namespace qarn::store
