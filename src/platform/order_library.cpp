#include "platform/order_library.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qarn::platform {

namespace {

/// The library may be loaded: a regular file (links followed) owned by this user or root
/// that neither the group nor others may change.
bool trustedlibrary(const std::string& path, std::string& error)
{
    struct stat info {};
    if (path.find('/') == std::string::npos) {
        error = "the order library needs a path: " + path;  // never searched for on the library path
        return false;
    }
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "no order library at " + path;
        return false;
    }
    if ((info.st_uid != ::getuid() && info.st_uid != 0) || (info.st_mode & 022) != 0) {
        error = "the order library may be changed by others: " + path;
        return false;
    }
    return true;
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
    if (!trustedlibrary(path, error_)) {
        return false;
    }
    handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = ::dlerror();
        error_ = reason != nullptr ? reason : "cannot load " + path;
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
