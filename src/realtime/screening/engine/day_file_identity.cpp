/*
 * Takes device, inode and length from a single look at the path; a failed look gives the default
 * identity with length -1.
 */
#include "realtime/screening/engine/day_file_identity.h"

#include "platform/files.h"

namespace qarn::realtime {

fileidentity fileidentityat(const std::string& path)
{
    const std::optional<platform::PathLook> look = platform::lookAtPath(path);
    if (!look) {
        return {};
    }
    return {static_cast<dev_t>(look->device), static_cast<ino_t>(look->inode), static_cast<off_t>(look->length)};
}

}  // namespace qarn::realtime
