#pragma once
// A window's frame as the screen shows it, in the screen's device pixels: what a user sees at
// a scale whose logical pixels are parts of device pixels, where Qt's logical rectangles
// round to the nearest pixel either way.

#include <QRect>

#include <string>

class QScreen;
class QWidget;

namespace qarn::testing {

/// A logical rectangle in the device pixels of the screen, from its origin, where Qt's logical
/// and device places meet: each place and length to the nearest device pixel, as Qt hands a
/// window's geometry to the window system.
QRect devicerect(const QScreen& screen, const QRect& logical);
/// The window's frame: its client area in device pixels, and around it the frame the
/// offscreen platform draws where it draws one, of two device pixels on each side (which Qt
/// gives as one logical pixel at a scale of 1.5).
QRect deviceframe(const QWidget& window);
/// The screen's available area in device pixels, from its origin: the test screens have no
/// panels, and the sizes their files give come back from the logical sizes Qt gives.
QRect devicearea(const QScreen& screen);
/// Whether the screen's logical pixels stand for whole device pixels.
bool wholepixels(const QScreen& screen);
/// The rectangle as a text for a test's message: "0,0 1280x800".
std::string recttext(const QRect& rect);

}  // namespace qarn::testing
