#include "platform/qt_canvas.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPen>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace qarn::platform {

namespace {

// Where the baseline lies below the top of a text line, in ems.
constexpr double kBaselineEms = 0.88;
// Screen pixels per inch: pen widths are screen pixels, also on paper.
constexpr double kScreenDpi = 96.0;
// How far outside the surface a drawing may reach before it is cut there, in pixels;
// keeps far-away ends (a line towards a price off the scale) within the rasteriser's range.
constexpr double kReach = 4096.0;

QColor qtColor(Color color) { return QColor(redOf(color), greenOf(color), blueOf(color)); }

// Dash patterns of the broken line styles, in pen widths.
QList<qreal> dashPattern(LineStyle style)
{
    switch (style) {
    case LineStyle::Dash: return {18, 6};
    case LineStyle::Dot: return {3, 3};
    case LineStyle::DashDot: return {9, 6, 3, 6};
    case LineStyle::DashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
    }
}

// Cuts the segment a-b to the rectangle; false when nothing of it lies inside
// (Liang-Barsky).
bool clipSegment(QPointF& a, QPointF& b, const QRectF& bounds)
{
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    double enter = 0;
    double leave = 1;
    const double p[] = {-dx, dx, -dy, dy};
    const double q[] = {a.x() - bounds.left(), bounds.right() - a.x(), a.y() - bounds.top(),
                        bounds.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0) {
                return false;
            }
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
    }
    if (enter > leave) {
        return false;
    }
    const QPointF start = a;
    a = start + QPointF(dx, dy) * enter;
    b = start + QPointF(dx, dy) * leave;
    return true;
}

// A thin line on whole pixels runs from its first pixel up to, not including, its last:
// lines drawn end to end with the exclusive-or pen then keep the pixels they share.
// Moves the end back along the line by the width of a thin line (one pixel where a pixel is
// one device pixel); false when the line has no length. A line shorter than that width
// (its ends a device pixel or so apart, where a pixel is more than one) is its first pixel:
// left out, the short steps of a curve would leave it broken.
bool leaveOutLastPixel(const QPointF& from, QPointF& to, double pixel)
{
    const QPointF delta = to - from;
    const double steps = std::max(std::abs(delta.x()), std::abs(delta.y()));
    if (steps == 0) {
        return false;
    }
    to = steps < pixel ? from : to - delta * (pixel / steps);
    return true;
}

// Sets the device pixels of the box that lie on the image to the opaque colour. While a
// painter is active on the image it is never shared (a copy taken meanwhile is a copy of the
// pixels), so the pixels written are those the painter draws on.
void fillDevicePixels(QImage& image, const QRect& box, QRgb pixel)
{
    const QRect shown = box.intersected(image.rect());
    if (shown.isEmpty()) {
        return;
    }
    uchar* const bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    for (int y = shown.top(); y <= shown.bottom(); ++y) {
        auto* const row = reinterpret_cast<QRgb*>(bits + y * stride);
        std::fill(row + shown.left(), row + shown.right() + 1, pixel);
    }
}

}  // namespace

int QtCanvas::pixelWidth() const { return device_ ? device_->width() : 0; }

int QtCanvas::pixelHeight() const { return device_ ? device_->height() : 0; }

double QtCanvas::dotsPerInch() const
{
    return device_ && device_->logicalDpiY() > 0 ? device_->logicalDpiY() : kScreenDpi;
}

void QtCanvas::begin(QPaintDevice& device, bool raster)
{
    device_ = &device;
    raster_ = raster;
    pixelRatio_ = device.devicePixelRatio();
    pixelsPerDevicePixel_ = 1 / pixelRatio_;
    thinDevicePixels_ = raster ? std::max(1, qRound(pixelRatio_)) : 1;
    thinWidth_ = thinDevicePixels_ * pixelsPerDevicePixel_;
    strokeShift_ = thinDevicePixels_ > 1 ? thinWidth_ / 2 : 0;
    held_.reset(raster ? pixelWidth() : 0, raster ? pixelHeight() : 0, std::max(1.0, thinWidth_));
    if (device.width() <= 0 || device.height() <= 0) {
        return;  // nothing to paint on: a hidden pane
    }
    painterPen_.reset();
    pens_.clear();
    painter_.begin(&device);
    painter_.setRenderHint(QPainter::Antialiasing, !raster);
    painter_.setRenderHint(QPainter::TextAntialiasing, true);
}

void QtCanvas::end()
{
    if (painter_.isActive()) {
        painter_.end();
    }
}

void QtCanvas::render(const DrawCall& call)
{
    if (!painter_.isActive() || hold(call)) {
        return;
    }
    releaseHeld();
    draw(call);
}

// Lines and boxes drawn with the pen on a raster surface wait, so that lines of one colour
// are drawn together; the exclusive-or pen, text and the other drawings are drawn at once,
// after what waits.
bool QtCanvas::hold(const DrawCall& call)
{
    if (!raster_ || call.mode != DrawMode::CopyPen) {
        return false;
    }
    switch (call.kind) {
    case DrawKind::Line: holdLine(call); break;
    case DrawKind::Box:
    case DrawKind::FilledBox: {
        const double reach = call.width * thinWidth_;
        held_.holdCall(call, boxCorners(call).adjusted(-reach, -reach, reach, reach));
        break;
    }
    default: return false;
    }
    if (held_.full()) {
        releaseHeld();
    }
    return true;
}

void QtCanvas::holdLine(const DrawCall& call)
{
    const std::optional<QLineF> line = strokeLine(call);
    if (!line) {
        return;
    }
    if (call.width == 1 && call.style == LineStyle::Solid) {
        held_.holdLine(call.color, *line);
        return;
    }
    // A dash pattern starts anew with each line, and a wide line is drawn as a shape: those
    // are drawn one by one in their turn.
    const double reach = call.width * thinWidth_;
    held_.holdCall(call, QRectF(line->p1(), line->p2()).normalized().adjusted(-reach, -reach, reach, reach));
}

void QtCanvas::releaseHeld()
{
    if (held_.empty()) {
        return;
    }
    painter_.setCompositionMode(QPainter::CompositionMode_SourceOver);
    held_.release([this](Color color, const std::vector<QLineF>& lines) { drawThinLines(color, lines); },
                  [this](const DrawCall& call) { draw(call); });
}

// A thin line along a column or a row lights both its end pixels and those between: on an
// image its pixels are written as they are, which costs a fraction of Qt's stroke.
void QtCanvas::drawThinLines(Color color, const std::vector<QLineF>& lines)
{
    slanted_.clear();
    QImage* surface = pixelSurface();
    const QRgb pixel = qRgb(redOf(color), greenOf(color), blueOf(color));
    for (const QLineF& line : lines) {
        if (surface != nullptr && (line.x1() == line.x2() || line.y1() == line.y2())) {
            fillPixels(*surface, QPointF(std::min(line.x1(), line.x2()), std::min(line.y1(), line.y2())),
                       QPointF(std::max(line.x1(), line.x2()), std::max(line.y1(), line.y2())), pixel);
        } else {
            slanted_.push_back(QLineF(strokePoint(line.p1()), strokePoint(line.p2())));
        }
    }
    if (!slanted_.empty()) {
        usePen(PenKey{color, 1, LineStyle::Solid});
        painter_.drawLines(slanted_.data(), static_cast<int>(slanted_.size()));
    }
}

void QtCanvas::fillPixels(QImage& surface, const QPointF& first, const QPointF& last, QRgb colour) const
{
    // Placed on whole device pixels, the corners are whole numbers of them but for rounding.
    const QPoint from(qRound(first.x() * pixelRatio_), qRound(first.y() * pixelRatio_));
    const QPoint to(qRound(last.x() * pixelRatio_), qRound(last.y() * pixelRatio_));
    fillDevicePixels(surface, QRect(from, to + QPoint(thinDevicePixels_ - 1, thinDevicePixels_ - 1)), colour);
}

QImage* QtCanvas::pixelSurface() const
{
    if (device_ == nullptr || device_->devType() != QInternal::Image) {
        return nullptr;
    }
    auto* image = static_cast<QImage*>(device_);
    return image->format() == QImage::Format_RGB32 ? image : nullptr;
}

void QtCanvas::draw(const DrawCall& call)
{
    const bool exclusiveOr = raster_ && call.mode == DrawMode::XorPen && call.kind != DrawKind::Text;
    painter_.setCompositionMode(exclusiveOr ? QPainter::RasterOp_SourceXorDestination
                                            : QPainter::CompositionMode_SourceOver);
    switch (call.kind) {
    case DrawKind::Clear:
        painter_.setCompositionMode(QPainter::CompositionMode_Source);
        painter_.fillRect(QRect(0, 0, pixelWidth(), pixelHeight()), qtColor(call.color));
        break;
    case DrawKind::Line: renderLine(call); break;
    case DrawKind::Box: renderBox(call); break;
    case DrawKind::FilledBox: renderFilledBox(call); break;
    case DrawKind::Circle: renderCircle(call); break;
    case DrawKind::Pie: renderPie(call); break;
    case DrawKind::Point: renderPoint(call); break;
    case DrawKind::Text: renderText(call); break;
    }
}

void QtCanvas::usePen(const PenKey& key)
{
    if (painterPen_ == key) {
        return;
    }
    const auto kept = std::find_if(pens_.begin(), pens_.end(), [&key](const auto& pen) { return pen.first == key; });
    if (kept != pens_.end()) {
        painter_.setPen(kept->second);
    } else {
        constexpr std::size_t mostKept = 64;
        if (pens_.size() == mostKept) {
            pens_.clear();
        }
        painter_.setPen(pens_.emplace_back(key, penFor(key)).second);
    }
    painterPen_ = key;
}

QPen QtCanvas::penFor(const PenKey& key) const
{
    if (key.style == LineStyle::Transparent) {
        return QPen(Qt::NoPen);
    }
    const double scale = raster_ ? thinWidth_ : std::max(1.0, dotsPerInch() / kScreenDpi);
    QPen pen(qtColor(key.color), key.width * scale);
    // Wide lines end round; thin ones on whole pixels (square caps keep a raster dash
    // pattern exact); dashes on paper end flat so that their gaps stay open.
    const bool dashed = key.style != LineStyle::Solid;
    pen.setCapStyle(key.width > 1        ? Qt::RoundCap
                    : dashed && !raster_ ? Qt::FlatCap
                                         : Qt::SquareCap);
    pen.setJoinStyle(key.width > 1 ? Qt::RoundJoin : Qt::MiterJoin);
    if (dashed) {
        pen.setDashPattern(dashPattern(key.style));
    }
    return pen;
}

std::optional<QLineF> QtCanvas::strokeLine(const DrawCall& call) const
{
    QPointF from(place(call.px1), place(call.py1));
    QPointF to(place(call.px2), place(call.py2));
    const QRectF bounds(-kReach, -kReach, pixelWidth() + 2 * kReach, pixelHeight() + 2 * kReach);
    const auto within = [&bounds](const QPointF& point) {
        return point.x() >= bounds.left() && point.x() <= bounds.right() && point.y() >= bounds.top() &&
               point.y() <= bounds.bottom();
    };
    // Ends on whole pixels within reach stay as they are.
    if (!raster_ || !within(from) || !within(to)) {
        if (!clipSegment(from, to, bounds)) {
            return std::nullopt;
        }
        if (raster_) {
            // The cut may leave fractions; whole pixels keep the line where an uncut one lies.
            from = QPointF(place(from.x()), place(from.y()));
            to = QPointF(place(to.x()), place(to.y()));
        }
    }
    if (raster_ && call.width == 1 && !leaveOutLastPixel(from, to, thinWidth_)) {
        return std::nullopt;
    }
    return QLineF(from, to);
}

QRectF QtCanvas::boxCorners(const DrawCall& call) const
{
    return QRectF(QPointF(place(call.px1), place(call.py1)), QPointF(place(call.px2), place(call.py2))).normalized();
}

void QtCanvas::renderLine(const DrawCall& call)
{
    const std::optional<QLineF> line = strokeLine(call);
    if (!line) {
        return;
    }
    if (call.style == LineStyle::Transparent) {
        return;
    }
    if (raster_ && call.width == 1 && line->p1() == line->p2()) {
        // A line of its first pixel alone lights that pixel's device pixels, as a box fills them.
        painter_.fillRect(QRectF(line->p1(), QSizeF(thinWidth_, thinWidth_)), qtColor(call.color));
        return;
    }
    usePen(penOf(call));
    painter_.drawLine(strokePoint(line->p1()), strokePoint(line->p2()));
}

void QtCanvas::renderBox(const DrawCall& call)
{
    const QRectF corners = boxCorners(call);
    if (call.fill) {
        // The inside only, so that an exclusive-or box does not cancel its own outline.
        const QRectF inside = raster_ ? corners.adjusted(thinWidth_, thinWidth_, 0, 0) : corners;
        if (inside.width() > 0 && inside.height() > 0) {
            painter_.fillRect(inside, qtColor(*call.fill));
        }
    }
    if (QImage* surface = outlineSurface(call, corners)) {
        // A thin solid outline within the image lights its four edges, corners included.
        const QRgb pixel = qRgb(redOf(call.color), greenOf(call.color), blueOf(call.color));
        fillPixels(*surface, corners.topLeft(), corners.topRight(), pixel);
        fillPixels(*surface, corners.bottomLeft(), corners.bottomRight(), pixel);
        fillPixels(*surface, corners.topLeft(), corners.bottomLeft(), pixel);
        fillPixels(*surface, corners.topRight(), corners.bottomRight(), pixel);
        return;
    }
    usePen(penOf(call));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(corners.translated(strokeShift_, strokeShift_));
}

QImage* QtCanvas::outlineSurface(const DrawCall& call, const QRectF& corners) const
{
    const bool thin = call.mode == DrawMode::CopyPen && call.width == 1 && call.style == LineStyle::Solid;
    // Qt strokes a box without size, and one cut by the surface's edge, otherwise.
    const bool within = corners.left() >= 0 && corners.top() >= 0 && corners.right() < pixelWidth() &&
                        corners.bottom() < pixelHeight() && (corners.width() > 0 || corners.height() > 0);
    return raster_ && thin && within ? pixelSurface() : nullptr;
}

void QtCanvas::renderFilledBox(const DrawCall& call)
{
    const QRectF corners = boxCorners(call);
    if (raster_) {
        // Both corners' pixels belong to the box, so a box without height is a line.
        painter_.fillRect(corners.adjusted(0, 0, thinWidth_, thinWidth_), qtColor(call.color));
        return;
    }
    // On paper the outline gives a box without height its line.
    usePen(penOf(call));
    painter_.setBrush(qtColor(call.color));
    painter_.drawRect(corners);
}

void QtCanvas::renderCircle(const DrawCall& call)
{
    usePen(penOf(call));
    painter_.setBrush(call.fill ? QBrush(qtColor(*call.fill)) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(strokePoint(QPointF(place(call.px1), place(call.py1))), call.pixelRadiusX,
                         call.pixelRadiusY);
}

void QtCanvas::renderPie(const DrawCall& call)
{
    usePen(penOf(call));
    painter_.setBrush(qtColor(call.color));
    const QPointF centre = strokePoint(QPointF(place(call.px1), place(call.py1)));
    const QRectF bounds(centre - QPointF(call.pixelRadiusX, call.pixelRadiusY),
                        centre + QPointF(call.pixelRadiusX, call.pixelRadiusY));
    if (call.startAngle == call.endAngle) {
        painter_.drawEllipse(bounds);
        return;
    }
    // Qt counts sixteenths of a degree, counter-clockwise on the surface from three o'clock.
    constexpr double kTwoPi = 2 * std::numbers::pi;
    constexpr double kSixteenthsPerRadian = 360.0 * 16 / kTwoPi;
    double span = std::fmod(call.endAngle - call.startAngle, kTwoPi);
    if (span < 0) {
        span += kTwoPi;
    }
    const int sixteenths = static_cast<int>(std::lround(span * kSixteenthsPerRadian));
    if (sixteenths > 0) {  // a slice thinner than that lights no pixel of its own
        painter_.drawPie(bounds, static_cast<int>(std::lround(call.startAngle * kSixteenthsPerRadian)),
                         sixteenths);
    }
}

void QtCanvas::renderPoint(const DrawCall& call)
{
    usePen(penOf(call));
    painter_.drawPoint(strokePoint(QPointF(place(call.px1), place(call.py1))));
}

void QtCanvas::renderText(const DrawCall& call)
{
    const QFont& font = qtFont(call.font);
    const double top = place(call.py1);
    if (top > pixelHeight() + kReach || top < -kReach) {
        return;
    }
    painter_.setFont(font);
    painter_.setPen(qtColor(call.color));
    painterPen_.reset();
    painter_.drawText(QPointF(place(call.px1), top + kBaselineEms * emPixels(call.font)),
                      QString::fromStdString(call.text));
}

const QFont& QtCanvas::qtFont(const Font& font) const
{
    if (cachedFont_ != font) {
        QFont qt;
        qt.setFamilies({QString::fromStdString(font.name), QString::fromLatin1(kDefaultFontName)});
        qt.setPointSizeF(std::max(font.size, 1.0));
        qt.setBold(font.bold);
        cachedQtFont_ = qt;
        cachedFont_ = font;
    }
    return cachedQtFont_;
}

PixelSize QtCanvas::measureText(std::string_view text, const Font& font) const
{
    const QFontMetricsF metrics(qtFont(font), device_);
    return {metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<int>(text.size()))),
            emPixels(font)};
}

QtImageCanvas::QtImageCanvas(int pixelWidth, int pixelHeight, double dotsPerInch) : dotsPerInch_(dotsPerInch)
{
    resize(pixelWidth, pixelHeight);
}

QtImageCanvas::~QtImageCanvas() { end(); }

void QtImageCanvas::resize(int pixelWidth, int pixelHeight, double pixelRatio)
{
    end();
    pixelWidth_ = std::max(pixelWidth, 0);
    pixelHeight_ = std::max(pixelHeight, 0);
    // As many device pixels as the pixels cover, rounded as Qt sizes a picture for a ratio.
    image_ = QImage(QSize(pixelWidth_, pixelHeight_) * pixelRatio, QImage::Format_RGB32);
    image_.setDevicePixelRatio(pixelRatio);
    // 96 pixels per inch unless told otherwise: 15 twips to the pixel, as the panes are laid out.
    const int dotsPerMeter = static_cast<int>(std::lround(dotsPerInch_ / 0.0254));
    image_.setDotsPerMeterX(dotsPerMeter);
    image_.setDotsPerMeterY(dotsPerMeter);
    image_.fill(qtColor(backColor()));
    begin(image_, true);
}

const QImage& QtImageCanvas::image()
{
    releaseHeld();
    return image_;
}

bool QtImageCanvas::savePng(const QString& path) { return image().save(path, "PNG"); }

void QtImageCanvas::render(const DrawCall& call)
{
    QtCanvas::render(call);
    clears_ += call.kind == DrawKind::Clear ? 1 : 0;
    if (changed_) {
        changed_();
    }
}

QtPrinterCanvas::QtPrinterCanvas(QPagedPaintDevice& device) : device_(device)
{
    begin(device, false);
}

QtPrinterCanvas::~QtPrinterCanvas() { finish(); }

bool QtPrinterCanvas::newPage() { return painting() && device_.newPage(); }

void QtPrinterCanvas::finish() { end(); }

}  // namespace qarn::platform
