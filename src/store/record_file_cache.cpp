#include "store/record_file_cache.h"

#include <memory>
#include <unordered_map>

#include "platform/files.h"

namespace qarn::store {

namespace {

// Which file a path named when it was opened. While its handle stays open, no other file
// of the same device can be given its inode number, so an equal pair means the same file.
struct fileidentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const fileidentity&) const = default;
};

struct keptfile {
    std::unique_ptr<RecordFile> file;
    fileidentity identity;
    std::uint64_t checkedpass = 0;  // the pass in which the identity was last checked
};

// More than the block files of decades of days and weeks; when full, all are closed, so
// that files of a data folder no longer in use do not stay open for long.
constexpr std::size_t keptfilelimit = 256;

std::unordered_map<std::string, keptfile> keptfiles;

// The running pass (0: none); each pass gets a number of its own.
std::uint64_t currentpass = 0;
std::uint64_t passesbegun = 0;
int passdepth = 0;

bool identify(const std::string& path, fileidentity& identity)
{
    const std::optional<platform::PathLook> look = platform::lookAtPath(path);
    if (!look) {
        return false;
    }
    identity = {look->device, look->inode};
    return true;
}

}  // namespace

RecordFile& cachedrecordfile(const std::string& path, std::size_t recordlength)
{
    auto kept = keptfiles.find(path);
    if (currentpass != 0 && kept != keptfiles.end() && kept->second.checkedpass == currentpass &&
        kept->second.file->recordLength() == recordlength) {
        return *kept->second.file;
    }
    fileidentity current;
    const bool exists = identify(path, current);
    if (kept != keptfiles.end() && exists && kept->second.identity == current &&
        kept->second.file->recordLength() == recordlength) {
        kept->second.checkedpass = currentpass;
        return *kept->second.file;
    }
    if (kept == keptfiles.end() && keptfiles.size() >= keptfilelimit) {
        keptfiles.clear();
    }
    // Identified before the open: a file replaced in between is opened again next time.
    auto file = std::make_unique<RecordFile>(path, recordlength, FileAccess::read);
    if (!exists && !identify(path, current)) {
        current = {};  // gone again at once: the next call opens it afresh
    }
    keptfile& entry = keptfiles[path];
    entry = {std::move(file), current, currentpass};
    return *entry.file;
}

void closecachedrecordfiles() { keptfiles.clear(); }

RecordFilePass::RecordFilePass()
{
    if (passdepth++ == 0) {
        currentpass = ++passesbegun;
    }
}

RecordFilePass::~RecordFilePass()
{
    if (--passdepth == 0) {
        currentpass = 0;
    }
}

}  // namespace qarn::store
