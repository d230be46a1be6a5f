/*
 * Turns drawing calls in user coordinates into resolved DrawCall records for the render of a
 * derived class. The drawing methods fill a record from the scale, pen, fill and font in force at
 * that moment, so setters affect later calls only. They all end in apply, which moves the current
 * point and decides whether render runs. The current point carries over between calls: print
 * starts where the call before it ended.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace qarn::platform {

namespace {

constexpr double kTwipsPerInch = 1440.0;

// a / b, or 0 when b is 0: a surface without extent (a hidden pane) maps everything to 0.
double ratioOr0(double a, double b) { return b != 0 ? a / b : 0; }

}  // namespace

// For 800 pixels at 96 dpi this gives 800 * 1440 / 96 = 12000 twips.
double Canvas::width() const { return pixelWidth() * kTwipsPerInch / dotsPerInch(); }

double Canvas::height() const { return pixelHeight() * kTwipsPerInch / dotsPerInch(); }

void Canvas::setScale(double x1, double y1, double x2, double y2)
{
    // Equal edges would make an extent 0, and ratioOr0 would then map every coordinate to one
    // pixel line. The check comes before the first assignment, so a refused scale leaves the old
    // one in force.
    if (x1 == x2 || y1 == y2) {
        throw std::invalid_argument("a canvas scale needs two different x and two different y");
    }
    customScale_ = true;
    scaleLeft_ = x1;
    scaleTop_ = y1;
    scaleWidth_ = x2 - x1;
    // The extents keep their sign, which is what turns the axis: with top 100, bottom 0 and 200
    // pixels the height is -100, so pixelY(100) is 0 and pixelY(0) is -100 * (200 / -100) = 200.
    scaleHeight_ = y2 - y1;
}

// Until a scale is set the surface is measured in twips from its upper-left corner.
double Canvas::scaleWidth() const { return customScale_ ? scaleWidth_ : width(); }

double Canvas::scaleHeight() const { return customScale_ ? scaleHeight_ : height(); }

double Canvas::pixelX(double x) const
{
    return (x - scaleLeft_) * ratioOr0(pixelWidth(), scaleWidth());
}

double Canvas::pixelY(double y) const
{
    return (y - scaleTop_) * ratioOr0(pixelHeight(), scaleHeight());
}

// Inverse of pixelX while the surface has a width; with 0 pixels it gives the left edge for any
// px.
double Canvas::userX(double px) const
{
    return scaleLeft_ + px * ratioOr0(scaleWidth(), pixelWidth());
}

double Canvas::userY(double py) const
{
    return scaleTop_ + py * ratioOr0(scaleHeight(), pixelHeight());
}

void Canvas::setDrawWidth(int pixels) { drawWidth_ = std::max(pixels, 1); }

void Canvas::cls()
{
    // Built without strokeCall, so the record keeps the default solid style and copy mode, and
    // clearing works the same under a transparent line style or the exclusive-or mode.
    DrawCall call;
    call.kind = DrawKind::Clear;
    call.color = backColor_;
    call.px2 = pixelWidth();
    call.py2 = pixelHeight();
    call.x1 = userX(0);
    call.y1 = userY(0);
    call.x2 = userX(call.px2);
    call.y2 = userY(call.py2);
    // The new current point is the user origin, which need not be a corner of the surface.
    apply(call, 0, 0);
}

DrawCall Canvas::strokeCall(DrawKind kind, double x1, double y1, double x2, double y2,
                            Color color) const
{
    DrawCall call;
    call.kind = kind;
    call.x1 = x1;
    call.y1 = y1;
    call.x2 = x2;
    call.y2 = y2;
    // The scale's ratios once for the four coordinates: a chart makes thousands of strokes.
    const double pixelsPerX = ratioOr0(pixelWidth(), scaleWidth());
    const double pixelsPerY = ratioOr0(pixelHeight(), scaleHeight());
    call.px1 = (x1 - scaleLeft_) * pixelsPerX;
    call.py1 = (y1 - scaleTop_) * pixelsPerY;
    call.px2 = (x2 - scaleLeft_) * pixelsPerX;
    call.py2 = (y2 - scaleTop_) * pixelsPerY;
    call.color = color;
    call.width = drawWidth_;
    // A pen wider than one pixel draws every broken style as a solid line.
    call.style = drawWidth_ > 1 && drawStyle_ != LineStyle::Transparent ? LineStyle::Solid
                                                                        : drawStyle_;
    call.mode = drawMode_;
    // FilledBox and Pie are left out because their methods set the fill themselves, whatever the
    // fill style.
    if (kind == DrawKind::Box || kind == DrawKind::Circle) {
        if (fillStyle_ == FillStyle::Solid) {
            call.fill = fillColor_;
        }
    }
    return call;
}

void Canvas::apply(const DrawCall& call, double nextX, double nextY)
{
    // The point moves even when nothing is rendered, so a chain of calls keeps its positions under
    // the transparent style.
    currentX_ = nextX;
    currentY_ = nextY;
    // The transparent line style leaves lines and unfilled outlines undrawn.
    if (call.style != LineStyle::Transparent || call.fill) {
        render(call);
    }
}

void Canvas::line(double x1, double y1, double x2, double y2) { line(x1, y1, x2, y2, foreColor_); }

void Canvas::line(double x1, double y1, double x2, double y2, Color color)
{
    apply(strokeCall(DrawKind::Line, x1, y1, x2, y2, color), x2, y2);
}

void Canvas::box(double x1, double y1, double x2, double y2, Color color)
{
    apply(strokeCall(DrawKind::Box, x1, y1, x2, y2, color), x2, y2);
}

void Canvas::filledBox(double x1, double y1, double x2, double y2, Color color)
{
    DrawCall call = strokeCall(DrawKind::FilledBox, x1, y1, x2, y2, color);
    // The fill also carries the call past the transparent-style check in apply.
    call.fill = color;
    apply(call, x2, y2);
}

DrawCall Canvas::roundCall(DrawKind kind, double x, double y, double radius, Color color,
                           double aspect) const
{
    DrawCall call = strokeCall(kind, x, y, x, y, color);
    call.radius = radius;
    call.aspect = aspect;
    // The ratio is negative on a scale that runs from right to left, hence the absolute value.
    const double major = std::abs(radius * ratioOr0(pixelWidth(), scaleWidth()));
    const double ratio = std::abs(aspect);
    // The larger semi-axis stays at major: for 60 pixels an aspect of 0.5 gives 60 by 30, and an
    // aspect of 2 gives 30 by 60.
    call.pixelRadiusX = ratio <= 1 ? major : major / ratio;
    call.pixelRadiusY = ratio <= 1 ? major * ratio : major;
    return call;
}

void Canvas::circle(double x, double y, double radius, Color color, double aspect)
{
    apply(roundCall(DrawKind::Circle, x, y, radius, color, aspect), x, y);
}

void Canvas::pie(double x, double y, double radius, double startAngle, double endAngle,
                 Color color)
{
    // With aspect 1 both semi-axes come from the x scale, so the slice stays round even when x and
    // y are scaled differently.
    DrawCall call = roundCall(DrawKind::Pie, x, y, radius, color, 1);
    call.style = LineStyle::Solid;
    call.fill = color;
    call.startAngle = startAngle;
    call.endAngle = endAngle;
    apply(call, x, y);
}

void Canvas::pset(double x, double y, Color color)
{
    DrawCall call = strokeCall(DrawKind::Point, x, y, x, y, color);
    // A point has no fill, so under the transparent line style apply would drop it.
    call.style = LineStyle::Solid;
    apply(call, x, y);
}

void Canvas::print(std::string_view text, bool lineFeed)
{
    const double width = textWidth(text);
    const double height = textHeight(text);
    DrawCall call;
    call.kind = DrawKind::Text;
    call.x1 = currentX_;
    call.y1 = currentY_;
    // The far corner follows the sign of the scale: with top 100, bottom 0 and 200 pixels, a text
    // 10 pixels high measures -5, so from y 100 it ends at 95, which is pixel 10.
    call.x2 = currentX_ + width;
    call.y2 = currentY_ + height;
    call.px1 = pixelX(call.x1);
    call.py1 = pixelY(call.y1);
    call.px2 = pixelX(call.x2);
    call.py2 = pixelY(call.y2);
    call.color = foreColor_;  // text is drawn plainly in every drawing mode
    call.text = std::string(text);
    call.font = font_;
    if (lineFeed) {
        // The next line starts at the left edge of the scale, not at the x where this text began.
        apply(call, scaleLeft_, currentY_ + height);
    } else {
        apply(call, currentX_ + width, currentY_);
    }
}

double Canvas::textWidth(std::string_view text) const
{
    return measureText(text, font_).width * ratioOr0(scaleWidth(), pixelWidth());
}

double Canvas::textHeight(std::string_view text) const
{
    return measureText(text, font_).height * ratioOr0(scaleHeight(), pixelHeight());
}

}  // namespace qarn::platform
