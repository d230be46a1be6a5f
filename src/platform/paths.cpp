#include "platform/paths.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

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

std::string programFolder()
{
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.parent_path().string() + "/";
}

bool privateFolder(const std::string& path)
{
    if (path.empty()) {
        return false;
    }
    ::mkdir(path.c_str(), 0700);
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid()) {
        return false;
    }
    return (info.st_mode & 077) == 0;
}

std::string privateRuntimeFolder(const std::string& name)
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const std::string folder = runtime != nullptr && *runtime == '/'
                                   ? std::string(runtime) + "/" + name
                                   : std::filesystem::temp_directory_path().string() + "/" + name + "-" +
                                         std::to_string(::getuid());
    return privateFolder(folder) ? folder + "/" : std::string();
}

}  // namespace qarn::platform
