#pragma once
// The key commands of the chart window. The key table (qarn.key, store::keytable) binds a
// shift state (1 Shift, 2 Ctrl, 4 Alt, added together) and a Windows virtual-key code to
// a command code; the command codes name the chart window's commands. A key is looked up
// in the table, its command run, and the key then counts as handled.

#include <functional>
#include <string>
#include <vector>

namespace qarn::chart {

struct keycommandname {
    int code;
    const char* name;  ///< as the key-assignment dialog lists it; "" for 2040, which it omits
};

/// Every command code with its name, in ascending code order.
const std::vector<keycommandname>& keycommandnames();
/// The name of a command code; "（なし）" for 0 and "" for a code that names no command.
std::string keycommandtitle(int code);

/// Binds a command code to what it does. The commands of this folder bind themselves;
/// the chart window binds those that run its own menu handlers.
void setkeycommandaction(int code, std::function<void()> action);
/// Drops every binding made with setkeycommandaction (tests).
void resetkeycommandactions();

/// Finds the first key-table row with the shift state and key code and runs its command.
/// Returns true when the key was handled: both arguments are then 0. Command 0, a key
/// without a row and an empty table leave the key alone.
bool keycommandlookup(int& keycode, int& shiftstate);
/// Runs the command; any code but 0 consumes the key (codes without an action too).
void keycommanddo(int& keycode, int& shiftstate, int command);
/// Runs the command as a key bound to it would (the toolbar's buttons that stand for one).
void keycommandrun(int command);

}  // namespace qarn::chart
