#pragma once
// A record file kept open from one use to the next while its path still names it: a pass
// that looks at the same files again and again then opens (and maps) each once. Written in
// place, the file kept shows the writes, read or mapped; replaced (written aside and renamed
// over its path) or removed, it is let go and the file the path names now is opened. The
// path is looked at without reading time stamps (lookAtPath), so that the writes after a
// look keep coarse ones.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/mapped_file.h"
#include "platform/record_file.h"

namespace qarn::platform {

class KeptFile {
public:
    KeptFile(std::size_t recordLength, FileAccess access) : recordLength_(recordLength), access_(access) {}

    std::size_t recordLength() const { return recordLength_; }

    /// The file the path names now; the path of the file kept is looked at as a look takes
    /// it, made once.
    std::optional<FileIdentity> look(const std::string& path) const;
    /// Keeps the file at the path that `found` (a look at it, taken before) names: the one
    /// kept while it is the same file, its mapping let go once its length is another or a
    /// look found it cut (MappedFile::cut); else
    /// that file opened anew. With nothing found the path is opened as it is (read, a missing
    /// file reads as empty; written, it is created) and kept while it names what was opened.
    /// True when it opened the path anew.
    bool take(const std::string& path, const std::optional<FileIdentity>& found);
    /// take(path, look(path)).
    bool takeAt(const std::string& path) { return take(path, look(path)); }
    /// Closes the file kept.
    void close();

    /// The file kept (take first).
    const std::shared_ptr<RecordFile>& file() const { return file_; }
    /// Whether the file kept is the one `found` names, at that length.
    bool shows(const FileIdentity& found) const { return file_ && identity_ == found; }
    /// The file kept mapped, made at the first ask after it was opened or its length changed;
    /// null when it is missing, empty or cannot be mapped.
    const MappedFile* map();
    /// map(), shared: a mapping held stays whole after the file kept lets it go.
    std::shared_ptr<const MappedFile> sharedMap();
    /// Record n's bytes as the file holds them now: in the mapping, else read into `buffer`
    /// (a record long); null when the mapping does not reach them or the file does not hold
    /// them whole.
    const std::uint8_t* record(std::int64_t n, std::span<std::uint8_t> buffer);

private:
    void open(const std::string& path, const std::optional<FileIdentity>& found);

    std::size_t recordLength_;
    FileAccess access_;
    std::string path_;
    std::filesystem::path named_;  // path_ as a look takes it
    std::shared_ptr<RecordFile> file_;
    std::optional<FileIdentity> identity_;  // what the file kept was found to be; none: opened again at the next take
    std::shared_ptr<const MappedFile> map_;
    bool mapped_ = false;  // map_ was made for the length found
};

}  // namespace qarn::platform
