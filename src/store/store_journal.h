#pragma once
// The rollback journal every writer of the store changes its files through. Before a file
// changes, what it held (the whole of a small file, the overwritten records of a large
// one and its length, or the file itself moved aside) is appended to a journal file in the
// system folder and synced; record writes are gathered and applied in batches behind one
// sync of the journal, and a writer that gathers its changes (gather) has its whole-file
// changes wait in the same way. A failure half-way, or a crash, puts every file back
// exactly as it was: the failure at once, the crash when the next start or the next run
// of the same writer finds the journal left.
//
// A roll-back may itself be cut short (a sync failing, a kill) and run again any number
// of times: each path goes back to the image of its first entry, and a moved file is moved
// back only while it still stands where the change put it. A moved file is known by its
// length and a hash of its bytes, which a copy of the store keeps; when it stands at
// neither place the roll-back stops and the journal stays. A journal found in another
// folder than the one it was written in (the store copied elsewhere) puts back the files
// of the store it lies in.

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/record_file.h"
#include "store/file_mark.h"

namespace qarn::store {

/// A change of the store that could not be made; missing() when a file it needed was not there.
class journalfailure : public std::runtime_error {
public:
    explicit journalfailure(const std::string& text, bool missing = false)
        : std::runtime_error(text), missing_(missing) {}
    bool missing() const { return missing_; }

private:
    bool missing_;
};

/// Where a writer or a roll-back stands when the fault hook is called.
enum class storestep {
    change,   // a store file is about to be written, renamed or removed
    sync,     // a file, a folder or the journal is about to be synced
    restore,  // a roll-back is about to put a file back
};

class storejournal {
public:
    /// A journal kept in the system folder under the file name.
    explicit storejournal(std::string name);
    ~storejournal();
    storejournal(const storejournal&) = delete;
    storejournal& operator=(const storejournal&) = delete;

    /// Rolls back a journal of this name that an earlier run left, before the writer reads
    /// anything: false when it could not be (the journal then stays).
    bool recover();

    /// Remembers the whole file as it is now, or that it is missing (first call only).
    void keepfile(const std::string& path);

    /// The whole file as the writer sees it, when the journal holds it in memory: a file
    /// moved to the backup or made anew, and once closefiles has written it, until the file
    /// changes or the commit; nullptr otherwise. Valid until the next change through the
    /// journal.
    const std::string* inmemory(const std::string& path) const;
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
    /// Renames the file to the target; a file standing there is moved aside until the
    /// commit. Both lie on one file system.
    void move(const std::string& from, const std::string& to);
    /// Makes backup what the file is now by moving it there, with no copy: the file is read
    /// once into memory, reads and writes of it go to memory, and closefiles writes it whole
    /// through a temporary file. Where the backup lies on another file system, the file is
    /// copied and stays on disk instead.
    void movetobackup(const std::string& path, const std::string& backup);
    /// Makes path a file of the given bytes, kept in memory like a moved file until
    /// closefiles writes it.
    void create(const std::string& path, std::string bytes);

    /// From here to the next closefiles, whole-file changes (replace, copy, append, remove,
    /// move, movetobackup) wait like record writes: their entries reach the journal together
    /// behind one sync, then the changes are made in the order they were asked for. A read
    /// or a change through the journal of a file a waiting change writes, moves or removes
    /// makes them first (a copy reads its source when it is made, so record writes to the
    /// source wait behind it); until closefiles the writer reads and changes the store only
    /// through the journal.
    void gather();

    /// Puts every file back as it was before its first change and forgets them. Returns
    /// false when a file could not be put back (the journal then stays on disk for the
    /// next attempt).
    bool rollback();
    /// Makes the changes stand: every changed file and folder synced, then the journal
    /// ended, its end synced too. A failing sync fails the commit, the journal kept.
    void commit();
    /// Applies the gathered record writes, writes the files held in memory, and closes the
    /// files kept open for them (before others read or replace those files directly). The
    /// files it wrote from memory are still read from there until they change through the
    /// journal: a writer that changes one directly keeps it first (keepfile).
    void closefiles();

    /// Called before each change, sync and restoring step; tests stop or fail a writer or
    /// a roll-back there (an exception thrown fails that step).
    static std::function<void(storestep)> faultpoint;

private:
    struct touched {
        bool whole = false;            // its whole content is in the journal
        bool lengthkept = false;       // its length before is in the journal
        std::int64_t length = -1;      // the length before its first change, -1 missing
        std::set<std::int64_t> kept;   // byte offsets whose bytes before are in the journal
    };

    std::string journalpath() const;
    std::string endedpath() const;
    void journalend();
    touched& entry(const std::string& path);
    void note(const std::string& entry);
    void journalsync();
    void queue(std::initializer_list<std::string> paths, std::function<void()> change);
    void release();
    void done();
    void drain(const std::string& path);
    void settle(const std::string& path);
    void flush();
    platform::RecordFile& open(const std::string& path, std::size_t recordlength);
    std::int64_t disklength(const std::string& path);
    void overlaypending(const std::string& path, std::int64_t start, std::span<std::uint8_t> buffer);
    void queuereplace(const std::string& path, std::shared_ptr<const std::string> bytes);
    void queuerename(const std::string& from, const std::string& to, const std::optional<filemark>& mark);
    filemark markof(const std::string& path);
    void moveaside(const std::string& path);
    std::shared_ptr<const std::string> writeheld(const std::string& path);
    void forget();

    std::string name_;
    int fd_ = -1;  // the journal file, open from its first entry to the commit or rollback
    std::string batch_;                           // entries not yet in the journal file
    std::vector<std::function<void()>> queued_;   // changes waiting for the sync of their entries
    std::set<std::string> queuedpaths_;           // files the waiting changes write, move or remove
    bool gathering_ = false;
    std::map<std::string, touched> files_;
    std::map<std::string, std::map<std::int64_t, platform::Bytes>> pending_;  // offset -> bytes to write
    std::size_t pendingbytes_ = 0;
    std::map<std::string, std::unique_ptr<platform::RecordFile>> open_;
    std::map<std::string, std::string> held_;  // files held in memory until closefiles
    std::map<std::string, std::shared_ptr<const std::string>> written_;  // held files closefiles wrote
    std::vector<std::string> asides_;          // files moved aside, removed at the commit
    std::set<std::string> changedfolders_;     // folders whose entries changed, synced at the commit
};

/// The store's writer lock (on the system folder), held from construction to destruction
/// when it was free: one writer at a time, across copies of the program.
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

/// What a run of changes under a journal came to.
struct journalrun {
    std::optional<std::string> failure;  // empty when every change stands
    bool restored = true;                // after a failure: every file is as it was
};

/// Runs the changes through a journal of the name: a journal of that name left by an
/// earlier run is rolled back first, then the changes run and are committed; a failure
/// (a journalfailure, a platform::FileError or any exception) puts every file back. The
/// caller holds the store lock.
journalrun journaled(const std::string& name, const std::function<void(storejournal&)>& changes);

/// Rolls back every journal left in the system folder (a file "*.jnl" that begins as a
/// journal does), and says so, naming where the files as they were before lie when they
/// could not be put back. With no journal left, what writers and commits cut short left
/// in the store's folders is removed: the hidden temporary files of replacements that no
/// writer is still at, the files moved aside ("*.qarn-aside") and the ended journals
/// ("*.qarn-ended"), each known by the program's mark in its name alone, so that a user's
/// own file whose name ends in such a mark ("写真.jpg.qarn-aside") is removed too; an older
/// version's ended journal ("*.jnl.end") only when it begins as a journal does, with the
/// files it lists as moved aside ("*.was"), so that a user's files of those names stay.
/// The caller holds the store lock, so that no running writer's journal is taken for a
/// crashed one. Returns 0 when none was left, 1 when the files were put back, -1 when they
/// could not be (the journals stay).
int leftjournalsrollback();

}  // namespace qarn::store
