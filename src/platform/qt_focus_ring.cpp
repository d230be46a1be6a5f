#include "platform/qt_focus_ring.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPaintEvent>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/qt_contrast.h"

namespace qarn::platform {

namespace {

/// The ring's width, and how deep into the control it reads what the ring is drawn on: the
/// pixels it covers and as many beside them.
constexpr int ringwidth = 2;
constexpr int backdropdepth = 2 * ringwidth;

/// The darkest and the lightest colour of a side's strip, leaving out the twentieth at
/// either end: a line or a text crossing the edge is no backdrop.
void sidebackdrop(const QImage& picture, const QRect& strip, std::vector<QColor>& backdrop)
{
    std::vector<QRgb> pixels;
    const QRect inside = strip & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        pixels.insert(pixels.end(), line + inside.left(), line + inside.right() + 1);
    }
    if (pixels.empty()) {
        return;
    }
    std::sort(pixels.begin(), pixels.end(), [](QRgb a, QRgb b) { return qGray(a) < qGray(b); });
    const std::size_t cut = pixels.size() / 20;
    backdrop.emplace_back(pixels[cut]);
    backdrop.emplace_back(pixels[pixels.size() - 1 - cut]);
}

}  // namespace

FocusRing::FocusRing(QWidget& control) : control_(&control), colour_(chosen())
{
    control.installEventFilter(this);
    control.update();
}

FocusRing::~FocusRing()
{
    if (control_) {
        control_->removeEventFilter(this);
        control_->update();
    }
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != control_ || event->type() != QEvent::Paint || choosing_) {
        return false;
    }
    control_->removeEventFilter(this);  // the control's own paint, then the ring over it
    QCoreApplication::sendEvent(control_, event);
    control_->installEventFilter(this);
    QPainter painter(control_);
    painter.setPen(QPen(colour_, ringwidth));
    painter.drawRect(QRectF(control_->rect()).adjusted(1, 1, -1, -1));
    choosesoon();
    return true;
}

void FocusRing::choosesoon()
{
    if (chooseasked_) {
        return;
    }
    chooseasked_ = true;
    QTimer::singleShot(0, this, [this] {
        chooseasked_ = false;
        if (!control_) {
            return;
        }
        if (const QColor colour = chosen(); colour != colour_) {
            colour_ = colour;
            control_->update();
        }
    });
}

QColor FocusRing::chosen()
{
    const QColor highlight = control_->palette().color(QPalette::Highlight);
    const QSize size = control_->size();
    if (size.isEmpty()) {
        return highlight;
    }
    // What the control draws along its edge, without the ring and its children.
    const double ratio = control_->devicePixelRatioF();
    QImage picture((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    picture.fill(control_->palette().color(control_->backgroundRole()));
    const QRect edge(QPoint(0, 0), size);
    const QRegion strips = QRegion(edge) - QRegion(edge.adjusted(backdropdepth, backdropdepth, -backdropdepth, -backdropdepth));
    choosing_ = true;
    control_->render(&picture, QPoint(), strips, QWidget::DrawWindowBackground);
    choosing_ = false;
    const int depth = static_cast<int>(std::ceil(backdropdepth * ratio));
    const QRect whole = picture.rect();
    std::vector<QColor> backdrop;
    for (const QRect& strip : {QRect(whole.left(), whole.top(), whole.width(), depth),
                               QRect(whole.left(), whole.bottom() - depth + 1, whole.width(), depth),
                               QRect(whole.left(), whole.top(), depth, whole.height()),
                               QRect(whole.right() - depth + 1, whole.top(), depth, whole.height())}) {
        sidebackdrop(picture, strip, backdrop);
    }
    const auto least = [&backdrop](const QColor& tried) {
        double lowest = markcontrast * 7;  // above any ratio asked where nothing is behind
        for (const QColor& behind : backdrop) {
            lowest = std::min(lowest, contrast(tried, behind));
        }
        return lowest;
    };
    return readablecolour(highlight, least, markcontrast);
}

}  // namespace qarn::platform
