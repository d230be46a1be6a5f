#pragma once
// How far one colour stands out from another, and the colour nearest a wanted one that stands
// out far enough from what it is drawn on.

#include <QColor>

#include <functional>

namespace qarn::platform {

/// How far a text stands out from the face it is drawn on: the ratio of the lighter colour's
/// relative luminance to the darker one's (each plus 0.05), from 1 (alike) to 21 (black on
/// white).
double contrast(const QColor& one, const QColor& other);

/// The least contrast a colour reaches against what it is drawn on, for a colour tried.
using leastcontrast = std::function<double(const QColor& tried)>;

/// The wanted colour where it reaches the ratio; else the nearest mix of it with white or with
/// black that does (a lighter or darker shade of its hue), the one that needs less of the mix;
/// else, where no shade reaches it, white or black, whichever stands out more.
QColor readablecolour(const QColor& wanted, const leastcontrast& least, double ratio);

}  // namespace qarn::platform
