/*
 * Sweeps a store writer through its stopping points, putting the folder back to its before state
 * ahead of each run. The change sweeps arm the journal's fault hook at change 1, 2 and so on,
 * until a run never reaches the armed one; the file-step sweeps hand restore, writer and check to
 * an outside sweep function. Kills and file-step failures are checked after a roll-back, failed
 * changes without one. The last, undisturbed run must leave the after state, except in
 * failedateverychange, which does not check it.
 */
#include "support/store_faults.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qarn::testing {

int killedateverychange(const writerstates& states, const std::function<void()>& writer,
                        const std::function<void()>& beforestart)
{
    int stop = 1;
    for (;; ++stop) {
        folderrestore(states.folder, states.before, states.skipped);
        const bool killed = killedinchild([&writer, stop] {
            // Set inside the child, so the parent's hook stays as it was and the roll-back below
            // runs without this fault.
            store::storejournal::faultpoint = atstep(store::storestep::change, stop, [] { killself(); });
            writer();
        });
        // A writer with three changes is killed at stops 1 to 3; stop 4 never fires, so the result
        // is 3.
        if (!killed) {
            break;
        }
        if (beforestart) {
            beforestart();
        }
        store::leftjournalsrollback();
        if (!beforeorafter(folderbytes(states.folder, states.skipped), states.before, states.after,
                           "killed at change " + std::to_string(stop))) {
            break;
        }
    }
    EXPECT_EQ(folderbytes(states.folder, states.skipped), states.after) << "the run that was not killed";
    return stop - 1;
}

namespace {

using filestepsweep = int (*)(const std::function<void()>&, const std::function<void()>&,
                              const std::function<void(const std::string&)>&);

/// The sweep over the writer from the state before, with the next start after each stop.
int storeswept(filestepsweep sweep, const writerstates& states, const std::function<void()>& writer)
{
    const int stops = sweep(
        [&states] { folderrestore(states.folder, states.before, states.skipped); }, writer,
        [&states](const std::string& step) {
            // The comparison's result is dropped here, so a mismatch does not end the sweep.
            store::leftjournalsrollback();
            beforeorafter(folderbytes(states.folder, states.skipped), states.before, states.after, step);
        });
    EXPECT_EQ(folderbytes(states.folder, states.skipped), states.after) << "the run that was not stopped";
    return stops;
}

}  // namespace

int killedateveryfilestepofstore(const writerstates& states, const std::function<void()>& writer)
{
    return storeswept(killedateveryfilestep, states, writer);
}

int failedateveryfilestepofstore(const writerstates& states, const std::function<void()>& writer)
{
    return storeswept(failedateveryfilestep, states, writer);
}

int failedateverychange(const writerstates& states, const std::function<void()>& writer,
                        const std::function<void(int)>& reported)
{
    int stop = 1;
    for (;; ++stop) {
        folderrestore(states.folder, states.before, states.skipped);
        bool failed = false;
        // The flag is set before the throw because the writer must catch the error itself: nothing
        // here does.
        store::storejournal::faultpoint = atstep(store::storestep::change, stop, [&failed] {
            failed = true;
            throw std::runtime_error("No space left on device");
        });
        writer();
        store::storejournal::faultpoint = nullptr;
        if (!failed) {
            break;
        }
        // No roll-back is called first, so the writer must have undone its earlier changes before
        // returning.
        EXPECT_EQ(differingfiles(folderbytes(states.folder, states.skipped), states.before),
                  std::vector<std::string>{})
            << "failed at change " << stop;
        if (reported) {
            reported(stop);
        }
    }
    return stop - 1;
}

}  // namespace qarn::testing
