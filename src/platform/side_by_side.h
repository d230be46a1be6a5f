#pragma once
// Calls that each mostly wait on the disk (a flush; a removal, where the disk is told of
// every freed block) run many side by side, so that they share those waits instead of
// waiting one after the other.
//
//     platform::sidebyside(paths.size(), 1, [&](std::size_t k) { ::fsync(fds[k]); });

#include <cstddef>
#include <filesystem>
#include <functional>
#include <vector>

#include "platform/files.h"

namespace qarn::platform {

/// Runs work(0) .. work(count - 1), on up to 32 threads (this one among them), a thread for
/// every `perthread` calls; returns when all have run. With no thread to be had, fewer share
/// the calls.
void sidebyside(std::size_t count, std::size_t perthread, const std::function<void(std::size_t)>& work);

/// Flushes each file, or folder's entries, to disk (syncPath), side by side: where a run has
/// replaced several files with Lasting::bycaller, its files and then their folders. The
/// first failure, if any.
[[nodiscard]] WriteResult syncPaths(const std::vector<std::filesystem::path>& paths);
/// Flushes each file's data to disk (syncPathData), every file's writeback started first so
/// that the disk takes them together; then each waited for, side by side. The first
/// failure, if any.
[[nodiscard]] WriteResult syncFilesData(const std::vector<std::filesystem::path>& paths);

}  // namespace qarn::platform
