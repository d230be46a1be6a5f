#include <QApplication>

#include "app/command_line.h"
#include "app/mdiform1_form.h"
#include "app/qt_program_start.h"
#include "app/qt_signal_close.h"

int main(int argc, char* argv[])
{
    qarn::app::closingsignalscatch();
    QApplication application(argc, argv);
    const qarn::app::ProgramStart start(application);
    qarn::app::MDIForm1 window;
    qarn::app::SignalClose signalclose(window);
    if (qarn::app::SignalClose::received()) {
        return 0;  // ended before the start-up began, as 終了 ends: nothing written
    }
    const auto result = window.MDIForm_Load(qarn::app::commandlinetext(argc, argv),
                                            QCoreApplication::applicationDirPath().toStdString());
    if (result != qarn::app::StartupResult::completed) {
        return result == qarn::app::StartupResult::failed ? 1 : 0;
    }
    signalclose.watch();
    return application.exec();
}
