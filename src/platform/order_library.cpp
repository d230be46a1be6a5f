#include "platform/order_library.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

namespace qarn::platform {

namespace {

bool ownedbyuserorroot(const struct stat& info) { return info.st_uid == ::getuid() || info.st_uid == 0; }

/// Nobody but this user or root may change what the path names: owned by one of them and
/// writable by neither the group nor others.
bool ownedandclosed(const struct stat& info) { return ownedbyuserorroot(info) && (info.st_mode & 022) == 0; }

/// Every folder up the resolved path is closed to others, or sticky (others may add to it
/// but not rename or remove an entry they do not own, and each entry below is checked too).
bool trustedfolders(const std::filesystem::path& resolved, std::string& error)
{
    for (std::filesystem::path folder = resolved.parent_path();; folder = folder.parent_path()) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
            error = "no order library folder at " + folder.string();
            return false;
        }
        const bool sticky = (info.st_mode & S_ISVTX) != 0;
        if (!ownedandclosed(info) && !(sticky && ownedbyuserorroot(info))) {
            error = "the order library's folder may be changed by others: " + folder.string();
            return false;
        }
        if (folder == folder.root_path()) {
            return true;
        }
    }
}

/// The library may be loaded: a regular file (links followed) of this user or root that
/// nobody else may change, in folders nobody else may change, so that it cannot be swapped
/// between this check and the load. Its resolved path, or nothing with the reason.
std::optional<std::filesystem::path> trustedlibrary(const std::string& path, std::string& error)
{
    if (path.find('/') == std::string::npos) {
        error = "the order library needs a path: " + path;  // never searched for on the library path
        return std::nullopt;
    }
    std::error_code failed;
    const std::filesystem::path resolved = std::filesystem::canonical(path, failed);
    struct stat info {};
    if (failed || ::stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "no order library at " + path;
        return std::nullopt;
    }
    if (!ownedandclosed(info)) {
        error = "the order library may be changed by others: " + path;
        return std::nullopt;
    }
    if (!trustedfolders(resolved, error)) {
        return std::nullopt;
    }
    return resolved;
}

}  // namespace

OrderLibrary::~OrderLibrary() { unload(); }

void OrderLibrary::unload()
{
    if (handle_ != nullptr) {
        ::dlclose(handle_);
    }
    handle_ = nullptr;
    procedure_ = nullptr;
}

bool OrderLibrary::load(const std::string& path)
{
    if (tried_ && path == path_) {
        return available();
    }
    unload();
    tried_ = true;
    path_ = path;
    error_.clear();
    const std::optional<std::filesystem::path> resolved = trustedlibrary(path, error_);
    if (!resolved) {
        return false;
    }
    handle_ = ::dlopen(resolved->c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = ::dlerror();
        error_ = "cannot load " + path + (reason != nullptr ? std::string(": ") + reason : std::string());
        return false;
    }
    procedure_ = reinterpret_cast<Procedure>(::dlsym(handle_, "AutoDealSend"));
    if (procedure_ == nullptr) {
        error_ = "no AutoDealSend in " + path;
        unload();
        return false;
    }
    return true;
}

std::int32_t OrderLibrary::send(const std::array<std::int32_t, 18>& f) const
{
    return procedure_(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10], f[11], f[12], f[13], f[14],
                      f[15], f[16], f[17]);
}

}  // namespace qarn::platform
