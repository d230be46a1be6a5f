#include "common/instance_marker.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <system_error>

namespace qarn::common {

bool ownsappfolder = false;
bool ownsuserfolder = false;

void resetinstanceflags() { ownsappfolder = ownsuserfolder = false; }

namespace {

constexpr unsigned char heldRecord[2] = {0xFF, 0xFF};  // -1, little-endian

class OpenFile {
public:
    explicit OpenFile(int descriptor) : descriptor_(descriptor) {}
    ~OpenFile() { ::close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int descriptor() const { return descriptor_; }

private:
    int descriptor_;
};

[[noreturn]] void fail(const char* what, const std::filesystem::path& file)
{
    throw std::system_error(errno, std::generic_category(), std::string(what) + " " + file.string());
}

void lockExclusively(int descriptor, const std::filesystem::path& file)
{
    while (::flock(descriptor, LOCK_EX) != 0) {
        if (errno != EINTR) {
            fail("cannot lock", file);
        }
    }
}

// Record 1 as a 16-bit integer; bytes past the end of the file read as 0.
std::int16_t readRecord(int descriptor, const std::filesystem::path& file)
{
    unsigned char record[2] = {0, 0};
    std::size_t got = 0;
    while (got < sizeof record) {
        ssize_t n = ::pread(descriptor, record + got, sizeof record - got, static_cast<off_t>(got));
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            fail("cannot read", file);
        }
        if (n == 0) {
            break;
        }
        got += static_cast<std::size_t>(n);
    }
    return static_cast<std::int16_t>(record[0] | record[1] << 8);
}

void writeHeld(int descriptor, const std::filesystem::path& file)
{
    ssize_t n = 0;
    do {
        n = ::pwrite(descriptor, heldRecord, sizeof heldRecord, 0);
    } while (n < 0 && errno == EINTR);
    if (n != static_cast<ssize_t>(sizeof heldRecord)) {
        fail("cannot write", file);
    }
}

void release(const std::filesystem::path& file, bool owned)
{
    if (owned) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

}  // namespace

bool markerclaim(const std::filesystem::path& file)
{
    int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        fail("cannot open", file);
    }
    OpenFile open(descriptor);
    // Held until the file is closed: a copy claiming at the same moment reads only after
    // this one has written.
    lockExclusively(open.descriptor(), file);
    if (readRecord(open.descriptor(), file) != 0) {
        return false;
    }
    writeHeld(open.descriptor(), file);
    return true;
}

void instanceflagopen(const std::filesystem::path& appfolder)
{
    ownsappfolder = markerclaim(appfolder / appmarkername);
}

void instancemarkerclaim(const std::filesystem::path& settingsfolder)
{
    ownsuserfolder = markerclaim(settingsfolder / usermarkername);
}

void instanceflagclose(const std::filesystem::path& appfolder)
{
    release(appfolder / appmarkername, ownsappfolder);
}

void instancemarkerrelease(const std::filesystem::path& settingsfolder)
{
    release(settingsfolder / usermarkername, ownsuserfolder);
}

}  // namespace qarn::common
