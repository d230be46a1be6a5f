#include "store/store_journal.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <system_error>
#include <iterator>
#include <optional>
#include <vector>

#include "platform/files.h"
#include "store/file_mark.h"
#include "platform/notifier.h"
#include "settings/settings.h"

namespace qarn::store {

namespace fs = std::filesystem;

std::function<void(storestep)> storejournal::faultpoint;

namespace {

// The journal file: a tag, then entries, each
//   kind (1 byte) | path length (u32) | path | value (i64) | data length (u64) | data | check (u32)
// kind 'W': the whole file as it was (data); 'M': the file was missing; 'L': the file's
// length before its first record write (value, -1 missing); 'R': the bytes that stood at
// byte offset value; 'F': the file at path was moved there from the path that follows the
// 8-byte hash in data, value its length: with the hash its mark (file_mark.h), by which a
// roll-back knows the file where it stands; value -1 when the journal holds the file's
// image otherwise, so that the move is never undone. 'N', of journals written before the
// marks: the same move with the inode in value and the path in data. 'D', first: a folder
// of the store (path) as the setting named (data) gave it when the journal began. An entry
// cut short or failing its check ends the journal: it was being written when the import
// stopped, so the change it guards was not yet made.
constexpr std::string_view journaltag = "QARNJNL1";
// The names the journal gives its own files carry the program's mark, so that the start's
// sweep never takes a user's file for one: a committed journal is renamed to its name +
// endedsuffix before its removal, a file moved aside until the commit to its name +
// asidesuffix.
constexpr std::string_view endedsuffix = ".qarn-ended";
constexpr std::string_view asidesuffix = ".qarn-aside";
// Older versions named them "<journal>.end" and "<file>.was", names a user's own files can have: of those,
// only the ended journals (which begin with the tag) and the files they list as moved aside
// are removed.
constexpr std::string_view olderendedsuffix = ".jnl.end";
constexpr std::string_view olderasidesuffix = ".was";
constexpr std::size_t oneflush = 16 << 20;  // record writes gathered before one journal sync

std::uint32_t checkof(std::string_view bytes)
{
    std::uint32_t hash = 2166136261U;
    for (char c : bytes) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619U;
    }
    return hash;
}

template <typename T>
void put(std::string& out, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        out.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
    }
}

template <typename T>
std::optional<T> take(std::string_view& in)
{
    if (in.size() < sizeof(T)) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<std::uint64_t>(static_cast<std::uint8_t>(in[i])) << (8 * i);
    }
    in.remove_prefix(sizeof(T));
    return static_cast<T>(value);
}

std::string journalentry(char kind, const std::string& path, std::int64_t value, std::string_view data)
{
    std::string entry(1, kind);
    put<std::uint32_t>(entry, static_cast<std::uint32_t>(path.size()));
    entry += path;
    put<std::int64_t>(entry, value);
    put<std::uint64_t>(entry, data.size());
    entry += data;
    put<std::uint32_t>(entry, checkof(entry));
    return entry;
}

struct journalrecord {
    char kind = 0;
    std::string path;
    std::int64_t value = 0;
    std::string data;
};

/// The whole entries of a journal file, in the order they were written.
std::vector<journalrecord> journalrecords(std::string_view in)
{
    std::vector<journalrecord> records;
    if (in.substr(0, journaltag.size()) != journaltag) {
        return records;
    }
    in.remove_prefix(journaltag.size());
    while (!in.empty()) {
        std::string_view start = in;
        journalrecord record;
        record.kind = in[0];
        in.remove_prefix(1);
        auto pathlength = take<std::uint32_t>(in);
        if (!pathlength || in.size() < *pathlength) {
            break;
        }
        record.path = std::string(in.substr(0, *pathlength));
        in.remove_prefix(*pathlength);
        auto value = take<std::int64_t>(in);
        auto datalength = value ? take<std::uint64_t>(in) : std::nullopt;
        if (!datalength || in.size() < *datalength) {
            break;
        }
        record.value = *value;
        record.data = std::string(in.substr(0, *datalength));
        in.remove_prefix(*datalength);
        std::size_t checked = static_cast<std::size_t>(in.data() - start.data());
        auto check = take<std::uint32_t>(in);
        if (!check || *check != checkof(start.substr(0, checked))) {
            break;
        }
        records.push_back(std::move(record));
    }
    return records;
}

/// The store's folders by the names their entries give them.
std::vector<std::pair<std::string, const std::string*>> storefolders()
{
    return {{"system", &settings::systemfolder},         {"price", &settings::pricefolder},
            {"minute", &settings::minutefolder},         {"fullday", &settings::fulldayminutefolder},
            {"backup", &settings::backupfolder},         {"settings", &settings::settingsfolder}};
}

std::string folderentries()
{
    std::string entries;
    for (const auto& [name, folder] : storefolders()) {
        if (!folder->empty()) {
            entries += journalentry('D', *folder, 0, name);
        }
    }
    return entries;
}

bool ismove(const journalrecord& record) { return record.kind == 'F' || record.kind == 'N'; }

/// The path a move took its file from.
std::string movedfrom(const journalrecord& record)
{
    return record.kind == 'F' ? record.data.substr(std::min<std::size_t>(8, record.data.size())) : record.data;
}

/// The path taken from the first of the folders (longest first) it lies in to the folder that
/// stands for it.
std::string relocated(const std::string& path, const std::vector<std::pair<std::string, std::string>>& folders)
{
    for (const auto& [was, now] : folders) {
        const bool inside = path.starts_with(was) && (was.ends_with('/') || path[was.size()] == '/');
        if (inside && path.size() > was.size()) {
            return now + path.substr(was.size());
        }
    }
    return path;
}

/// Takes out the folder entries, and where the journal lies in another folder than the one
/// it was written in (the store copied elsewhere since), takes every path into the folders
/// the store lies in now: the journal's own for the system folder, the settings' for the
/// others.
void relocate(std::vector<journalrecord>& records, const std::string& journal)
{
    std::vector<std::pair<std::string, std::string>> folders;  // as written, as now
    bool moved = false;
    const fs::path here = fs::path(journal).lexically_normal();
    for (const journalrecord& record : records) {
        if (record.kind != 'D') {
            continue;
        }
        std::string now;
        if (record.data == "system") {
            moved = (fs::path(record.path) / here.filename()).lexically_normal() != here;
            now = here.parent_path().string() + "/";
        }
        for (const auto& [name, folder] : storefolders()) {
            if (name == record.data && name != "system") {
                now = *folder;
            }
        }
        if (!now.empty()) {
            folders.emplace_back(record.path, now);
        }
    }
    std::erase_if(records, [](const journalrecord& record) { return record.kind == 'D'; });
    if (!moved) {
        return;
    }
    std::sort(folders.begin(), folders.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    for (journalrecord& record : records) {
        record.path = relocated(record.path, folders);
        if (record.kind == 'N') {
            record.data = relocated(record.data, folders);
        } else if (record.kind == 'F') {
            record.data = record.data.substr(0, 8) + relocated(movedfrom(record), folders);
        }
    }
}

std::string moveentry(const std::string& from, const std::string& to, const std::optional<filemark>& mark)
{
    std::string data;
    put<std::uint64_t>(data, mark ? mark->hash : 0);
    return journalentry('F', to, mark ? mark->length : -1, data + from);
}

std::int64_t sizeondisk(const std::string& path)
{
    std::error_code error;
    auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

/// The system's reason stays out of the message: messages are the program's own Japanese.
[[noreturn]] void writefailure(const std::string& path)
{
    throw journalfailure("ファイルに書き込めません。（" + path + "）");
}

[[noreturn]] void readfailure(const std::string& path)
{
    throw journalfailure("ファイルが読めません。（" + path + "）");
}

[[noreturn]] void missingfailure(const std::string& path)
{
    throw journalfailure("ファイルが見つかりません。（" + path + "）", true);
}

void atfault(storestep step)
{
    if (storejournal::faultpoint) {
        storejournal::faultpoint(step);
    }
}

void beforechange() { atfault(storestep::change); }

/// Syncs a file or folder a change wrote; a failure fails the change.
void syncorfail(const std::string& path)
{
    atfault(storestep::sync);
    if (!platform::syncPath(path)) {
        writefailure(path);
    }
}

/// Syncs the files and folders a change wrote, all at once, so that the waits for the disk
/// overlap; the fault hooks are called here before each sync starts. A failure fails the change
/// once every sync has ended.
void syncallorfail(const std::vector<std::string>& paths)
{
    std::vector<std::future<bool>> running;
    running.reserve(paths.size());
    std::exception_ptr fault;
    for (const std::string& path : paths) {
        try {
            atfault(storestep::sync);
        } catch (...) {
            fault = std::current_exception();
            break;
        }
        auto sync = [&path, faulted = platform::stepfaultask(platform::ReplaceStep::flush)] {
            const platform::StepFaultAnswer answer(faulted);
            return platform::syncPath(path).ok();
        };
        try {
            running.push_back(std::async(std::launch::async, sync));
        } catch (const std::system_error&) {
            running.push_back(std::async(std::launch::deferred, sync));  // no thread to spare: in turn
        }
    }
    std::optional<std::string> failed;
    for (std::size_t i = 0; i < running.size(); ++i) {
        if (!running[i].get() && !failed) {
            failed = paths[i];
        }
    }
    if (fault) {
        std::rethrow_exception(fault);
    }
    if (failed) {
        writefailure(*failed);
    }
}

bool restorerecord(const journalrecord& record)
{
    try {
        platform::RecordFile file(record.path, 1, platform::FileAccess::write);  // record n of length 1 = byte offset n - 1
        if (!record.data.empty()) {
            file.write(record.value + 1, std::span(reinterpret_cast<const std::uint8_t*>(record.data.data()),
                                                   record.data.size()));
        }
    } catch (const platform::FileError&) {
        return false;
    }
    return true;
}

bool restorelength(const journalrecord& record)
{
    std::error_code error;
    if (record.value < 0) {
        fs::remove(record.path, error);
        return !error;
    }
    if (sizeondisk(record.path) < 0 && !restorerecord({'R', record.path, 0, {}})) {
        return false;
    }
    fs::resize_file(record.path, static_cast<std::uintmax_t>(record.value), error);
    return !error;
}

/// The inode of the file at the path, 0 when there is none.
std::uint64_t inodeof(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? static_cast<std::uint64_t>(info.st_ino) : 0;
}

/// True when path and the folder lie on one file system, so that a rename can move one into the other.
bool samefilesystem(const std::string& path, const fs::path& folder)
{
    struct stat file {};
    struct stat into {};
    return ::stat(path.c_str(), &file) == 0 && ::stat(folder.c_str(), &into) == 0 && file.st_dev == into.st_dev;
}

/// A step of a roll-back: false when the fault hook fails it or the step itself fails.
bool restoring(storestep step, const std::function<bool()>& body)
{
    try {
        if (storejournal::faultpoint) {
            storejournal::faultpoint(step);
        }
        return body();
    } catch (const std::exception&) {
        return false;
    }
}

bool synced(const std::string& path)
{
    return restoring(storestep::sync, [&path] { return platform::syncPath(path).ok(); });
}

enum class movefound {
    undo,     // the file stands where the move put it: moved back
    leave,    // the move was not made, or was undone, or the journal puts the file back otherwise
    unknown,  // the file stands at neither place: the roll-back cannot tell what to do
};

/// Where a roll-back finds the file a move took. A file whose records the journal restores
/// is no longer what was moved once it is back, so it is not looked for.
movefound movedfile(const journalrecord& record, bool recordsrestored)
{
    if (record.kind == 'N') {
        return inodeof(record.path) == static_cast<std::uint64_t>(record.value) ? movefound::undo : movefound::leave;
    }
    if (record.value < 0) {
        return movefound::leave;
    }
    std::string_view hash = record.data;
    const filemark moved{record.value, take<std::uint64_t>(hash).value_or(0)};
    const std::string from = movedfrom(record);
    if (markoffile(record.path) == moved) {
        // Also there when a file of the same bytes stands at the first place: it is left as it is.
        return markoffile(from) == moved ? movefound::leave : movefound::undo;
    }
    return recordsrestored || markoffile(from) == moved ? movefound::leave : movefound::unknown;
}

/// Moves back, newest first, every file a change moved that still stands where the change
/// put it; stops at the first that cannot be moved, since an older move may need the
/// place it holds, and at the first whose file is at neither place, naming the folder it
/// was moved to in unfound.
bool movesundo(const std::vector<journalrecord>& records, const std::set<std::string>& partial,
               std::set<std::string>& folders, std::set<std::string>& unfound)
{
    for (auto record = records.rbegin(); record != records.rend(); ++record) {
        if (!ismove(*record)) {
            continue;
        }
        const std::string from = movedfrom(*record);
        const movefound found = movedfile(*record, partial.count(from) > 0);
        if (found == movefound::unknown) {
            unfound.insert(fs::path(record->path).parent_path().string());
            return false;
        }
        if (found == movefound::leave) {
            continue;
        }
        if (!restoring(storestep::restore, [&record, &from] { return platform::renameFile(record->path, from); })) {
            return false;
        }
        folders.insert(fs::path(record->path).parent_path().string());
        folders.insert(fs::path(from).parent_path().string());
    }
    return true;
}

/// The original image of each path: the entries of its first kind. A file moved away by
/// its first entry is already back (movesundo); a path first named as a move's target did
/// not exist before.
struct originals {
    std::map<std::string, const journalrecord*> whole;                 // 'W' or 'M'
    std::map<std::string, std::vector<const journalrecord*>> records;  // 'L' and its 'R's
    std::set<std::string> absent;                                      // a move's target
};

originals originalsof(const std::vector<journalrecord>& records)
{
    originals found;
    std::set<std::string> named;
    std::set<std::string> partial;
    for (const journalrecord& record : records) {
        if (ismove(record)) {
            if (named.insert(record.path).second) {
                found.absent.insert(record.path);
            }
            named.insert(movedfrom(record));
            continue;
        }
        if (record.kind == 'L' || record.kind == 'R') {
            if (named.insert(record.path).second) {
                partial.insert(record.path);
            }
            if (partial.count(record.path)) {
                found.records[record.path].push_back(&record);
            }
            continue;
        }
        if (named.insert(record.path).second) {
            found.whole[record.path] = &record;
        }
    }
    return found;
}

bool removed(const std::string& path)
{
    return !platform::fileExists(path) || restoring(storestep::restore, [&path] {
        std::error_code error;
        fs::remove(path, error);
        return !error;
    });
}

/// Puts each path back to its original image; every step restores an image, so doing it
/// again changes nothing.
bool imagesrestore(const originals& images)
{
    bool ok = true;
    for (const auto& [path, record] : images.whole) {
        if (record->kind == 'M') {
            ok = removed(path) && ok;
            continue;
        }
        const journalrecord* image = record;
        ok = restoring(storestep::restore, [image] { return platform::writeFileAtomically(image->path, image->data).ok(); }) && ok;
    }
    for (const auto& [path, entries] : images.records) {
        for (const journalrecord* record : entries) {
            if (record->kind == 'R') {
                ok = restoring(storestep::restore, [record] { return restorerecord(*record); }) && ok;
            }
        }
        for (const journalrecord* record : entries) {
            if (record->kind == 'L') {
                ok = restoring(storestep::restore, [record] { return restorelength(*record); }) && ok;
            }
        }
    }
    for (const std::string& path : images.absent) {
        ok = removed(path) && ok;
    }
    return ok;
}

/// Puts back what the journal file holds, syncs the files and removes the journal. The
/// journal stays when a file could not be put back; unfound then names the folders a move
/// put a file in that the roll-back found at neither place.
bool journalrollback(const std::string& journal, std::set<std::string>& unfound)
{
    auto bytes = platform::readFileBytes(journal);
    if (!bytes) {
        return !platform::fileExists(journal);
    }
    std::vector<journalrecord> records = journalrecords(*bytes);
    relocate(records, journal);
    std::set<std::string> folders;
    const originals images = originalsof(records);
    std::set<std::string> recordsrestored;
    for (const auto& [path, entries] : images.records) {
        recordsrestored.insert(path);
    }
    bool ok = movesundo(records, recordsrestored, folders, unfound) && imagesrestore(images);
    auto folderof = [&folders](const std::string& path) { folders.insert(fs::path(path).parent_path().string()); };
    for (const auto& [path, entries] : images.records) {
        ok = ok && (!platform::fileExists(path) || synced(path));
        folderof(path);
    }
    for (const auto& [path, record] : images.whole) {
        folderof(path);
    }
    for (const std::string& path : images.absent) {
        folderof(path);
    }
    for (const std::string& folder : folders) {
        std::error_code gone;
        ok = (!fs::is_directory(folder, gone) || synced(folder)) && ok;
    }
    if (ok) {
        std::error_code error;
        fs::remove(journal, error);
        // Not synced, the journal could come back after a power cut: rolling back again is harmless.
        static_cast<void>(platform::syncPath(fs::path(journal).parent_path()));
    }
    return ok;
}

bool journalrollback(const std::string& journal)
{
    std::set<std::string> unfound;
    return journalrollback(journal, unfound);
}

/// A journal file: its name ends in ".jnl" and it begins with the journal's tag.
bool isjournal(const fs::path& path)
{
    if (path.extension() != ".jnl") {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::string tag(journaltag.size(), '\0');
    return in.read(tag.data(), static_cast<std::streamsize>(tag.size())) && tag == journaltag;
}

}  // namespace

storejournal::storejournal(std::string name) : name_(std::move(name)) {}

storejournal::~storejournal()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

std::string storejournal::journalpath() const { return settings::systemfolder + name_; }

std::string storejournal::endedpath() const { return journalpath() + std::string(endedsuffix); }

bool storejournal::recover()
{
    return fd_ >= 0 || !platform::fileExists(journalpath()) || journalrollback(journalpath());
}

storejournal::touched& storejournal::entry(const std::string& path)
{
    auto found = files_.find(path);
    if (found != files_.end()) {
        return found->second;
    }
    drain(path);
    // Like every other writer, the journal leaves a file the user marked read-only alone.
    if (platform::markedReadOnly(path)) {
        throw journalfailure("読み取り専用のファイルは書き換えません。（" + path + "）");
    }
    touched& fresh = files_[path];
    fresh.length = disklength(path);
    return fresh;
}

/// Adds an entry to the batch the next journalsync writes.
void storejournal::note(const std::string& entry) { batch_ += entry; }

void storejournal::journalsync()
{
    if (batch_.empty()) {
        return;
    }
    std::string bytes = std::move(batch_);
    batch_.clear();
    const bool fresh = fd_ < 0;
    if (fresh) {
        std::string path = journalpath();
        if (!recover()) {
            throw journalfailure("前回の更新の記録（" + path + "）からファイルを戻せません。");
        }
        fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        if (fd_ < 0) {
            writefailure(path);
        }
        bytes.insert(0, std::string(journaltag) + folderentries());
    }
    std::string_view rest = bytes;
    while (!rest.empty()) {
        ssize_t put = ::write(fd_, rest.data(), rest.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        if (put < 0) {
            writefailure(journalpath());
        }
        rest.remove_prefix(static_cast<std::size_t>(put));
    }
    atfault(storestep::sync);
    if (!platform::syncFileData(fd_)) {
        writefailure(journalpath());
    }
    if (fresh) {
        // The journal's own name must last before the first change it guards.
        syncorfail(fs::path(journalpath()).parent_path().string());
    }
}

void storejournal::queue(std::initializer_list<std::string> paths, std::function<void()> change)
{
    for (const std::string& path : paths) {
        queuedpaths_.insert(path);
        open_.erase(path);  // a descriptor would keep the file the change replaces
    }
    queued_.push_back(std::move(change));
}

/// Syncs the batch, then makes the changes waiting for it.
void storejournal::release()
{
    journalsync();
    auto changes = std::move(queued_);
    queued_.clear();
    queuedpaths_.clear();
    for (const auto& change : changes) {
        change();
    }
}

/// The end of a public change: outside a gathering it is made before the call returns.
void storejournal::done()
{
    if (!gathering_) {
        release();
    }
}

/// Before the file is read from disk: the changes waiting to replace, move or remove it are made.
void storejournal::drain(const std::string& path)
{
    if (queuedpaths_.count(path)) {
        flush();
    }
}

/// Before the whole file is taken or changed: its waiting changes and record writes are made.
void storejournal::settle(const std::string& path)
{
    if (queuedpaths_.count(path) || pending_.count(path)) {
        flush();
    }
}

std::int64_t storejournal::disklength(const std::string& path)
{
    auto found = open_.find(path);
    return found != open_.end() ? found->second->length() : sizeondisk(path);
}

platform::RecordFile& storejournal::open(const std::string& path, std::size_t recordlength)
{
    auto found = open_.find(path);
    if (found != open_.end() && found->second->recordLength() == recordlength) {
        return *found->second;
    }
    try {
        open_[path] = std::make_unique<platform::RecordFile>(path, recordlength, platform::FileAccess::write);
    } catch (const platform::FileError& error) {
        writefailure(path);
    }
    return *open_[path];
}

void storejournal::flush()
{
    // No file has both record writes and a whole-file change waiting: the one is made
    // before the other is taken, so their order here does not matter.
    auto writes = std::move(pending_);
    pending_.clear();
    pendingbytes_ = 0;
    for (const auto& [path, records] : writes) {
        touched& k = files_[path];
        if (k.whole) {
            continue;
        }
        if (!k.lengthkept) {
            note(journalentry('L', path, k.length, {}));
            k.lengthkept = true;
        }
        for (const auto& [offset, bytes] : records) {
            if (offset >= k.length || !k.kept.insert(offset).second) {
                continue;
            }
            std::int64_t size = static_cast<std::int64_t>(bytes.size());
            platform::Bytes was = open(path, bytes.size()).read(offset / size + 1);
            was.resize(static_cast<std::size_t>(std::min(k.length - offset, size)));
            note(journalentry('R', path, offset, std::string_view(reinterpret_cast<const char*>(was.data()), was.size())));
        }
    }
    release();
    for (const auto& [path, records] : writes) {
        for (const auto& [offset, bytes] : records) {
            beforechange();
            try {
                open(path, bytes.size()).write(offset / static_cast<std::int64_t>(bytes.size()) + 1, bytes);
            } catch (const platform::FileError& error) {
                writefailure(path);
            }
        }
    }
}

void storejournal::gather() { gathering_ = true; }

void storejournal::keepfile(const std::string& path)
{
    writeheld(path);  // its journal entry is made as it is written
    if (auto known = files_.find(path); known != files_.end() && known->second.whole) {
        return;
    }
    settle(path);
    touched& k = entry(path);
    if (k.whole) {
        return;
    }
    auto content = platform::readFileBytes(path);
    if (!content && platform::fileExists(path)) {
        readfailure(path);
    }
    note(content ? journalentry('W', path, 0, *content) : journalentry('M', path, 0, {}));
    k.whole = true;
    done();
}

const std::string* storejournal::inmemory(const std::string& path) const
{
    if (auto held = held_.find(path); held != held_.end()) {
        return &held->second;
    }
    auto written = written_.find(path);
    return written != written_.end() ? written->second.get() : nullptr;
}

std::int64_t storejournal::length(const std::string& path)
{
    if (const std::string* bytes = inmemory(path)) {
        return static_cast<std::int64_t>(bytes->size());
    }
    drain(path);
    std::int64_t size = disklength(path);
    auto found = pending_.find(path);
    if (found != pending_.end() && !found->second.empty()) {
        const auto& [offset, bytes] = *found->second.rbegin();
        size = std::max<std::int64_t>(size, offset + static_cast<std::int64_t>(bytes.size()));
    }
    return size;
}

void storejournal::overlaypending(const std::string& path, std::int64_t start, std::span<std::uint8_t> buffer)
{
    auto found = pending_.find(path);
    if (found == pending_.end()) {
        return;
    }
    std::int64_t end = start + static_cast<std::int64_t>(buffer.size());
    for (const auto& [offset, bytes] : found->second) {
        std::int64_t from = std::max(offset, start);
        std::int64_t to = std::min(offset + static_cast<std::int64_t>(bytes.size()), end);
        if (from < to) {
            std::copy(bytes.begin() + (from - offset), bytes.begin() + (to - offset), buffer.begin() + (from - start));
        }
    }
}

bool storejournal::read(const std::string& path, std::int64_t n, std::span<std::uint8_t> buffer)
{
    std::fill(buffer.begin(), buffer.end(), 0);
    std::int64_t start = (n - 1) * static_cast<std::int64_t>(buffer.size());
    if (const std::string* kept = inmemory(path)) {
        const std::string& bytes = *kept;
        const auto size = static_cast<std::int64_t>(bytes.size());
        if (start < size) {
            std::size_t count = static_cast<std::size_t>(std::min<std::int64_t>(size - start, static_cast<std::int64_t>(buffer.size())));
            std::memcpy(buffer.data(), bytes.data() + start, count);
        }
        return size >= start + static_cast<std::int64_t>(buffer.size());
    }
    drain(path);
    bool ondisk = disklength(path) >= 0;
    if (!ondisk && !pending_.count(path)) {
        return false;
    }
    if (ondisk) {
        try {
            open(path, buffer.size()).readWhole(n, buffer);
        } catch (const platform::FileError&) {
            readfailure(path);
        }
    }
    overlaypending(path, start, buffer);
    return length(path) >= start + static_cast<std::int64_t>(buffer.size());
}

platform::Bytes storejournal::read(const std::string& path, std::size_t recordlength, std::int64_t n)
{
    platform::Bytes bytes(recordlength, 0);
    read(path, n, bytes);
    return bytes;
}

void storejournal::write(const std::string& path, std::int64_t n, std::span<const std::uint8_t> bytes)
{
    written_.erase(path);  // its records change on disk from here
    auto held = held_.find(path);
    if (held == held_.end()) {
        drain(path);
    }
    entry(path);
    std::int64_t start = (n - 1) * static_cast<std::int64_t>(bytes.size());
    std::int64_t end = start + static_cast<std::int64_t>(bytes.size());
    if (held != held_.end()) {
        std::string& content = held->second;
        if (static_cast<std::int64_t>(content.size()) < end) {
            content.resize(static_cast<std::size_t>(end), '\0');
        }
        std::memcpy(content.data() + start, bytes.data(), bytes.size());
        return;
    }
    auto& records = pending_[path];
    auto same = records.find(start);
    bool replacesone = same != records.end() && same->second.size() == bytes.size();
    // Pending writes never overlap one another, so only the neighbours can overlap this one.
    auto after = records.lower_bound(start);
    bool overlaps = (after != records.end() && after->first < end) ||
                    (after != records.begin() &&
                     std::prev(after)->first + static_cast<std::int64_t>(std::prev(after)->second.size()) > start);
    if (overlaps && !replacesone) {
        flush();  // keeps the pending writes apart, so that their order does not matter
    }
    pendingbytes_ += bytes.size();
    pending_[path][start] = platform::Bytes(bytes.begin(), bytes.end());
    if (pendingbytes_ >= oneflush) {
        flush();
    }
}

void storejournal::replace(const std::string& path, std::string_view bytes)
{
    keepfile(path);
    queuereplace(path, std::make_shared<const std::string>(bytes));
    done();
}

void storejournal::queuereplace(const std::string& path, std::shared_ptr<const std::string> bytes)
{
    // Synced at the commit: until then the journal puts the file back.
    queue({path}, [this, path, bytes = std::move(bytes)] {
        beforechange();
        auto result = platform::writeFileAtomically(path, *bytes, platform::Lasting::bycaller);
        changedfolders_.insert(fs::path(path).parent_path().string());
        if (!result) {
            writefailure(path);
        }
    });
}

void storejournal::copy(const std::string& from, const std::string& to)
{
    writeheld(from);
    writeheld(to);
    settle(from);
    settle(to);
    if (!platform::fileExists(from)) {
        missingfailure(from);
    }
    touched& k = entry(to);
    if (!k.whole && platform::fileExists(to)) {
        // The file the copy replaces is moved aside, not read into the journal.
        moveaside(to);
        k.whole = true;
    } else {
        keepfile(to);
    }
    // The source is read when the copy is made: record writes to it wait behind the copy,
    // and a change of the whole file is made after it.
    queue({to}, [this, from, to] {
        beforechange();
        auto result = platform::copyFileKeepingTime(from, to, platform::Lasting::bycaller);
        changedfolders_.insert(fs::path(to).parent_path().string());
        if (!result) {
            writefailure(to);
        }
    });
    done();
}

void storejournal::append(const std::string& path, std::string_view bytes)
{
    keepfile(path);
    settle(path);
    auto old = platform::readFileBytes(path).value_or("");
    replace(path, old + std::string(bytes));
}

void storejournal::remove(const std::string& path)
{
    keepfile(path);
    queue({path}, [this, path] {
        beforechange();
        std::error_code error;
        fs::remove(path, error);
        if (error) {
            writefailure(path);
        }
        changedfolders_.insert(fs::path(path).parent_path().string());
    });
    done();
}

void storejournal::movetobackup(const std::string& path, const std::string& backup)
{
    writeheld(path);
    writeheld(backup);
    settle(path);
    settle(backup);
    if (!platform::fileExists(path)) {
        missingfailure(path);
    }
    if (!samefilesystem(path, fs::path(backup).parent_path())) {
        copy(path, backup);
        return;
    }
    auto content = platform::readFileBytes(path);
    if (!content) {
        readfailure(path);
    }
    touched& moved = entry(path);
    const bool kept = moved.whole;
    moved.whole = true;  // the move puts it back
    if (platform::fileExists(backup)) {
        moveaside(backup);
    }
    queuerename(path, backup, kept ? std::nullopt : std::optional(markofbytes(*content)));
    held_[path] = std::move(*content);
    done();
}

void storejournal::move(const std::string& from, const std::string& to)
{
    writeheld(from);
    writeheld(to);
    settle(from);
    settle(to);
    if (!platform::fileExists(from)) {
        missingfailure(from);
    }
    // Both originals are whole in the journal: the one moved, the other moved aside or absent.
    touched& moved = entry(from);
    const bool kept = moved.whole;
    moved.whole = true;
    touched& target = entry(to);
    if (!target.whole && platform::fileExists(to)) {
        moveaside(to);
    }
    target.whole = true;
    queuerename(from, to, kept ? std::nullopt : std::optional(markof(from)));
    done();
}

void storejournal::create(const std::string& path, std::string bytes)
{
    writeheld(path);
    settle(path);
    open_.erase(path);
    entry(path);
    held_[path] = std::move(bytes);
}

void storejournal::moveaside(const std::string& path)
{
    // Put back by a roll-back, removed at the commit.
    const bool kept = entry(path).whole;
    std::string aside = path + std::string(asidesuffix);
    std::error_code error;
    fs::remove(aside, error);  // left by a commit cut short after its journal was gone
    if (fs::exists(aside, error)) {  // a roll-back takes a move's target for free
        writefailure(path);
    }
    queuerename(path, aside, kept ? std::nullopt : std::optional(markof(path)));
    asides_.push_back(aside);
}

/// The mark of a file about to be moved (file_mark.h).
filemark storejournal::markof(const std::string& path)
{
    std::optional<filemark> mark = markoffile(path);
    if (!mark) {
        readfailure(path);
    }
    return *mark;
}

void storejournal::queuerename(const std::string& from, const std::string& to, const std::optional<filemark>& mark)
{
    // The mark tells the moved file wherever a roll-back finds it; a file the journal holds
    // otherwise needs none.
    note(moveentry(from, to, mark));
    queue({from, to}, [this, from, to] {
        beforechange();
        if (!platform::renameFile(from, to)) {
            writefailure(errno == EXDEV ? to : from);
        }
        changedfolders_.insert(fs::path(from).parent_path().string());
        changedfolders_.insert(fs::path(to).parent_path().string());
    });
}

std::shared_ptr<const std::string> storejournal::writeheld(const std::string& path)
{
    written_.erase(path);  // every change of a whole file comes here first
    auto held = held_.find(path);
    if (held == held_.end()) {
        return nullptr;
    }
    auto bytes = std::make_shared<const std::string>(std::move(held->second));
    const std::string file = held->first;  // path may name the key erased here
    held_.erase(held);
    keepfile(file);
    queuereplace(file, bytes);
    done();
    return bytes;
}

bool storejournal::rollback()
{
    forget();
    if (fd_ < 0) {
        return true;
    }
    ::close(fd_);
    fd_ = -1;
    // Where the commit could not make its end last and could not name the journal back, it
    // stands under its ended name.
    const bool ended = !platform::fileExists(journalpath()) && platform::fileExists(endedpath());
    return journalrollback(ended ? endedpath() : journalpath());
}

/// Ends the journal so that the end lasts: renamed, then its folder synced. Where the sync
/// fails the rename may not last, and a power cut could bring the journal back and roll the
/// changes back: the journal is named as before again and the commit fails.
void storejournal::journalend()
{
    if (!platform::renameFile(journalpath(), endedpath())) {
        writefailure(journalpath());
    }
    try {
        syncorfail(fs::path(journalpath()).parent_path().string());
    } catch (...) {
        static_cast<void>(platform::renameFile(endedpath(), journalpath()));
        throw;
    }
}

void storejournal::commit()
{
    closefiles();
    if (fd_ < 0) {
        files_.clear();
        return;
    }
    std::vector<std::string> written;
    for (const auto& [path, k] : files_) {
        if (platform::fileExists(path)) {
            written.push_back(path);
        }
    }
    for (const std::string& folder : changedfolders_) {
        std::error_code gone;
        if (fs::is_directory(folder, gone)) {
            written.push_back(folder);
        }
    }
    syncallorfail(written);
    journalend();
    ::close(fd_);
    fd_ = -1;
    // The changes stand. What a kill leaves of these goes at the next start.
    std::error_code error;
    fs::remove(endedpath(), error);
    for (const std::string& aside : asides_) {
        fs::remove(aside, error);
    }
    forget();
}

void storejournal::forget()
{
    batch_.clear();
    queued_.clear();
    queuedpaths_.clear();
    gathering_ = false;
    held_.clear();
    written_.clear();
    asides_.clear();
    changedfolders_.clear();
    pending_.clear();
    pendingbytes_ = 0;
    open_.clear();
    files_.clear();
}

void storejournal::closefiles()
{
    std::map<std::string, std::shared_ptr<const std::string>> written;
    while (!held_.empty()) {
        const std::string path = held_.begin()->first;
        written[path] = writeheld(path);
    }
    flush();
    written_.merge(written);
    open_.clear();
    gathering_ = false;
}

storelock::storelock()
{
    // The folder itself is locked: no lock file is left among the store's files.
    fd_ = ::open(settings::systemfolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

storelock::~storelock()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

journalrun journaled(const std::string& name, const std::function<void(storejournal&)>& changes)
{
    storejournal journal(name);
    if (!journal.recover()) {
        return {"前回の更新の記録（" + settings::systemfolder + name + "）からファイルを戻せません。", false};
    }
    try {
        changes(journal);
        journal.commit();
    } catch (const std::exception& failure) {
        return {std::string(failure.what()), journal.rollback()};
    }
    return {};
}

namespace {

/// An older version's ended journal: the files it lists as moved aside by its changes
/// are removed, then the journal. A file of such a name that is not the journal's is left.
void olderendedremove(const fs::path& journal)
{
    std::optional<std::string> bytes = platform::readFileBytes(journal);
    if (!bytes || !bytes->starts_with(journaltag)) {
        return;
    }
    std::vector<journalrecord> records = journalrecords(*bytes);
    relocate(records, journal.string());
    std::error_code ignored;
    for (const journalrecord& record : records) {
        if (ismove(record) && record.path == movedfrom(record) + std::string(olderasidesuffix)) {
            fs::remove(record.path, ignored);
        }
    }
    fs::remove(journal, ignored);
}

/// Removes what writers and commits cut short left in the store's folders: the hidden
/// temporary files of replacements no writer is still at, files moved aside and ended
/// journals, each known by the program's mark in its name (and an older version's ended
/// journals by their tag). Only while no journal is left, which could need them.
void leftoversremove()
{
    std::set<fs::path> folders;
    for (const auto& [name, folder] : storefolders()) {
        if (!folder->empty()) {
            folders.insert(fs::path(*folder).lexically_normal());
        }
    }
    for (const fs::path& folder : folders) {
        platform::removeLeftTemporaries(folder);
        std::vector<fs::path> marked;
        std::vector<fs::path> olderended;
        std::error_code error;
        for (const auto& file : fs::directory_iterator(folder, error)) {
            std::error_code ignored;
            const std::string name = file.path().filename().string();
            if (!file.is_regular_file(ignored)) {
                continue;
            }
            if (name.ends_with(asidesuffix) || name.ends_with(endedsuffix)) {
                marked.push_back(file.path());
            } else if (name.ends_with(olderendedsuffix)) {
                olderended.push_back(file.path());
            }
        }
        for (const fs::path& path : marked) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
        for (const fs::path& path : olderended) {
            olderendedremove(path);
        }
    }
}

/// Where the user finds the files as they were before the change: the folders of the moved
/// files the roll-back could not find, else the backup folder.
std::string beforefilesplace(const std::set<std::string>& unfound)
{
    const auto normal = [](const std::string& folder) { return fs::path(folder + "/").lexically_normal(); };
    std::string others;
    for (const std::string& folder : unfound) {
        if (normal(folder) != normal(settings::backupfolder)) {
            others += (others.empty() ? "" : "、") + normal(folder).string();
        }
    }
    if (others.empty()) {
        return "バックアップフォルダ（" + settings::backupfolder + "）のファイルから戻してください。";
    }
    return "フォルダ（" + others + "）にある更新前のファイルから戻してください。";
}

}  // namespace

int leftjournalsrollback()
{
    int outcome = 0;
    std::set<std::string> unfound;
    std::error_code error;
    for (const auto& file : fs::directory_iterator(settings::systemfolder, error)) {
        if (!isjournal(file.path())) {
            continue;
        }
        outcome = journalrollback(file.path().string(), unfound) && outcome != -1 ? 1 : -1;
    }
    if (outcome != -1) {
        leftoversremove();
    }
    if (outcome == 1) {
        platform::notifier().message(platform::programtitle,
                                     "前回の更新が途中で終わっていたため、データを更新前の状態に戻しました。",
                                     platform::MessageIcon::Warning);
    } else if (outcome == -1) {
        platform::notifier().message(platform::programtitle,
                                     "前回の更新が途中で終わっていましたが、データを更新前の状態に戻せませんでした。" +
                                         beforefilesplace(unfound),
                                     platform::MessageIcon::Error);
    }
    return outcome;
}

}  // namespace qarn::store
