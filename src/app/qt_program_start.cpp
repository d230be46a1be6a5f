/*
 * Installs the application-wide behaviours, then keeps the Qt notifier and sound player in use
 * while a ProgramStart lives.
 */
#include "app/qt_program_start.h"

#include <QApplication>

#include "app/qt_program_icon.h"
#include "app/qt_translations.h"
#include "common/qt_room_fit.h"
#include "platform/qt_focus_in_view.h"
#include "platform/qt_menu_item_room.h"
#include "platform/qt_title_room.h"

namespace qarn::app {

void programbehaviourskeep(QApplication& application)
{
    platform::menuitemroomkeep(application);
    qttranslationsload(application);
    platform::titleroomkeep(application);
    common::roomfitkeep(application);
    platform::focusinviewkeep(application);
    programiconset(application);
}

// Each scope is declared after the object it refers to, so it starts later and ends earlier;
// reordering the members would break that.
ProgramStart::ProgramStart(QApplication& application) : notifierscope_(notifier_), soundplayerscope_(soundplayer_)
{
    programbehaviourskeep(application);
}

}  // namespace qarn::app
