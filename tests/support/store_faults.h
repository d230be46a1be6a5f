#pragma once
// Faults injected into the store's writers through the journal's fault hook.

#include <functional>
#include <utility>

#include "store/store_journal.h"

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

}  // namespace qarn::testing
