#include "common/instance_marker.h"

#include "platform/record_file.h"

namespace qarn::common {

bool ownsappfolder = false;
bool ownsuserfolder = false;

void resetinstanceflags() { ownsappfolder = ownsuserfolder = false; }

namespace {

void release(const std::filesystem::path& file, bool owned)
{
    if (owned) {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
}

}  // namespace

namespace {

/// Claims a marker whose file this copy has locked.
bool claimlocked(platform::RecordFile& marker)
{
    if (platform::FieldReader(marker.read(1)).int16(0) != 0) {
        return false;
    }
    platform::Bytes held(2);
    platform::FieldWriter(held).int16(0, -1);
    marker.write(1, held);
    return true;
}

}  // namespace

bool markerclaim(const std::filesystem::path& file)
{
    platform::RecordFile marker(file, 2, platform::FileAccess::write);
    // Held until the file is closed: a copy claiming at the same moment reads only after
    // this one has written.
    marker.lockExclusive();
    return claimlocked(marker);
}

void instancemarkersclaim(const std::filesystem::path& appfolder, const std::filesystem::path& settingsfolder)
{
    // Both files are locked, always in this order, before either is read: of two copies
    // starting together one claims both markers and the other finds both held, never one each.
    platform::RecordFile app(appfolder / appmarkername, 2, platform::FileAccess::write);
    platform::RecordFile user(settingsfolder / usermarkername, 2, platform::FileAccess::write);
    app.lockExclusive();
    user.lockExclusive();
    ownsappfolder = claimlocked(app);
    ownsuserfolder = claimlocked(user);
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
