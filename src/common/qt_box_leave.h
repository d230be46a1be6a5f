#pragma once
// A box checked as it is left (a stock code, a date, a price, a setting) is left when the
// keyboard goes to another control of its window. Its own menu (the Menu key, a right click)
// or another pop-up of its own takes the keyboard and gives it back, and so does another
// window: neither leaves the box, so that a wrong code can still be replaced by the menu's
// paste, and nothing is said against a text while the user is away.

class QEvent;

namespace qarn::common {

/// True when the event sent to a box hands the keyboard on to another control of its window.
bool boxleft(const QEvent& event);

}  // namespace qarn::common
