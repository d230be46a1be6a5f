#pragma once
// The screening pass of the automatic trading: the registered stocks' other titles, their
// new-order and cancel titles, and the exit titles of the positions the automatic-order
// program lists, each hit of an order title handed on as an order record; at the end of
// the day the program ends itself when no new order was placed.

#include <functional>

namespace qarn::realtime {

void screeningpassauto();

/// Unloads the screening window and ends the program as the main window's close does:
/// installed by the application; nothing when none is.
extern std::function<void()> screeningshutdownhook;

}  // namespace qarn::realtime
