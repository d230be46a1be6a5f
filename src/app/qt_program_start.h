#pragma once
// What the program's start gives the whole run before its main window opens: Qt's own texts
// and the dates and numbers it writes in Japanese, every menu item and window title whole,
// every window within its screen's room, the program's icon on every window, and the message
// boxes and sounds of the windows in place of the standard error stream and silence.

#include "platform/notifier.h"
#include "platform/qt_notifier.h"
#include "platform/qt_sound_player.h"
#include "platform/sound_player.h"

class QApplication;

namespace qarn::app {

/// Installs on the application the behaviours its windows keep for the whole run. A second
/// call changes nothing.
void programbehaviourskeep(QApplication& application);

/// The program's start: programbehaviourskeep, and the Qt message boxes and sound player as
/// the notifier and player in use for the object's lifetime.
class ProgramStart {
public:
    explicit ProgramStart(QApplication& application);
    ProgramStart(const ProgramStart&) = delete;
    ProgramStart& operator=(const ProgramStart&) = delete;

private:
    platform::QtNotifier notifier_;
    platform::NotifierScope notifierscope_;
    platform::QtSoundPlayer soundplayer_;
    platform::SoundPlayerScope soundplayerscope_;
};

}  // namespace qarn::app
