#include "platform/paths.h"

#include <cstdlib>

namespace qarn::platform {

std::string applicationFolder()
{
    std::string folder;
    if (const char* home = std::getenv("QARN_HOME"); home != nullptr && *home != '\0') {
        folder = home;
    } else {
        const char* user = std::getenv("HOME");
        folder = std::string(user != nullptr ? user : "") + "/.local/share/qarn/";
    }
    if (folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

}  // namespace qarn::platform
