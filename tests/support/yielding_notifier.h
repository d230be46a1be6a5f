#pragma once
// A scripted notifier that runs a step each time a long run lets pending events through,
// as a click on its window during the run would.

#include <functional>

#include "platform/notifier.h"

namespace qarn::testing {

struct YieldingNotifier : platform::ScriptedNotifier {
    std::function<void()> onyield;
    void yieldToEvents() override
    {
        ScriptedNotifier::yieldToEvents();
        if (onyield) {
            onyield();
        }
    }
};

}  // namespace qarn::testing
