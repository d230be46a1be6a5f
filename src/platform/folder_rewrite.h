#pragma once
// A folder replaced as a whole by a run that writes many files into it. The run writes into
// a staging folder of the same name one level down in a hidden folder beside it
// (P/.name.rewrite/name for P/name); the commit carries over the files of the old folder that
// the run did not write (as hard links: no bytes copied), flushes what it wrote (its files
// and their folders, not the whole file system), and swaps the two folders in one step. The
// folder after the commit is the old one with the run's files replaced and added; a run
// that ends before the commit, by a failure or a kill, leaves the old folder whole, and the
// next rewrite of the folder clears what it left. A folder reached through a symbolic link
// is rewritten where it lies, the link left as it is.
//
// Nothing reads the staging folder before the commit, so the run writes its files straight
// to their names (Lasting::staged), without a temporary file each; every file is new in its
// folder, so no write replaces an existing file (which on ext4 flushes the new file's blocks
// at each rename). The commit starts the writeback of all the files before it waits for any.
//
//     platform::FolderRewrite rewrite(appfolder + "simulation");
//     if (!rewrite.begun()) return rewrite.begun();
//     ... write the files into rewrite.staging() with Lasting::staged ...
//     return rewrite.commit();

#include <filesystem>
#include <functional>
#include <vector>

#include "platform/files.h"

namespace qarn::platform {

class FolderRewrite {
public:
    /// Begins the rewrite of an existing folder: what an earlier rewrite left is cleared
    /// (a folder it had moved aside put back), and an empty staging folder made.
    explicit FolderRewrite(std::filesystem::path folder);
    /// Without a commit, the staging folder is removed and the folder left as it was.
    ~FolderRewrite();
    FolderRewrite(const FolderRewrite&) = delete;
    FolderRewrite& operator=(const FolderRewrite&) = delete;

    /// Success, or why the rewrite could not begin (the folder missing, no staging folder).
    const WriteResult& begun() const { return begun_; }
    /// The folder the run writes into, of the folder's name.
    const std::filesystem::path& staging() const { return staging_; }

    /// Carries the old files over, flushes the files and folders written into the staging
    /// folder, puts it in the folder's place and removes the old one. On a failure before
    /// the swap the folder is left as it was.
    [[nodiscard]] WriteResult commit();

    /// The steps of a commit, in order: for tests that stop a commit before each.
    enum class Step { carryover, sync, swap, cleanup };
    static std::function<void(Step)> beforestep;
    /// Waits until the old folders of the commits made so far are removed: for tests that
    /// look at what lies beside a folder.
    static void oldfolderswait();

    /// What a commit flushes: the files and folders below the staging folder written new.
    struct Written {
        std::vector<std::filesystem::path> files;
        std::vector<std::filesystem::path> folders;
    };

private:
    WriteResult carryover(Written& copied) const;
    static WriteResult flush(const Written& written);
    WriteResult swap();
    void step(Step s) const;

    std::filesystem::path folder_;
    std::filesystem::path root_;     // the hidden folder beside it
    std::filesystem::path staging_;  // root_/name
    std::filesystem::path aside_;    // root_/name.old, where a swap in two renames parks the old folder
    std::filesystem::path removed_;  // P/.name.removed, the old folders of commits while they are removed
    WriteResult begun_ = WriteResult::success();
    bool keeproot_ = false;  // the old folder is parked in it and could not be put back
};

}  // namespace qarn::platform
