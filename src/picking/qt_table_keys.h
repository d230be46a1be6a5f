#pragma once
// The key code and shift state the key table stores for a Qt key event: A = 65, 0 = 48,
// F1 = 112, left arrow = 37 and so on; shift state 1 Shift, 2 Ctrl, 4 Alt, added up.

#include <cstdint>

class QKeyEvent;

namespace qarn::picking {

struct TableKey {
    std::int16_t keycode = 0;
    std::int16_t shift = 0;
};

TableKey tablekeyof(const QKeyEvent& event);

}  // namespace qarn::picking
