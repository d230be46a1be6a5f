// Linked into every test program: a yield that lets events through while no run holds and a
// window exists stops the program at once, naming the place of the call. Such a yield lets a
// click close the window whose code is still at work, or start a run in the middle of
// another; the program's own windows take their holds, so a loop that forgets its hold is
// found by the first test that walks it through a window. A run a test calls without any
// window, as its window would call it, stands in for the window and its hold.

#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include "platform/notifier.h"

namespace {

bool windowsexist() { return QApplication::instance() != nullptr && !QApplication::allWidgets().isEmpty(); }

const bool stopping = [] {
    qarn::platform::unheldyield = [](const std::source_location& where) {
        if (!windowsexist()) {
            return;
        }
        std::fprintf(stderr, "events let through outside every run's hold at %s:%u in %s\n", where.file_name(),
                     static_cast<unsigned>(where.line()), where.function_name());
        std::fflush(stderr);
        std::abort();
    };
    return true;
}();

}  // namespace
