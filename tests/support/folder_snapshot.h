#pragma once
// The bytes of every file under a folder, to compare a store before and after a fault, and
// a child process a fault hook can kill.

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace qarn::testing {

/// Files by their paths relative to the folder, with their bytes.
using FolderBytes = std::map<std::string, std::string>;

/// Every regular file under the folder, leaving out those whose relative path begins with
/// one of the skipped prefixes.
FolderBytes folderbytes(const std::filesystem::path& folder, const std::vector<std::string>& skipped = {});

/// Makes the folder hold exactly the files again (files under a skipped prefix left alone).
void folderrestore(const std::filesystem::path& folder, const FolderBytes& files,
                   const std::vector<std::string>& skipped = {});

/// The names of the files that differ between the two (or that only one holds).
std::vector<std::string> differingfiles(const FolderBytes& now, const FolderBytes& expected);

/// True when now equals before or after; otherwise a test failure naming the step and
/// each file that is neither as before nor as after.
bool beforeorafter(const FolderBytes& now, const FolderBytes& before, const FolderBytes& after,
                   const std::string& step);

/// True when each file of now is as before or as after (a file missing from one counts as
/// such); otherwise a test failure naming the step and each file that is neither: what a
/// kill between the writes of several files leaves.
bool eachbeforeorafter(const FolderBytes& now, const FolderBytes& before, const FolderBytes& after,
                       const std::string& step);

/// Makes every file under the folder anew in its place, as a copy of the folder to another
/// disk or a restore from a file backup brings it back: the same bytes and modification
/// times, other inode numbers.
void copiedinplace(const std::filesystem::path& folder);

/// Runs the body in a child process; true when the child was killed (by the body's fault
/// hook calling killself), false when it ended by itself.
bool killedinchild(const std::function<void()>& body);

/// Ends the calling process at once, as a kill from outside would.
[[noreturn]] void killself();

}  // namespace qarn::testing
