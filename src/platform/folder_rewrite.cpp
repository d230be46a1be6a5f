#include "platform/folder_rewrite.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <pthread.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/file_texts.h"
#include "platform/side_by_side.h"

namespace qarn::platform {

namespace fs = std::filesystem;

std::function<void(FolderRewrite::Step)> FolderRewrite::beforestep;

namespace {

WriteResult failed(const fs::path& folder, const std::error_code& error)
{
    return WriteResult::failure(unwrittenfoldertext(folder, error));
}

WriteResult failederrno(const fs::path& folder)
{
    return failed(folder, std::error_code(errno, std::generic_category()));
}

bool present(const fs::path& path)
{
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

// What a flush must reach below a folder: its files (a link's entry is its folder's) and
// its folders, the folder itself among them.
void writtenbelow(const fs::path& top, FolderRewrite::Written& written)
{
    std::error_code error;
    if (!fs::is_directory(fs::symlink_status(top, error))) {
        if (fs::is_regular_file(fs::symlink_status(top, error))) {
            written.files.push_back(top);
        }
        return;
    }
    written.folders.push_back(top);
    for (fs::recursive_directory_iterator entry(top, error), end; !error && entry != end; entry.increment(error)) {
        if (entry->is_symlink(error)) {
            continue;
        }
        if (entry->is_directory(error)) {
            written.folders.push_back(entry->path());
        } else if (entry->is_regular_file(error)) {
            written.files.push_back(entry->path());
        }
    }
}

// A file of the old folder in the new one: a hard link where the file system has them, a
// copy where it has not; a sub-folder or a link copied as it stands. A copy is written anew
// and is flushed with the run's files.
WriteResult carry(const fs::directory_entry& entry, const fs::path& target, FolderRewrite::Written& copied)
{
    std::error_code error;
    if (entry.is_regular_file(error) && !entry.is_symlink(error)) {
        if (::link(entry.path().c_str(), target.c_str()) == 0) {
            return WriteResult::success();
        }
        if (errno != EPERM && errno != EMLINK && errno != ENOTSUP && errno != EXDEV) {
            return failederrno(entry.path().parent_path());
        }
    }
    fs::copy(entry.path(), target, fs::copy_options::recursive | fs::copy_options::copy_symlinks, error);
    if (error) {
        return failed(entry.path().parent_path(), error);
    }
    writtenbelow(target, copied);
    return WriteResult::success();
}

// Removes a folder and everything below it, the files first, side by side.
void removetree(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        if (!entry->is_directory(error) || entry->is_symlink(error)) {
            files.push_back(entry->path());
        }
    }
    sidebyside(files.size(), 16, [&files](std::size_t k) { ::unlink(files[k].c_str()); });
    fs::remove_all(folder, error);
}

// The old folders of committed rewrites, removed by a thread of their own while the program
// goes on: each is moved into a hidden folder beside its folder first, where a rewrite begun
// later (in this process, or in the next after a kill) finds those that nobody removes.
class OldFolders {
public:
    OldFolders()
    {
        // A child forked while the worker removes a folder could inherit a lock the worker
        // holds deep in the allocator or the C library, and wait on it for ever: a fork waits
        // until the worker is between folders and keeps it there until the fork is done. The
        // child has no worker, so it starts with nothing queued.
        ::pthread_atfork([] { folders().forkbegin(); }, [] { folders().forkend(); },
                         [] { folders().forkchild(); });
    }

    /// Never destroyed: its worker may still run when the program ends, which leaves the
    /// rest to the next rewrite.
    static OldFolders& folders()
    {
        static OldFolders* const old = new OldFolders;
        return *old;
    }

    /// Moves the folder into the hidden folder and queues its removal; false when it could
    /// not be moved.
    bool remove(const fs::path& folder, const fs::path& hidden)
    {
        const std::lock_guard lock(guard_);
        if (::mkdir(hidden.c_str(), 0700) != 0 && errno != EEXIST) {
            return false;
        }
        const fs::path moved = hidden / (std::to_string(::getpid()) + "-" + std::to_string(++moves_));
        if (::rename(folder.c_str(), moved.c_str()) != 0) {
            ::rmdir(hidden.c_str());
            return false;
        }
        queue(moved);
        return true;
    }

    /// Queues what the hidden folder holds that no removal of this process has queued:
    /// what a killed process left.
    void resume(const fs::path& hidden)
    {
        const std::lock_guard lock(guard_);
        std::error_code error;
        for (fs::directory_iterator entry(hidden, error), end; !error && entry != end; entry.increment(error)) {
            if (!pending_.contains(entry->path())) {
                queue(entry->path());
            }
        }
    }

    void wait()
    {
        std::unique_lock lock(guard_);
        changed_.wait(lock, [this] { return pending_.empty(); });
    }

private:
    void forkbegin()
    {
        std::unique_lock lock(guard_);
        forking_ = true;
        changed_.wait(lock, [this] { return !removing_; });
        lock.release();  // held across the fork
    }

    void forkend()
    {
        forking_ = false;
        guard_.unlock();
        forked_.notify_all();
    }

    void forkchild()
    {
        queue_.clear();
        pending_.clear();
        working_ = removing_ = forking_ = false;
        // The parent's worker may have been waiting on these; nobody waits in the child.
        std::construct_at(&changed_);
        std::construct_at(&forked_);
        guard_.unlock();
    }

    void queue(const fs::path& folder)
    {
        pending_.insert(folder);
        queue_.push_back(folder);
        if (working_) {
            return;
        }
        try {
            std::thread([this] { work(); }).detach();
            working_ = true;
        } catch (const std::system_error&) {
            // No thread to be had: the folder waits in the hidden folder for a later rewrite.
            pending_.erase(folder);
            queue_.pop_back();
        }
    }

    void work()
    {
        std::unique_lock lock(guard_);
        while (!queue_.empty()) {
            forked_.wait(lock, [this] { return !forking_; });
            const fs::path folder = queue_.front();
            queue_.pop_front();
            removing_ = true;
            lock.unlock();
            removetree(folder);
            lock.lock();
            removing_ = false;
            pending_.erase(folder);
            ::rmdir(folder.parent_path().c_str());  // the hidden folder once it is empty
            changed_.notify_all();
        }
        working_ = false;
    }

    std::mutex guard_;
    std::condition_variable changed_;  // a folder removed
    std::condition_variable forked_;   // a fork done
    std::deque<fs::path> queue_;
    std::set<fs::path> pending_;  // queued or being removed
    bool working_ = false;        // a worker thread runs
    bool removing_ = false;       // it is removing a folder
    bool forking_ = false;        // a fork waits for it to stop between folders
    std::uint64_t moves_ = 0;
};

}  // namespace

void FolderRewrite::oldfolderswait() { OldFolders::folders().wait(); }

FolderRewrite::FolderRewrite(fs::path folder) : folder_(std::move(folder))
{
    if (folder_.filename().empty()) {
        folder_ = folder_.parent_path();
    }
    // A folder reached through a link is rewritten where it lies: the link stays.
    std::error_code resolved;
    if (fs::path real = fs::canonical(folder_, resolved); !resolved) {
        folder_ = std::move(real);
    }
    const std::string name = folder_.filename().string();
    root_ = folder_.parent_path() / ("." + name + ".rewrite");
    staging_ = root_ / name;
    aside_ = root_ / (name + ".old");
    removed_ = folder_.parent_path() / ("." + name + ".removed");
    // A swap in two renames stopped between them: the old folder goes back.
    std::error_code error;
    if (!present(folder_) && present(aside_)) {
        fs::rename(aside_, folder_, error);
    }
    removetree(root_);
    OldFolders::folders().resume(removed_);
    struct stat info {};
    if (::stat(folder_.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        begun_ = failederrno(folder_);
        return;
    }
    if (::mkdir(root_.c_str(), 0700) != 0 || ::mkdir(staging_.c_str(), info.st_mode & 07777) != 0) {
        begun_ = failederrno(folder_);
        fs::remove_all(root_, error);
        return;
    }
    ::chmod(staging_.c_str(), info.st_mode & 07777);  // the mode mkdir's umask may have narrowed
}

FolderRewrite::~FolderRewrite()
{
    if (begun_ && !keeproot_) {
        removetree(root_);
    }
}

WriteResult FolderRewrite::commit()
{
    if (!begun_) {
        return begun_;
    }
    step(Step::carryover);
    Written written;
    writtenbelow(staging_, written);
    if (WriteResult carried = carryover(written); !carried) {
        return carried;
    }
    step(Step::sync);
    if (WriteResult synced = flush(written); !synced) {
        return synced;
    }
    step(Step::swap);
    if (WriteResult swapped = swap(); !swapped) {
        return swapped;
    }
    // The swap's entries lasting; a failure here leaves the new folder in place.
    const WriteResult lasting = syncPath(folder_.parent_path());
    step(Step::cleanup);
    // The old folder is removed behind the caller, who waits on none of its files.
    if (!OldFolders::folders().remove(root_, removed_)) {
        removetree(root_);
    }
    return lasting;
}

WriteResult FolderRewrite::carryover(Written& copied) const
{
    std::error_code error;
    for (fs::directory_iterator entry(folder_, error), end; !error && entry != end; entry.increment(error)) {
        const fs::path target = staging_ / entry->path().filename();
        if (present(target)) {
            continue;
        }
        if (WriteResult carried = carry(*entry, target, copied); !carried) {
            return carried;
        }
    }
    return error ? WriteResult::failure(unreadfoldertext(folder_, error)) : WriteResult::success();
}

// The files' data, then the folders that name them: only what this rewrite wrote, not the
// whole file system with what other programs have written.
WriteResult FolderRewrite::flush(const Written& written)
{
    if (WriteResult synced = syncFilesData(written.files); !synced) {
        return synced;
    }
    return syncPaths(written.folders);
}

// One exchange of the two names where the file system has it; else two renames, the old
// folder parked in the hidden folder between them (where a new start finds it).
WriteResult FolderRewrite::swap()
{
    if (::renameat2(AT_FDCWD, staging_.c_str(), AT_FDCWD, folder_.c_str(), RENAME_EXCHANGE) == 0) {
        return WriteResult::success();
    }
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP) {
        return failederrno(folder_);
    }
    if (::rename(folder_.c_str(), aside_.c_str()) != 0) {
        return failederrno(folder_);
    }
    if (::rename(staging_.c_str(), folder_.c_str()) != 0) {
        WriteResult result = failederrno(folder_);
        keeproot_ = ::rename(aside_.c_str(), folder_.c_str()) != 0;
        return result;
    }
    return WriteResult::success();
}

void FolderRewrite::step(Step s) const
{
    if (beforestep) {
        beforestep(s);
    }
}

}  // namespace qarn::platform
