#pragma once
// A window's controls as a user sees them: each shown control whole within what the window
// shows (or what its scroll area holds, a user scrolling to the rest), its text fitting it,
// and no two side by side overlapping.

#include <QRect>

#include <string>
#include <utility>
#include <vector>

class QAbstractButton;
class QWidget;

namespace qarn::testing {

/// Sibling controls the window lays one over the other on purpose, by object name.
using StackedPairs = std::vector<std::pair<const char*, const char*>>;

/// Every shown control of the window whole, its text fitting, none over another.
void expectcontrolswhole(QWidget& window, const StackedPairs& stacked = {});

/// The rectangle of the widget in the coordinates of another (which need not hold it).
QRect placein(const QWidget& widget, const QWidget& other);

/// The content of a scroll area that holds the widget, else the window: what the widget
/// has to stand whole in. A scroll area shows its content a part at a time, and a user
/// scrolls to the rest.
QWidget& scopeof(const QWidget& widget, QWidget& window);

/// What the scope shows of the widget, in the scope's coordinates: the widget clipped by
/// each widget it lies in and by what the scope shows.
QRect shownpart(const QWidget& widget, QWidget& scope);

/// A control by its object name (its class without one), with the text of a label or button.
std::string controllabel(const QWidget& widget);

/// Where the text of a button stands: past its frame, and past the box of a check box or the
/// circle of a radio button.
QRect buttontextroom(const QAbstractButton& button);

std::string rectext(const QRect& rect);

}  // namespace qarn::testing
