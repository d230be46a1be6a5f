/*
 * Lets a run of file changes be undone by keeping, in memory, what each file held before its first
 * change. Record writes keep only the records they overwrite, while replacing, copying over or
 * appending to a file keeps its whole content. Every change goes through entry, which notes the
 * old length, so it must run before the file is touched. A run ends with commit, which forgets
 * what was kept, or rollback, which writes it back; both close the open record files first.
 */
#include "download/store_journal.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "platform/files.h"
#include "download/price_file.h"

namespace qarn::download {

namespace fs = std::filesystem;

namespace {

// Returns -1 when there is no size to be had, which the journal takes as "did not exist"; 0 is an
// existing empty file, which rollback keeps.
std::int64_t filelength(const std::string& path)
{
    std::error_code error;
    auto size = fs::file_size(path, error);
    return error ? -1 : static_cast<std::int64_t>(size);
}

[[noreturn]] void writefailure(const std::string& path, const std::string& reason)
{
    throw importfailure(errfileaccess, "ファイルに書き込めません。（" + path + "）" + reason);
}

}  // namespace

storejournal::storejournal() = default;
storejournal::~storejournal() = default;

storejournal::kept& storejournal::entry(const std::string& path)
{
    auto found = files_.find(path);
    if (found != files_.end()) {
        return found->second;
    }
    // The size before insertion numbers the paths 0, 1, 2 in order of first change, which rollback
    // walks backwards.
    order_.emplace(path, static_cast<int>(order_.size()));
    kept& fresh = files_[path];
    fresh.length = filelength(path);
    return fresh;
}

// Moves a path from record-wise to whole-file keeping. Later calls return at once, so the content
// kept stays that from before the first change.
void storejournal::keepfile(const std::string& path)
{
    auto found = files_.find(path);
    if (found != files_.end() && found->second.whole) {
        return;
    }
    closefiles();
    kept& k = entry(path);
    k.whole = true;
    if (k.length < 0) {
        k.records.clear();
        return;
    }
    k.content = platform::readFileBytes(path);
    if (!k.content) {
        throw importfailure(errfileaccess, "ファイルが読めません。（" + path + "）");
    }
    // A file already changed record by record: its content before is the content now with
    // those records put back, cut to the length it had.
    for (const auto& [offset, bytes] : k.records) {
        k.content->replace(static_cast<std::size_t>(offset), bytes.size(),
                           reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    k.content->resize(static_cast<std::size_t>(k.length));
    k.records.clear();
}

// Asking for another record length replaces the open file, so a reference returned earlier for
// that path is then dead.
platform::RecordFile& storejournal::open(const std::string& path, std::size_t recordlength)
{
    auto found = open_.find(path);
    if (found != open_.end() && found->second->recordLength() == recordlength) {
        return *found->second;
    }
    try {
        // The right side is evaluated first, so a failed open leaves no null pointer in open_.
        open_[path] = std::make_unique<platform::RecordFile>(path, recordlength);
    } catch (const platform::FileError& error) {
        writefailure(path, error.what());
    }
    return *open_[path];
}

std::int64_t storejournal::length(const std::string& path)
{
    auto found = open_.find(path);
    return found != open_.end() ? found->second->length() : filelength(path);
}

// The buffer's size is the record length. A missing file gives zeros and false instead of a
// failure.
bool storejournal::read(const std::string& path, std::int64_t n, std::span<std::uint8_t> buffer)
{
    if (open_.find(path) == open_.end() && filelength(path) < 0) {
        std::fill(buffer.begin(), buffer.end(), 0);
        return false;
    }
    try {
        return open(path, buffer.size()).readWhole(n, buffer);
    } catch (const platform::FileError& error) {
        throw importfailure(errfileaccess, "ファイルが読めません。（" + path + "）");
    }
}

platform::Bytes storejournal::read(const std::string& path, std::size_t recordlength, std::int64_t n)
{
    platform::Bytes bytes(recordlength, 0);
    if (open_.find(path) == open_.end() && filelength(path) < 0) {
        return bytes;
    }
    return open(path, recordlength).read(n);
}

void storejournal::write(const std::string& path, std::int64_t n, std::span<const std::uint8_t> bytes)
{
    // Must precede open, so that the length noted is the one before this write.
    kept& k = entry(path);
    platform::RecordFile& file = open(path, bytes.size());
    std::int64_t start = (n - 1) * static_cast<std::int64_t>(bytes.size());
    if (!k.whole && k.length >= 0 && !k.records.count(start)) {
        // Only bytes inside the old length are kept. With length 50 and 20-byte records, record 3
        // starts at 40 and keeps 10 bytes; record 4 starts at 60 and keeps none.
        std::int64_t existing = std::clamp<std::int64_t>(k.length - start, 0, static_cast<std::int64_t>(bytes.size()));
        platform::Bytes before = file.read(n);
        before.resize(static_cast<std::size_t>(existing));
        k.records.emplace(start, std::move(before));
    }
    try {
        file.write(n, bytes);
    } catch (const platform::FileError& error) {
        writefailure(path, error.what());
    }
}

void storejournal::replace(const std::string& path, std::string_view bytes)
{
    keepfile(path);
    auto result = platform::writeFileAtomically(path, bytes);
    if (!result) {
        writefailure(path, result.reason());
    }
}

void storejournal::copy(const std::string& from, const std::string& to)
{
    // Checked before keepfile, so a missing source leaves the target unjournaled and unchanged.
    if (!platform::fileExists(from)) {
        throw importfailure(errfilenotfound, "ファイルが見つかりません。（" + from + "）");
    }
    keepfile(to);
    auto result = platform::copyFileKeepingTime(from, to);
    if (!result) {
        writefailure(to, result.reason());
    }
}

// Rewrites the whole file with the old content in front; a missing file counts as empty.
void storejournal::append(const std::string& path, std::string_view bytes)
{
    keepfile(path);
    auto old = platform::readFileBytes(path).value_or("");
    replace(path, old + std::string(bytes));
}

bool storejournal::rollback()
{
    closefiles();
    std::vector<std::pair<int, std::string>> newestfirst;
    for (const auto& [path, index] : order_) {
        newestfirst.emplace_back(index, path);
    }
    std::sort(newestfirst.rbegin(), newestfirst.rend());
    bool ok = true;
    for (const auto& [index, path] : newestfirst) {
        const kept& k = files_[path];
        std::error_code error;
        if (k.whole) {
            if (!k.content) {
                // Removing a file that is not there sets no error, so a creation that never
                // happened counts as undone.
                fs::remove(path, error);
                ok = ok && !error;
            } else {
                // The restore stands left of && so that it still runs after an earlier file has
                // failed.
                ok = platform::writeFileAtomically(path, *k.content).ok() && ok;
            }
            continue;
        }
        if (k.length < 0) {
            fs::remove(path, error);
            ok = ok && !error;
            continue;
        }
        ok = restorerecords(path, k) && ok;
    }
    files_.clear();
    order_.clear();
    return ok;
}

bool storejournal::restorerecords(const std::string& path, const kept& k)
{
    try {
        platform::RecordFile file(path, 1);  // record n of length 1 = byte offset n - 1
        for (const auto& [offset, bytes] : k.records) {
            // An empty entry marks a record that began at or past the old end; the resize below
            // cuts it off.
            if (!bytes.empty()) {
                file.write(offset + 1, bytes);
            }
        }
    } catch (const platform::FileError&) {
        return false;
    }
    std::error_code error;
    fs::resize_file(path, static_cast<std::uintmax_t>(k.length), error);
    return !error;
}

// The changes are already in the files, so this only drops the means to undo them.
void storejournal::commit()
{
    closefiles();
    files_.clear();
    order_.clear();
}

void storejournal::closefiles()
{
    open_.clear();
}

storejournal& importjournal()
{
    static storejournal journal;
    return journal;
}

}  // namespace qarn::download
