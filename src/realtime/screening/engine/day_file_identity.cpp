#include "realtime/screening/engine/day_file_identity.h"

#include <sys/stat.h>

namespace qarn::realtime {

fileidentity fileidentityat(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return {};
    }
    return {info.st_dev, info.st_ino, info.st_size};
}

}  // namespace qarn::realtime
