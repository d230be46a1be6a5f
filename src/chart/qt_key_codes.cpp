#include "chart/qt_key_codes.h"

#include <array>
#include <utility>

namespace qarn::chart {

namespace {

// Keys whose virtual-key code is not their own character code.
constexpr std::array<std::pair<int, int>, 38> namedkeys = {{
    {Qt::Key_Backspace, 8},  {Qt::Key_Tab, 9},       {Qt::Key_Backtab, 9},   {Qt::Key_Return, 13},
    {Qt::Key_Enter, 13},     {Qt::Key_Shift, 16},    {Qt::Key_Control, 17},  {Qt::Key_Alt, 18},
    {Qt::Key_Pause, 19},     {Qt::Key_Escape, 27},   {Qt::Key_Space, 32},    {Qt::Key_PageUp, 33},
    {Qt::Key_PageDown, 34},  {Qt::Key_End, 35},      {Qt::Key_Home, 36},     {Qt::Key_Left, 37},
    {Qt::Key_Up, 38},        {Qt::Key_Right, 39},    {Qt::Key_Down, 40},     {Qt::Key_Insert, 45},
    {Qt::Key_Delete, 46},    {Qt::Key_Semicolon, 186}, {Qt::Key_Colon, 186}, {Qt::Key_Plus, 187},
    {Qt::Key_Equal, 187},    {Qt::Key_Comma, 188},   {Qt::Key_Less, 188},    {Qt::Key_Minus, 189},
    {Qt::Key_Underscore, 189}, {Qt::Key_Period, 190}, {Qt::Key_Greater, 190}, {Qt::Key_Slash, 191},
    {Qt::Key_Question, 191}, {Qt::Key_At, 192},      {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_Apostrophe, 222},
}};

// The keypad's digits and signs have codes of their own.
constexpr std::array<std::pair<int, int>, 5> keypadsigns = {{
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109}, {Qt::Key_Period, 110}, {Qt::Key_Slash, 111},
}};

}  // namespace

int virtualkeycode(int qtkey, Qt::KeyboardModifiers modifiers)
{
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    if (qtkey >= Qt::Key_0 && qtkey <= Qt::Key_9) {
        return keypad ? 96 + (qtkey - Qt::Key_0) : qtkey;
    }
    if (qtkey >= Qt::Key_A && qtkey <= Qt::Key_Z) {
        return qtkey;
    }
    if (qtkey >= Qt::Key_F1 && qtkey <= Qt::Key_F24) {
        return 112 + (qtkey - Qt::Key_F1);
    }
    if (keypad) {
        for (const auto& [key, code] : keypadsigns) {
            if (key == qtkey) {
                return code;
            }
        }
    }
    for (const auto& [key, code] : namedkeys) {
        if (key == qtkey) {
            return code;
        }
    }
    return 0;
}

int keyshiftstate(Qt::KeyboardModifiers modifiers)
{
    return (modifiers.testFlag(Qt::ShiftModifier) ? 1 : 0) | (modifiers.testFlag(Qt::ControlModifier) ? 2 : 0) |
           (modifiers.testFlag(Qt::AltModifier) ? 4 : 0);
}

}  // namespace qarn::chart
