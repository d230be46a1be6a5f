#pragma once
// The colour settings on screen, and the pairs of a face and the text drawn on it.
//
// A colour setting is red + 256 x green + 65536 x blue, or, with its top bit set, the
// number of a colour of the desktop's scheme, which the palette stands in for: 5 the
// background of a text box, 8 its text, 13 and 14 the selection and its text, 18 the text
// of buttons, 15 (and any other number) the face of buttons and headings.

#include <QColor>
#include <QPalette>

#include <cstdint>

#include "platform/qt_contrast.h"

class QWidget;

namespace qarn::common {

/// A colour setting on screen: a colour of the desktop's scheme from the palette, else the
/// colour itself.
QColor qtcolour(std::int32_t setting, const QPalette& palette);

using platform::contrast;

/// From this contrast up a text reads on its face.
inline constexpr double readablecontrast = 4.5;

/// Black or white, whichever reads better on the face.
QColor inkon(const QColor& face);

/// A face and the text drawn on it.
struct ColourPair {
    QColor face;
    QColor text;
};

/// The palette of the widget's window, as the desktop gives it, without the colours set on the
/// widget or on what holds it within the window: what a colour of the desktop's scheme stands
/// for there, also once the widget shows colours of its own.
QPalette desktoppalette(const QWidget& widget);

/// A face and its text from their colour settings. Each is as the setting gives it, but where
/// the face is a colour of the desktop and the text a colour of its own that does not read on
/// it (the black made for a light desktop's button face, on a dark one), the text is the
/// desktop's text for that face: the button text on the button face.
ColourPair colourpair(std::int32_t face, std::int32_t text, const QPalette& palette);

/// The widget's face role and the text role painted on it (base and text, window and window
/// text, button and button text) set together from the pair, in every state.
void setfaceandtext(QWidget& widget, QPalette::ColorRole face, const ColourPair& pair);

/// The colour a caption of the widget shows a state in (a setting on, a warning): the colour
/// given, which a light desktop keeps; on a dark desktop, where it would read under
/// readablecontrast on a face the caption may stand on (the window's, the buttons', a page a
/// style raises from them), also under the fill the style lays over the caption while the
/// keyboard and the pointer are on it, the nearest shade of it that reads on every one.
QColor statecolour(const QColor& colour, const QWidget& widget);

}  // namespace qarn::common
