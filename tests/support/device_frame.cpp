/*
 * Turns Qt's logical rectangles into a screen's device pixels, all through devicerect, so that a
 * window's frame and the screen's available area can be compared in one measure.
 */
#include "support/device_frame.h"

#include <QScreen>
#include <QSizeF>
#include <QWidget>
#include <QWindow>

#include <cmath>

namespace qarn::testing {

QRect devicerect(const QScreen& screen, const QRect& logical)
{
    const qreal ratio = screen.devicePixelRatio();
    const QPoint from = logical.topLeft() - screen.geometry().topLeft();
    // Place and length are rounded apart: at 1.5, x 1 and width 3 become 2 and 5.
    return {qRound(from.x() * ratio), qRound(from.y() * ratio), qRound(logical.width() * ratio),
            qRound(logical.height() * ratio)};
}

QRect deviceframe(const QWidget& window)
{
    const QRect client = devicerect(*window.screen(), window.geometry());
    // The window needs its native handle by now, so it must have been created.
    return window.windowHandle()->frameMargins().isNull() ? client : client.adjusted(-2, -2, 2, 2);
}

QRect devicearea(const QScreen& screen) { return devicerect(screen, screen.availableGeometry()); }

bool wholepixels(const QScreen& screen)
{
    // QSizeF keeps the fraction: 853 at 1.5 is 1279.5, not whole.
    const QSizeF device = QSizeF(screen.availableGeometry().size()) * screen.devicePixelRatio();
    return device.width() == std::floor(device.width()) && device.height() == std::floor(device.height());
}

std::string recttext(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " + std::to_string(rect.width()) + "x" +
           std::to_string(rect.height());
}

}  // namespace qarn::testing
