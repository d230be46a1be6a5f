#include "platform/qt_picture_pane.h"

#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

namespace qarn::platform {

QtPicturePane::QtPicturePane(QWidget* parent) : QWidget(parent), canvas_(width(), height())
{
    // The image covers the whole widget, so nothing needs painting behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    canvas_.setChangeHandler([this] { changed(); });
}

void QtPicturePane::changed()
{
    if (repaintasked_) {
        return;
    }
    update();
    // A hidden pane is not repainted until it is shown, which paints it whole anyway.
    repaintasked_ = isVisible() && updatesEnabled();
}

void QtPicturePane::paintEvent(QPaintEvent* event)
{
    repaintasked_ = false;
    QPainter painter(this);
    const QImage& image = canvas_.image();
    // The part to paint, in the image's device pixels.
    const QRect shown = event->rect();
    const double ratio = image.devicePixelRatio();
    painter.drawImage(shown, image, QRectF(QPointF(shown.topLeft()) * ratio, QSizeF(shown.size()) * ratio));
}

// A new size gives a new, empty surface in the back colour; the owner redraws. The surface
// takes the size when the widget does, not at the resize event: a hidden widget hears of its
// new size only once it is shown, after its owner drew on the surface for that size. So
// with the device pixel ratio of the screen the widget is on (another screen, another
// scale): the surface has as many device pixels as the widget covers.
void QtPicturePane::takesize()
{
    const double ratio = devicePixelRatioF();
    if (canvas_.pixelWidth() != width() || canvas_.pixelHeight() != height() || canvas_.pixelRatio() != ratio) {
        canvas_.resize(width(), height(), ratio);
    }
}

void QtPicturePane::resizeEvent(QResizeEvent* event)
{
    takesize();
    QWidget::resizeEvent(event);
}

}  // namespace qarn::platform
