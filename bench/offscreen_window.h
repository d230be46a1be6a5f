#pragma once
// What a benchmark needs to press a window's button as a user does: the program's one
// application on the offscreen platform, and the windows' notifier without its message
// boxes (questions take their default answer), so that the button returns.

#include <QApplication>

#include <cstdlib>

#include "platform/qt_notifier.h"
#include "support/temp_folder.h"

namespace qarn::bench {

class QuietNotifier : public platform::QtNotifier {
public:
    void message(std::string_view, std::string_view, platform::MessageIcon) override {}
    platform::Answer ask(std::string_view, std::string_view, platform::MessageIcon, platform::QuestionButtons,
                         platform::Answer defaultAnswer) override
    {
        return defaultAnswer;
    }
    void beep() override {}
};

/// Makes the application once; it is never ended, so that no window system object
/// outlives it at the exit. Its runtime folder, where Qt and the program's sockets make
/// their folders, is a folder of its own that goes at the exit, so that a run leaves
/// nothing in the temporary folder or in the user's runtime folder.
inline void application()
{
    static const testing::TempFolder runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    static int argc = 1;
    static char name[] = "qarn_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* made = new QApplication(argc, argv);
    (void)made;
}

}  // namespace qarn::bench
