#pragma once
// Whole-file reads and crash-safe whole-file writes.

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace qarn::platform {

/// Outcome of a write: success, or the reason it failed (for the caller's message).
class WriteResult {
public:
    static WriteResult success() { return WriteResult(); }
    static WriteResult failure(std::string reason) { return WriteResult(std::move(reason)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& reason() const { return reason_; }

private:
    WriteResult() = default;
    explicit WriteResult(std::string reason) : failed_(true), reason_(std::move(reason)) {}

    bool failed_ = false;
    std::string reason_;
};

/// The bytes of a file; nothing when it is missing or cannot be read.
std::optional<std::string> readFileBytes(const std::filesystem::path& path);

/// The bytes of a file, "" when it is missing; nothing when it exists but cannot be read
/// (what a read-modify-write must not mistake for an empty file).
std::optional<std::string> readFileBytesOrEmpty(const std::filesystem::path& path);

/// The steps of a replacement through a temporary file, in their order; then the steps a
/// caller makes by itself: a rename (renameFile), a flush of a file, a folder or a file
/// system (syncPath, syncFileSystem, AppendFile::syncData), a write in place into a record
/// file (RecordFile::write, writePart, and a cut, cutFile) and an append to a text file
/// (AppendFile::append); and the opening of a file a writer writes in place or appends to,
/// where the writer asks for it (the tick recording's files).
enum class ReplaceStep { create, fill, sync, rename, folderSync, move, flush, record, append, open };
/// For tests: runs before each step of every replacement below, and before each of the
/// caller's own renames, flushes, record writes, appends and opens; answering true fails
/// the step as a failing disk would.
extern std::function<bool(ReplaceStep)> replacestepfault;
/// For tests: an append the hook fails writes the first half of its bytes before it fails,
/// as a disk that fills up in the middle of a write takes part of it.
extern bool failedappendtakespart;
/// Runs the fault hook before a step: true, with errno set, when the step is to fail. The
/// hook is called by one thread at a time.
bool faultedstep(ReplaceStep step);
/// For steps made on worker threads (syncs side by side): the hook is asked here, on the
/// thread that hands them over and in their order, and each worker's next step takes the
/// answer (StepFaultAnswer) instead of asking from its thread, so that a test that fails or
/// kills at the nth step reaches every such step the same way at every run.
bool stepfaultask(ReplaceStep step);
/// The answer for the next step this thread makes, for as long as the object lives.
class StepFaultAnswer {
public:
    explicit StepFaultAnswer(bool faulted);
    ~StepFaultAnswer();
    StepFaultAnswer(const StepFaultAnswer&) = delete;
    StepFaultAnswer& operator=(const StepFaultAnswer&) = delete;
};

/// Replaces the file with the bytes: written to a temporary file of a unique name in the
/// same folder, flushed to disk and renamed over the old one, the folder then flushed too,
/// so a failure or a power cut leaves the old file whole. The new file keeps the old one's
/// mode; a file marked read-only (no write permission for anyone) is refused. The folder
/// must exist.
[[nodiscard]] WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes);

/// When a replacement reaches the disk: before the call returns, or when the caller syncs
/// the file and its folder (a journal that can put the file back does so at its commit).
/// Staged: the file lies in a folder that nothing reads before the caller's commit flushes
/// it and puts it in place whole (FolderRewrite's staging folder), so that it is written
/// straight to its name, without a temporary file; a failed write removes it.
enum class Lasting { now, bycaller, staged };
[[nodiscard]] WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, Lasting lasting);
/// As above for a file only its owner may read and write (0600), whatever mode the file
/// it replaces had: for secrets.
[[nodiscard]] WriteResult writePrivateFileAtomically(const std::filesystem::path& path, std::string_view bytes);
/// As writeFileAtomically, with the contents given part by part: next() returns each part
/// in turn and nothing after the last (for files too large to hold whole in memory).
[[nodiscard]] WriteResult writeFileAtomically(const std::filesystem::path& path,
                                              const std::function<std::optional<std::string_view>()>& next);

/// A new, empty temporary file beside a file, named as the replacements above name theirs
/// (isReplacementTemporary), for a writer that fills it and renames it over the file. Until
/// the object goes, a sweep (removeLeftTemporary) passes over it; the object removes it as
/// it goes unless it was renamed away. One a kill leaves is the next sweep's.
class TemporaryFile {
public:
    /// Creates it with the mode, less the umask; made() tells whether it could be (errno why not).
    TemporaryFile(const std::filesystem::path& beside, mode_t mode);
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    bool made() const { return !path_.empty(); }
    /// The descriptor to write it through; -1 once closed.
    int fd() const { return fd_; }
    const std::filesystem::path& path() const { return path_; }
    /// Closes the descriptor (the sweep still passes over the file); false with errno set when
    /// the close failed.
    bool close();
    /// Renames it over the target; false with errno set when the rename failed.
    bool renameTo(const std::filesystem::path& target);

private:
    std::filesystem::path path_;
    int fd_ = -1;
    int lock_ = -1;         // a descriptor of its own holding the lock the sweep asks for
    bool present_ = false;  // still at path_, to be removed
};

/// True when the name is one this program gives a temporary file beside the file it
/// replaces (TemporaryFile): "." + the file's name + ".qarn-temporary-" + six letters or
/// digits. Older versions named them "." + the name + "." + six letters or digits, a name a
/// user's own hidden file can have (".qarn.ini.backup"): nothing tells those apart, and a
/// sweep leaves them.
bool isReplacementTemporary(std::string_view name);
/// Removes a replacement's temporary file that no writer has open any more (one a kill
/// left); false when a writer is still at it or it could not be removed.
bool removeLeftTemporary(const std::filesystem::path& path);
/// Removes from the folder every replacement's temporary file (isReplacementTemporary) that
/// no writer has open any more: what kills left there.
void removeLeftTemporaries(const std::filesystem::path& folder);

/// Appends to a file opened for appending (created when missing), in one write: `opening`
/// first when the file is empty, else a line break first when a crash cut its last line,
/// so that the text never continues a partial line. Nothing truncates or rewrites what the
/// file held; a failed write can leave only part of the text at the end, which the next
/// append then ends with a line break.
[[nodiscard]] WriteResult appendText(const std::filesystem::path& path, std::string_view opening, std::string_view text,
                                     std::string_view linebreak = "\r\n");

/// An open file's length and whether no name links it any longer: it was removed, or
/// replaced by a rename over its name (a file kept open then still writes to the file that
/// is gone).
struct OpenFileLook {
    std::int64_t length = 0;
    bool removed = false;
};
/// One look at the open file that reads no time stamps, so that the writes after it keep
/// the coarse ones: once a look has read them, the kernel gives the file's next change a
/// time stamp of its own, which costs that write an update of the file's inode. Nothing
/// when the file cannot be looked at.
std::optional<OpenFileLook> lookAtOpenFile(int fd);
/// True when no name links the open file any longer (lookAtOpenFile).
bool openFileRemoved(int fd);
/// Which file it is (its device and inode) and its length: what tells a file kept open from
/// the one a path names now. While a handle keeps the file open, no other file of the device
/// can be given its inode number, so an equal pair means the same file.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t length = 0;
    bool sameFile(const FileIdentity& other) const { return device == other.device && inode == other.inode; }
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
/// The file the path names, from a look that reads no time stamps (as lookAtOpenFile);
/// nothing when the path names no file.
std::optional<FileIdentity> lookAtPath(const std::filesystem::path& path);
/// The same of an open file; nothing when it cannot be looked at.
std::optional<FileIdentity> openFileIdentity(int fd);
/// A text file kept open for appending as appendText does, for a writer that appends to it
/// many times: the file's end is looked at when it is opened and after a failed write, and
/// otherwise known from what this object wrote. Closed when the object goes.
class AppendFile {
public:
    /// Opens the file for appending, created when missing; opened() tells whether it could be.
    explicit AppendFile(const std::filesystem::path& path);
    ~AppendFile();
    AppendFile(const AppendFile&) = delete;
    AppendFile& operator=(const AppendFile&) = delete;

    /// Success, or why the file could not be opened.
    const WriteResult& opened() const { return opened_; }
    /// As appendText.
    [[nodiscard]] WriteResult append(std::string_view opening, std::string_view text, std::string_view linebreak = "\r\n");
    /// True when the file holds nothing, so that an append writes its opening first; nothing
    /// when the file's end cannot be read.
    std::optional<bool> empty();
    /// Flushes the file's data to disk.
    [[nodiscard]] WriteResult syncData();
    /// The open file's length and whether it was removed or replaced since, from one look
    /// at it (lookAtOpenFile); nothing when it is not open or cannot be looked at.
    using Look = OpenFileLook;
    std::optional<Look> look() const;
    /// True while the path it was opened at still names the open file (lookAtPath finds the
    /// file opened): false once it was renamed away, removed or replaced.
    bool stillAtPath() const;
    /// A descriptor of the open file of its own, for syncing it beside the writer (the
    /// caller closes it); -1 when none is open.
    int duplicate() const;

private:
    /// Reads the file's last byte unless it is known; false when it cannot be read.
    bool endRead();
    /// The text to write first so that `text` starts a line of its own.
    std::optional<std::string> lead(std::string_view opening, std::string_view linebreak);

    std::filesystem::path path_;
    int fd_ = -1;
    std::optional<FileIdentity> identity_;  // of the file opened
    WriteResult opened_ = WriteResult::success();
    std::optional<char> lastByte_;  // the file's last byte as this object left it; none when empty
    bool endKnown_ = false;
};

/// Makes the folder and the folders above it that are missing; throws std::runtime_error
/// with the user's text (unmadefoldertext) when one cannot be made.
void makeFolders(const std::filesystem::path& folder);

/// Copies the file, replacing the target through a temporary file; the copy keeps the
/// source's modification time.
[[nodiscard]] WriteResult copyFileKeepingTime(const std::filesystem::path& from, const std::filesystem::path& to,
                                              Lasting lasting = Lasting::now);

/// True for a file whose owner, group and others may not write it: the user marked it
/// read-only, and no writer replaces it.
bool markedReadOnly(const std::filesystem::path& path);

/// Cuts an existing file to its first `length` bytes in place, in one step that a kill
/// leaves done or not done; with Lasting::now flushed to disk before the call returns, with
/// Lasting::bycaller when the caller flushes it. For a rewrite whose new contents are the
/// start of the old: no temporary file and no rename.
[[nodiscard]] WriteResult cutFile(const std::filesystem::path& path, std::int64_t length, Lasting lasting);

/// Flushes a file, or a folder's entries, to disk.
[[nodiscard]] WriteResult syncPath(const std::filesystem::path& path);
/// Starts writing a file's data to disk without waiting for it: a flush of many files made
/// after they were all started lets the disk take them together.
void startWriteback(const std::filesystem::path& path);
/// Flushes a file's data to disk, and what is needed to read it back (fdatasync).
[[nodiscard]] WriteResult syncPathData(const std::filesystem::path& path);

/// Flushes to disk everything written to the file system that holds the path: one call
/// where a run has replaced many files with Lasting::bycaller.
[[nodiscard]] WriteResult syncFileSystem(const std::filesystem::path& path);

/// Flushes the data of an open file to disk (fdatasync); false with errno set when it fails.
bool syncFileData(int fd);
/// Flushes the data of the file open at the descriptor, opened at the path, to disk.
[[nodiscard]] WriteResult syncOpenFileData(int fd, const std::filesystem::path& path);

/// Renames a file (rename(2)); false with errno set when it fails.
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

/// The syncs (of files, folders or file systems) and renames this layer has made in the
/// process so far: what a benchmark reports beside a writer's time.
struct FileOperationCounts {
    std::int64_t syncs = 0;
    std::int64_t renames = 0;
};
FileOperationCounts fileOperationCounts();

}  // namespace qarn::platform
