#include "realtime/recording/recording_files.h"

#include <map>

namespace qarn::realtime {

namespace {

// Bounds on the files held at once, far above a full board's tick files and day files,
// so that a long run over many files never runs out of descriptors.
constexpr std::size_t recordfilelimit = 32;
constexpr std::size_t appendfilelimit = 640;

std::map<std::string, std::shared_ptr<platform::RecordFile>> recordfiles;
std::map<std::string, std::unique_ptr<platform::AppendFile>> appendfiles;

/// Room for one more file: when the files held reach the limit they are let go (an update
/// holding one of them keeps it until it ends).
template <typename Files>
void makeroom(Files& files, std::size_t limit)
{
    if (files.size() >= limit) {
        files.clear();
    }
}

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
    } else {
        makeroom(files, limit);
    }
    return files.end();
}

}  // namespace

std::shared_ptr<platform::RecordFile> recordinglockedfile(const std::string& path, std::size_t recordlength)
{
    auto found = recordfiles.find(path);
    if (found != recordfiles.end() && found->second->recordLength() == recordlength) {
        // Locked before it is checked, so that the check sees the file as the update will.
        found->second->lockExclusive();
        if (!found->second->removed()) {
            return found->second;
        }
    }
    if (found != recordfiles.end()) {
        recordfiles.erase(found);  // closing it releases its lock
    } else {
        makeroom(recordfiles, recordfilelimit);
    }
    auto file = std::make_shared<platform::RecordFile>(path, recordlength, platform::FileAccess::write);
    file->lockExclusive();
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

int recordingappendduplicate(const std::string& path)
{
    const auto found = appendfiles.find(path);
    return found == appendfiles.end() ? -1 : found->second->duplicate();
}

void recordingfilesclose()
{
    recordfiles.clear();
    appendfiles.clear();
}

void recordingfilessecondend()
{
    recordfiles.clear();
    std::erase_if(appendfiles, [](const auto& file) { return !file.second->stillAtPath(); });
}

}  // namespace qarn::realtime
