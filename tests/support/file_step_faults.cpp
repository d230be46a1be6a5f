/*
 * Stops a writer one file step later on each run, through a counting hook put into
 * platform::replacestepfault. The kill sweep sets the hook inside a forked child, so this process
 * keeps its own; the failure sweep sets it here and has to clear it again. Both end at the first
 * run that gets through unstopped.
 */
#include "support/file_step_faults.h"

#include <gtest/gtest.h>

#include <thread>

#include "support/folder_snapshot.h"

namespace qarn::testing {

std::function<bool(platform::ReplaceStep)> atfilestep(int n, std::function<bool()> action)
{
    return [n, action = std::move(action), seen = 0, writer = std::this_thread::get_id()](platform::ReplaceStep) mutable {
        if (std::this_thread::get_id() != writer) {
            ADD_FAILURE() << "a file step asked from a worker thread: the sweep's steps are not the same at every run";
        }
        // With n = 3 the first two steps pass, the third runs the action, and later ones pass
        // again.
        return ++seen == n && action();
    };
}

int killedateveryfilestep(const std::function<void()>& prepare, const std::function<void()>& writer,
                          const std::function<void(const std::string&)>& checked)
{
    for (int stop = 1;; ++stop) {
        prepare();
        const bool killed = killedinchild([&writer, stop] {
            platform::replacestepfault = [kill = atfilestep(stop, [] {
                                              killself();
                                              return false;
                                          })](platform::ReplaceStep step) mutable {
                // Opens are turned away before the count: an open and two other steps make two
                // kills, and the third run ends the sweep with 2.
                return step != platform::ReplaceStep::open && kill(step);
            };
            writer();
        });
        if (!killed) {
            return stop - 1;
        }
        checked("killed at step " + std::to_string(stop));
    }
}

int failedateveryfilestep(const std::function<void()>& prepare, const std::function<void()>& writer,
                          const std::function<void(const std::string&)>& checked)
{
    for (int stop = 1;; ++stop) {
        prepare();
        bool failed = false;
        platform::replacestepfault = atfilestep(stop, [&failed] { return failed = true; });
        try {
            writer();
        } catch (...) {
            // The hook refers to this round's flag, so it must be gone before the exception
            // leaves.
            platform::replacestepfault = nullptr;
            throw;
        }
        platform::replacestepfault = nullptr;
        if (!failed) {
            return stop - 1;
        }
        checked("failed at step " + std::to_string(stop));
    }
}

}  // namespace qarn::testing
