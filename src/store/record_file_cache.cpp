#include "store/record_file_cache.h"

#include <memory>
#include <unordered_map>

#include "platform/kept_file.h"

namespace qarn::store {

namespace {

struct keptfile {
    platform::KeptFile file;
    std::uint64_t checkedpass = 0;  // the pass in which the path was last looked at
};

// More than the block files of decades of days and weeks; when full, all are closed, so
// that files of a data folder no longer in use do not stay open for long.
constexpr std::size_t keptfilelimit = 256;

std::unordered_map<std::string, keptfile> keptfiles;

// The running pass (0: none); each pass gets a number of its own.
std::uint64_t currentpass = 0;
std::uint64_t passesbegun = 0;
int passdepth = 0;

// The kept file of the path, looked at once a pass.
platform::KeptFile& keptat(const std::string& path, std::size_t recordlength)
{
    auto kept = keptfiles.find(path);
    if (kept != keptfiles.end() && kept->second.file.recordLength() != recordlength) {
        keptfiles.erase(kept);
        kept = keptfiles.end();
    }
    if (kept == keptfiles.end()) {
        if (keptfiles.size() >= keptfilelimit) {
            keptfiles.clear();
        }
        kept = keptfiles.emplace(path, keptfile{platform::KeptFile(recordlength, FileAccess::read)}).first;
    } else if (currentpass != 0 && kept->second.checkedpass == currentpass) {
        return kept->second.file;
    }
    kept->second.file.takeAt(path);
    kept->second.checkedpass = currentpass;
    return kept->second.file;
}

}  // namespace

RecordFile& cachedrecordfile(const std::string& path, std::size_t recordlength)
{
    return *keptat(path, recordlength).file();
}

std::shared_ptr<const platform::MappedFile> cachedrecordmap(const std::string& path, std::size_t recordlength)
{
    return keptat(path, recordlength).sharedMap();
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
