/*
 * Keeps one process-wide stack of working runs and a depth counter for the events their yields
 * pass. Runs are pushed and popped at the back, so they must end in the reverse order of their
 * start. The queries read that same state, which has no lock: callers must not use it from several
 * threads at once.
 */
#include "platform/held_runs.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace qarn::platform {

namespace {

struct heldrun {
    const QWidget* owner = nullptr;
    std::string what;
    RunClose close = RunClose::refused;
    int passing = 0;  // the depth of passed events it started at
};

struct runs {
    std::vector<heldrun> held;  // the working run first, the runs it started after it
    int passing = 0;            // the depth of the events being passed by yields
    std::function<void(const QWidget*, RunClose, bool)> watcher;
    std::vector<std::function<void()>> afterwards;
};

runs& current()
{
    static runs state;
    return state;
}

}  // namespace

void holdbegin(const QWidget* owner, std::string what, RunClose close)
{
    runs& state = current();
    state.held.push_back({owner, std::move(what), close, state.passing});
    if (state.watcher) {
        state.watcher(owner, close, true);
    }
}

void holdend()
{
    runs& state = current();
    // A run must be held here, as back() on an empty vector is undefined. Popping before the
    // watcher is told means its queries no longer count this run.
    const heldrun ended = std::move(state.held.back());
    state.held.pop_back();
    if (state.watcher) {
        state.watcher(ended.owner, ended.close, false);
    }
    if (!state.held.empty()) {
        return;
    }
    // Moved out first: a callback that begins a run and calls whenrunsend again then appends to
    // the emptied list, not to the one being looped over.
    std::vector<std::function<void()>> afterwards = std::move(state.afterwards);
    state.afterwards.clear();
    for (const auto& then : afterwards) {
        then();
    }
}

bool yieldpassing()
{
    const runs& state = current();
    // A run begun at depth 0 gives true at depth 1; a run begun inside that event records 1 and
    // gives false until depth 2.
    return !state.held.empty() && state.passing > state.held.back().passing;
}

PassingEvents::PassingEvents() { ++current().passing; }

PassingEvents::~PassingEvents() { --current().passing; }

bool runheld() { return !current().held.empty(); }

std::optional<std::string> runworking()
{
    const runs& state = current();
    return state.held.empty() ? std::nullopt : std::optional<std::string>(state.held.front().what);
}

bool runworkingin(const QWidget* owner)
{
    const std::vector<heldrun>& held = current().held;
    // A run may be held with a null owner, yet asking for null matches none.
    return owner != nullptr &&
           std::any_of(held.begin(), held.end(), [owner](const heldrun& run) { return run.owner == owner; });
}

bool runrefusescloseof(const QWidget* owner)
{
    const std::vector<heldrun>& held = current().held;
    return owner != nullptr && std::any_of(held.begin(), held.end(), [owner](const heldrun& run) {
               return run.owner == owner && run.close == RunClose::refused;
           });
}

void runwatcherset(std::function<void(const QWidget* owner, RunClose close, bool working)> watcher)
{
    current().watcher = std::move(watcher);
}

void whenrunsend(std::function<void()> then)
{
    runs& state = current();
    if (state.held.empty()) {
        then();
    } else {
        state.afterwards.push_back(std::move(then));
    }
}

}  // namespace qarn::platform
