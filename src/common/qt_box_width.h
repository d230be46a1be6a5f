#pragma once
// A box as wide as the widest text it may hold needs to show whole in the font it is drawn in,
// reckoned as its style lays out a box's text: a desktop's larger font or dpi never cuts a
// code, a figure or a date.

class QLineEdit;
class QString;

namespace qarn::common {

/// The width the box needs to show the text whole in its own font, with the frame, margins and
/// cursor its style draws around it.
int wholewidth(const QLineEdit& box, const QString& widest);

/// Keeps the box at least as wide as its widest text needs: the layout may give it more.
void holdswhole(QLineEdit& box, const QString& widest);

/// Keeps the box exactly as wide as its widest text needs: a box that stands beside its
/// caption rather than take the room its row leaves.
void widthwhole(QLineEdit& box, const QString& widest);

}  // namespace qarn::common
