/*
 * Replaces files by filling a temporary beside the target, flushing it and renaming it over the
 * name, so that a failure before the rename leaves the old contents; it also appends to, copies,
 * cuts, flushes and reads files. The replacing functions share replaceThroughTemporary, where
 * Lasting decides how much is flushed and by whom. Many steps first ask faultedstep, through which
 * a hook can make them fail as a disk would. The failure texts are mostly built from errno, so
 * nothing may disturb errno between a failed call and its text.
 */
#include "platform/files.h"

#include "platform/file_texts.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace qarn::platform {

// Shared by the whole process; returning true makes the step fail, and an empty function lets all
// steps run.
std::function<bool(ReplaceStep)> replacestepfault;
// With this set, an append that is made to fail still writes the first half of its bytes, like a
// disk that fills up midway.
bool failedappendtakespart = false;

namespace {

std::recursive_mutex faulthook;  // a hook may make a step of its own
// An answer laid down in advance for this thread, used in place of asking the hook.
thread_local std::optional<bool> answeredfault;

}  // namespace

// The lock is held while the hook runs, so hooks called from several threads run one after
// another.
bool stepfaultask(ReplaceStep step)
{
    const std::lock_guard lock(faulthook);
    return replacestepfault && replacestepfault(step);
}

// The answer serves the next faultedstep of the same thread. Answers do not nest: an inner object
// overwrites the outer one's, and its end clears it.
StepFaultAnswer::StepFaultAnswer(bool faulted) { answeredfault = faulted; }

// Clears an answer that no step took, so that it does not reach a later, unrelated step.
StepFaultAnswer::~StepFaultAnswer() { answeredfault.reset(); }

bool faultedstep(ReplaceStep step)
{
    // The exchange uses the answer up; a second step within the object's lifetime asks the hook
    // again.
    const bool faulted = answeredfault ? *std::exchange(answeredfault, std::nullopt) : stepfaultask(step);
    if (faulted) {
        // Callers build their text from errno, so a step that was not carried out must set it as a
        // failing call would.
        errno = EIO;
    }
    return faulted;
}

namespace {

std::atomic<std::int64_t> syncsMade{0};
std::atomic<std::int64_t> renamesMade{0};

// The system call is made while the argument is evaluated, so failed calls are counted too, and
// its result passes through unchanged.
int counted(std::atomic<std::int64_t>& count, int result)
{
    count.fetch_add(1, std::memory_order_relaxed);
    return result;
}

// Writes all bytes to the descriptor, retrying short writes.
bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// A new file keeps the mode of the file it replaces; without one it keeps the mode it was
// created with (the umask applied by the system, which is never changed here).
void copyModeFrom(const std::filesystem::path& original, int fd)
{
    struct stat info {};
    if (::stat(original.c_str(), &info) == 0) {
        ::fchmod(fd, info.st_mode & 07777);
    }
}

// The end of a temporary file's name: "." + the name of the file it replaces + this, the
// X's made letters and digits. The mark is the program's own, so that a sweep never takes a
// user's hidden file ("." + a name + "." + six letters, as ".qarn.ini.backup") for one.
constexpr std::string_view temporarySuffix = ".qarn-temporary-XXXXXX";
// Must equal the number of X's in temporarySuffix: createUnique overwrites that many characters,
// and isReplacementTemporary splits the mark from them by it.
constexpr std::size_t uniqueLength = 6;
constexpr std::string_view uniqueLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Creates a file of a unique name from the pattern (ending in "XXXXXX") with the mode,
// less the umask; the descriptor, or -1.
int createUnique(std::string& pattern, mode_t mode)
{
    static std::atomic<std::uint64_t> counter{0};
    const std::size_t tail = pattern.size() - uniqueLength;
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The seed only makes clashes rare, between processes by the process number and between
        // threads by the counter. Uniqueness itself comes from O_EXCL, which refuses a name that
        // exists.
        std::uint64_t seed = (static_cast<std::uint64_t>(::getpid()) << 32) ^ counter.fetch_add(1) ^
                             static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        for (std::size_t i = 0; i < uniqueLength; ++i) {
            pattern[tail + i] = uniqueLetters[seed % uniqueLetters.size()];
            seed /= uniqueLetters.size();
        }
        int fd = ::open(pattern.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        // Only a taken name is worth another attempt; any other error goes back at once with errno
        // set.
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Flushes the file or folder at path; false with errno set when it fails.
bool syncedThrough(const std::filesystem::path& path, int (*sync)(int fd))
{
    // Reading access is enough to flush, and a folder cannot be opened for writing at all.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    bool synced = counted(syncsMade, sync(fd)) == 0;
    // close may change errno, and syncThrough builds its text from the error of the flush.
    const int error = errno;
    ::close(fd);
    errno = error;
    return synced;
}

WriteResult syncThrough(const std::filesystem::path& path, int (*sync)(int fd))
{
    return syncedThrough(path, sync) ? WriteResult::success() : WriteResult::failure(unwrittentext(path));
}

// rename puts the new file in place of an existing one in a single step, so a reader opens either
// the old file or the new one.
bool renamed(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return counted(renamesMade, ::rename(from.c_str(), to.c_str())) == 0;
}

// Fills the file at its own name, for a folder nobody reads before its writer's commit
// (Lasting::staged); a file that fails is removed.
WriteResult writeStraight(const std::filesystem::path& path, const std::function<std::string(int fd)>& fill)
{
    // O_TRUNC empties an existing file at once, so unlike a replacement this cannot give the old
    // contents back after a failure.
    int fd = faultedstep(ReplaceStep::create) ? -1 : ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) {
        return WriteResult::failure(unwrittentext(path));
    }
    std::string reason = faultedstep(ReplaceStep::fill) ? unwrittentext(path) : fill(fd);
    // close can report a write error that came late, but an earlier reason is kept, being closer
    // to the cause.
    if (::close(fd) != 0 && reason.empty()) {
        reason = unwrittentext(path);
    }
    if (!reason.empty()) {
        ::unlink(path.c_str());
        return WriteResult::failure(reason);
    }
    return WriteResult::success();
}

// Fills a temporary file of a unique name beside path, syncs it, renames it over path and
// syncs the folder; a staged file is written straight to its name instead. fill writes the
// contents to the descriptor and returns "" or the reason it failed. A target marked
// read-only is refused.
WriteResult replaceThroughTemporary(const std::filesystem::path& path,
                                    const std::function<std::string(int fd)>& fill, bool ownerOnly = false,
                                    Lasting lasting = Lasting::now)
{
    // Staged files leave here, before the read-only test, the copying of the mode and the flushes.
    if (lasting == Lasting::staged) {
        return writeStraight(path, fill);
    }
    // rename asks for write permission on the folder, not on the file, and would replace a
    // read-only file without an error.
    if (markedReadOnly(path)) {
        return WriteResult::failure(readonlytext(path));
    }
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent, which could not be opened for the flush below.
    if (folder.empty()) {
        folder = ".";
    }
    std::optional<TemporaryFile> temporary;
    if (!faultedstep(ReplaceStep::create)) {
        // A private file has mode 0600 from its creation, so its contents are at no moment open to
        // others; for the same reason the old file's mode is not copied to it.
        temporary.emplace(path, ownerOnly ? 0600 : 0666);
    }
    if (!temporary || !temporary->made()) {
        return WriteResult::failure(unwrittentext(path));
    }
    const int fd = temporary->fd();
    if (!ownerOnly) {
        copyModeFrom(path, fd);
    }
    std::string reason = faultedstep(ReplaceStep::fill) ? unwrittentext(path) : fill(fd);
    // The contents must be on disk before the name points to them, or a power cut could leave the
    // new name with missing data.
    if (reason.empty() && lasting == Lasting::now &&
        (faultedstep(ReplaceStep::sync) || counted(syncsMade, ::fsync(fd)) != 0)) {
        reason = unwrittentext(path);
    }
    // close stands first in the condition so that it runs even when there is already a reason.
    if (!temporary->close() && reason.empty()) {
        reason = unwrittentext(path);
    }
    if (reason.empty() && (faultedstep(ReplaceStep::rename) || !temporary->renameTo(path))) {
        reason = unwrittentext(path);
    }
    if (!reason.empty()) {
        return WriteResult::failure(reason);  // the temporary goes with its object
    }
    // The folder's entry too, so that a power cut cannot lose the completed rename.
    if (lasting == Lasting::bycaller) {
        // Neither the contents nor the folder entry has been flushed at this point; both are left
        // to the caller.
        return WriteResult::success();
    }
    // A folder that cannot be flushed is told as the file whose replacement may not last.
    if (faultedstep(ReplaceStep::folderSync) || !syncedThrough(folder, ::fsync)) {
        return WriteResult::failure(unwrittentext(path));
    }
    return WriteResult::success();
}

}  // namespace

TemporaryFile::TemporaryFile(const std::filesystem::path& beside, mode_t mode)
{
    std::filesystem::path folder = beside.parent_path();
    // In the target's own folder, because rename does not cross file systems. For /a/qarn.ini the
    // name is /a/.qarn.ini.qarn-temporary- and six made characters.
    std::string pattern = (folder / ("." + beside.filename().string() + std::string(temporarySuffix))).string();
    fd_ = createUnique(pattern, mode);
    if (fd_ < 0) {
        return;
    }
    path_ = std::move(pattern);
    // While this is true a file at path_ belongs to the object, and the destructor removes it.
    present_ = true;
    // The lock lasts until the object goes, on a descriptor of its own: past the close of
    // the one written through, up to the rename.
    lock_ = ::fcntl(fd_, F_DUPFD_CLOEXEC, 0);
    // The duplicate shares the open file with fd_, so a lock taken through it outlives the closing
    // of fd_. It keeps removeLeftTemporary away; without a duplicate, writing goes on unlocked.
    if (lock_ >= 0) {
        ::flock(lock_, LOCK_EX);
    }
}

TemporaryFile::~TemporaryFile()
{
    close();
    if (present_) {
        ::unlink(path_.c_str());
    }
    // The lock goes last, so that a sweep finds the file either locked or already gone.
    if (lock_ >= 0) {
        ::close(lock_);
    }
}

bool TemporaryFile::close()
{
    if (fd_ < 0) {
        return true;
    }
    // fd_ becomes -1 before the close, so the destructor's second call does nothing and cannot
    // close a number that was given out again.
    return ::close(std::exchange(fd_, -1)) == 0;
}

bool TemporaryFile::renameTo(const std::filesystem::path& target)
{
    if (!present_ || !renamed(path_, target)) {
        return false;
    }
    // The file now lives under the target's name, and the destructor has nothing left to remove.
    present_ = false;
    return true;
}

bool isReplacementTemporary(std::string_view name)
{
    const std::string_view mark = temporarySuffix.substr(0, temporarySuffix.size() - uniqueLength);
    // The shortest match is a dot, one character of a file name and the suffix, as in
    // ".a.qarn-temporary-Ab3xYz".
    if (name.size() < 2 + temporarySuffix.size() || name[0] != '.') {
        return false;
    }
    const std::string_view end = name.substr(name.size() - temporarySuffix.size());
    return end.starts_with(mark) && end.substr(mark.size()).find_first_not_of(uniqueLetters) == std::string_view::npos;
}

void removeLeftTemporaries(const std::filesystem::path& folder)
{
    std::error_code error;
    // A folder that cannot be opened counts as one without entries, and its error is not reported.
    for (const auto& file : std::filesystem::directory_iterator(folder, error)) {
        std::error_code ignored;
        if (file.is_regular_file(ignored) && isReplacementTemporary(file.path().filename().string())) {
            removeLeftTemporary(file.path());
        }
    }
}

bool removeLeftTemporary(const std::filesystem::path& path)
{
    // O_NOFOLLOW makes the open fail on a symbolic link, which is then left where it is.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return false;
    }
    // A running writer holds the lock, so the attempt fails at once and the file stays. The system
    // drops a lock when its process ends, so a file left by an interrupted writer can be locked
    // and removed.
    const bool left = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::unlink(path.c_str()) == 0;
    ::close(fd);
    return left;
}

WriteResult appendText(const std::filesystem::path& path, std::string_view opening, std::string_view text,
                       std::string_view linebreak)
{
    // Opened for this one append and closed on return, with no flush to disk.
    AppendFile file(path);
    if (!file.opened()) {
        return file.opened();
    }
    return file.append(opening, text, linebreak);
}

AppendFile::AppendFile(const std::filesystem::path& path) : path_(path)
{
    // O_APPEND sends each write to the end the file has at that moment; reading access is needed
    // for endRead's look at the last byte.
    fd_ = ::open(path_.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        opened_ = WriteResult::failure(unwrittentext(path));
        return;
    }
    // Taken from the descriptor, not the path, so that stillAtPath can later tell whether the name
    // leads to another file.
    identity_ = openFileIdentity(fd_);
}

AppendFile::~AppendFile()
{
    if (fd_ >= 0) {
        ::close(fd_);
    }
}

// Looks up the last byte once and remembers it; append keeps it current and a failed write makes
// it unknown. Bytes that another writer adds in between are not noticed.
bool AppendFile::endRead()
{
    if (!endKnown_) {
        struct stat info {};
        if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
            return false;
        }
        char last = 0;
        lastByte_.reset();
        if (info.st_size > 0) {
            // A byte that cannot be read counts as '\0': the file is still not empty, and the next
            // append starts with a line break.
            lastByte_ = ::pread(fd_, &last, 1, info.st_size - 1) == 1 ? last : '\0';
        }
        endKnown_ = true;
    }
    return true;
}

std::optional<bool> AppendFile::empty()
{
    // No value means the end could not be read, which is not the same as false.
    return endRead() ? std::optional<bool>(!lastByte_) : std::nullopt;
}

// What must go before the text: the opening in an empty file, a line break after an unfinished
// line, otherwise nothing. Only the break's last byte is compared, so with "\r\n" a file that ends
// in "\n" counts as finished.
std::optional<std::string> AppendFile::lead(std::string_view opening, std::string_view linebreak)
{
    if (!endRead()) {
        return std::nullopt;
    }
    if (!lastByte_) {
        return std::string(opening);
    }
    if (!linebreak.empty() && *lastByte_ != linebreak.back()) {
        return std::string(linebreak);
    }
    return std::string();
}

WriteResult AppendFile::append(std::string_view opening, std::string_view text, std::string_view linebreak)
{
    if (fd_ < 0) {
        // opened_ still holds the reason why the file could not be opened.
        return opened_;
    }
    std::optional<std::string> whole = lead(opening, linebreak);
    if (!whole) {
        return WriteResult::failure(unwrittentext(path_));
    }
    *whole += text;
    if (faultedstep(ReplaceStep::append)) {
        if (failedappendtakespart) {
            // The partial write may change errno, while the text below must tell of the fault's
            // error.
            const int error = errno;
            (void)writeAll(fd_, std::string_view(*whole).substr(0, whole->size() / 2));
            errno = error;
        }
        // Half a line may now end the file; reading the end again lets the next append begin with
        // a line break.
        endKnown_ = false;
        return WriteResult::failure(unwrittentext(path_));
    }
    if (!writeAll(fd_, *whole)) {
        endKnown_ = false;  // a part may have reached the file
        return WriteResult::failure(unwrittentext(path_));
    }
    // An empty append changes nothing, and back() must not be called on an empty string.
    if (!whole->empty()) {
        lastByte_ = whole->back();
    }
    return WriteResult::success();
}

WriteResult AppendFile::syncData()
{
    return fd_ < 0 ? opened_ : syncOpenFileData(fd_, path_);
}

std::optional<AppendFile::Look> AppendFile::look() const
{
    return fd_ >= 0 ? lookAtOpenFile(fd_) : std::nullopt;
}

// The caller owns the new descriptor and must close it; it stays usable after this object has
// closed its own.
int AppendFile::duplicate() const { return fd_ >= 0 ? ::fcntl(fd_, F_DUPFD_CLOEXEC, 0) : -1; }

bool AppendFile::stillAtPath() const
{
    // The answer is also false when the path is gone or cannot be looked at, or when the identity
    // was not known at opening.
    const std::optional<FileIdentity> named = identity_ ? lookAtPath(path_) : std::nullopt;
    return named && named->sameFile(*identity_);
}

std::optional<OpenFileLook> lookAtOpenFile(int fd)
{
    struct statx info {};
    // statx can succeed without filling every field asked for, so the mask decides whether the
    // result is used. A link count of 0 means that the open file no longer has a name.
    if (::statx(fd, "", AT_EMPTY_PATH, STATX_SIZE | STATX_NLINK, &info) == 0 &&
        (info.stx_mask & (STATX_SIZE | STATX_NLINK)) == (STATX_SIZE | STATX_NLINK)) {
        return OpenFileLook{static_cast<std::int64_t>(info.stx_size), info.stx_nlink == 0};
    }
    struct stat whole {};  // a file system or a kernel without statx
    if (::fstat(fd, &whole) != 0) {
        return std::nullopt;
    }
    return OpenFileLook{whole.st_size, whole.st_nlink == 0};
}

namespace {

/// The file that dirfd, path and flags name to statx(2), looked at without its time stamps.
std::optional<FileIdentity> identityAt(int dirfd, const char* path, int flags)
{
    struct statx info {};
    if (::statx(dirfd, path, flags, STATX_INO | STATX_SIZE, &info) == 0) {
        if ((info.stx_mask & (STATX_INO | STATX_SIZE)) == (STATX_INO | STATX_SIZE)) {
            // makedev puts the two numbers together in the form of st_dev, so that identities
            // found either way can be compared.
            return FileIdentity{makedev(info.stx_dev_major, info.stx_dev_minor), info.stx_ino,
                                static_cast<std::int64_t>(info.stx_size)};
        }
    } else if (errno != ENOSYS) {
        // Other errors, such as a missing file, are final; only a kernel without the call goes on
        // to fstatat.
        return std::nullopt;
    }
    struct stat whole {};  // a file system or a kernel without statx
    if (::fstatat(dirfd, path, &whole, flags) != 0) {
        return std::nullopt;
    }
    return FileIdentity{whole.st_dev, whole.st_ino, whole.st_size};
}

}  // namespace

std::optional<FileIdentity> lookAtPath(const std::filesystem::path& path) { return identityAt(AT_FDCWD, path.c_str(), 0); }

std::optional<FileIdentity> openFileIdentity(int fd) { return identityAt(fd, "", AT_EMPTY_PATH); }

bool openFileRemoved(int fd)
{
    const std::optional<OpenFileLook> look = lookAtOpenFile(fd);
    // A file that cannot be looked at counts as not removed.
    return look && look->removed;
}

bool markedReadOnly(const std::filesystem::path& path)
{
    struct stat info {};
    // Looks at the mode and not at what this process may do, so the mark also holds for a
    // superuser: 0444 is read-only, 0644 is not. A missing file is not marked and can be created.
    return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) == 0;
}

std::optional<std::string> readFileBytes(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // Read straight into a string of the file's size; a file that grows meanwhile is read on.
    struct stat info {};
    std::size_t expected = ::fstat(fd, &info) == 0 && info.st_size > 0 ? static_cast<std::size_t>(info.st_size) : 0;
    // The extra byte leaves room for the read that finds the end: 100 bytes go into 101, and the
    // next read returns 0 without the string growing.
    std::string bytes(expected + 1, '\0');
    std::size_t held = 0;
    for (;;) {
        if (held == bytes.size()) {
            bytes.resize(bytes.size() * 2 + 65536);
        }
        ssize_t got = ::read(fd, bytes.data() + held, bytes.size() - held);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            ::close(fd);
            if (got < 0) {
                return std::nullopt;
            }
            bytes.resize(held);
            return bytes;
        }
        held += static_cast<std::size_t>(got);
    }
}

std::optional<std::string> readFileBytesOrEmpty(const std::filesystem::path& path)
{
    std::error_code error;
    // Only a file known to be missing reads as empty. If the question itself fails, readFileBytes
    // tries and gives no value on failure, so trouble is not taken for an empty file.
    if (!std::filesystem::exists(path, error) && !error) {
        return std::string();
    }
    return readFileBytes(path);
}

WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    return writeFileAtomically(path, bytes, Lasting::now);
}

WriteResult writeFileAtomically(const std::filesystem::path& path, std::string_view bytes, Lasting lasting)
{
    return replaceThroughTemporary(
        path, [&](int fd) { return writeAll(fd, bytes) ? std::string() : unwrittentext(path); },
        false, lasting);
}

WriteResult writePrivateFileAtomically(const std::filesystem::path& path, std::string_view bytes)
{
    return replaceThroughTemporary(
        path,
        [&](int fd) { return writeAll(fd, bytes) ? std::string() : unwrittentext(path); },
        true);
}

WriteResult writeFileAtomically(const std::filesystem::path& path,
                                const std::function<std::optional<std::string_view>()>& next)
{
    return replaceThroughTemporary(path, [&](int fd) {
        // Ends at the first missing value, not at an empty part. Each part must stay valid until
        // it is written. Should next throw, the temporary is removed and the target keeps its
        // contents.
        while (std::optional<std::string_view> part = next()) {
            if (!writeAll(fd, *part)) {
                return unwrittentext(path);
            }
        }
        return std::string();
    });
}

// Unlike the writers here, this throws on failure; folders that already exist are no error.
void makeFolders(const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        throw std::runtime_error(unmadefoldertext(folder, error));
    }
}

WriteResult copyFileKeepingTime(const std::filesystem::path& from, const std::filesystem::path& to, Lasting lasting)
{
    // Opened before the target is touched, so a source that cannot be opened leaves the target as
    // it was.
    int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0) {
        return WriteResult::failure(unreadtext(from));
    }
    WriteResult result = replaceThroughTemporary(to, [&](int fd) {
        char buffer[65536];
        for (;;) {
            ssize_t got = ::read(source, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                return unreadtext(from);
            }
            if (got == 0) {
                break;
            }
            if (!writeAll(fd, std::string_view(buffer, static_cast<std::size_t>(got)))) {
                return unwrittentext(to);
            }
        }
        struct stat info {};
        if (::fstat(source, &info) != 0) {
            return unreadtext(from);
        }
        // Set after the last write, which would change the modification time again; futimens takes
        // the access time first.
        const struct timespec times[2] = {info.st_atim, info.st_mtim};
        if (::futimens(fd, times) != 0) {
            return unwrittentext(to);
        }
        return std::string();
    }, false, lasting);
    ::close(source);
    return result;
}

// Changes the file in place, without a temporary. A length beyond the end would extend the file
// with zero bytes.
WriteResult cutFile(const std::filesystem::path& path, std::int64_t length, Lasting lasting)
{
    if (faultedstep(ReplaceStep::record)) {
        return WriteResult::failure(unwrittentext(path));
    }
    if (::truncate(path.c_str(), static_cast<off_t>(length)) != 0) {
        return WriteResult::failure(unwrittentext(path));
    }
    return lasting == Lasting::now ? syncPathData(path) : WriteResult::success();
}

WriteResult syncPath(const std::filesystem::path& path)
{
    return faultedstep(ReplaceStep::flush) ? WriteResult::failure(unwrittentext(path))
                                       : syncThrough(path, ::fsync);
}

// Only starts the writing (offset 0 and length 0 cover the whole file), without waiting and
// without reporting errors, so it does not replace a flush.
void startWriteback(const std::filesystem::path& path)
{
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::sync_file_range(fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        ::close(fd);
    }
}

// fdatasync leaves out details such as the time stamps but includes the size, which is needed to
// read the data back.
WriteResult syncPathData(const std::filesystem::path& path)
{
    return faultedstep(ReplaceStep::flush) ? WriteResult::failure(unwrittentext(path))
                                       : syncThrough(path, ::fdatasync);
}

// Flushes the whole file system that holds path, so one call covers many files.
WriteResult syncFileSystem(const std::filesystem::path& path)
{
    return faultedstep(ReplaceStep::flush) ? WriteResult::failure(unwrittentext(path))
                                       : syncThrough(path, ::syncfs);
}

bool syncFileData(int fd) { return counted(syncsMade, ::fdatasync(fd)) == 0; }

// path serves only the message; the flush works on the descriptor.
WriteResult syncOpenFileData(int fd, const std::filesystem::path& path)
{
    if (faultedstep(ReplaceStep::flush) || !syncFileData(fd)) {
        return WriteResult::failure(unwrittentext(path));
    }
    return WriteResult::success();
}

// On failure errno holds the reason. The folder is not flushed, so a caller that needs the rename
// to last must do that.
bool renameFile(const std::filesystem::path& from, const std::filesystem::path& to)
{
    return !faultedstep(ReplaceStep::move) && renamed(from, to);
}

FileOperationCounts fileOperationCounts()
{
    // The counters are read one after the other, so while other threads work the pair may not
    // belong to one moment.
    return {syncsMade.load(std::memory_order_relaxed), renamesMade.load(std::memory_order_relaxed)};
}

}  // namespace qarn::platform
