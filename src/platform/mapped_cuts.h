#pragma once
// What a reader of mapped files has seen of the files cut under their mappings: at the end
// of each read it looks at its own mappings only when a look anywhere in the process found
// a file cut since (one relaxed load on the way of every read), and stops on the first of
// its files found cut, whose bytes it read as zeros from the cut on.

#include <cstdint>
#include <string>

#include "platform/mapped_file.h"
#include "platform/record_file.h"

namespace qarn::platform {

class CutsSeen {
public:
    /// When MappedFile::cutsFound moved since the last look that threw nothing, calls
    /// `each(stop)`, which hands `stop` each of the reader's mappings (null where none)
    /// with its file's path: `stop` throws FileError(changedWhileReadMessage(path)) for a
    /// mapping found cut.
    template <class Each>
    void look(Each&& each)
    {
        const std::uint64_t found = MappedFile::cutsFound();
        if (found == seen_) {
            return;
        }
        each(stopifcut);
        seen_ = found;
    }

private:
    static void stopifcut(const MappedFile* map, const std::string& path)
    {
        if (map != nullptr && map->cut()) {
            throw FileError(changedWhileReadMessage(path));
        }
    }

    std::uint64_t seen_ = 0;
};

}  // namespace qarn::platform
