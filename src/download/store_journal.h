#pragma once
// The rollback journal of an import: every store file the import changes is written
// through it. Before a file changes, what it held (the whole of a small file, the
// overwritten records of a large one, and its length) is appended to a journal file on
// disk and synced; record writes are gathered and applied in batches behind one sync of
// the journal. A failure half-way, or a crash, puts every file back exactly as it was:
// the failure at once, the crash when the next start or import finds the journal left.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_file.h"

namespace qarn::download {

class storejournal {
public:
    /// A journal kept in the system folder under the file name.
    explicit storejournal(std::string name = "qarn.jnl");
    ~storejournal();
    storejournal(const storejournal&) = delete;
    storejournal& operator=(const storejournal&) = delete;

    /// Remembers the whole file as it is now, or that it is missing (first call only).
    void keepfile(const std::string& path);

    /// Length of the file in bytes, -1 when it is missing.
    std::int64_t length(const std::string& path);
    /// Record n into the buffer; false (zeros) when the file does not hold all of it. A
    /// missing file is not created.
    bool read(const std::string& path, std::int64_t n, std::span<std::uint8_t> buffer);
    platform::Bytes read(const std::string& path, std::size_t recordlength, std::int64_t n);
    /// Writes record n (the file created or extended as needed), remembering first what
    /// the file held there.
    void write(const std::string& path, std::int64_t n, std::span<const std::uint8_t> bytes);
    /// Replaces the whole file, remembering it first.
    void replace(const std::string& path, std::string_view bytes);
    /// Copies a file over another, remembering the target first.
    void copy(const std::string& from, const std::string& to);
    /// Appends bytes to a text file (created when missing), remembering it first.
    void append(const std::string& path, std::string_view bytes);
    /// Removes the file, remembering it first.
    void remove(const std::string& path);
    /// Makes backup what the file is now by moving it there, with no copy: the file is read
    /// once into memory, reads and writes of it go to memory, and closefiles writes it whole
    /// through a temporary file. Where the move cannot be made (the backup on another file
    /// system), the file is copied and stays on disk instead.
    void movetobackup(const std::string& path, const std::string& backup);
    /// Makes path a file of the given bytes, kept in memory like a moved file until
    /// closefiles writes it.
    void create(const std::string& path, std::string bytes);

    /// Puts every file back as it was before its first change, newest change first, and
    /// forgets them. Returns false when a file could not be put back (the journal then
    /// stays on disk for the next attempt).
    bool rollback();
    /// Makes the changes stand: every changed file and folder synced, then the journal removed.
    void commit();
    /// Applies the gathered record writes, writes the files held in memory, and closes the
    /// files kept open for them (before others read or replace those files directly).
    void closefiles();

    /// Called before each change to a store file; tests stop or fail an import there.
    static std::function<void()> beforestorewrite;

private:
    struct touched {
        bool whole = false;            // its whole content is in the journal
        bool lengthkept = false;       // its length before is in the journal
        std::int64_t length = -1;      // the length before its first change, -1 missing
        std::set<std::int64_t> kept;   // byte offsets whose bytes before are in the journal
    };

    std::string journalpath() const;
    touched& entry(const std::string& path);
    void journalappend(const std::string& bytes);
    void flush();
    platform::RecordFile& open(const std::string& path, std::size_t recordlength);
    std::int64_t disklength(const std::string& path);
    void overlaypending(const std::string& path, std::int64_t start, std::span<std::uint8_t> buffer);
    void forget();
    bool renamekept(const std::string& from, const std::string& to);
    void moveaside(const std::string& path);
    void writeheld(const std::string& path);

    std::string name_;
    int fd_ = -1;  // the journal file, open from its first entry to the commit or rollback
    std::map<std::string, touched> files_;
    std::map<std::string, std::map<std::int64_t, platform::Bytes>> pending_;  // offset -> bytes to write
    std::size_t pendingbytes_ = 0;
    std::map<std::string, std::unique_ptr<platform::RecordFile>> open_;
    std::map<std::string, std::string> held_;  // files held in memory until closefiles
    std::vector<std::string> asides_;          // old backups moved aside, removed at the commit
    std::set<std::string> changedfolders_;     // folders whose entries changed, synced at the commit
};

/// The store's import lock (on the system folder), held from construction to destruction
/// when it was free: one import at a time, across copies of the program.
class storelock {
public:
    storelock();
    ~storelock();
    storelock(const storelock&) = delete;
    storelock& operator=(const storelock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

/// The journal of the running import.
storejournal& importjournal();

/// Rolls back every journal a crashed import or download left in the system folder, and says
/// so. The caller holds the store lock, so that no running import's journal is taken for a
/// crashed one. Returns 0 when none was left, 1 when the files were put back, -1 when they
/// could not be.
int leftjournalsrollback();

}  // namespace qarn::download
