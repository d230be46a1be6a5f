#pragma once
// What a benchmark needs to press a window's button as a user does: the program's one
// application on the offscreen platform, and the windows' notifier without its message
// boxes (questions take their default answer), so that the button returns.

#include <QApplication>

#include <cstdlib>

#include "platform/qt_notifier.h"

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
/// outlives it at the exit.
inline void application()
{
    static int argc = 1;
    static char name[] = "qarn_bench";
    static char* argv[] = {name, nullptr};
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QApplication* made = new QApplication(argc, argv);
    (void)made;
}

}  // namespace qarn::bench
