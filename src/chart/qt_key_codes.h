#pragma once
// Qt's keys as the key table stores them: Windows virtual-key codes and the shift state
// 1 Shift, 2 Ctrl, 4 Alt. The one table of the program that maps one to the other.

#include <Qt>

namespace qarn::chart {

/// The virtual-key code of a Qt key; 0 for a key the table does not hold.
int virtualkeycode(int qtkey, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
/// The shift state of the modifiers (the keypad flag does not count).
int keyshiftstate(Qt::KeyboardModifiers modifiers);

}  // namespace qarn::chart
