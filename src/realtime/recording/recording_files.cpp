#include "realtime/recording/recording_files.h"

#include <filesystem>
#include <map>

#include "platform/file_texts.h"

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

/// Room for one more file, the entry of the path dropped when it is there.
template <typename Files>
void dropandmakeroom(Files& files, typename Files::iterator found, std::size_t limit)
{
    if (found != files.end()) {
        files.erase(found);
    } else {
        makeroom(files, limit);
    }
}

}  // namespace

platform::WriteResult recordingopening(const std::string& path)
{
    return platform::faultedstep(platform::ReplaceStep::open)
               ? platform::WriteResult::failure(platform::unwrittentext(path))
               : platform::WriteResult::success();
}

std::shared_ptr<platform::RecordFile> recordingwritefile(const std::string& path, std::size_t recordlength)
{
    if (const platform::WriteResult opening = recordingopening(path); !opening) {
        throw platform::FileError(opening.reason());
    }
    return std::make_shared<platform::RecordFile>(path, recordlength, platform::FileAccess::write);
}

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
    dropandmakeroom(recordfiles, found, recordfilelimit);  // closing a file releases its lock
    std::shared_ptr<platform::RecordFile> file = recordingwritefile(path, recordlength);
    file->lockExclusive();
    recordfiles[path] = file;
    return file;
}

appendtarget recordingappendfile(const std::string& path, platform::WriteResult& failure, missingfile missing)
{
    // One look at the file kept open tells both whether its name still links it and how
    // long it is: each update of the recording appends a line and needs both. (A look at
    // the path, which also sees a file renamed away, costs twice as much; the end of each
    // clock second makes it, recordingfilessecondend.)
    const auto found = appendfiles.find(path);
    if (found != appendfiles.end()) {
        if (const std::optional<platform::AppendFile::Look> look = found->second->look(); look && !look->removed) {
            return {found->second.get(), look->length};
        }
    }
    dropandmakeroom(appendfiles, found, appendfilelimit);
    if (std::error_code error; missing == missingfile::leave && !std::filesystem::exists(path, error) && !error) {
        return {.missing = true};
    }
    if (failure = recordingopening(path); !failure) {
        return {};
    }
    auto file = std::make_unique<platform::AppendFile>(path);
    if (!file->opened()) {
        failure = file->opened();
        return {};
    }
    const std::optional<platform::AppendFile::Look> look = file->look();
    platform::AppendFile* held = file.get();
    appendfiles[path] = std::move(file);
    return {held, look ? look->length : 0};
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
