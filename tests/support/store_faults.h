#pragma once
// Faults injected into the store's writers through the journal's fault hook, and sweeps
// that end or fail a writer at each of its changes in turn.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "store/store_journal.h"
#include "support/file_step_faults.h"
#include "support/folder_snapshot.h"

namespace qarn::testing {

/// A fault hook that runs the action before each change of a store file (not before syncs
/// or a roll-back's steps).
inline std::function<void(store::storestep)> atchanges(std::function<void()> action)
{
    return [action = std::move(action)](store::storestep step) {
        if (step == store::storestep::change) {
            action();
        }
    };
}

/// A fault hook that runs the action at the nth step of the kind, counting from 1.
inline std::function<void(store::storestep)> atstep(store::storestep kind, int n, std::function<void()> action)
{
    return [kind, n, action = std::move(action), seen = 0](store::storestep step) mutable {
        if (step == kind && ++seen == n) {
            action();
        }
    };
}

/// A store folder, its files before a writer runs and after it has run whole.
struct writerstates {
    std::filesystem::path folder;
    FolderBytes before;
    FolderBytes after;
    std::vector<std::string> skipped;  // relative path prefixes the comparison leaves out
};

/// Runs the writer in a child process killed at its change 1, 2, ... until a run ends by
/// itself; after each kill (and beforestart, which may copy the folder) the next start's
/// roll-back runs and the folder must be as before or as after. The folder is put back as
/// before first each time. Returns the number of kills.
int killedateverychange(const writerstates& states, const std::function<void()>& writer,
                        const std::function<void()>& beforestart = {});

/// As killedateverychange, killed at each step of the file layer instead: inside the
/// replacements its changes make, where their hidden temporaries stand, and at each sync
/// of its commit. After each kill and the next start's roll-back the folder must be as
/// before or as after, no temporary left. Returns the number of kills.
int killedateveryfilestepofstore(const writerstates& states, const std::function<void()>& writer);
/// The same with the step failing in this process; after each failure and the next start's
/// roll-back the folder must be as before or as after. Returns the number of failures.
int failedateveryfilestepofstore(const writerstates& states, const std::function<void()>& writer);

/// Runs the writer with its change 1, 2, ... failing until a run has no such change left;
/// after each failure the folder must be as before (reported is called with the run's
/// number to check what the writer said). Returns the number of failures.
int failedateverychange(const writerstates& states, const std::function<void()>& writer,
                        const std::function<void(int)>& reported = {});

}  // namespace qarn::testing
