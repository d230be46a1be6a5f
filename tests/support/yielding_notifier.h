#pragma once
// A scripted notifier that runs a step each time a long run lets pending events through,
// as a click on its window during the run would.

#include <functional>

#include "platform/notifier.h"
#include "platform/run_hold.h"

namespace qarn::testing {

struct YieldingNotifier : platform::ScriptedNotifier {
    std::function<void()> onyield;

protected:
    void passevents() override
    {
        ScriptedNotifier::passevents();
        if (onyield) {
            const platform::PassingEvents passing;  // the step stands for the events a yield passes
            onyield();
        }
    }
};

}  // namespace qarn::testing
