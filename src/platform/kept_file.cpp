#include "platform/kept_file.h"

namespace qarn::platform {

std::optional<FileIdentity> KeptFile::look(const std::string& path) const
{
    return file_ && path == path_ ? lookAtPath(named_) : lookAtPath(path);
}

bool KeptFile::take(const std::string& path, const std::optional<FileIdentity>& found)
{
    if (file_ && path == path_ && found && identity_ && identity_->sameFile(*found)) {
        if (identity_->length != found->length || (map_ && map_->cut())) {
            identity_->length = found->length;
            map_.reset();
            mapped_ = false;
        }
        return false;
    }
    open(path, found);
    return true;
}

void KeptFile::open(const std::string& path, const std::optional<FileIdentity>& found)
{
    close();  // before the path is opened again
    file_ = std::make_shared<RecordFile>(path, recordLength_, access_);
    // What was found stays the file's identity (a file replaced between the look and the
    // open is then opened again at the next take); with nothing found, the file opened.
    identity_ = found ? found : file_->identity();
    if (path_ != path) {
        path_ = path;
        named_ = path;
    }
}

void KeptFile::close()
{
    map_.reset();
    mapped_ = false;
    file_.reset();
    identity_.reset();
}

const MappedFile* KeptFile::map()
{
    if (!mapped_ && file_) {
        map_ = file_->map();
        mapped_ = true;
    }
    return map_.get();
}

std::shared_ptr<const MappedFile> KeptFile::sharedMap()
{
    map();
    return map_;
}

const std::uint8_t* KeptFile::record(std::int64_t n, std::span<std::uint8_t> buffer)
{
    if (n < 1 || !file_) {
        return nullptr;
    }
    if (const MappedFile* mapping = map(); mapping != nullptr) {
        return mapping->record(n, recordLength_);
    }
    return file_->readWhole(n, buffer) ? buffer.data() : nullptr;
}

}  // namespace qarn::platform
