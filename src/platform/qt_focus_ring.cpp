#include "platform/qt_focus_ring.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QPaintEvent>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/qt_contrast.h"

namespace qarn::platform {

namespace {

/// The ring's width, and the band beside it on either side that it is read against.
constexpr int ringwidth = 2;

/// How many pixels of a band stand at each grey, and a colour of each grey: the middle one
/// is the colour the band shows, a line or a text crossing it aside.
class BandColours {
public:
    void add(QRgb pixel)
    {
        const int grey = qGray(pixel);
        ++counts_[grey];
        colours_[grey] = pixel;
        ++total_;
    }
    bool empty() const { return total_ == 0; }
    QColor middle() const
    {
        long seen = 0;
        for (int grey = 0; grey < greys; ++grey) {
            seen += counts_[grey];
            if (2 * seen > total_) {
                return QColor::fromRgb(colours_[grey]);
            }
        }
        return {};
    }

private:
    static constexpr int greys = 256;
    std::array<long, greys> counts_{};
    std::array<QRgb, greys> colours_{};
    long total_ = 0;
};

/// Along a band every third pixel is read: what the band shows stays its middle colour, and
/// the ring reads its bands after each paint that reaches them.
constexpr int alongstep = 3;

/// Adds the pixels of the picture within the strip, every alongstep-th along its length.
void stripread(const QImage& picture, const QRect& strip, BandColours& colours)
{
    const QRect within = strip & picture.rect();
    if (within.isEmpty()) {
        return;
    }
    const QImage::Format format = picture.format();
    const bool direct = format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
                        format == QImage::Format_ARGB32_Premultiplied;
    const QImage converted = direct ? QImage() : picture.copy(within).convertToFormat(QImage::Format_RGB32);
    const QImage& read = direct ? picture : converted;
    const QRect place = direct ? within : converted.rect();
    const bool across = place.width() >= place.height();
    for (int y = place.top(); y <= place.bottom(); y += across ? 1 : alongstep) {
        const auto* line = reinterpret_cast<const QRgb*>(read.constScanLine(y));
        for (int x = place.left(); x <= place.right(); x += across ? alongstep : 1) {
            colours.add(line[x]);
        }
    }
}

/// The four strips of a frame `depth` wide just inside the rectangle.
std::array<QRect, 4> framestrips(const QRect& outer, int depth)
{
    const int sides = std::max(0, outer.height() - 2 * depth);
    return {QRect(outer.left(), outer.top(), outer.width(), depth),
            QRect(outer.left(), outer.bottom() - depth + 1, outer.width(), depth),
            QRect(outer.left(), outer.top() + depth, depth, sides),
            QRect(outer.right() - depth + 1, outer.top() + depth, depth, sides)};
}

/// The colour each side of the frame shows in the picture, where the picture holds it.
std::array<std::optional<QColor>, 4> sidecolours(const QImage& picture, const QRect& outer, int depth)
{
    std::array<std::optional<QColor>, 4> colours;
    const std::array<QRect, 4> strips = framestrips(outer, depth);
    for (std::size_t side = 0; side < strips.size(); ++side) {
        BandColours band;
        stripread(picture, strips[side], band);
        if (!band.empty()) {
            colours[side] = band.middle();
        }
    }
    return colours;
}

/// What lies beside a ring round a button: the ring stands in the place of the button's own
/// border, which the style draws in shades of the button's face; beside it lie that face and
/// the window's.
std::vector<QColor> buttonbeside(const QWidget& button)
{
    const QPalette& palette = button.palette();
    const QWidget* holder = button.parentWidget();
    const QColor face = holder != nullptr ? holder->palette().color(holder->backgroundRole()) : palette.color(QPalette::Window);
    return {palette.color(QPalette::Button), face};
}

/// The picture the painter paints into, where that is one the ring can read: the window's
/// picture on screen, or the picture a grab makes.
const QImage* paintedpicture(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    QPaintDevice* device = engine != nullptr ? engine->paintDevice() : nullptr;
    return device != nullptr && device->devType() == QInternal::Image ? static_cast<const QImage*>(device) : nullptr;
}

}  // namespace

FocusRing::FocusRing(QWidget& control)
    : control_(&control), colour_(control.palette().color(QPalette::Highlight))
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
    if (watched != control_ || event->type() != QEvent::Paint) {
        return false;
    }
    control_->removeEventFilter(this);  // the control's own paint, then the ring over it
    QCoreApplication::sendEvent(control_, event);
    control_->installEventFilter(this);
    QPainter painter(control_);
    // What lies beside the ring changes only where the control paints there; a palette or a
    // size of its own repaints it whole.
    const QRect edge = control_->rect();
    const QRegion bands = QRegion(edge) - QRegion(edge.adjusted(2 * ringwidth, 2 * ringwidth, -2 * ringwidth, -2 * ringwidth));
    if (static_cast<QPaintEvent*>(event)->region().intersects(bands)) {
        colour_ = chosen(painter);
    }
    painter.setPen(QPen(colour_, ringwidth));
    painter.drawRect(QRectF(edge).adjusted(1, 1, -1, -1));
    return true;
}

std::vector<QColor> FocusRing::picturebeside(const QImage& picture, const QTransform& place)
{
    const QRect edge = place.mapRect(QRectF(control_->rect())).toAlignedRect();
    const int ring = static_cast<int>(std::ceil(ringwidth * std::abs(place.m11())));
    std::vector<QColor> beside;
    for (const std::optional<QColor>& inside : sidecolours(picture, edge.adjusted(ring, ring, -ring, -ring), ring)) {
        if (inside) {
            beside.push_back(*inside);
        }
    }
    const auto around = sidecolours(picture, edge.adjusted(-ring, -ring, ring, ring), ring);
    for (std::size_t side = 0; side < around.size(); ++side) {
        if (around[side]) {
            around_[side] = around[side];
        }
        if (around_[side]) {
            beside.push_back(*around_[side]);
        }
    }
    return beside;
}

QColor FocusRing::chosen(const QPainter& painter)
{
    std::vector<QColor> beside;
    if (qobject_cast<const QAbstractButton*>(control_) != nullptr) {
        beside = buttonbeside(*control_);
    } else if (const QImage* picture = paintedpicture(painter)) {
        beside = picturebeside(*picture, painter.deviceTransform());
    } else {
        return colour_;
    }
    const QColor highlight = control_->palette().color(QPalette::Highlight);
    if (beside == besidebefore_ && highlight == highlightbefore_) {
        return colour_;  // the search for a shade is what costs, and it would find the same
    }
    besidebefore_ = beside;
    highlightbefore_ = highlight;
    const auto least = [&beside](const QColor& tried) {
        double lowest = markcontrast * 7;  // above any ratio asked where nothing is beside it
        for (const QColor& colour : beside) {
            lowest = std::min(lowest, contrast(tried, colour));
        }
        return lowest;
    };
    return readablecolour(highlight, least, markcontrast);
}

}  // namespace qarn::platform
