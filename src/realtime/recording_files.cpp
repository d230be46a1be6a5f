#include "realtime/recording_files.h"

#include <map>

namespace qarn::realtime {

namespace {

// Bounds on the files held at once, far above a full board's tick files and day files,
// so that a long run over many files never runs out of descriptors.
constexpr std::size_t recordfilelimit = 32;
constexpr std::size_t appendfilelimit = 640;

std::map<std::string, std::shared_ptr<platform::RecordFile>> recordfiles;
std::map<std::string, std::unique_ptr<platform::AppendFile>> appendfiles;

/// The entry of the path while the file opened was neither removed nor replaced; others
/// are dropped.
template <typename Files>
typename Files::iterator stillopen(Files& files, const std::string& path, std::size_t limit)
{
    auto found = files.find(path);
    if (found != files.end() && !found->second->removed()) {
        return found;
    }
    if (found != files.end()) {
        files.erase(found);
    } else if (files.size() >= limit) {
        files.clear();  // an update holding one of them keeps it until it ends
    }
    return files.end();
}

}  // namespace

std::shared_ptr<platform::RecordFile> recordingrecordfile(const std::string& path, std::size_t recordlength)
{
    if (auto found = stillopen(recordfiles, path, recordfilelimit);
        found != recordfiles.end() && found->second->recordLength() == recordlength) {
        return found->second;
    }
    auto file = std::make_shared<platform::RecordFile>(path, recordlength, platform::FileAccess::write);
    recordfiles[path] = file;
    return file;
}

platform::AppendFile* recordingappendfile(const std::string& path, platform::WriteResult& failure)
{
    if (auto found = stillopen(appendfiles, path, appendfilelimit); found != appendfiles.end()) {
        return found->second.get();
    }
    auto file = std::make_unique<platform::AppendFile>(path);
    if (!file->opened()) {
        failure = file->opened();
        return nullptr;
    }
    platform::AppendFile* held = file.get();
    appendfiles[path] = std::move(file);
    return held;
}

bool recordingappendsync(const std::string& path, platform::WriteResult& result)
{
    const auto found = appendfiles.find(path);
    if (found == appendfiles.end()) {
        return false;
    }
    result = found->second->syncData();
    return true;
}

void recordingfilesclose()
{
    recordfiles.clear();
    appendfiles.clear();
}

}  // namespace qarn::realtime
