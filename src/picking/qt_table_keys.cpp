/*
 * Translates a Qt key event into the key table's numbers: the key goes through ranges and a
 * switch, and the modifiers are added up separately.
 */
#include "picking/qt_table_keys.h"

#include <QKeyEvent>

namespace qarn::picking {

namespace {

std::int16_t keycodeof(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<std::int16_t>(key);  // the same numbers as the table's
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        // F5 gives 112 + 4 = 116; Qt numbers F1 to F24 without gaps.
        return static_cast<std::int16_t>(112 + key - Qt::Key_F1);
    }
    switch (key) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Space: return 32;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    // A key with no code here gives 0, while its shift state is still reported.
    default: return 0;
    }
}

}  // namespace

TableKey tablekeyof(const QKeyEvent& event)
{
    Qt::KeyboardModifiers modifiers = event.modifiers();
    // Each modifier adds its own bit, so Shift with Alt gives 5 and no two combinations share a
    // sum.
    int shift = (modifiers & Qt::ShiftModifier ? 1 : 0) + (modifiers & Qt::ControlModifier ? 2 : 0) +
                (modifiers & Qt::AltModifier ? 4 : 0);
    return {keycodeof(event.key()), static_cast<std::int16_t>(shift)};
}

}  // namespace qarn::picking
