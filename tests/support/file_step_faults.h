#pragma once
// Sweeps that stop a writer at each step of the file layer in turn (the steps of its
// replacements, its renames, flushes, record writes and appends), by a kill or by a
// failing step, for the tests of what each stop leaves and of the next start.

#include <functional>
#include <string>

#include "platform/files.h"

namespace qarn::testing {

/// A fault hook that runs the action at the file layer's nth step of any kind, counting
/// from 1; the step fails when the action says so. Every step must be asked from the
/// thread that made the hook (a step a worker makes is asked before it is handed over),
/// or the count would differ from run to run: a test failure otherwise.
std::function<bool(platform::ReplaceStep)> atfilestep(int n, std::function<bool()> action);

/// Runs the writer in a child process killed at its file step 1, 2, ... until a run ends
/// by itself. Opens are no stops: an open writes no byte, so a kill before one leaves
/// what the kill at the step after it leaves, short of the empty file it would make. Before each run `prepare` makes the store as before; after each kill
/// `checked` is called with the step's name ("killed at step 3") to look at what the kill
/// left and to run the next start. Returns the number of kills.
int killedateveryfilestep(const std::function<void()>& prepare, const std::function<void()>& writer,
                          const std::function<void(const std::string&)>& checked);

/// The same in this process with step 1, 2, ... failing, until a run has no such step
/// left; the hook is off again when `checked` runs. Returns the number of failures.
int failedateveryfilestep(const std::function<void()>& prepare, const std::function<void()>& writer,
                          const std::function<void(const std::string&)>& checked);

}  // namespace qarn::testing
