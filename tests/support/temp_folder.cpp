#include "support/temp_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "platform/folder_rewrite.h"

namespace qarn::testing {
namespace {

// The folders made and not yet removed, by the process that made them, for a signal that
// ends the program (an interrupted or aborted run) to remove: fixed slots, so that the
// handler reads them without allocating.
struct livefolder {
    std::atomic<bool> used{false};
    pid_t owner = 0;
    std::array<char, PATH_MAX> path{};
};
std::array<livefolder, 64> livefolders;

/// Removes what the open folder holds, with the calls a signal handler may make.
void emptyfolder(int folder, int depth)
{
    std::array<char, 4096> entries;
    bool removed = true;
    while (removed) {  // entries removed while the folder is read can hide others: read again
        removed = false;
        ::lseek(folder, 0, SEEK_SET);
        for (ssize_t count; (count = ::getdents64(folder, entries.data(), entries.size())) > 0;) {
            for (ssize_t at = 0; at < count;) {
                const auto* entry = reinterpret_cast<const struct dirent64*>(entries.data() + at);
                at += entry->d_reclen;
                const char* name = entry->d_name;
                if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) {
                    continue;
                }
                if (::unlinkat(folder, name, 0) == 0) {
                    removed = true;
                    continue;
                }
                const int inner = depth < 16 ? ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC) : -1;
                if (inner >= 0) {
                    emptyfolder(inner, depth + 1);
                    ::close(inner);
                    removed = ::unlinkat(folder, name, AT_REMOVEDIR) == 0 || removed;
                }
            }
        }
    }
}

/// Removes this process's folders, then ends it as the signal would have.
void removeonsignal(int signal)
{
    for (const livefolder& live : livefolders) {
        if (live.used.load() && live.owner == ::getpid()) {
            const int folder = ::open(live.path.data(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (folder >= 0) {
                emptyfolder(folder, 0);
                ::close(folder);
            }
            ::rmdir(live.path.data());
        }
    }
    ::raise(signal);  // the handler was reset to the default as it was called
}

/// The signals that end a run before its folders' destructors: the interrupt, the end a
/// runner asks for, a lost terminal and an abort (a failed check, an exception left uncaught).
/// A signal the program handles itself is left to it.
void removeonsignals()
{
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGABRT}) {
            struct sigaction current {};
            if (::sigaction(signal, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) {
                continue;
            }
            struct sigaction handler {};
            handler.sa_handler = removeonsignal;
            handler.sa_flags = SA_RESETHAND;
            ::sigemptyset(&handler.sa_mask);
            ::sigaction(signal, &handler, nullptr);
        }
    });
}

/// The slot the folder takes; -1 when none is free (a signal then leaves it).
int keep(const std::string& path)
{
    if (path.size() >= PATH_MAX) {
        return -1;
    }
    for (std::size_t slot = 0; slot < livefolders.size(); ++slot) {
        livefolder& live = livefolders[slot];
        if (!live.used.load() && !live.used.exchange(true)) {
            live.owner = ::getpid();
            std::memcpy(live.path.data(), path.c_str(), path.size() + 1);
            return static_cast<int>(slot);
        }
    }
    return -1;
}

}  // namespace

TempFolder::TempFolder()
{
    std::string pattern = (std::filesystem::path(::testing::TempDir()) / "qarn-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    path_ = pattern;
    removeonsignals();
    slot_ = keep(pattern);
}

TempFolder::~TempFolder()
{
    // A folder a commit replaced inside may still be being removed behind it, which would
    // stop this removal half way.
    platform::FolderRewrite::oldfolderswait();
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    if (slot_ >= 0) {
        livefolders[static_cast<std::size_t>(slot_)].used.store(false);
    }
}

void writeBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write the fixture " + file.string());
    }
}

std::string readBytes(const std::filesystem::path& file)
{
    // In one read: a character at a time, unoptimised and checked, took a third of the time
    // of the tests that compare whole folders.
    // A missing file is no empty one: a test that expects no bytes must not pass when the
    // file was never written. A test that means "missing or empty" asks for the file first.
    std::ifstream in(file, std::ios::binary);
    if (!in || !std::filesystem::is_regular_file(file)) {
        throw std::runtime_error("the test reads " + file.string() + ", which is no file");
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace qarn::testing
