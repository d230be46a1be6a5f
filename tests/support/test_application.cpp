#include "support/test_application.h"

#include <QApplication>

namespace qarn::testing {

QApplication& testApplication()
{
    static int argc = 1;
    static char name[] = "qarn-tests";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return application;
}

}  // namespace qarn::testing
