#pragma once
// The picture pane: the drawing model every chart draws through, on screen and on paper.
//
// A canvas keeps the state of a picture pane (user scale, current point, colours, line
// style and width, drawing mode, fill, font) and turns each drawing call into one resolved
// DrawCall in both user and device-pixel coordinates, which the implementation renders
// (QPainter) or keeps (the recording canvas of the tests).
//
// Coordinates: setScale gives the user coordinates of the surface's four edges. The y axis
// grows upwards when the top edge has the larger value, as the charts set it:
//     canvas.setScale(-4 * u, h, w + u, -u);   // x: -4u..w+u left to right, y: h at the top
// Text is placed with its upper-left corner (as seen on the surface) at the current point
// and always runs rightwards and down the surface, whichever way y grows.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qarn::platform {

/// A colour as the settings store it: red + 256 * green + 65536 * blue.
using Color = std::uint32_t;

constexpr Color rgb(int red, int green, int blue)
{
    return static_cast<Color>((red & 0xFF) | (green & 0xFF) << 8 | (blue & 0xFF) << 16);
}
constexpr int redOf(Color color) { return static_cast<int>(color & 0xFF); }
constexpr int greenOf(Color color) { return static_cast<int>(color >> 8 & 0xFF); }
constexpr int blueOf(Color color) { return static_cast<int>(color >> 16 & 0xFF); }

/// Line styles by their stored numbers (0 solid, 2 dotted, 3 dash-dot in the charts).
enum class LineStyle { Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Transparent = 5 };

/// Drawing modes by their stored numbers: 13 draws the pen colour, 7 combines it with
/// what is already there by exclusive or, so that drawing the same thing twice erases it.
enum class DrawMode { XorPen = 7, CopyPen = 13 };

/// How the inside of an outline box or a circle is painted: with the fill colour, or not.
enum class FillStyle { Solid = 0, Transparent = 1 };

inline constexpr const char* kDefaultFontName = "Noto Sans CJK JP";

struct Font {
    std::string name = kDefaultFontName;
    double size = 9;  ///< points
    bool bold = false;
    bool operator==(const Font&) const = default;
};

struct PixelSize {
    double width = 0;
    double height = 0;
};

enum class DrawKind { Clear, Line, Box, FilledBox, Circle, Pie, Point, Text };

/// One drawing operation with everything resolved: where it lies in user coordinates and
/// in device pixels, and the pen, fill and font it is drawn with.
struct DrawCall {
    DrawKind kind = DrawKind::Line;
    // User coordinates: line and box ends (x1, y1)-(x2, y2); circle and point at (x1, y1);
    // text from its upper-left corner (x1, y1) to (x1 + width, y1 + height).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The same points in device pixels (x right, y down, 0 at the upper-left corner).
    double px1 = 0, py1 = 0, px2 = 0, py2 = 0;
    Color color = 0;  ///< pen, text or clearing colour
    LineStyle style = LineStyle::Solid;  ///< as drawn: wide lines are always solid
    int width = 1;  ///< pen width in pixels
    DrawMode mode = DrawMode::CopyPen;
    std::optional<Color> fill;  ///< inside of a box or circle, when painted
    double radius = 0, aspect = 1;  ///< circle: radius in user x units, height-to-width ratio
    double pixelRadiusX = 0, pixelRadiusY = 0;  ///< circle and pie: semi-axes in pixels
    /// Pie: the slice's start and end angle in radians, counter-clockwise from three o'clock
    /// as seen on the surface; equal angles make the whole disc.
    double startAngle = 0, endAngle = 0;
    std::string text;
    /// The font of a text; other calls leave it unnamed, so that a stroke allocates nothing.
    Font font{std::string()};
};

/// The picture pane. Drawing calls follow the picture-pane rules the charts rely on:
/// after a line or box the current point is its second corner, after a circle its centre,
/// after a point the point; clearing moves it to (0, 0).
class Canvas {
public:
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // The surface.
    virtual int pixelWidth() const = 0;
    virtual int pixelHeight() const = 0;
    virtual double dotsPerInch() const = 0;
    /// Width and height of the surface in twips (1/1440 inch), the panes' layout unit.
    double width() const;
    double height() const;

    // User scale.
    /// Sets the user coordinates of the upper-left corner (x1, y1) and of the lower-right
    /// corner (x2, y2). Throws std::invalid_argument when the two share an x or a y.
    void setScale(double x1, double y1, double x2, double y2);
    double scaleLeft() const { return scaleLeft_; }
    double scaleTop() const { return scaleTop_; }
    double scaleWidth() const;
    double scaleHeight() const;
    double pixelX(double x) const;
    double pixelY(double y) const;
    double userX(double pixelX) const;
    double userY(double pixelY) const;

    // State.
    double currentX() const { return currentX_; }
    double currentY() const { return currentY_; }
    void setCurrentX(double x) { currentX_ = x; }
    void setCurrentY(double y) { currentY_ = y; }
    Color foreColor() const { return foreColor_; }
    void setForeColor(Color color) { foreColor_ = color; }
    Color backColor() const { return backColor_; }
    void setBackColor(Color color) { backColor_ = color; }
    LineStyle drawStyle() const { return drawStyle_; }
    void setDrawStyle(LineStyle style) { drawStyle_ = style; }
    int drawWidth() const { return drawWidth_; }
    void setDrawWidth(int pixels);  ///< at least 1
    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode mode) { drawMode_ = mode; }
    FillStyle fillStyle() const { return fillStyle_; }
    void setFillStyle(FillStyle style) { fillStyle_ = style; }
    Color fillColor() const { return fillColor_; }
    void setFillColor(Color color) { fillColor_ = color; }
    const Font& font() const { return font_; }
    void setFont(const Font& font) { font_ = font; }
    double fontSize() const { return font_.size; }
    void setFontSize(double points) { font_.size = points; }
    void setFontName(std::string name) { font_.name = std::move(name); }
    void setFontBold(bool bold) { font_.bold = bold; }

    // Drawing.
    /// Paints the whole surface in the back colour.
    void cls();
    /// A line from (x1, y1) to (x2, y2), in the fore colour unless a colour is given.
    void line(double x1, double y1, double x2, double y2);
    void line(double x1, double y1, double x2, double y2, Color color);
    /// The outline of the box with corners (x1, y1) and (x2, y2); its inside is painted in
    /// the fill colour when the fill style is solid.
    void box(double x1, double y1, double x2, double y2, Color color);
    /// The box with corners (x1, y1) and (x2, y2) filled with the given colour.
    void filledBox(double x1, double y1, double x2, double y2, Color color);
    /// An ellipse centred on (x, y). The radius is in user x units and gives the wider
    /// semi-axis: the horizontal one when aspect (height / width, in pixels) is 1 or less,
    /// the vertical one when it is above 1. Filled as box() is.
    void circle(double x, double y, double radius, Color color, double aspect = 1);
    /// A filled slice of the circle centred on (x, y) with the radius in user x units (round
    /// on the surface), outline and inside in the given colour. It runs counter-clockwise,
    /// as seen on the surface whichever way y grows, from the start angle to the end angle,
    /// in radians from three o'clock; equal angles give the whole disc.
    void pie(double x, double y, double radius, double startAngle, double endAngle, Color color);
    /// One point, as large as the draw width.
    void pset(double x, double y, Color color);
    /// Writes text with its upper-left corner at the current point in the fore colour.
    /// With a line feed the current point then goes one text height down, back to the left
    /// edge; without one it moves right by the text's width and stays at the same height.
    void print(std::string_view text, bool lineFeed = true);
    /// Width and height of a text in user units, signed as the scale runs (a text's height
    /// is negative when y grows upwards). The height of any text is one line of the font.
    double textWidth(std::string_view text) const;
    double textHeight(std::string_view text = "") const;

protected:
    Canvas() = default;
    /// Draws or keeps one resolved operation.
    virtual void render(const DrawCall& call) = 0;
    /// Size of a one-line text in the given font, in device pixels.
    virtual PixelSize measureText(std::string_view text, const Font& font) const = 0;
    /// The font's em in pixels on this surface.
    double emPixels(const Font& font) const { return font.size * dotsPerInch() / 72.0; }

private:
    DrawCall strokeCall(DrawKind kind, double x1, double y1, double x2, double y2,
                        Color color) const;
    void apply(const DrawCall& call, double nextX, double nextY);
    /// The circle call centred on (x, y): radius and semi-axes in pixels set by the aspect.
    DrawCall roundCall(DrawKind kind, double x, double y, double radius, Color color,
                       double aspect) const;

    bool customScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleWidth_ = 1, scaleHeight_ = 1;
    double currentX_ = 0, currentY_ = 0;
    Color foreColor_ = rgb(0, 0, 0);
    Color backColor_ = rgb(255, 255, 255);
    LineStyle drawStyle_ = LineStyle::Solid;
    int drawWidth_ = 1;
    DrawMode drawMode_ = DrawMode::CopyPen;
    FillStyle fillStyle_ = FillStyle::Transparent;
    Color fillColor_ = rgb(0, 0, 0);
    Font font_;
};

}  // namespace qarn::platform
