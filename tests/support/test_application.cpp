#include "support/test_application.h"

#include <gtest/gtest.h>

#include <QApplication>

namespace qarn::testing {

namespace {

// Ends the application when the tests end, before the program's exit handlers: Qt's
// input devices, made once a window is shown, must go before the globals they are
// listed in, or the exit crashes.
class ApplicationEnvironment : public ::testing::Environment {
public:
    void TearDown() override { application.reset(); }
    static inline std::unique_ptr<QApplication> application;
};

}  // namespace

QApplication& testApplication()
{
    if (!ApplicationEnvironment::application) {
        static int argc = 1;
        static char name[] = "qarn-tests";
        static char* argv[] = {name, nullptr};
        ApplicationEnvironment::application = std::make_unique<QApplication>(argc, argv);
        ::testing::AddGlobalTestEnvironment(new ApplicationEnvironment);
    }
    return *ApplicationEnvironment::application;
}

}  // namespace qarn::testing
