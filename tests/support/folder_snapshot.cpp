/*
 * Holds a folder as a map from relative path to bytes, so that two states of a store compare with
 * plain map equality and can be written back. The two verdicts on a store after a fault both list
 * what differs from before and then look those files up in after. Directories are not recorded, so
 * an empty one makes no difference. killedinchild and killself work as a pair: the first forks and
 * reads from the wait status whether a signal ended the child.
 */
#include "support/folder_snapshot.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <optional>

#include "support/temp_folder.h"

namespace qarn::testing {

namespace fs = std::filesystem;

namespace {

bool skippedpath(const std::string& relative, const std::vector<std::string>& skipped)
{
    // A prefix is plain text, not a whole path part: "log" leaves out log/a and logbook.txt alike.
    return std::any_of(skipped.begin(), skipped.end(),
                       [&relative](const std::string& prefix) { return relative.rfind(prefix, 0) == 0; });
}

}  // namespace

FolderBytes folderbytes(const fs::path& folder, const std::vector<std::string>& skipped)
{
    FolderBytes files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (entry.is_regular_file() && !skippedpath(relative, skipped)) {
            files[relative] = readBytes(entry.path());
        }
    }
    return files;
}

void folderrestore(const fs::path& folder, const FolderBytes& files, const std::vector<std::string>& skipped)
{
    // The map is complete before the first removal, so no directory changes while it is being
    // iterated.
    for (const auto& [name, bytes] : folderbytes(folder, skipped)) {
        if (!files.count(name)) {
            fs::remove(folder / name);
        }
    }
    for (const auto& [name, bytes] : files) {
        fs::create_directories((folder / name).parent_path());
        std::error_code missing;
        // Lets a file left read-only be written again; the error code keeps a file that does not
        // exist yet from throwing here.
        fs::permissions(folder / name, fs::perms::owner_write, fs::perm_options::add, missing);
        writeBytes(folder / name, bytes);
    }
}

std::vector<std::string> differingfiles(const FolderBytes& now, const FolderBytes& expected)
{
    std::vector<std::string> names;
    for (const auto& [name, bytes] : now) {
        if (!expected.count(name) || expected.at(name) != bytes) {
            names.push_back(name);
        }
    }
    for (const auto& [name, bytes] : expected) {
        if (!now.count(name)) {
            names.push_back(name);
        }
    }
    return names;
}

bool beforeorafter(const FolderBytes& now, const FolderBytes& before, const FolderBytes& after, const std::string& step)
{
    if (now == before || now == after) {
        return true;
    }
    std::string report;
    for (const std::string& name : differingfiles(now, before)) {
        // A file that is gone now counts as after only when after lacks it too.
        const bool asafter = now.count(name) ? after.count(name) && after.at(name) == now.at(name) : !after.count(name);
        report += " " + name + (asafter ? " (as after)" : " (neither)");
    }
    ADD_FAILURE() << step << ": the store is neither as before nor as after; differing from before:" << report;
    return false;
}

bool eachbeforeorafter(const FolderBytes& now, const FolderBytes& before, const FolderBytes& after,
                       const std::string& step)
{
    // A missing file is an empty optional, so it equals another missing one but differs from a
    // file of no bytes.
    auto held = [](const FolderBytes& files, const std::string& name) {
        const auto file = files.find(name);
        return file == files.end() ? std::optional<std::string>() : std::optional(file->second);
    };
    std::string report;
    for (const std::string& name : differingfiles(now, before)) {
        if (held(now, name) != held(after, name)) {
            report += " " + name;
        }
    }
    if (!report.empty()) {
        ADD_FAILURE() << step << ": neither as before nor as after:" << report;
    }
    return report.empty();
}

void copiedinplace(const fs::path& folder)
{
    const fs::path copy = folder.string() + ".copy";
    fs::remove_all(copy);
    fs::copy(folder, copy, fs::copy_options::recursive);
    // Times are set once everything is copied, as making a file inside a directory changes that
    // directory's own time.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        fs::last_write_time(copy / fs::relative(entry.path(), folder), entry.last_write_time());
    }
    fs::remove_all(folder);
    fs::rename(copy, folder);
}

bool killedinchild(const std::function<void()>& body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        // An exception must not unwind into the child's copy of the test runner; _exit also skips
        // the exit handlers and unwritten buffers inherited from the parent.
        try {
            body();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFSIGNALED(status);
}

void killself()
{
    ::kill(::getpid(), SIGKILL);
    // Keeps the noreturn promise should kill ever return, and still ends the process by a signal.
    std::abort();
}

}  // namespace qarn::testing
