#include <QApplication>

#include "app/command_line.h"
#include "app/mdiform1_form.h"
#include "app/qt_program_icon.h"
#include "app/qt_signal_close.h"
#include "app/qt_translations.h"
#include "common/qt_room_fit.h"
#include "platform/notifier.h"
#include "platform/qt_menu_item_room.h"
#include "platform/qt_notifier.h"
#include "platform/qt_sound_player.h"
#include "platform/qt_title_room.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    qarn::platform::menuitemroomkeep(application);
    qarn::app::qttranslationsload(application);
    qarn::platform::titleroomkeep(application);
    qarn::common::roomfitkeep(application);
    qarn::app::programiconset(application);
    qarn::platform::QtNotifier notifier;
    qarn::platform::NotifierScope notifierscope(notifier);
    qarn::platform::QtSoundPlayer soundplayer;
    qarn::platform::SoundPlayerScope soundplayerscope(soundplayer);
    qarn::app::MDIForm1 window;
    qarn::app::SignalClose signalclose(window);
    const auto result = window.MDIForm_Load(qarn::app::commandlinetext(argc, argv),
                                            QCoreApplication::applicationDirPath().toStdString());
    if (result != qarn::app::StartupResult::completed) {
        return result == qarn::app::StartupResult::failed ? 1 : 0;
    }
    signalclose.watch();
    return application.exec();
}
