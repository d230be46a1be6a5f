/*
 * Loads the recording library into the test process and drives it through its C functions: script
 * sets the answers, calls copies out what was received. As one loaded copy serves the whole
 * process, its state can outlive this object, and so the constructor and the destructor both reset
 * it.
 */
#include "support/recording_order_library.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

namespace qarn::testing {

std::string RecordingOrderLibrary::folder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

std::string RecordingOrderLibrary::path() { return folder() + filename; }

RecordingOrderLibrary::RecordingOrderLibrary()
{
    // Opening a library that is already loaded gives the same copy and counts one more reference,
    // so the matching dlclose takes away just this object's share.
    handle_ = ::dlopen(path().c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        throw std::runtime_error("cannot load the recording order library " + path());
    }
    reset_ = reinterpret_cast<void (*)()>(::dlsym(handle_, "recordingorder_reset"));
    script_ = reinterpret_cast<void (*)(std::int32_t, const std::int32_t*, std::int32_t)>(
        ::dlsym(handle_, "recordingorder_script"));
    callcount_ = reinterpret_cast<std::int32_t (*)()>(::dlsym(handle_, "recordingorder_callcount"));
    call_ = reinterpret_cast<void (*)(std::int32_t, std::int32_t*)>(::dlsym(handle_, "recordingorder_call"));
    reset();
}

RecordingOrderLibrary::~RecordingOrderLibrary()
{
    // The function pointers lead into the library, so the reset has to come before dlclose.
    reset();
    ::dlclose(handle_);
}

void RecordingOrderLibrary::script(std::int32_t program, std::initializer_list<std::int32_t> results)
{
    const std::vector<std::int32_t> copy(results);
    script_(program, copy.data(), static_cast<std::int32_t>(copy.size()));
}

void RecordingOrderLibrary::reset() { reset_(); }

std::vector<RecordingOrderLibrary::Call> RecordingOrderLibrary::calls() const
{
    std::vector<Call> all(static_cast<std::size_t>(callcount_()));
    for (std::size_t c = 0; c < all.size(); ++c) {
        call_(static_cast<std::int32_t>(c), all[c].data());
    }
    return all;
}

}  // namespace qarn::testing
